/*
 * Shows a whole diagram scaled into a small window and lets the mouse scroll the editor through
 * it. The diagram is drawn into a kept pixmap, and a paint event copies that pixmap and draws the
 * red frame over it, so scrolling the editor moves the frame without drawing the diagram again. A
 * change of the diagram or of the window's size makes the pixmap due for a new drawing. Mouse
 * positions are turned into diagram units first, and the scroll bars, which count zoomed pixels,
 * get differences multiplied by the editor's zoom. Most methods do nothing until both a diagram
 * and its canvas are set.
 */
#include "DPanner.h"

#include "DDiagram.h"
#include "DDiagramEditorCanvas.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {

// A 32 x 32 hand: open for pointing, closed while panning; drawn with a mask.
QCursor handCursor(bool closed, const QPoint& hotSpot)
{
    // Both painters draw the same shapes, so the mask is opaque exactly where the hand has ink or
    // fill; the white around it stays transparent.
    QPixmap image(32, 32);
    image.fill(Qt::white);
    QBitmap mask(32, 32);
    mask.fill(Qt::color0);
    QPainter pi(&image);
    QPainter pm(&mask);
    pi.setPen(QPen(Qt::black, 1));
    pi.setBrush(Qt::white);
    pm.setPen(QPen(Qt::color1, 1));
    pm.setBrush(Qt::color1);
    const QRect palm(8, closed ? 12 : 14, 16, 14);
    for (QPainter* p : {&pi, &pm}) {
        p->drawRoundedRect(palm, 4, 4);
        // Four fingers, 3 pixels wide and 4 apart, start at x = 9, 13, 17 and 21. Each reaches 2
        // pixels into the palm so that no gap shows; on the open hand they run from y = 2 to the
        // palm at 14.
        for (int f = 0; f < 4; ++f) {
            const int height = closed ? 4 : 12;
            p->drawRoundedRect(QRect(9 + f * 4, palm.top() - height, 3, height + 2), 1, 1);
        }
    }
    // Both painters end before the pixmaps they draw on are used.
    pi.end();
    pm.end();
    image.setMask(mask);
    return QCursor(image, hotSpot.x(), hotSpot.y());
}

} // namespace

DPanner::DPanner(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setWindowTitle(tr("Panner"));
    QPalette pal = palette();
    pal.setBrush(backgroundRole(), QBrush(Qt::white, Qt::SolidPattern));
    setPalette(pal);
    setAutoFillBackground(true);
    // Without tracking, move events come only while a button is down, and hovering would name no
    // shape.
    setMouseTracking(true);
    pcursorPoint = new QCursor(handCursor(false, QPoint(15, 1)));
    pcursorPan = new QCursor(handCursor(true, QPoint(16, 16)));
    setCursor(*pcursorPoint);
    setMinimumSize(100, 100);
    resize(100, 100);
    ppixmap = new QPixmap(size());
    ppixmap->fill(Qt::white);
    // Closing the window deletes it, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
}

DPanner::~DPanner()
{
    disconnectDiagram();
    delete pcursorPoint;
    delete pcursorPan;
    delete ppixmap;
}

// Cuts the signals and the diagram's pointer back to this panner, but leaves pdiagram and pcanvas
// set: callers that go on using the panner clear them.
void DPanner::disconnectDiagram()
{
    if (pdiagram) {
        disconnect(pdiagram, nullptr, this, nullptr);
        // Another panner may have taken the diagram over since; its registration stays.
        if (pdiagram->panner == this)
            pdiagram->panner = nullptr;
    }
    if (pcanvas)
        disconnect(pcanvas, nullptr, this, nullptr);
}

void DPanner::setDiagram(DDiagram* d)
{
    DDiagram* before = pdiagram;
    disconnectDiagram();
    pdiagram = nullptr;
    pcanvas = nullptr;
    if (!d) {
        update();
        return;
    }
    pdiagram = d;
    pcanvas = d->getEditorContainer();
    d->panner = this;
    connect(d, &DDiagram::signalContentsChanged, this, &DPanner::slotRepaint);
    // Scrolling or zooming the editor moves only the frame, so this asks for a paint and leaves
    // the pixmap as it is.
    if (pcanvas)
        connect(pcanvas, &DDiagramEditorCanvas::signalViewportChanged, this, qOverload<>(&QWidget::update));
    connect(d, &DDiagram::signalRemove, this, &DPanner::slotRemove);
    // Setting the same diagram again renews the connections and keeps the picture already drawn.
    if (d != before)
        slotRepaint();
}

void DPanner::slotRemove(DDiagram*)
{
    if (pdiagram || pcanvas)
        disconnectDiagram();
    pdiagram = nullptr;
    pcanvas = nullptr;
    ppixmap->fill(Qt::white);
    repaint();
}

// The whole drawing (getSize, in diagram units) fills the panner at any zoom of the editor.
double DPanner::scaleX() const
{
    if (!attached())
        return 0.1;
    const double s = double(width()) / pcanvas->getSize().width();
    // A panner of no width would give 0, by which translatePannerToCanvas() divides. Otherwise a
    // panner 100 wide over a drawing 2000 wide gives 0.05, and x = 50 in the panner is 1000 in the
    // diagram.
    return s == 0.0 ? 0.1 : s;
}

double DPanner::scaleY() const
{
    if (!attached())
        return 0.1;
    const double s = double(height()) / pcanvas->getSize().height();
    return s == 0.0 ? 0.1 : s;
}

QPoint DPanner::translatePannerToCanvas(const QPoint& p) const
{
    return QPoint(int(p.x() / scaleX()), int(p.y() / scaleY()));
}

QRect DPanner::viewportRect() const
{
    if (!attached())
        return QRect(1, 1, 1, 1);
    const double z = pcanvas->nZoom;
    const int h = pcanvas->horizontalScrollBar()->value();
    const int v = pcanvas->verticalScrollBar()->value();
    const QSize view = pcanvas->viewport()->size();
    // Scroll values and the viewport's size are in zoomed pixels: scrolled by 300 at zoom 1.5, the
    // frame starts at 200 in the diagram.
    return QRect(int(h / z), int(v / z), int(view.width() / z), int(view.height() / z));
}

void DPanner::moveViewportOntoPoint(const QPoint& p)
{
    if (!attached())
        return;
    const QRect r = viewportRect();
    const double z = pcanvas->nZoom;
    QScrollBar* hb = pcanvas->horizontalScrollBar();
    QScrollBar* vb = pcanvas->verticalScrollBar();
    // Scrolls by the distance from the frame's centre to the point. With the frame at 200, 400
    // wide, and the point at 700, that is 300 units, or 450 pixels at zoom 1.5. The scroll bar
    // keeps the value within its range at the edges.
    hb->setValue(hb->value() + int((p.x() - r.left() - r.width() / 2) * z));
    vb->setValue(vb->value() + int((p.y() - r.top() - r.height() / 2) * z));
}

void DPanner::moveViewport(const QPoint& p)
{
    if (!attached())
        return;
    const double z = pcanvas->nZoom;
    QScrollBar* hb = pcanvas->horizontalScrollBar();
    QScrollBar* vb = pcanvas->verticalScrollBar();
    // Scrolls by the way since pointLast, so the caller moves pointLast on after each call;
    // otherwise the same way would be counted again.
    hb->setValue(hb->value() + int((p.x() - pointLast.x()) * z));
    vb->setValue(vb->value() + int((p.y() - pointLast.y()) * z));
}

void DPanner::ensureSize()
{
    if (ppixmap->size() != size() || bStale)
        redraw();
}

void DPanner::slotRepaint()
{
    if (!attached())
        return;
    // An overview that is not shown is not painted; its picture is read as it is (the export's
    // preview): it is drawn at once. The window attaches its overview only while it is shown.
    if (!isVisible()) {
        redraw();
        return;
    }
    // Drawn when the overview is painted next: a change that comes with many others (a delete of
    // many tables, each fitting its box) draws the whole diagram once.
    bStale = true;
    update();
}

void DPanner::redraw()
{
    // Cleared even when nothing is attached, since there is then no diagram to be behind.
    bStale = false;
    if (!attached())
        return;
    if (ppixmap->size() != size())
        *ppixmap = QPixmap(size());
    ppixmap->fill(Qt::white);
    QPainter p(ppixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(scaleX(), scaleY());
    pcanvas->doPaintPages(&p, DObject::paintModePanner);
    pcanvas->doPaintObjects(&p, DObject::paintModePanner);
    p.end();
}

void DPanner::paintEvent(QPaintEvent*)
{
    if (!attached())
        return;
    ensureSize();
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawPixmap(0, 0, *ppixmap);
    // The pixmap is already in window pixels and is copied before the scale is set; the frame is
    // in diagram units and needs it.
    p.scale(scaleX(), scaleY());
    p.setPen(QPen(Qt::red, 0)); // one screen pixel wide at any scale
    p.setBrush(Qt::NoBrush);
    p.drawRect(viewportRect());
}

void DPanner::startB1Pressed(const QPoint& p)
{
    bB1Pressed = true;
    pointLast = p;
}

void DPanner::stopB1Pressed()
{
    bB1Pressed = false;
}

void DPanner::startPanning()
{
    setCursor(*pcursorPan);
    bPanning = true;
}

void DPanner::stopPanning()
{
    setCursor(*pcursorPoint);
    bPanning = false;
}

void DPanner::mousePressEvent(QMouseEvent* e)
{
    if (!attached() || e->button() != Qt::LeftButton)
        return;
    const QPoint p = translatePannerToCanvas(e->position().toPoint());
    const QRect r = viewportRect();
    // A press outside the frame centres it there first; the drag then goes on from the same point
    // as one begun inside.
    if (!r.contains(p))
        moveViewportOntoPoint(p);
    startB1Pressed(p);
    startPanning();
}

void DPanner::mouseMoveEvent(QMouseEvent* e)
{
    if (!attached())
        return;
    const QPoint p = translatePannerToCanvas(e->position().toPoint());
    if (!(e->buttons() & Qt::LeftButton)) {
        const double z = pcanvas->nZoom;
        // Diagram units go back to the editor's zoomed pixels, rounded to the nearest: 33 at zoom
        // 1.5 is 49.5 and becomes 50.
        const QPoint content(int(std::floor(p.x() * z + 0.5)), int(std::floor(p.y() * z + 0.5)));
        emit message(pcanvas->stringUnderPoint(content));
        return;
    }
    if (bPanning)
        moveViewport(p);
    pointLast = p;
}

void DPanner::mouseReleaseEvent(QMouseEvent*)
{
    if (!attached() || !bB1Pressed)
        return;
    if (bPanning)
        stopPanning();
    stopB1Pressed();
}
