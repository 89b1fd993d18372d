/*
 * Implements the scrolling widget in which the shapes of a diagram are drawn, selected, dragged,
 * aligned, exported and printed. Viewport pixels become content pixels by adding the scroll
 * offset, and diagram units by dividing by nZoom; the step methods take pixel deltas and divide
 * them just before shapes move. A press picks pobject and phandle, the first qualifying move
 * starts a handle drag, a shape drag or a rubber band, later moves step it and the release stops
 * it. nSelected mirrors the number of selected shapes, so code that changes a selection must
 * change the count too. The printer's metrics give the page size, and the page count follows the
 * shapes once a shape drag has ended.
 */
#include "DDiagramEditorCanvas.h"

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DLine.h"
#include "DReport.h"
#include "ExceptionHandler.h"
#include "FGWRuler.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "QtUndoManager.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QRubberBand>
#include <QScrollBar>
#include <QSettings>
#include <QSvgGenerator>
#include <cmath>

namespace {

const char* const kProduct = "Vantorel";
const char* const kSettingsGroup = "/Farrowgate/DDiagramEditorCanvas/Defaults/";

// Loads two resources per icon: for "Cut16x16" they are ":/Cut16x16.png" and
// ":/Cut16x16_inactive.png", the second being shown while the action is disabled.
QIcon menuIcon(const QString& name)
{
    QIcon icon;
    icon.addPixmap(QPixmap(QStringLiteral(":/%1.png").arg(name)), QIcon::Normal);
    icon.addPixmap(QPixmap(QStringLiteral(":/%1_inactive.png").arg(name)), QIcon::Disabled);
    return icon;
}

// The diagram point of a content point, each coordinate truncated towards zero.
QPoint toDiagram(const QPoint& p, double zoom)
{
    return QPoint(int(p.x() / zoom), int(p.y() / zoom));
}

// Converts a pixel distance, where toDiagram converts a position. Truncation drops small steps: at
// zoom 1.5 a delta of 1 gives 0. Callers that step repeatedly therefore measure from a fixed start
// point instead of adding up tiny deltas.
QPoint divided(const QPoint& p, double zoom)
{
    return QPoint(int(p.x() / zoom), int(p.y() / zoom));
}

} // namespace

// Rounds up only when the fraction is strictly above one half: 2.5 gives 2 and 2.6 gives 3. A
// negative value just loses its fraction, so -1.7 gives -1.
int round(float value)
{
    const int whole = int(value);
    return (value - float(whole)) > 0.5f ? whole + 1 : whole;
}

// Holds the canvas's scroll bar pointers, the grid tile and the flags that say which kind of drag
// is running. The canvas creates it in its constructor and deletes it in its destructor.
class DDdiagramEditorCanvasPrivate
{
public:
    explicit DDdiagramEditorCanvasPrivate(DDiagramEditorCanvas* canvas)
        : q(canvas)
        , phbar(canvas->horizontalScrollBar())
        , pvbar(canvas->verticalScrollBar())
    {
        // The granularity has its value by now, because default member initialisers run before the
        // constructor body.
        makeGrid();
    }

    // Renders one grid cell as a tile, which doPaintGrid repeats as a brush. The tile has the
    // granularity baked in, so it must be rebuilt whenever that changes.
    void makeGrid()
    {
        pixmapGrid = QPixmap(nGranularity, nGranularity);
        pixmapGrid.fill(Qt::white);
        QPainter p(&pixmapGrid);
        QPen pen(Qt::gray, 0, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A size of n - 1 puts the right and bottom edges on the tile's last pixels, at 49 for a
        // tile of 50; with the full size they would fall outside the pixmap.
        p.drawRect(0, 0, nGranularity - 1, nGranularity - 1);
    }

    // Fits the scroll ranges to the zoomed diagram: 1000 units at zoom 0.5 make 500 pixels, so a
    // viewport of 300 gets the range 0 to 200. The arguments are absolute scroll values, and 0
    // means keep the present one. Needed after a change of zoom, page count or viewport size.
    void updateScrollBars(int x, int y)
    {
        const QSize view = q->viewport()->size();
        const QSize s = q->getSize();
        // Adding one half before the floor rounds the zoomed size to the nearest pixel.
        const int sw = int(std::floor(q->nZoom * s.width() + 0.5));
        const int sh = int(std::floor(q->nZoom * s.height() + 0.5));
        if (sw >= view.width()) {
            phbar->setRange(0, sw - view.width());
            phbar->setPageStep(view.width());
        } else {
            phbar->setRange(0, 0);
        }
        if (sh < view.height()) {
            pvbar->setRange(0, 0);
        } else {
            pvbar->setRange(0, sh - view.height());
            pvbar->setPageStep(view.height());
        }
        // Set after the ranges, since a scroll bar clamps its value to the range it has at that
        // moment.
        if (x != 0)
            phbar->setValue(x);
        if (y != 0)
            pvbar->setValue(y);
    }

    DDiagramEditorCanvas* q;
    QScrollBar* phbar;
    QScrollBar* pvbar;
    QPixmap pixmapGrid;
    int nGranularity = 50;
    // While either flag is set, selection handles are not painted and ensurePages does nothing.
    // The mouse handlers also read them to choose the matching step and stop methods.
    bool bObjectsMoving = false;
    bool bHandleMoving = false;
    // Path of the last SVG export, offered as the starting name of the next one.
    QString stringFileName;
};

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
    // Created in the body because its constructor asks the finished scroll area base for its
    // scroll bars.
    d = new DDdiagramEditorCanvasPrivate(this);
    // Without tracking, move events arrive only while a button is down, and the hover cursor, the
    // highlighting of shapes and the ruler pointers would stand still.
    viewport()->setMouseTracking(true);
    viewport()->setFocusPolicy(Qt::WheelFocus);
    // Focus given to the viewport is passed on to the canvas, where the key handlers live.
    viewport()->setFocusProxy(this);
    setFocusPolicy(Qt::WheelFocus);
    // paintEvent covers the whole exposed rectangle from a buffer, so erasing the background first
    // would only cause flicker.
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    // After a resize only the newly exposed part is repainted, which fits because the contents
    // stay anchored at the top left.
    viewport()->setAttribute(Qt::WA_StaticContents);
    viewport()->setBackgroundRole(QPalette::Base);

    printer.setPageSize(QPageSize(QPageSize::A4));
    // With full page off, the printer's width and height describe the area inside the margins, and
    // getPageSize relies on those metrics.
    printer.setFullPage(false);
    printer.setColorMode(QPrinter::Color);
    // Restores the print layout that the destructor stored. The printer's own values serve as
    // defaults, so a first run keeps the A4 set above.
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kSettingsGroup));
    const int orientation
        = settings.value(QStringLiteral("Print/Orientation"), int(printer.pageLayout().orientation()))
              .toInt();
    const int pageSize
        = settings.value(QStringLiteral("Print/PageSize"), int(printer.pageLayout().pageSize().id())).toInt();
    settings.endGroup();
    // The stored number is the Qt enumerator, in which landscape is 1; other values fall back to
    // portrait.
    printer.setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A stored id outside the accepted range, or the custom one, which carries no dimensions, is
    // ignored and A4 stays in force.
    if (pageSize >= 0 && pageSize < int(QPageSize::LastPageSize) && pageSize != int(QPageSize::Custom))
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(pageSize)));
    // The margins reduce the printable area and so also the size of a diagram page on screen.
    printer.setPageMargins(
        QMarginsF(nMarginLeft, nMarginTop, nMarginRight, nMarginBottom), QPageLayout::Millimeter);
}

// Writes the print layout under the same keys the constructor reads.
DDiagramEditorCanvas::~DDiagramEditorCanvas()
{
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(kSettingsGroup));
    settings.setValue(QStringLiteral("Print/Orientation"), int(printer.pageLayout().orientation()));
    settings.setValue(QStringLiteral("Print/PageSize"), int(printer.pageLayout().pageSize().id()));
    settings.endGroup();
    // The menu is also a child of this widget; deleting it here removes it from the child list, so
    // the base destructor does not delete it a second time.
    delete pmenuContext;
    pmenuContext = nullptr;
    delete d;
}

// Returns the list by value, empty without a diagram, so callers can loop without a null check and
// keep their own copy even if the diagram reorders its shapes meanwhile.
QList<DObject*> DDiagramEditorCanvas::objects() const
{
    return pdiagram ? pdiagram->getObjects() : QList<DObject*>();
}

// The shape still belongs to the document: a glue target or pressed shape can be deleted (undo,
// delete command) between two events, and must not be touched afterwards.
bool DDiagramEditorCanvas::alive(DObject* object) const
{
    // The pointer is only compared with the list entries, not followed, so one that has gone stale
    // can be passed in.
    return object && pdiagram && objects().contains(object);
}

// Moves the highlight from one shape to another, or removes it when given null. The old shape is
// touched only if it is still in the document, while the new one must be valid.
void DDiagramEditorCanvas::setHighlight(DObject* object)
{
    if (alive(pobjectHighlight))
        pobjectHighlight->setHighlightObject(false);
    pobjectHighlight = object;
    if (pobjectHighlight)
        pobjectHighlight->setHighlightObject(true);
}

// Added to a viewport position this gives the content position that the hit tests expect.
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
    const int w = printer.width();
    const int h = printer.height();
    // Fixed dimensions step in when the printer reports no usable size. They also keep the
    // divisions by page size in ensurePages away from zero.
    return QSize(w > 1 ? w : 1100, h > 1 ? h : 2879);
}

// Size of the whole area in diagram units, before zoom: the pages plus a border on both sides.
// With pages 800 wide and three columns the width is 2400 plus twice nBorder.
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
    // Zero and negative values are refused because the granularity is a divisor in the snapping
    // code and the edge length of the grid tile.
    if (!viewport() || n == d->nGranularity || n <= 0)
        return;
    d->nGranularity = n;
    d->makeGrid();
    viewChanged();
}

// Shared setter for the view flags; the flag is passed by reference so that the member itself is
// changed. Setting the value it already has neither repaints nor marks the diagram modified.
void DDiagramEditorCanvas::setViewFlag(bool& flag, bool b)
{
    if (!viewport() || b == flag)
        return;
    flag = b;
    viewChanged();
}

// Grid, snap and page break settings count as changes to the document, hence the modified mark.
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

void DDiagramEditorCanvas::setDisplayRuler(bool b)
{
    // Unlike the flags that go through setViewFlag, ruler visibility leaves the diagram's modified
    // state alone.
    if (!viewport() || b == bDisplayRuler)
        return;
    bDisplayRuler = b;
    if (pHRuler)
        pHRuler->setVisible(b);
    if (pVRuler)
        pVRuler->setVisible(b);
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

// Brings a newly attached ruler in line with the current grid, zoom and visibility. The formulas
// must agree with those in setZoom, which updates attached rulers later.
void DDiagramEditorCanvas::setUpRuler(FGWRuler* ruler)
{
    if (!ruler)
        return;
    // Ticks stand half a grid cell apart in screen pixels: a granularity of 50 at zoom 2 gives 50,
    // at zoom 1 it gives 25.
    ruler->setTickStep(int(d->nGranularity * nZoom * 0.5));
    // Zero on the ruler is the first grid line, one unit inside the border.
    ruler->setZeroOffset(int((nBorder + 1) * nZoom));
    ruler->setVisible(bDisplayRuler);
}

// Index of the grid line closest to a diagram coordinate, where line n lies at nBorder + 1 + n *
// granularity. With a granularity of 50, a point 70 past the first line gives 1 and one 80 past it
// gives 2; exactly 75 stays at 1 because of how round treats halves.
int DDiagramEditorCanvas::getNearestCell(int coordinate) const
{
    return round(float((double(coordinate - nBorder) - 1.0) / d->nGranularity));
}

// Accepts the words Width, Height and All, which fit the area to the viewport, or a percentage
// with or without the sign. "150%" becomes 1.5; text that is not a number converts to 0, which the
// other overload raises to its minimum.
void DDiagramEditorCanvas::setZoom(QString text)
{
    if (!viewport())
        return;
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
    nZoom = factor;
    setZoom(factor);
}

// Clamps the factor to the range 0.1 to 4.0 and keeps stringZoom in step with it, so 1.25 gives
// "125%" and 9.0 gives "400%". Rulers and scroll ranges depend on the zoom and are refreshed here.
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
        text = QString::number(z * 100, 'g', 6) + QLatin1Char('%');
    }
    nZoom = z;
    stringZoom = text;
    for (FGWRuler* ruler : {pHRuler, pVRuler}) {
        if (!ruler)
            continue;
        ruler->setTickStep(int(z * d->nGranularity * 0.5));
        ruler->setZeroOffset(int(z * (nBorder + 1)));
    }
    // Zeros keep the scroll values as they are, apart from the scroll bar's own clamping when the
    // range shrinks.
    d->updateScrollBars(0, 0);
    viewport()->update();
}

// Adds or removes whole pages so that the shapes fit without spare pages around them. Nothing
// happens during a drag, because adding pages on the left or top moves the shapes themselves.
void DDiagramEditorCanvas::ensurePages()
{
    if (d->bObjectsMoving || d->bHandleMoving)
        return;
    const QList<DObject*> list = objects();
    // Without this exit the INT_MAX and INT_MIN starting values would reach the page arithmetic
    // below.
    if (list.isEmpty()) {
        sizePages = QSize(1, 1);
        return;
    }
    int minLeft = INT_MAX, minTop = INT_MAX, maxRight = INT_MIN, maxBottom = INT_MIN;
    for (DObject* o : list) {
        const QRect b = o->boundingRect();
        minLeft = qMin(minLeft, b.left());
        minTop = qMin(minTop, b.top());
        // Left plus width is one past QRect::right(), so the comparison with the area's edge uses
        // the exclusive end of the shape.
        maxRight = qMax(maxRight, b.left() + b.width());
        maxBottom = qMax(maxBottom, b.top() + b.height());
    }
    const QSize page = getPageSize();
    const int w = page.width();
    const int h = page.height();

    // With pages 1000 wide, a shape reaching 300 past the area adds 300 / 1000 + 1 = 1 page, and
    // 2300 units of free space remove 2. Right and bottom come first because they leave the shapes
    // where they are.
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

    // A shape at -1200 with pages of 1000 needs 1200 / 1000 + 1 = 2 pages on the left, which
    // brings it to 800. In the other direction, pages that are empty to the left of the first
    // shape are removed.
    if (minLeft < nBorder)
        setPages(PageLeft, qAbs(minLeft) / w + 1);
    else if (minLeft - w - nBorder >= 1)
        setPages(PageLeft, -((minLeft - nBorder) / w));

    if (minTop < nBorder)
        setPages(PageTop, qAbs(minTop) / h + 1);
    else if (minTop - h - nBorder >= 1)
        setPages(PageTop, -((minTop - nBorder) / h));
}

// Adds n pages on one side, or removes them when n is negative. The area's origin is fixed at the
// top left, so pages on the left or top are made by shifting every shape by n pages, whereas right
// and bottom change just the count.
void DDiagramEditorCanvas::setPages(SetPage side, int n)
{
    if (n == 0)
        return;
    const QSize page = getPageSize();
    switch (side) {
    case PageLeft:
        for (DObject* o : objects())
            o->moveBy(QPoint(page.width() * n, 0));
        sizePages.rwidth() += n;
        d->updateScrollBars(page.width() * n, 0);
        break;
    case PageTop:
        for (DObject* o : objects())
            o->moveBy(QPoint(0, page.height() * n));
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

// Scrolls as little as needed to show a rectangle given in diagram units, keeping nBorder pixels
// free beside it. Were the border 10, a shape ending at 500 in a viewport 400 wide at scroll 0
// would set the bar to 500 - 400 + 10 = 110.
void DDiagramEditorCanvas::ensureVisible(const QRect& rect)
{
    const QRect r(
        int(rect.x() * nZoom), int(rect.y() * nZoom), int(rect.width() * nZoom), int(rect.height() * nZoom));
    const int h = d->phbar->value();
    const int v = d->pvbar->value();
    const int vw = viewport()->width();
    const int vh = viewport()->height();
    const int b = nBorder;
    // The far edge is tested first, so it wins when the rectangle is too large to show both edges.
    if (r.left() + r.width() >= h + vw - b)
        d->phbar->setValue(r.left() + r.width() - vw + b);
    else if (r.left() <= h + b)
        d->phbar->setValue(r.left() - b);
    if (r.top() + r.height() >= v + vh - b)
        d->pvbar->setValue(r.top() + r.height() - vh + b);
    else if (r.top() <= v + b)
        d->pvbar->setValue(r.top() - b);
}

// Makes the shape the sole selection before scrolling to it. Null is ignored.
void DDiagramEditorCanvas::gotoObject(DObject* object)
{
    if (!object)
        return;
    unselectAll();
    setSelected(object, true);
    setFocus(Qt::OtherFocusReason);
    ensureVisible(object->boundingRect());
}

void DDiagramEditorCanvas::gotoObject(MVCControllerListViewItem* item)
{
    // The cast yields null for rows that do not stand for a shape, and such rows are ignored.
    auto* row = qobject_cast<DListViewItemObject*>(item);
    if (!row || !row->getObject())
        return;
    gotoObject(row->getObject());
}

// ---- painting -----------------------------------------------------------------------------------

void DDiagramEditorCanvas::paintEvent(QPaintEvent* e)
{
    // Composes the exposed part in a pixmap and copies it over in one go, so that half-drawn
    // states do not appear on screen.
    const QRect r = e->rect();
    const int h = d->phbar->value();
    const int v = d->pvbar->value();
    // The exposed rectangle in diagram units; doPaintObjects skips shapes and handles that do not
    // touch it, so it must be set before that call.
    rectPaint = QRect(
        int((h + r.x()) / nZoom), int((v + r.y()) / nZoom), int(r.width() / nZoom), int(r.height() / nZoom));
    // The buffer reaches from the viewport's origin to the exposed corner. Buffer and viewport
    // coordinates thus coincide, and the same rectangle serves as source and target of the copy.
    QPixmap buffer(r.right() + 1, r.bottom() + 1);
    {
        QPainter p(&buffer);
        p.setClipRect(r, Qt::ReplaceClip);
        p.fillRect(r, Qt::white);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The later call applies to points first: they are scaled and then shifted by the scroll
        // offset, which is in pixels. Swapped, the offset would be multiplied by the zoom.
        p.translate(-h, -v);
        p.scale(nZoom, nZoom);
        // The order sets the layers: a page background covers the grid, and shapes lie above both.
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
    // The ranges depend on the viewport's size; the zeros leave the scroll position alone.
    d->updateScrollBars(0, 0);
}

void DDiagramEditorCanvas::doPaintGrid(QPainter* p)
{
    if (!bGrid)
        return;
    // The grid covers the pages but not the border, and stays one unit inside the outer edge.
    const QSize page = getPageSize();
    const QRect area(nBorder + 1, nBorder + 1, sizePages.width() * page.width() - 2,
        sizePages.height() * page.height() - 2);
    p->save();
    p->setBrushOrigin(0, 0);
    p->fillRect(area, QBrush(d->pixmapGrid));
    p->restore();
}

// Paints the background of each page and, for the brush type, its outline. Both depend on
// bPageBreaks, so switching page breaks off hides the background image as well, on screen and in
// print.
void DDiagramEditorCanvas::doPaintPages(QPainter* p, DObject::paintModeTypes /*mode*/)
{
    if (!bPageBreaks || !pdiagram)
        return;
    // The painter is shared with the object pass that follows, so its pen and brush are put back
    // at the end.
    const QPen savedPen = p->pen();
    const QBrush savedBrush = p->brush();
    const int type = pdiagram->getBackgroundType();
    p->setPen(QPen(Qt::black, 0, Qt::SolidLine));
    p->setBrush(type == DDiagram::backgroundTypeBrush ? pdiagram->getBackgroundBrush() : QBrush(Qt::NoBrush));
    const QSize page = getPageSize();
    // Fetched once before the loop, since the same image is used on each page.
    const QPixmap pixmap
        = type == DDiagram::backgroundTypeImage ? pdiagram->getBackgroundPixmap() : QPixmap();
    for (int row = 0; row < sizePages.height(); ++row) {
        for (int column = 0; column < sizePages.width(); ++column) {
            const QRect rect(
                nBorder + column * page.width(), nBorder + row * page.height(), page.width(), page.height());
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
                    // Drawn at its natural size from the page's corner; the source rectangle cuts
                    // off whatever is larger than a page.
                    p->drawPixmap(rect.topLeft(), pixmap, QRect(0, 0, page.width(), page.height()));
                    break;
                }
            }
        }
    }
    p->setPen(savedPen);
    p->setBrush(savedBrush);
}

// Paints from the first list entry to the last, so later shapes cover earlier ones; the hit tests
// walk the other way for that reason. On screen, shapes outside rectPaint are skipped and moving
// ones get their own mode, while output mode paints every shape that is not hidden.
void DDiagramEditorCanvas::doPaintObjects(QPainter* p, DObject::paintModeTypes mode)
{
    const QList<DObject*> list = objects();
    for (DObject* o : list) {
        if (o->hidden())
            continue;
        DObject::paintModeTypes m = mode;
        if (mode == DObject::paintModeScreen) {
            if (!o->boundingRect().intersects(rectPaint))
                continue;
            if (o->moving())
                m = DObject::paintModeMoving;
        }
        // Defaults are loaded on demand, just before a shape is first painted.
        if (!o->getDefaultsLoaded())
            o->doLoadDefaults();
        o->doPaint(p, m);
    }
    // Handles are a screen aid: they stay out of exports and prints, and disappear while something
    // is being dragged.
    if (mode != DObject::paintModeScreen || d->bObjectsMoving || d->bHandleMoving)
        return;
    // A second pass puts the handles above all shapes, including shapes that overlap the selected
    // one.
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

// Requests a repaint of one shape with 4 units around it. The rectangle is scaled and moved by the
// scroll offset into viewport pixels; the extra pixel makes up for truncated sizes.
void DDiagramEditorCanvas::updateArea(DObject* object)
{
    const QRect b = object->boundingRect().adjusted(-4, -4, 4, 4);
    const QPoint s = scrollOffset();
    viewport()->update(QRect(int(b.x() * nZoom) - s.x(), int(b.y() * nZoom) - s.y(),
        int(b.width() * nZoom) + 1, int(b.height() * nZoom) + 1));
}

void DDiagramEditorCanvas::setSelected(DObject* object, bool b)
{
    // The early return keeps nSelected correct: it changes only when the shape's state really
    // flips, so selecting a shape twice counts once.
    if (!object || object->selected() == b)
        return;
    object->setSelected(b);
    nSelected += b ? 1 : -1;
    viewport()->update();
    emitSelection();
}

// Sets the shapes directly instead of through setSelected, so that a large diagram causes one
// repaint and one round of signals rather than one for each shape.
void DDiagramEditorCanvas::selectAll()
{
    bool changed = false;
    for (DObject* o : objects()) {
        if (!o->selected()) {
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

// Listeners hear nothing when there was no selection to drop, which lets callers use this freely
// before making a new selection.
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

// Takes a content position, meaning viewport position plus scroll offset. The list is walked
// backwards because the last shape is painted on top, so the handle found belongs to the topmost
// shape that has one there.
DHandle* DDiagramEditorCanvas::handleUnderPoint(const QPoint& p)
{
    const QPoint q = toDiagram(p, nZoom);
    const QList<DObject*> list = objects();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (DHandle* h = (*it)->handleUnderPoint(q))
            return h;
    }
    return nullptr;
}

// Same search, limited to one connection type and passing over the shape given as the exception.
DHandle* DDiagramEditorCanvas::handleUnderPoint(
    const QPoint& p, DObject* except, DHandle::HandleConnectType type)
{
    const QPoint q = toDiagram(p, nZoom);
    const QList<DObject*> list = objects();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (*it == except)
            continue;
        if (DHandle* h = (*it)->handleUnderPoint(q, type))
            return h;
    }
    return nullptr;
}

// Finds the topmost shape at a content position; the exception may be null to consider all shapes.
DObject* DDiagramEditorCanvas::objectUnderPoint(const QPoint& p, DObject* except)
{
    const QPoint q = toDiagram(p, nZoom);
    const QList<DObject*> list = objects();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (*it != except && (*it)->objectUnderPoint(q))
            return *it;
    }
    return nullptr;
}

// Finds the topmost shape whose connector() equals the flag. Passing false looks through lines to
// the shape beneath, which is how targets for gluing are found.
DObject* DDiagramEditorCanvas::objectUnderPoint(const QPoint& p, bool connector)
{
    const QPoint q = toDiagram(p, nZoom);
    const QList<DObject*> list = objects();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if ((*it)->objectUnderPoint(q) && (*it)->connector() == connector)
            return *it;
    }
    return nullptr;
}

QString DDiagramEditorCanvas::stringUnderPoint(const QPoint& p)
{
    // Handles take precedence over shapes, as they do in mousePressEvent, so the name shown
    // belongs to the shape a press would pick.
    if (DHandle* h = handleUnderPoint(p))
        return h->getParent() ? h->getParent()->getName() : QString();
    if (DObject* o = objectUnderPoint(p, static_cast<DObject*>(nullptr)))
        return o->getName();
    return QString();
}

// ---- mouse and keys -----------------------------------------------------------------------------

void DDiagramEditorCanvas::mousePressEvent(QMouseEvent* e)
{
    // Decides what a following drag will act on. In draw mode 0 it picks a handle or shape and
    // updates the selection; in other modes it creates a shape at the point and selects it.
    const QPoint pos = e->position().toPoint();
    // State left from an earlier gesture is cleared for any button, before the early return, so
    // that a later move cannot continue an old drag.
    bSelecting = false;
    d->bObjectsMoving = false;
    d->bHandleMoving = false;
    pointPress = pos;
    pointLast = pos;
    pobject = nullptr;
    phandle = nullptr;
    if (e->button() != Qt::LeftButton || !pdiagram)
        return;
    const QPoint s = scrollOffset();
    if (pdiagram->getDrawMode() == 0) {
        const QPoint p = pos + s;
        phandle = handleUnderPoint(p);
        // A handle outranks the shapes at the same spot, and its parent becomes the pressed shape.
        pobject = phandle ? phandle->getParent() : objectUnderPoint(p, static_cast<DObject*>(nullptr));
        if (!pobject) {
            unselectAll();
            return;
        }
        // A plain press on an unselected shape replaces the selection, while Ctrl adds to it. A
        // press on a shape that is already selected keeps the group, so that the whole group can
        // be dragged.
        if (!(e->modifiers() & Qt::ControlModifier) && !pobject->selected())
            unselectAll();
        if (nSelected != 1 || !pobject->selected())
            setSelected(pobject, true);
        // The shape fills an XML document with its properties, which the diagram then sends out as
        // text together with the shape.
        QDomDocument doc(QStringLiteral("props"));
        doc.setContent(QStringLiteral("<properties></properties>"));
        pobject->getProperties(&doc);
        emit pdiagram->signalObjectProperties(doc.toString(1), pobject);
        return;
    }
    // Rounds to the nearest unit, in contrast to toDiagram, which truncates.
    QPoint point(qRound((pos.x() + s.x()) / nZoom), qRound((pos.y() + s.y()) / nZoom));
    if (bSnap) {
        const int g = d->nGranularity;
        // Moves a coordinate to the nearest grid line. With a granularity of 50, a point 70 past
        // the first line has remainder 20 and goes to 50, while 80 has remainder 30 and goes to
        // 100. An exact half, such as 75, goes up to 100.
        auto snap = [&](int value) {
            const int w = value - nBorder - 1;
            const int k = w / g;
            const int r = w - k * g;
            return r < g / 2 ? nBorder + 1 + k * g : nBorder + 1 + (k + 1) * g;
        };
        point = QPoint(snap(point.x()), snap(point.y()));
    }
    DObject* created = pdiagram->getNewObject(point);
    if (!created)
        return;
    // Taking the end handle of a new line means that the same press, once dragged, stretches the
    // line instead of moving it.
    if (created->inherits("DLine"))
        phandle = static_cast<DLine*>(created)->getHandleEnd();
    unselectAll();
    setSelected(created, true);
    pobject = created;
    if (!phandle)
        phandle = created->handleUnderPoint(point);
    // The highlighted shape was noted by an earlier hover and may have been deleted since; a stale
    // pointer is dropped without being followed.
    if (!alive(pobjectHighlight))
        pobjectHighlight = nullptr;
    if (pobjectHighlight) {
        // A line begun on a highlighted shape is glued to it by its begin handle.
        if (DHandle* begin = created->handleUnderPoint(point, DHandle::connectSource, DHandle::handleBegin))
            pobjectHighlight->glue(begin);
        pobjectHighlight->setHighlightObject(false);
        pobjectHighlight = nullptr;
    }
}

// Lets snapStep serve both kinds of drag. The delta is in pixels; the step methods divide it by
// the zoom.
void DDiagramEditorCanvas::stepDragged(const QPoint& delta)
{
    if (d->bHandleMoving)
        stepHandle(delta);
    else
        stepObject(delta);
}

void DDiagramEditorCanvas::snapStep(QMouseEvent* e)
{
    // Drags in whole grid steps. An anchor point a, the handle or a corner of the shape, is
    // compared with k, the place where the pointer would put it. A step is made only once k is
    // nearest to another grid line than a: with a granularity of 50 and a on a line, 24 units do
    // nothing and 30 units jump by 50.
    const QPoint pos = e->position().toPoint();
    const QPoint q = toDiagram(pos + scrollOffset(), nZoom);
    QPoint a;
    QPoint k;
    if (d->bHandleMoving) {
        a = phandle->getPoint();
        k = q;
    } else {
        if (!pobject)
            return;
        const QRect b = pobject->boundingRect();
        const QPoint tl = b.topLeft();
        const QPoint br = b.bottomRight();
        // The travel since the last snap picks the corner on the leading side: more than 5 pixels
        // left or up uses the top left, right or down the bottom right. Until a corner qualifies
        // nothing moves, and pointSnap stays put so that slow movement adds up.
        const QPoint dxy = pos - pointSnap;
        const bool xDominant = qAbs(dxy.x()) > qAbs(dxy.y());
        const int along = xDominant ? dxy.x() : dxy.y();
        int corner = 0; // 0 none, 1 top-left, 2 bottom-right
        if (along < -5)
            corner = 1;
        else if (along > 5)
            corner = tl == br ? 1 : 2;
        else if (q == tl)
            corner = 1;
        else if (q == br)
            corner = 2;
        if (corner == 0)
            return;
        const QPoint offset = corner == 1 ? pointOffsetTopLeft : pointOffsetBottomRight;
        if (offset == QPoint(0, 0))
            return;
        a = corner == 1 ? tl : br;
        // The offset from pointer to corner was taken at the start of the drag. Both it and pos
        // leave out the scroll offset, which cancels as long as the view does not scroll
        // meanwhile.
        k = offset + divided(pos, nZoom);
    }
    QPoint target = a;
    bool changed = false;
    // Handles one axis, so a shape can snap horizontally while its vertical position stays as it
    // is. The second test avoids a step of zero when the anchor already lies on the line.
    auto axis = [&](int kv, int av, int* out) {
        const int n = getNearestCell(kv);
        const int m = getNearestCell(av);
        const int line = nBorder + 1 + n * d->nGranularity;
        if (n != m && line != av) {
            *out = line;
            changed = true;
        }
    };
    axis(k.x(), a.x(), &target.rx());
    axis(k.y(), a.y(), &target.ry());
    if (!changed)
        return;
    // Measuring of the travel restarts here, after a real snap.
    pointSnap = pos;
    if (nZoom == 1.0) {
        stepDragged(target - a);
    } else {
        // The two steps add up to the way from a to target, by way of pointDragStart. On one axis
        // at zoom 2, with a at 100, target at 150 and the start at 230, the steps are 30 and 70
        // pixels, or 15 and 35 units, together 50.
        stepDragged(pointDragStart - QPoint(qRound(nZoom * a.x()), qRound(nZoom * a.y())));
        stepDragged(QPoint(qRound(nZoom * target.x()), qRound(nZoom * target.y())) - pointDragStart);
    }
}

void DDiagramEditorCanvas::mouseMoveEvent(QMouseEvent* e)
{
    // One handler for dragging and hovering. A running drag is tested first; otherwise the move
    // starts one, depending on what mousePressEvent left in phandle and pobject.
    const QPoint pos = e->position().toPoint();
    const QPoint global = e->globalPosition().toPoint();
    // The rulers receive global coordinates, not viewport ones.
    if (pHRuler)
        pHRuler->setPointerPosition(global.x());
    if (pVRuler)
        pVRuler->setPointerPosition(global.y());
    // A drag needs the left button alone and no modifier key; with Ctrl held, the move is treated
    // as hovering.
    const bool qualifies = e->buttons() == Qt::LeftButton && e->modifiers() == Qt::NoModifier;
    const QPoint p = pos + scrollOffset();
    if (qualifies) {
        if (d->bHandleMoving) {
            if (bSnap)
                snapStep(e);
            else if (nZoom == 1.0)
                stepHandle(pos - pointLast);
            else {
                // Goes back to the start of the drag and out again, so truncation does not build
                // up. At zoom 1.5, going from 2 to 3 pixels gives -1 and +2 units, a net step of
                // 1, whereas separate single pixels would each truncate to 0.
                stepHandle(pointDragStart - pointLast);
                stepHandle(pos - pointDragStart);
            }
            // While a source handle is dragged, the shape below the pointer is highlighted;
            // stopHandle glues the handle to that shape.
            if (phandle && phandle->getHandleConnectType() == DHandle::connectSource) {
                setHighlight(objectUnderPoint(p, false));
                viewport()->update();
            }
        } else if (d->bObjectsMoving) {
            if (bSnap)
                snapStep(e);
            else if (nZoom == 1.0)
                stepObject(pos - pointLast);
            else {
                stepObject(pointDragStart - pointLast);
                stepObject(pos - pointDragStart);
            }
        } else if (bSelecting) {
            stepSelect(pos);
        } else if (phandle && alive(pobject)) {
            // The shape's alive check covers the handle too, since the handle belongs to it.
            pointDragStart = pos;
            startHandle();
        } else if (alive(pobject)) {
            pointDragStart = pos;
            if (bSnap)
                pointSnap = pos;
            // Distances from the pointer to the two corners in diagram units, kept for the whole
            // drag so that snapStep can work out where a corner would be.
            const QRect b = pobject->boundingRect();
            pointOffsetTopLeft = QPoint(int((qRound(nZoom * b.left()) - pos.x()) / nZoom),
                int((qRound(nZoom * b.top()) - pos.y()) / nZoom));
            pointOffsetBottomRight = QPoint(int((qRound(nZoom * b.right()) - pos.x()) / nZoom),
                int((qRound(nZoom * b.bottom()) - pos.y()) / nZoom));
            startObject();
        } else {
            // Set before startSelect, which draws the band from pointPress to pointLast.
            pointLast = pos;
            startSelect();
        }
    } else if (pdiagram) {
        if (pdiagram->getDrawMode() == 0) {
            if (DHandle* h = handleUnderPoint(p)) {
                viewport()->setCursor(h->getCursor());
                emit signalMessageStatus(h->getParent() ? h->getParent()->getName() : QString());
            } else if (DObject* o = objectUnderPoint(p, static_cast<DObject*>(nullptr))) {
                viewport()->setCursor(Qt::UpArrowCursor);
                emit signalMessageStatus(o->getName());
            } else {
                viewport()->setCursor(Qt::ArrowCursor);
                emit signalMessageStatus(QString());
            }
        } else {
            // In a drawing mode hovering marks the shape that mousePressEvent would glue a new
            // line to.
            setHighlight(objectUnderPoint(p, false));
            viewport()->update();
        }
    }
    emit signalMessageStatus(QString::asprintf("%d,%d", pos.x(), pos.y()));
    pointLast = pos;
}

void DDiagramEditorCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        if (d->bHandleMoving)
            stopHandle();
        else if (d->bObjectsMoving)
            stopObject();
        else if (bSelecting)
            stopSelect();
    }
    // Cleared last, because stopHandle still needs the highlighted shape for gluing.
    setHighlight(nullptr);
}

void DDiagramEditorCanvas::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !pdiagram || pdiagram->getDrawMode() != 0)
        return;
    pobject = objectUnderPoint(e->position().toPoint() + scrollOffset(), static_cast<DObject*>(nullptr));
    if (!pobject)
        pdiagram->slotProperties();
    else
        pobject->slotProperties(nullptr);
    if (pdiagram)
        pdiagram->setModified(true);
}

void DDiagramEditorCanvas::contextMenuEvent(QContextMenuEvent* e)
{
    if (!pdiagram)
        return;
    // Opening a menu leaves any drawing mode, so the next left press selects rather than creates.
    pdiagram->slotSetDrawModeArrow();
    pobject = objectUnderPoint(e->pos() + scrollOffset(), static_cast<DObject*>(nullptr));
    if (!pobject)
        getContextMenu(e->globalPos());
    else
        pobject->slotContextMenu(e->globalPos(), getSelectionMenu());
}

void DDiagramEditorCanvas::keyPressEvent(QKeyEvent* e)
{
    // The arrow keys move the selected shapes as a keyboard drag: each press, including repeats,
    // starts and steps it, and keyReleaseEvent ends it.
    const int g = d->nGranularity;
    // One grid cell in pixels, as stepObject divides by the zoom again: 50 at zoom 2 gives 100
    // pixels and so 50 units.
    const int s = bShift ? 1 : int(g * nZoom);
    QPoint delta;
    switch (e->key()) {
    case Qt::Key_Left:
        delta = QPoint(-s, 0);
        break;
    case Qt::Key_Right:
        delta = QPoint(s, 0);
        break;
    case Qt::Key_Up:
        delta = QPoint(0, -s);
        break;
    case Qt::Key_Down:
        delta = QPoint(0, s);
        break;
    case Qt::Key_Shift:
        bShift = true;
        break;
    default:
        break;
    }
    // pobject merely shows that a shape was picked before; the shapes that move are the selected
    // ones.
    if (!delta.isNull() && pobject) {
        startObject();
        stepObject(delta);
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void DDiagramEditorCanvas::keyReleaseEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // A held key produces release events as well. Only the real release ends the move, so
        // pages are adjusted once at the end.
        if (d->bObjectsMoving && !e->isAutoRepeat())
            stopObject();
        break;
    case Qt::Key_Shift:
        bShift = false;
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyReleaseEvent(e);
}

// ---- rubber band --------------------------------------------------------------------------------

void DDiagramEditorCanvas::startSelect()
{
    // The band is made on first use and then reused; as a child of the canvas it is deleted with
    // it.
    if (!prubberBand)
        prubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    prubberBand->hide();
    drawSelect(pointPress, pointLast);
    viewport()->setCursor(Qt::PointingHandCursor);
    bSelecting = true;
}

void DDiagramEditorCanvas::drawSelect(const QPoint& a, const QPoint& b)
{
    const QRect r = QRect(a, b).normalized();
    // The band is a child of the canvas, not of the viewport, so its corner is mapped into the
    // canvas's coordinates.
    prubberBand->setGeometry(QRect(viewport()->mapTo(this, r.topLeft()), r.size()));
    if (prubberBand->isHidden())
        prubberBand->show();
}

void DDiagramEditorCanvas::stepSelect(const QPoint& p)
{
    drawSelect(pointPress, p);
}

void DDiagramEditorCanvas::stopSelect()
{
    const QPoint s = scrollOffset();
    // Both corners are turned into diagram units with the scroll offset in force at the release,
    // then normalized, so the band may be pulled in any direction.
    const QRect r = QRect(toDiagram(pointPress + s, nZoom), toDiagram(pointLast + s, nZoom)).normalized();
    drawSelect(pointPress, pointLast);
    // A rubber band replaces the earlier selection rather than extending it.
    unselectAll();
    for (DObject* o : objects()) {
        // The second argument asks for proper containment: a shape that touches the band's edge is
        // not taken.
        if (r.contains(o->boundingRect(), true) && !o->selected()) {
            o->setSelected(true);
            ++nSelected;
        }
    }
    viewport()->setCursor(Qt::ArrowCursor);
    bSelecting = false;
    // If the band caught nothing, unselectAll has already announced the loss of any earlier
    // selection.
    if (nSelected > 0) {
        viewport()->update();
        emitSelection();
    }
    prubberBand->hide();
}

// ---- dragging shapes ----------------------------------------------------------------------------

void DDiagramEditorCanvas::startObject()
{
    // Puts the selected shapes into their moving state. From here on stepObject goes by moving()
    // and no longer by the selection.
    viewport()->setCursor(Qt::PointingHandCursor);
    for (DObject* o : objects()) {
        if (o->selected())
            o->start(o->connector());
    }
    d->bObjectsMoving = true;
}

void DDiagramEditorCanvas::stepObject(const QPoint& delta)
{
    // Expects pixels and divides once, so that all moving shapes get the same step and keep their
    // distances.
    const QPoint step = divided(delta, nZoom);
    for (DObject* o : objects()) {
        if (o->moving())
            o->step(step);
    }
    viewport()->update();
}

void DDiagramEditorCanvas::stopObject()
{
    for (DObject* o : objects()) {
        if (o->moving())
            o->stop();
    }
    viewport()->setCursor(Qt::ArrowCursor);
    // The flag has to be cleared before ensurePages, which returns at once while a drag is marked
    // as running.
    d->bObjectsMoving = false;
    ensurePages();
    viewport()->update();
    if (pdiagram)
        pdiagram->setModified(true);
}

// ---- dragging a handle --------------------------------------------------------------------------

void DDiagramEditorCanvas::startHandle()
{
    // Only the pressed shape takes part in a handle drag; other selected shapes stay where they
    // are.
    d->bHandleMoving = true;
    viewport()->setCursor(Qt::PointingHandCursor);
    if (pobject)
        pobject->handleStart(phandle);
}

void DDiagramEditorCanvas::stepHandle(const QPoint& delta)
{
    if (!pobject || !phandle)
        return;
    pobject->handleStep(phandle, divided(delta, nZoom));
    viewport()->update();
    // Moving a glued source handle releases it from the shape it was attached to. If it is let go
    // over a highlighted shape, stopHandle glues it again.
    if (phandle->getHandleConnectType() == DHandle::connectSource && phandle->sink) {
        DHandle* sink = phandle->sink;
        if (DObject* box = sink->getParent())
            box->unglue(phandle, sink);
    }
}

void DDiagramEditorCanvas::stopHandle()
{
    // Ends a handle drag, glues the handle to the highlighted shape and, for lines, brings the
    // links in the model up to date. The line should be registered with the proxy of the shape its
    // begin handle is glued to, and with one proxy at most.
    viewport()->setCursor(Qt::ArrowCursor);
    d->bHandleMoving = false;
    if (!pobject || !phandle)
        return;
    pobject->handleStop(phandle);
    if (phandle->getHandleConnectType() == DHandle::connectSource && alive(pobjectHighlight))
        pobjectHighlight->glue(phandle);
    viewport()->update();
    if (pdiagram)
        pdiagram->setModified(true);
    // Moving a bend cannot change what a line is connected to. The class test also justifies the
    // cast that follows.
    if (phandle->getHandleType() == DHandle::handleIntermediate || !pobject->inherits("DLine"))
        return;

    auto* line = static_cast<DLine*>(pobject);
    DHandle* begin = line->getHandleBegin();
    DHandle* end = line->getHandleEnd();
    MVCModel* oldProxy = line->listUsedBy.empty() ? nullptr : line->listUsedBy.front();
    // The code below replaces a single link, so more than one is reported as a failed assertion.
    if (oldProxy && line->listUsedBy.size() != 1)
        ExceptionHandler::instance(
            std::wstring(), std::wstring(), std::wstring(), std::wstring(), nullptr, false)
            ->AssertFailed("DDiagramEditorCanvas", 1285, "DDiagramEditorCanvas::stopHandle0",
                "pobjectSource->listUsedBy.size() == 1", 0);
    // The link is recorded on both sides, so both are removed together; without an old proxy this
    // does nothing.
    auto dropOld = [&]() {
        if (oldProxy) {
            oldProxy->doUsesRemove(line);
            line->doUsedByRemove(oldProxy, false);
        }
    };
    // A line whose beginning hangs free is used by nobody, and its old link goes.
    if (!begin || !begin->sink) {
        dropOld();
        return;
    }
    DObject* box = begin->sink->getParent();
    MVCModel* proxy = box ? box->getProxyUses(line) : nullptr;
    // Also covers the case where neither the old nor the new proxy exists.
    if (proxy == oldProxy)
        return;
    // The old link is removed before the new one is added, so the line does not appear under two
    // proxies.
    dropOld();
    if (!proxy) {
        ExceptionHandler::instance(
            std::wstring(), std::wstring(), std::wstring(), std::wstring(), nullptr, false)
            ->AssertFailed("DDiagramEditorCanvas", 1307, "DDiagramEditorCanvas::stopHandle1", "proxy", 0);
        return;
    }
    proxy->doUsesAdd(line);
    line->doUsedByAdd(proxy);
    // A straight line from a shape to itself would be hidden by it. A bend is added and moved down
    // by one and a half times the shape's height, 60 units for a height of 40, and the text handle
    // follows by the same amount.
    if (end && end->sink && end->sink->getParent() == box && line->getSegmentsCnt() == 1) {
        const QRect b = box->boundingRect();
        const int height = b.bottom() - b.top() + 1;
        const QPoint offset(0, int(1.5 * height));
        if (DHandle* bend = line->segmentAdd()) {
            line->moveHandleBy(bend, offset);
            if (DHandle* text = line->getHandleText())
                line->moveHandleBy(text, offset);
        }
    }
}

// ---- commands -----------------------------------------------------------------------------------

void DDiagramEditorCanvas::getContextMenu(const QPoint& global)
{
    DDiagramEditor* editor = pdiagram ? pdiagram->getDiagramEditor() : nullptr;
    // The menu is built and connected on first use, then kept; the enabled states below are
    // refreshed at each opening.
    if (!pmenuContext) {
        pmenuContext = new QMenu(this);
        QtUndoManager* undoManager = QtUndoManager::manager();
        QAction* undo = undoManager->createUndoAction(this);
        undo->setIcon(menuIcon(QStringLiteral("Undo16x16")));
        undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QAction* redo = undoManager->createRedoAction(this);
        redo->setIcon(menuIcon(QStringLiteral("Redo16x16")));
        redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
        pmenuContext->addAction(undo);
        pmenuContext->addAction(redo);
        pmenuContext->addSeparator();
        // Creates an action with its icon pair and optional shortcut and appends it, so the order
        // of the calls is the order in the menu.
        auto make = [&](const QString& text, const QString& icon, const QKeySequence& key) {
            QAction* a = new QAction(menuIcon(icon), text, this);
            if (!key.isEmpty())
                a->setShortcut(key);
            pmenuContext->addAction(a);
            return a;
        };
        pactionCut
            = make(QStringLiteral("&Cut"), QStringLiteral("Cut16x16"), QKeySequence(Qt::CTRL | Qt::Key_X));
        pactionCopy
            = make(QStringLiteral("&Copy"), QStringLiteral("Copy16x16"), QKeySequence(Qt::CTRL | Qt::Key_C));
        pactionPaste = make(
            QStringLiteral("&Paste"), QStringLiteral("Paste16x16"), QKeySequence(Qt::CTRL | Qt::Key_V));
        pmenuContext->addSeparator();
        pactionSelectAll = make(QStringLiteral("Select &All"), QStringLiteral("SelectAll16x16"),
            QKeySequence(Qt::CTRL | Qt::Key_A));
        pactionSelectNone
            = make(QStringLiteral("S&elect None"), QStringLiteral("SelectNone16x16"), QKeySequence());
        pmenuContext->addSeparator();
        pactionDelete
            = make(QStringLiteral("&Delete"), QStringLiteral("Delete16x16"), QKeySequence(Qt::Key_Delete));
        pmenuContext->addSeparator();
        QAction* minimize = pmenuContext->addAction(QStringLiteral("Minimize all..."));
        minimize->setStatusTip(QStringLiteral("Minimize all objects in diagram"));
        connect(minimize, &QAction::triggered, this, &DDiagramEditorCanvas::slotMinimizeAll);
        QAction* restore = pmenuContext->addAction(QStringLiteral("Restore all..."));
        restore->setStatusTip(QStringLiteral("Restore all minimized objects in diagram"));
        connect(restore, &QAction::triggered, this, &DDiagramEditorCanvas::slotRestoreAll);
        if (editor) {
            connect(pactionCut, &QAction::triggered, editor, &DDiagramEditor::slotCut);
            connect(pactionCopy, &QAction::triggered, editor, &DDiagramEditor::slotCopy);
            connect(pactionPaste, &QAction::triggered, editor, &DDiagramEditor::slotPaste);
            connect(pactionSelectAll, &QAction::triggered, editor, &DDiagramEditor::slotSelectAll);
            connect(pactionSelectNone, &QAction::triggered, editor, &DDiagramEditor::slotSelectNone);
            connect(pactionDelete, &QAction::triggered, editor, &DDiagramEditor::slotDel);
        }
    }
    // These depend on the clipboard and selection state that the editor reports at this moment;
    // without an editor they are disabled.
    pactionCut->setEnabled(editor && editor->getCanCut());
    pactionCopy->setEnabled(editor && editor->getCanCopy());
    pactionPaste->setEnabled(editor && editor->getCanPaste());
    pactionSelectAll->setEnabled(true);
    pactionSelectNone->setEnabled(editor && editor->getHasSelection());
    pactionDelete->setEnabled(editor && editor->getHasSelection());
    // Shown without a nested event loop: the chosen entry runs when it is triggered.
    pmenuContext->popup(global);
}

QMenu* DDiagramEditorCanvas::getSelectionMenu()
{
    // Callers must expect null. Otherwise each call builds a new menu whose parent is the
    // viewport, because its entries depend on how many shapes are selected.
    if (nSelected <= 0)
        return nullptr;
    DDiagramEditor* editor = pdiagram ? pdiagram->getDiagramEditor() : nullptr;
    QMenu* menu = new QMenu(viewport());
    QAction* front = menu->addAction(QStringLiteral("Arrange to Front"));
    QAction* back = menu->addAction(QStringLiteral("Arrange to Back"));
    if (editor) {
        connect(front, &QAction::triggered, editor, &DDiagramEditor::slotToFront);
        connect(back, &QAction::triggered, editor, &DDiagramEditor::slotToBack);
    }
    // Aligning needs a second shape to align with.
    if (nSelected >= 2) {
        menu->addAction(QStringLiteral("Align &Top"), this, &DDiagramEditorCanvas::slotObjAlignTop);
        menu->addAction(QStringLiteral("Align &Bottom"), this, &DDiagramEditorCanvas::slotObjAlignBottom);
        menu->addAction(QStringLiteral("Align &Left"), this, &DDiagramEditorCanvas::slotObjAlignLeft);
        menu->addAction(QStringLiteral("Align &Right"), this, &DDiagramEditorCanvas::slotObjAlignRight);
        menu->addAction(QStringLiteral("Align &VCenter"), this, &DDiagramEditorCanvas::slotObjAlignVCenter);
        menu->addAction(QStringLiteral("Align &HCenter"), this, &DDiagramEditorCanvas::slotObjAlignHCenter);
    }
    return menu;
}

void DDiagramEditorCanvas::slotObjAlignTop()
{
    objectAlign(alignTop);
}

void DDiagramEditorCanvas::slotObjAlignBottom()
{
    objectAlign(alignBottom);
}

void DDiagramEditorCanvas::slotObjAlignLeft()
{
    objectAlign(alignLeft);
}

void DDiagramEditorCanvas::slotObjAlignRight()
{
    objectAlign(alignRight);
}

void DDiagramEditorCanvas::slotObjAlignHCenter()
{
    objectAlign(alignHCenter);
}

void DDiagramEditorCanvas::slotObjAlignVCenter()
{
    objectAlign(alignVCenter);
}

void DDiagramEditorCanvas::objectAlign(enumAlign align)
{
    // Works in two passes: the first finds the rectangle around the selected shapes, the second
    // shifts each selected shape to the chosen edge or centre of it. Lines do not count towards
    // the rectangle, and with nothing but lines selected the method returns without a change.
    if (!viewport() || !pdiagram)
        return;
    const QList<DObject*> list = objects();
    bool any = false;
    int top = 0, left = 0, bottom = 0, right = 0;
    for (DObject* o : list) {
        if (!o->selected() || o->inherits("DLine"))
            continue;
        const QRect b = o->boundingRect();
        if (!any) {
            top = b.top();
            left = b.left();
            bottom = b.bottom();
            right = b.right();
            any = true;
        } else {
            top = qMin(top, b.top());
            left = qMin(left, b.left());
            bottom = qMax(bottom, b.bottom());
            right = qMax(right, b.right());
        }
    }
    if (!any)
        return;
    for (DObject* o : list) {
        if (!o->selected())
            continue;
        const QRect b = o->boundingRect();
        QPoint offset;
        switch (align) {
        case alignTop:
            offset = QPoint(0, top - b.top());
            break;
        case alignLeft:
            offset = QPoint(left - b.left(), 0);
            break;
        case alignBottom:
            offset = QPoint(0, bottom - b.bottom());
            break;
        case alignRight:
            offset = QPoint(right - b.right(), 0);
            break;
        case alignVCenter:
            // Lines the centres up on a vertical axis, so the movement is horizontal. With a
            // common range of 0 to 200, a shape from 20 to 60 has its centre at 40 and moves 60 to
            // the right.
            offset = QPoint((left + right) / 2 - (b.left() + b.right()) / 2, 0);
            break;
        case alignHCenter:
            // The counterpart on a horizontal axis; shapes move up or down.
            offset = QPoint(0, (top + bottom) / 2 - (b.top() + b.bottom()) / 2);
            break;
        }
        o->step(offset);
    }
    pdiagram->setModified(true);
    viewport()->update();
}

void DDiagramEditorCanvas::toFront()
{
    if (nSelected <= 0 || !pdiagram)
        return;
    // objects() returned a copy, so the reordering done by the diagram does not disturb the loop.
    for (DObject* o : objects()) {
        if (!o->selected())
            continue;
        pdiagram->doToFront(o);
        updateArea(o);
    }
    pdiagram->setModified(true);
}

void DDiagramEditorCanvas::toBack()
{
    if (nSelected <= 0 || !pdiagram)
        return;
    for (DObject* o : objects()) {
        if (!o->selected())
            continue;
        pdiagram->doToBack(o);
        updateArea(o);
    }
    pdiagram->setModified(true);
}

void DDiagramEditorCanvas::setMinimizedAll(bool minimized)
{
    if (!viewport() || !pdiagram)
        return;
    // With nothing selected the command applies to all shapes, otherwise to the selected ones
    // alone.
    const int selected = nSelected;
    // The tiny pixmap merely provides a painter for the size calculation; nothing of it is shown.
    QPixmap measure(1, 1);
    QPainter painter(&measure);
    for (DObject* o : objects()) {
        if (selected != 0 && !o->selected())
            continue;
        o->setMinimized(minimized);
        // The size is adjusted after the state change, so that it can follow the new state.
        o->doAdjustToText(&painter);
    }
    painter.end();
    pdiagram->setModified(true);
    viewport()->update();
}

void DDiagramEditorCanvas::slotMinimizeAll()
{
    setMinimizedAll(true);
}

void DDiagramEditorCanvas::slotRestoreAll()
{
    setMinimizedAll(false);
}

// Unlike the minimize and restore commands, this one does nothing without a selection, and then
// leaves the modified state untouched.
void DDiagramEditorCanvas::slotAdjustToText()
{
    if (!viewport() || !pdiagram)
        return;
    QPixmap measure(1, 1);
    QPainter painter(&measure);
    painter.scale(nZoom, nZoom);
    bool any = false;
    for (DObject* o : objects()) {
        if (!o->selected())
            continue;
        o->doAdjustToText(&painter);
        any = true;
    }
    painter.end();
    if (any) {
        pdiagram->setModified(true);
        viewport()->update();
    }
}

// Adds the shapes of exactly this class to the selection; subclasses are left out. Shapes already
// selected are skipped, which keeps nSelected right.
void DDiagramEditorCanvas::doSelectByClassName(const QString& name)
{
    if (!viewport())
        return;
    bool any = false;
    for (DObject* o : objects()) {
        if (o->selected() || QString::fromLatin1(o->metaObject()->className()) != name)
            continue;
        o->setSelected(true);
        ++nSelected;
        updateArea(o);
        any = true;
    }
    if (any)
        emitSelection();
}

// Like doSelectByClassName, but takes in subclasses as well.
void DDiagramEditorCanvas::doSelectByInherits(const QString& name)
{
    if (!viewport())
        return;
    // Kept in a variable because inherits takes a raw pointer, which must stay valid throughout
    // the loop.
    const QByteArray className = name.toLatin1();
    bool any = false;
    for (DObject* o : objects()) {
        if (o->selected() || !o->inherits(className.constData()))
            continue;
        o->setSelected(true);
        ++nSelected;
        updateArea(o);
        any = true;
    }
    if (any)
        emitSelection();
}

// Hides the shapes of exactly this class, or shows them again when b is false. The selection is
// not changed.
void DDiagramEditorCanvas::doHideByClassName(const QString& name, bool b)
{
    if (!viewport())
        return;
    for (DObject* o : objects()) {
        if (QString::fromLatin1(o->metaObject()->className()) != name)
            continue;
        o->hide(b);
        updateArea(o);
    }
}

// Like doHideByClassName, but includes subclasses.
void DDiagramEditorCanvas::doHideByInherits(const QString& name, bool b)
{
    if (!viewport())
        return;
    const QByteArray className = name.toLatin1();
    for (DObject* o : objects()) {
        if (!o->inherits(className.constData()))
            continue;
        o->hide(b);
        updateArea(o);
    }
}

// ---- output -------------------------------------------------------------------------------------

QPixmap DDiagramEditorCanvas::doCreatePixmap()
{
    // Renders the whole area at one pixel per unit, whatever the zoom on screen. Grid, page
    // outlines and handles are left out.
    const QSize s = getSize();
    QPixmap pixmap(s);
    QPainter painter;
    if (!painter.begin(&pixmap)) {
        ModalSeam::critical(
            nullptr, QString::fromLatin1(kProduct), QStringLiteral("Could not begin painting."));
        return pixmap;
    }
    painter.fillRect(QRect(QPoint(0, 0), s), QBrush(Qt::white, Qt::SolidPattern));
    doPaintObjects(&painter, DObject::paintModeOutput);
    painter.end();
    return pixmap;
}

void DDiagramEditorCanvas::doExportBitmap()
{
    QStringList filters;
    QList<QByteArray> formats;
    const QList<QByteArray> supported = QImageWriter::supportedImageFormats();
    // filters and formats are filled in parallel, so an index found in one is valid in the other.
    for (const QByteArray& format : supported) {
        filters << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        formats << format;
    }
    QString fileName
        = ModalSeam::getSaveFileName(nullptr, QString(), QString(), filters.join(QStringLiteral(";;")));
    if (fileName.isEmpty() || formats.isEmpty())
        return;
    // The format follows the file's suffix when it names a supported one, else PNG.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    qsizetype index = filters.indexOf(QStringLiteral("*.") + suffix);
    if (index < 0)
        index = filters.indexOf(QStringLiteral("*.png"));
    if (index < 0)
        index = 0;
    const QByteArray format = formats.at(index);
    const QString extension = QStringLiteral(".") + QString::fromLatin1(format).toLower();
    if (!fileName.endsWith(extension))
        fileName += extension;
    // Checked after the extension is appended, because that can change the name into one the file
    // dialog never asked about: "plan" becomes "plan.png".
    if (QFileInfo::exists(fileName)) {
        const int choice = ModalSeam::choice(nullptr, QMessageBox::Warning, QString::fromLatin1(kProduct),
            QStringLiteral("File exists! Should I replace it?\n") + fileName,
            {QStringLiteral("Yes"), QStringLiteral("No")}, 0, 1);
        if (choice != 0)
            return;
    }
    if (!doCreatePixmap().save(fileName, format.constData()))
        ModalSeam::warning(
            nullptr, QString::fromLatin1(kProduct), QStringLiteral("Could not write ") + fileName);
}

void DDiagramEditorCanvas::doExportSvg()
{
    const QSize s = getSize();
    const QString fileName = ModalSeam::getSaveFileName(
        this, QObject::tr("Save SVG"), d->stringFileName, QObject::tr("SVG files (*.svg)"));
    if (fileName.isEmpty())
        return;
    d->stringFileName = fileName;
    // File, size and titles have to be set before the painter begins, as the generator writes its
    // header then. Size and view box agree, so one diagram unit is one SVG unit.
    QSvgGenerator generator;
    generator.setFileName(fileName);
    generator.setSize(s);
    generator.setViewBox(QRect(0, 0, s.width(), s.height()));
    generator.setTitle(QObject::tr("Diagram in SVG format"));
    generator.setDescription(QObject::tr("Diagram created by Vantorel"));
    QPainter painter;
    if (!painter.begin(&generator)) {
        ModalSeam::warning(
            nullptr, QString::fromLatin1(kProduct), QStringLiteral("Could not write ") + fileName);
        return;
    }
    doPaintObjects(&painter, DObject::paintModeOutput);
    painter.end();
}

// Shows the print dialog with a range covering all pages and returns true only if the user
// accepts. A changed paper or orientation alters getPageSize, hence the repaint and the modified
// mark.
bool DDiagramEditorCanvas::PrintSetup()
{
    if (!viewport())
        return false;
    const int last = sizePages.width() * sizePages.height();
    QPrintDialog dialog(&printer, nullptr);
    dialog.setMinMax(1, last);
    dialog.setFromTo(1, last);
    printer.setFromTo(1, last);
    if (ModalSeam::exec(&dialog) != QDialog::Accepted)
        return false;
    viewport()->update();
    if (pdiagram)
        pdiagram->setModified(true);
    return true;
}

void DDiagramEditorCanvas::Print()
{
    if (!PrintSetup())
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        ModalSeam::critical(
            nullptr, QString::fromLatin1(kProduct), QStringLiteral("Could not begin printing."));
        return;
    }
    emit signalMessageStatus(QStringLiteral("Printing..."));
    // Read after the dialog, which may have changed paper or orientation.
    const QSize page = getPageSize();
    bool first = true;
    for (int row = 0; row < sizePages.height(); ++row) {
        for (int column = 0; column < sizePages.width(); ++column) {
            // Called between pages only; before the first it would put out an empty sheet.
            if (!first)
                printer.newPage();
            first = false;
            const QRect rect(
                nBorder + column * page.width(), nBorder + row * page.height(), page.width(), page.height());
            painter.save();
            // Maps this page's part of the diagram onto the sheet: window and viewport have the
            // same size, so nothing is scaled, and the page's corner lands at 0,0. The clip cuts
            // off shapes that reach into neighbouring pages, which appear there in turn.
            painter.setWindow(rect);
            painter.setViewport(0, 0, page.width(), page.height());
            painter.setClipRect(rect);
            doPaintPages(&painter, DObject::paintModeOutput);
            doPaintObjects(&painter, DObject::paintModeOutput);
            // Undoes window, viewport and clip, so that the next page starts from a clean state.
            painter.restore();
        }
    }
    painter.end();
    emit signalMessageStatus(QStringLiteral("Printing... DONE."));
}

void DDiagramEditorCanvas::PrintReport()
{
    if (!PrintSetup() || !pdiagram)
        return;
    DReport report(&printer, pdiagram);
    // The sections can be written only after Begin has succeeded, and End closes the report.
    if (!report.Begin()) {
        ModalSeam::critical(
            nullptr, QString::fromLatin1(kProduct), QStringLiteral("Could not begin printing."));
        return;
    }
    emit signalMessageStatus(QStringLiteral("Printing..."));
    PrintReportDiagramProperties(&report);
    PrintReportDiagramObjects(&report);
    report.End();
    emit signalMessageStatus(QStringLiteral("Printing... DONE."));
}

void DDiagramEditorCanvas::PrintReportDiagramProperties(DReport* report)
{
    // The font is remembered so that the text after the bold heading can return to it; without a
    // painter the default font is used.
    const QFont normal = report->getPainter() ? report->getPainter()->font() : QFont();
    QFont bold = normal;
    bold.setWeight(QFont::Bold);
    report->setFont(bold);
    report->PrintLine(QString(), true, false);
    report->PrintLine(QStringLiteral("DIAGRAM"), true, false);
    report->PrintLine(QString(), true, false);
    report->setFont(normal);
    // Labels and values alternate with empty strings, which print as blank lines.
    const QStringList lines
        = {QStringLiteral("Name:"), QString(), pdiagram->getName(), QString(), QStringLiteral("Author:"),
            QString(), pdiagram->getAuthor(), QString(), QStringLiteral("Comment:"), QString()};
    for (const QString& line : lines)
        report->PrintLine(line, true, false);
    // Printed apart from the loop because it passes a different last flag; surrounding white space
    // is trimmed.
    report->PrintLine(pdiagram->getComment().trimmed(), true, true);
}

void DDiagramEditorCanvas::PrintReportDiagramObjects(DReport* report)
{
    const QFont normal = report->getPainter() ? report->getPainter()->font() : QFont();
    QFont bold = normal;
    bold.setWeight(QFont::Bold);
    report->setFont(bold);
    report->PrintLine(QString(), true, false);
    report->PrintLine(QStringLiteral("OBJECTS"), true, false);
    report->PrintLine(QString(), true, false);
    report->setFont(normal);
    // Each shape writes its own section, in the diagram's list order.
    for (DObject* o : objects())
        o->doPrint(report);
}
