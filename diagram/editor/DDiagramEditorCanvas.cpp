// DDiagramEditorCanvas: construction, geometry, zoom, pages and rulers, painting, the selection
// and the hit tests. Interaction, commands and output lie in DDiagramEditorCanvas*.cpp beside it.
#include "DDiagramEditorCanvas.h"
#include "DDiagramEditorCanvasPrivate.h"

#include "DDiagram.h"
#include "FGWRuler.h"
#include "MVCControllerListViewItem.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSettings>

#include <cmath>

namespace {

// Keeps three coordinate systems in step: diagram units, content pixels (diagram units times
// nZoom) and viewport pixels (content pixels less the scroll values). Zooming, scrolling and page
// changes update the scroll bars first and then the rulers, which read the scroll values. Painting
// converts the exposed area into rectPaint in diagram units, and the page and shape layers use
// that to skip what is off screen. The selection lives as a flag in each shape, with nSelected as
// a running count that must change together with the flags. The print set-up also matters on
// screen, since the printer's printable area is the size of one page of the grid.
const char* const kSettingsGroup = "/Farrowgate/DDiagramEditorCanvas/Defaults/";

} // namespace

// A rest of exactly one half goes down: 2.5 gives 2 and 2.6 gives 3. A negative value only loses
// its fraction, so -1.7 gives -1.
int round(float value)
{
    const int whole = int(value);
    return (value - float(whole)) > 0.5f ? whole + 1 : whole;
}

// ---- construction -------------------------------------------------------------------------------

DDiagramEditorCanvas::DDiagramEditorCanvas(
    DDiagram* diagram, QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QAbstractScrollArea(parent)
    , sizePages(1, 1)
    , pdiagram(diagram)
    , stringZoom(QStringLiteral("100%"))
    , printer(QPrinter::ScreenResolution)
    , rectPaint(0, 0, 640, 480)
{
    Q_UNUSED(flags);
    if (name)
        setObjectName(QString::fromLatin1(name));
    // The scroll bars, the granularity, the grid pixmap and the two dragging flags are reached
    // through this object, so it has to exist before any geometry or painting method runs.
    d = new DDdiagramEditorCanvasPrivate(this);
    // Without tracking, Qt sends move events only while a button is held down.
    viewport()->setMouseTracking(true);
    viewport()->setFocusPolicy(Qt::WheelFocus);
    viewport()->setFocusProxy(this);
    setFocusPolicy(Qt::WheelFocus);
    // paintEvent covers the exposed area with white itself, so clearing it beforehand would only
    // cause flicker.
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setAttribute(Qt::WA_StaticContents);
    viewport()->setBackgroundRole(QPalette::Base);

    // These defaults come before the settings are read, because the printer's current values serve
    // as the fallbacks for orientation and paper.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(false);
    printer.setColorMode(QPrinter::Color);
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kSettingsGroup));
    const int orientation
        = settings.value(QStringLiteral("Print/Orientation"), int(printer.pageLayout().orientation()))
              .toInt();
    int pageSize
        = settings.value(QStringLiteral("Print/PageSize"), int(printer.pageLayout().pageSize().id())).toInt();
    // Page Setup offered its "B0 1030 x 1456 mm" to "B10 32 x 45 mm" under the ids of the ISO B
    // series (1000 x 1414 mm ...), and printed on those: a paper kept so is the B paper its label
    // named.
    if (pageSize >= int(QPageSize::B0) && pageSize <= int(QPageSize::B10))
        pageSize += int(QPageSize::JisB0) - int(QPageSize::B0);
    // The margins and their unit as the page set-up left them; a value that is no sane margin is
    // passed over.
    const auto margin = [&settings](const char* key, double fallback) {
        bool ok = false;
        const double value = settings.value(QLatin1String(key), fallback).toDouble(&ok);
        // Text that is no number, infinities, NaN, negative values and values above 2000 all give
        // the fallback, which is the member's present value. A stored -5 therefore leaves the
        // initial 25.
        return ok && std::isfinite(value) && value >= 0 && value <= 2000 ? value : fallback;
    };
    nMarginLeft = margin("Print/MarginLeft", nMarginLeft);
    nMarginRight = margin("Print/MarginRight", nMarginRight);
    nMarginTop = margin("Print/MarginTop", nMarginTop);
    nMarginBottom = margin("Print/MarginBottom", nMarginBottom);
    const int unit = settings.value(QStringLiteral("Print/Unit"), nPageUnit).toInt();
    // A unit outside 0 to 3 leaves the initial value 1 in place.
    if (unit >= 0 && unit <= 3)
        nPageUnit = unit;
    settings.endGroup();
    printer.setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Custom is a valid id but names no dimensions, so it is passed over like an id out of range,
    // and the A4 set above stays.
    if (pageSize >= 0 && pageSize < int(QPageSize::LastPageSize) && pageSize != int(QPageSize::Custom))
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(pageSize)));
    // Comes last because the margins are checked against the paper as it now lies.
    applyPrintMargins();
}

// The settings are written first, while the printer and margins are in their final state. Editors
// share the same keys, so the last one to write decides what the next editor starts with.
DDiagramEditorCanvas::~DDiagramEditorCanvas()
{
    savePrintSettings();
    delete pmenuContext;
    pmenuContext = nullptr;
    delete d;
}

void DDiagramEditorCanvas::savePrintSettings()
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kSettingsGroup));
    settings.setValue(QStringLiteral("Print/Orientation"), int(printer.pageLayout().orientation()));
    settings.setValue(QStringLiteral("Print/PageSize"), int(printer.pageLayout().pageSize().id()));
    // The margins come from the members and not from the printer, so a set that applyPrintMargins
    // did not hand to the printer is still kept.
    settings.setValue(QStringLiteral("Print/MarginLeft"), nMarginLeft);
    settings.setValue(QStringLiteral("Print/MarginRight"), nMarginRight);
    settings.setValue(QStringLiteral("Print/MarginTop"), nMarginTop);
    settings.setValue(QStringLiteral("Print/MarginBottom"), nMarginBottom);
    settings.setValue(QStringLiteral("Print/Unit"), nPageUnit);
    settings.endGroup();
}

void DDiagramEditorCanvas::setPrintPaper(QPageSize::PageSizeId size, bool portrait)
{
    // Custom keeps the paper the printer already has and only applies the orientation.
    if (size != QPageSize::Custom)
        printer.setPageSize(QPageSize(size));
    // The printer's orientation turns the paper's own size: a paper that is wider than high
    // prints upright when the printer lays it down.
    const QSizeF paper = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    const bool wide = paper.width() > paper.height();
    // Ledger is about 432 x 279 mm, so it is wide. Asked for upright, true != true is false and
    // Landscape is set, which turns the page to 279 wide and 432 high. For A4 upright, true !=
    // false gives Portrait.
    printer.setPageOrientation(portrait != wide ? QPageLayout::Portrait : QPageLayout::Landscape);
    applyPrintMargins();
}

// Judges the page as it finally lies and not by the orientation flag, which means the opposite for
// a wide paper. A square page counts as upright.
bool DDiagramEditorCanvas::isPrintPortrait() const
{
    const QRectF page = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    return page.height() >= page.width();
}

void DDiagramEditorCanvas::applyPrintMargins()
{
    // Margins that leave no page (which the page set-up refuses) keep the ones before.
    printer.setFullPage(false);
    // The full rectangle follows the orientation, so this has to run again after each change of
    // paper or orientation. Upright A4 is 210 mm wide, and margins of 25 and 25 pass because 50 is
    // less than 210. With full page off, the printer's width and height cover only the area inside
    // the margins, so new margins also change getPageSize.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    if (nMarginLeft + nMarginRight < paper.width() && nMarginTop + nMarginBottom < paper.height())
        printer.setPageMargins(
            QMarginsF(nMarginLeft, nMarginTop, nMarginRight, nMarginBottom), QPageLayout::Millimeter);
}

QList<DObject*> DDiagramEditorCanvas::objects() const
{
    return pdiagram ? pdiagram->getObjects() : QList<DObject*>();
}

// The shape still belongs to the document: a glue target or pressed shape can be deleted (undo,
// delete command) between two events, and must not be touched afterwards.
bool DDiagramEditorCanvas::alive(DObject* object) const
{
    return object && pdiagram && objects().contains(object);
}

void DDiagramEditorCanvas::setHighlight(DObject* object)
{
    // The previous shape may have been deleted meanwhile. The check only compares its address with
    // the document's list, so a stale pointer is never followed. Passing null just clears the
    // highlight.
    if (alive(pobjectHighlight))
        pobjectHighlight->setHighlightObject(false);
    pobjectHighlight = object;
    if (pobjectHighlight)
        pobjectHighlight->setHighlightObject(true);
}

// In zoomed pixels, so a caller subtracts it after multiplying diagram units by nZoom.
QPoint DDiagramEditorCanvas::scrollOffset() const
{
    return QPoint(d->phbar->value(), d->pvbar->value());
}

bool DDiagramEditorCanvas::objectsMoving() const
{
    return d->bObjectsMoving;
}

bool DDiagramEditorCanvas::handleMoving() const
{
    return d->bHandleMoving;
}

// ---- geometry -----------------------------------------------------------------------------------

QSize DDiagramEditorCanvas::getPageSize()
{
    // Pixels at the printer's screen resolution, used as diagram units. A printer that reports a
    // size of 1 or less gets a fixed fallback, which also keeps the divisions by the page size in
    // ensurePages away from zero.
    const int w = printer.width();
    const int h = printer.height();
    return QSize(w > 1 ? w : 1100, h > 1 ? h : 2879);
}

// The unzoomed extent, with one border on each side. With pages 700 wide, two columns and a border
// of 10, the width is 20 + 1400 = 1420.
QSize DDiagramEditorCanvas::getSize()
{
    const QSize page = getPageSize();
    return QSize(
        2 * nBorder + sizePages.width() * page.width(), 2 * nBorder + sizePages.height() * page.height());
}

void DDiagramEditorCanvas::setSize()
{ }

int DDiagramEditorCanvas::getGranularity() const
{
    return d->nGranularity;
}

void DDiagramEditorCanvas::setGranularity(int n)
{
    // Zero and negative values are refused because getNearestCell divides by the granularity.
    if (!viewport() || n == d->nGranularity || n <= 0)
        return;
    d->nGranularity = n;
    d->makeGrid();
    updateRulers();
    viewChanged();
}

// Takes the member itself by reference, so one test for a real change serves all the view
// switches. Setting the same value again neither repaints nor marks the diagram modified.
void DDiagramEditorCanvas::setViewFlag(bool& flag, bool b)
{
    if (!viewport() || b == flag)
        return;
    flag = b;
    viewChanged();
}

void DDiagramEditorCanvas::viewChanged()
{
    viewport()->update();
    if (pdiagram)
        pdiagram->setModified(true);
}

void DDiagramEditorCanvas::setGrid(bool b)
{
    setViewFlag(bGrid, b);
}

void DDiagramEditorCanvas::setSnap(bool b)
{
    setViewFlag(bSnap, b);
}

void DDiagramEditorCanvas::setPageBreaks(bool b)
{
    setViewFlag(bPageBreaks, b);
}

// Unlike the grid, snap and page break switches, this does not mark the diagram as modified.
void DDiagramEditorCanvas::setDisplayRuler(bool b)
{
    if (!viewport() || b == bDisplayRuler)
        return;
    bDisplayRuler = b;
    if (pHRuler)
        pHRuler->setVisible(b);
    if (pVRuler)
        pVRuler->setVisible(b);
    updateRulers();
}

void DDiagramEditorCanvas::setHRuler(FGWRuler* ruler)
{
    pHRuler = ruler;
    setUpRuler(ruler);
}

void DDiagramEditorCanvas::setVRuler(FGWRuler* ruler)
{
    pVRuler = ruler;
    setUpRuler(ruler);
}

void DDiagramEditorCanvas::setUpRuler(FGWRuler* ruler)
{
    if (!ruler)
        return;
    // The caller has already stored the pointer, so this call reaches the new ruler and places its
    // scale before it is shown.
    updateRulers();
    ruler->setVisible(bDisplayRuler);
}

void DDiagramEditorCanvas::updateRulers()
{
    // The rulers count diagram units from the grid's start, half a grid cell a tick, and follow
    // the zoom and the scrolling: unit 0 stands where the grid starts on screen.
    for (FGWRuler* ruler : {pHRuler, pVRuler}) {
        // The two rulers are set one after the other, so the first call comes here while the other
        // may still be null.
        if (!ruler)
            continue;
        const bool horizontal = ruler == pHRuler;
        // The ruler need not begin at the same screen position as the viewport, so the viewport's
        // corner is translated into the ruler's own coordinates.
        const QPoint origin = ruler->mapFromGlobal(viewport()->mapToGlobal(QPoint(0, 0)));
        // One unit inside the border, where doPaintGrid starts its fill. At zoom 2 with a border
        // of 10 this is 22 pixels; scrolled by 100 with aligned corners, the zero offset becomes
        // 22 - 100 = -78.
        const int start = int((nBorder + 1) * nZoom);
        // A granularity of 1 would halve to 0, hence the lower limit of 1.
        ruler->setTickStep(qMax(1, d->nGranularity / 2));
        ruler->setScale(nZoom);
        ruler->setZeroOffset(
            horizontal ? origin.x() + start - d->phbar->value() : origin.y() + start - d->pvbar->value());
    }
}

// Counts cells from the grid's start at nBorder + 1. With a granularity of 20 and a border of 10,
// coordinate 56 gives 45 / 20 = 2.25, so cell 2, and coordinate 62 gives 51 / 20 = 2.55, so cell
// 3.
int DDiagramEditorCanvas::getNearestCell(int coordinate) const
{
    return round(float((double(coordinate - nBorder) - 1.0) / d->nGranularity));
}

void DDiagramEditorCanvas::setZoom(QString text)
{
    if (!viewport())
        return;
    // This size does not depend on the present zoom, so the fitting factors come out the same
    // whatever zoom was set before. A view 710 wide on a diagram 1420 wide gives 0.5.
    const QSize s = getSize();
    const QSize view = viewport()->size();
    QString t = text.trimmed();
    const int percent = t.indexOf(QLatin1Char('%'));
    if (percent >= 0)
        t = t.left(percent);
    double factor = 1.0;
    if (t == QLatin1String("Width"))
        factor = double(view.width()) / s.width();
    else if (t == QLatin1String("Height"))
        factor = double(view.height()) / s.height();
    else if (t == QLatin1String("All"))
        factor = qMin(double(view.width()) / s.width(), double(view.height()) / s.height());
    else
        factor = t.trimmed().toDouble() / 100.0;
    // The fit is worked out once: the other overload replaces the word by a percentage, so a later
    // resize does not fit again. Text that is no number converts to 0 and ends at the lower limit
    // of 10%.
    nZoom = factor;
    setZoom(factor);
}

void DDiagramEditorCanvas::setZoom(double z)
{
    QString text;
    if (z < 0.1) {
        z = 0.1;
        text = QStringLiteral("10%");
    } else if (z > 4.0) {
        z = 4.0;
        text = QStringLiteral("400%");
    } else {
        // Six significant digits, so 0.5 becomes "50%" and a third becomes "33.3333%". The text
        // can be given back to the other overload.
        text = QString::number(z * 100, 'g', 6) + QLatin1Char('%');
    }
    nZoom = z;
    stringZoom = text;
    d->updateScrollBars(0, 0);
    updateRulers();
    viewport()->update();
    emit signalViewportChanged();
}

void DDiagramEditorCanvas::ensurePages()
{
    // Adding or removing pages at the left or top moves every shape, which would upset a drag in
    // progress.
    if (d->bObjectsMoving || d->bHandleMoving)
        return;
    const QList<DObject*> list = objects();
    if (list.isEmpty()) {
        sizePages = QSize(1, 1);
        return;
    }
    int minLeft = INT_MAX, minTop = INT_MAX, maxRight = INT_MIN, maxBottom = INT_MIN;
    for (DObject* o : list) {
        const QRect b = o->boundingRect();
        minLeft = qMin(minLeft, b.left());
        minTop = qMin(minTop, b.top());
        // Left plus width is one past QRect::right(), so this is an exclusive edge.
        maxRight = qMax(maxRight, b.left() + b.width());
        maxBottom = qMax(maxBottom, b.top() + b.height());
    }
    const QSize page = getPageSize();
    const int w = page.width();
    const int h = page.height();

    // The right end of the present pages. With pages 700 wide and one column it is 710. A shape
    // ending at 1500 needs 790 / 700 + 1 = 2 more columns. With three columns the end is 2110, and
    // a shape ending at 600 gives -1510 / 700, truncated to -2, which leaves the one column still
    // in use.
    const int areaRight = w * sizePages.width() + nBorder;
    if (areaRight < maxRight)
        setPages(PageRight, (maxRight - areaRight) / w + 1);
    else if (areaRight - maxRight > w)
        setPages(PageRight, (maxRight - areaRight) / w);

    const int areaBottom = h * sizePages.height() + nBorder;
    if (areaBottom < maxBottom)
        setPages(PageBottom, (maxBottom - areaBottom) / h + 1);
    else if (areaBottom - maxBottom > h)
        setPages(PageBottom, (maxBottom - areaBottom) / h);

    // Pages above or left of the shapes go again only as far as the grid added them itself (a
    // shape dragged past the edge moved every shape by pages, a cut of it moves them back): a
    // page setting, or a file read, never moves the user's shapes.
    const QPoint added = pdiagram ? pdiagram->getPageOffset() : QPoint();
    // With pages 700 wide, a left edge at -800 gives 800 / 700 + 1 = 2 new columns and moves the
    // shapes to 600. In the other direction, a left edge at 1500 has 1490 / 700 = 2 spare columns,
    // but if the recorded offset is only 700, just one is removed.
    if (minLeft < nBorder)
        setPages(PageLeft, qAbs(minLeft) / w + 1);
    else if (minLeft - w - nBorder >= 1)
        setPages(PageLeft, -qMin((minLeft - nBorder) / w, qMax(0, added.x()) / w));

    if (minTop < nBorder)
        setPages(PageTop, qAbs(minTop) / h + 1);
    else if (minTop - h - nBorder >= 1)
        setPages(PageTop, -qMin((minTop - nBorder) / h, qMax(0, added.y()) / h));
}

// A negative count removes pages. Diagram coordinates start at the top left, so pages added at the
// left or top push all shapes along, while the right and bottom sides only change the count.
void DDiagramEditorCanvas::setPages(SetPage side, int n)
{
    if (n == 0)
        return;
    const QSize page = getPageSize();
    switch (side) {
    case PageLeft:
        for (DObject* o : objects())
            o->moveBy(QPoint(page.width() * n, 0));
        // Records the shift with its sign, so that ensurePages knows how many of the leading pages
        // it may take away again.
        if (pdiagram)
            pdiagram->addPageOffset(QPoint(page.width() * n, 0));
        // Changed before the scroll bars are updated, so that getSize already answers with the new
        // page count.
        sizePages.rwidth() += n;
        d->updateScrollBars(page.width() * n, 0);
        break;
    case PageTop:
        for (DObject* o : objects())
            o->moveBy(QPoint(0, page.height() * n));
        if (pdiagram)
            pdiagram->addPageOffset(QPoint(0, page.height() * n));
        sizePages.rheight() += n;
        d->updateScrollBars(0, page.height() * n);
        break;
    case PageBottom:
        sizePages.rheight() += n;
        d->updateScrollBars(0, 0);
        break;
    case PageRight:
        sizePages.rwidth() += n;
        d->updateScrollBars(0, 0);
        break;
    }
}

void DDiagramEditorCanvas::ensureVisible(const QRect& rect)
{
    // Scroll values count zoomed pixels, so the rectangle is scaled before it is compared with
    // them.
    const QRect r(
        int(rect.x() * nZoom), int(rect.y() * nZoom), int(rect.width() * nZoom), int(rect.height() * nZoom));
    const int h = d->phbar->value();
    const int v = d->pvbar->value();
    const int vw = viewport()->width();
    const int vh = viewport()->height();
    const int b = nBorder;
    // With a view 500 wide at scroll 0 and a border of 10, a right edge at 600 passes 490 and
    // scrolls to 110, which leaves the border free beside it. The right and bottom edges are
    // tested first, so they win when the rectangle is larger than the view.
    if (r.left() + r.width() >= h + vw - b)
        d->phbar->setValue(r.left() + r.width() - vw + b);
    else if (r.left() <= h + b)
        d->phbar->setValue(r.left() - b);
    if (r.top() + r.height() >= v + vh - b)
        d->pvbar->setValue(r.top() + r.height() - vh + b);
    else if (r.top() <= v + b)
        d->pvbar->setValue(r.top() - b);
}

void DDiagramEditorCanvas::gotoObject(DObject* object)
{
    if (!object)
        return;
    // Clearing first makes the target the only selected shape, so commands on the selection act on
    // it alone.
    unselectAll();
    setSelected(object, true);
    setFocus(Qt::OtherFocusReason);
    ensureVisible(object->boundingRect());
}

void DDiagramEditorCanvas::gotoObject(MVCControllerListViewItem* item)
{
    // The cast gives null for a null item and for rows of another kind, and those are ignored.
    auto* row = qobject_cast<DListViewItemObject*>(item);
    if (!row || !row->getObject())
        return;
    gotoObject(row->getObject());
}

// ---- painting -----------------------------------------------------------------------------------

void DDiagramEditorCanvas::paintEvent(QPaintEvent* e)
{
    const QRect r = e->rect();
    const int h = d->phbar->value();
    const int v = d->pvbar->value();
    // Shared with doPaintPages and doPaintObjects, so it has to be set before they run in screen
    // mode. At zoom 2, scroll 100 and an exposed strip from 20 to 220, it starts at 60 and is 100
    // wide.
    rectPaint = QRect(
        int((h + r.x()) / nZoom), int((v + r.y()) / nZoom), int(r.width() / nZoom), int(r.height() / nZoom));
    // Reaches from the viewport's origin to the far corner of the exposed area, so buffer and
    // viewport share the same coordinates. Only the exposed part is filled and copied; the rest of
    // the pixmap stays undefined.
    QPixmap buffer(r.right() + 1, r.bottom() + 1);
    {
        QPainter p(&buffer);
        p.setClipRect(r, Qt::ReplaceClip);
        p.fillRect(r, Qt::white);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The translation comes before the scale because the scroll values are already zoomed
        // pixels. In the other order they would be multiplied by the zoom again.
        p.translate(-h, -v);
        p.scale(nZoom, nZoom);
        // The order is the stacking order: page backgrounds cover the grid, and shapes cover both.
        doPaintGrid(&p);
        doPaintPages(&p, DObject::paintModeScreen);
        doPaintObjects(&p, DObject::paintModeScreen);
    }
    QPainter out(viewport());
    out.setRenderHint(QPainter::SmoothPixmapTransform, true);
    out.drawPixmap(r, buffer, r);
    out.end();
    emit signalViewportChanged();
}

void DDiagramEditorCanvas::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // A new viewport size can change the scroll values, so the rulers are updated after the scroll
    // bars.
    d->updateScrollBars(0, 0);
    updateRulers();
}

void DDiagramEditorCanvas::scrollContentsBy(int dx, int dy)
{
    QAbstractScrollArea::scrollContentsBy(dx, dy);
    updateRulers();
    emit signalViewportChanged();
}

void DDiagramEditorCanvas::doPaintGrid(QPainter* p)
{
    if (!bGrid)
        return;
    const QSize page = getPageSize();
    // Leaves one unit free on every side, so the dots do not touch the outer frame of the pages.
    const QRect area(nBorder + 1, nBorder + 1, sizePages.width() * page.width() - 2,
        sizePages.height() * page.height() - 2);
    p->save();
    // Tiles the pattern from the diagram's origin, so the dots keep their places whichever part is
    // repainted.
    p->setBrushOrigin(0, 0);
    p->fillRect(area, QBrush(d->pixmapGrid));
    p->restore();
}

void DDiagramEditorCanvas::doPaintPages(QPainter* p, DObject::paintModeTypes mode, const QRect& only)
{
    if (!bPageBreaks || !pdiagram)
        return;
    const QPen savedPen = p->pen();
    const QBrush savedBrush = p->brush();
    const int type = pdiagram->getBackgroundType();
    // A pen of width 0 is cosmetic in Qt and stays one pixel wide at every zoom.
    p->setPen(QPen(Qt::black, 0, Qt::SolidLine));
    p->setBrush(type == DDiagram::backgroundTypeBrush ? pdiagram->getBackgroundBrush() : QBrush(Qt::NoBrush));
    const QSize page = getPageSize();
    const QPixmap pixmap
        = type == DDiagram::backgroundTypeImage ? pdiagram->getBackgroundPixmap() : QPixmap();
    // On screen only the pages in the painted area: a far-flung diagram has thousands of them.
    int firstRow = 0, lastRow = sizePages.height() - 1;
    int firstColumn = 0, lastColumn = sizePages.width() - 1;
    if (mode == DObject::paintModeScreen && page.width() > 0 && page.height() > 0) {
        // One page more on each side makes up for the truncation in rectPaint and in these
        // divisions. With pages 700 wide, a left edge at 1500 gives 1490 / 700 = 2, and drawing
        // starts at column 1.
        firstColumn = qMax(firstColumn, (rectPaint.left() - nBorder) / page.width() - 1);
        lastColumn = qMin(lastColumn, (rectPaint.right() - nBorder) / page.width() + 1);
        firstRow = qMax(firstRow, (rectPaint.top() - nBorder) / page.height() - 1);
        lastRow = qMin(lastRow, (rectPaint.bottom() - nBorder) / page.height() + 1);
    }
    // The default QRect is not valid and so sets no limit. Here no spare page is added: the
    // rectangle of column 2 runs from 1410 to 2109, and both ends divide to 2, so exactly that
    // page is drawn.
    if (only.isValid() && page.width() > 0 && page.height() > 0) {
        firstColumn = qMax(firstColumn, (only.left() - nBorder) / page.width());
        lastColumn = qMin(lastColumn, (only.right() - nBorder) / page.width());
        firstRow = qMax(firstRow, (only.top() - nBorder) / page.height());
        lastRow = qMin(lastRow, (only.bottom() - nBorder) / page.height());
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QRect rect(
                nBorder + column * page.width(), nBorder + row * page.height(), page.width(), page.height());
            // Only the brush type draws a page frame, by way of the black pen. An image background
            // is drawn without one, and a null pixmap leaves the page bare.
            if (type == DDiagram::backgroundTypeBrush) {
                p->drawRect(rect);
            } else if (type == DDiagram::backgroundTypeImage && !pixmap.isNull()) {
                switch (pdiagram->getBackgroundImagePlacement()) {
                case DDiagram::imagePlacementTiled:
                    p->drawTiledPixmap(rect, pixmap);
                    break;
                case DDiagram::imagePlacementScaled:
                    p->drawPixmap(rect, pixmap);
                    break;
                default:
                    // Drawn at its own size from the page's corner; the source rectangle cuts off
                    // what would run into the next page.
                    p->drawPixmap(rect.topLeft(), pixmap, QRect(0, 0, page.width(), page.height()));
                    break;
                }
            }
        }
    }
    // The painter belongs to the caller, whose pen and brush are put back for the layers that
    // follow.
    p->setPen(savedPen);
    p->setBrush(savedBrush);
}

void DDiagramEditorCanvas::doPaintObjects(QPainter* p, DObject::paintModeTypes mode)
{
    const QList<DObject*> list = objects();
    for (DObject* o : list) {
        if (o->hidden())
            continue;
        DObject::paintModeTypes m = mode;
        if (mode == DObject::paintModeScreen) {
            // Skipping by area applies to the screen only. In the other modes rectPaint says
            // nothing about the target, so every visible shape is painted.
            if (!o->boundingRect().intersects(rectPaint))
                continue;
            if (o->moving())
                m = DObject::paintModeMoving;
        }
        // Defaults are loaded just before a shape is painted, so shapes that are skipped do not
        // pay for it.
        if (!o->getDefaultsLoaded())
            o->doLoadDefaults();
        o->doPaint(p, m);
    }
    if (mode != DObject::paintModeScreen || d->bObjectsMoving || d->bHandleMoving)
        return;
    // A second pass, so that handles lie on top of all shapes and not only of their own. They are
    // left out during a drag and in output.
    for (DObject* o : list) {
        if (!o->hidden() && o->selected() && o->boundingRect().intersects(rectPaint))
            o->doPaintHandles(p);
    }
}

// ---- selection and hit tests --------------------------------------------------------------------

void DDiagramEditorCanvas::emitSelection()
{
    const bool any = nSelected > 0;
    emit signalChangedCanCut(any);
    emit signalChangedCanCopy(any);
    emit signalChangedSelection(any);
}

void DDiagramEditorCanvas::updateArea(DObject* object)
{
    // Four diagram units of margin around the shape; the added pixel below makes up for the
    // truncation of the scaled size.
    const QRect b = object->boundingRect().adjusted(-4, -4, 4, 4);
    const QPoint s = scrollOffset();
    viewport()->update(QRect(int(b.x() * nZoom) - s.x(), int(b.y() * nZoom) - s.y(),
        int(b.width() * nZoom) + 1, int(b.height() * nZoom) + 1));
}

void DDiagramEditorCanvas::setSelected(DObject* object, bool b)
{
    // Returning when the state is unchanged keeps nSelected right, as a shape selected twice would
    // otherwise count twice.
    if (!object || object->selected() == b)
        return;
    object->setSelected(b);
    nSelected += b ? 1 : -1;
    viewport()->update();
    emitSelection();
}

void DDiagramEditorCanvas::selectAll()
{
    bool changed = false;
    for (DObject* o : objects()) {
        if (!o->selected()) {
            // Sets the flag directly instead of calling the canvas's setSelected, so a large
            // diagram gets one repaint and one round of signals. Hidden shapes are selected too.
            o->setSelected(true);
            ++nSelected;
            changed = true;
        }
    }
    if (changed) {
        viewport()->update();
        emitSelection();
    }
}

void DDiagramEditorCanvas::unselectAll()
{
    if (!viewport())
        return;
    bool changed = false;
    for (DObject* o : objects()) {
        if (o->selected()) {
            o->setSelected(false);
            --nSelected;
            changed = true;
        }
    }
    if (changed) {
        viewport()->update();
        emitSelection();
    }
}

void DDiagramEditorCanvas::recountSelected()
{
    int n = 0;
    for (DObject* o : objects())
        n += o->selected() ? 1 : 0;
    nSelected = n;
    viewport()->update();
    // Told also when the count stayed: shapes read back select themselves and count themselves
    // in without telling anyone, and the commands on the selection follow this signal.
    emitSelection();
}

// The hit tests walk the shapes in the reverse of the paint order (doPaintObjects), so that the shape
// drawn on top is found first; hidden shapes are not drawn and not hit.

DHandle* DDiagramEditorCanvas::handleUnderPoint(const QPoint& p)
{
    const QPoint q = d->toDiagram(p);
    const QList<DObject*> list = objects();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if ((*it)->hidden())
            continue;
        if (DHandle* h = (*it)->handleUnderPoint(q))
            return h;
    }
    return nullptr;
}

DHandle* DDiagramEditorCanvas::handleUnderPoint(
    const QPoint& p, DObject* except, DHandle::HandleConnectType type)
{
    const QPoint q = d->toDiagram(p);
    const QList<DObject*> list = objects();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        // Leaves out the given shape, so that its own handles cannot be the answer when a partner
        // for it is sought.
        if (*it == except || (*it)->hidden())
            continue;
        if (DHandle* h = (*it)->handleUnderPoint(q, type))
            return h;
    }
    return nullptr;
}

DObject* DDiagramEditorCanvas::objectUnderPoint(const QPoint& p, DObject* except)
{
    const QPointF q(p.x() / nZoom, p.y() / nZoom);
    // The size of one screen pixel in diagram units, 0.5 at zoom 2, so a shape can keep its hit
    // tolerance the same on screen at any zoom.
    const double pixel = 1.0 / nZoom;
    const QList<DObject*> list = objects();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (*it != except && !(*it)->hidden() && (*it)->objectUnderPoint(q, pixel))
            return *it;
    }
    return nullptr;
}

DObject* DDiagramEditorCanvas::objectUnderPoint(const QPoint& p, bool connector)
{
    const QPointF q(p.x() / nZoom, p.y() / nZoom);
    const double pixel = 1.0 / nZoom;
    const QList<DObject*> list = objects();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        // The flag has to match exactly: true finds connectors only and false finds everything
        // else, even where a shape of the other kind lies on top.
        if (!(*it)->hidden() && (*it)->connector() == connector && (*it)->objectUnderPoint(q, pixel))
            return *it;
    }
    return nullptr;
}

QString DDiagramEditorCanvas::stringUnderPoint(const QPoint& p)
{
    // Handles are asked before shapes, so a handle that lies over another shape gives the name of
    // its own parent.
    if (DHandle* h = handleUnderPoint(p))
        return h->getParent() ? h->getParent()->getName() : QString();
    // The typed null selects the overload with an excluded shape. Nothing is excluded here, so
    // connectors and other shapes are both found.
    if (DObject* o = objectUnderPoint(p, static_cast<DObject*>(nullptr)))
        return o->getName();
    return QString();
}
