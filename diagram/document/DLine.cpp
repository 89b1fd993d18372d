/*
 * Keeps a poly-line as two parallel lists: the points, which are drawn and tested for hits, and
 * the child handles that are dragged. Handle i belongs to point i while i is below the number of
 * points; the label handle comes after them. Code that moves, inserts or removes a point has to do
 * the same to its handle. A glued end and its connect point refer to each other through sink. In
 * XML that link is a pair of numbers: doPreSave numbers the handles before doSave writes them, and
 * doPostLoad turns the numbers back into pointers.
 */
#include "DLine.h"

#include "ContextMenu.h"
#include "DArrowEnds.h"
#include "DDiagram.h"
#include "DGeometry.h"
#include "DShapeProperties.h"
#include "Diagnostics.h"
#include "MVCXmlNumber.h"

#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <climits>

#include "DDiagramEditorCanvas.h"
#include "DPropLine.h"

DLine::DLine(const QPoint& point, DDiagram* d, const char* name)
    : DObject(point, d, name)
{
    bConnector = true;
    // Both points start at the same place, so a new line has one segment of length zero. Begin and
    // End are created before Text to match points 0 and 1, which leaves Text at index 2, past the
    // points.
    points = QPolygon() << point << point;
    new DHandle(this, d, point, "Begin", DHandle::handleBegin);
    new DHandle(this, d, point, "End", DHandle::handleEnd);
    new DHandle(this, d, 0.45f, 0.5f, "Text", DHandle::handleIntermediate);
}

DLine::~DLine() = default;

QPixmap DLine::getIcon() const
{
    return QPixmap(QStringLiteral(":/Line16x16.png"));
}

QWidget* DLine::getPropertiesWidget(QWidget* parent)
{
    return new DPropLine(this, parent);
}

DHandle* DLine::getHandleBegin()
{
    for (DHandle* h : getHandles()) {
        if (h->getHandleType() == DHandle::handleBegin)
            return h;
    }
    return nullptr;
}

// Takes the last handle of the end type, where getHandleBegin takes the first of its type. Null
// when there is none, which the callers check.
DHandle* DLine::getHandleEnd()
{
    DHandle* last = nullptr;
    for (DHandle* h : getHandles()) {
        if (h->getHandleType() == DHandle::handleEnd)
            last = h;
    }
    return last;
}

DHandle* DLine::getHandleText()
{
    for (DHandle* h : getHandles()) {
        if (h->getName() == QLatin1String("Text"))
            return h;
    }
    return nullptr;
}

QRect DLine::boundingRect()
{
    return points.boundingRect();
}

// Three points make two segments; an empty point list gives -1.
int DLine::getSegmentsCnt() const
{
    return int(points.size()) - 1;
}

int DLine::getRubberBandShape() const
{
    return 0;
}

int DLine::segmentUnderPoint(const QPointF& p, double pixel)
{
    // pixel is the size of one screen pixel in diagram units. At zoom 2 it is 0.5, so the
    // tolerance halves in the diagram and stays the same on the screen.
    const double tolerance = DGeometry::hitTolerance * pixel;
    // The drawn line lies within its points' bounds: a point far from them is no hit, without
    // cutting the ends at their boxes.
    const QRectF bounds = QRectF(points.boundingRect())
                              .adjusted(-tolerance - 1, -tolerance - 1, tolerance + 1, tolerance + 1);
    if (!bounds.contains(p))
        return -1;
    // Tested against the cut line, so the part hidden by truncation is no hit. Cutting moves the
    // end points but removes none, so the index found is also valid for points.
    return DGeometry::segmentUnderPoint(getDrawnPoints(), p, tolerance);
}

bool DLine::objectUnderPoint(const QPointF& p, double pixel)
{
    return segmentUnderPoint(p, pixel) != -1;
}

QPolygon DLine::getDrawnPoints()
{
    QPolygon w = points;
    const int n = int(w.size());
    if (n < 2)
        return w;
    QPoint corner1, corner2;
    // The begin is cut first. With two points, w[0] is then also the inner point for the cut of
    // the end, which therefore starts from the shortened line; doPaint uses the same order, so
    // hits agree with the picture.
    if (getTruncate(eolBegin))
        truncateEnd(getHandleBegin(), w[1], w[0], corner1, corner2);
    if (getTruncate(eolEnd))
        truncateEnd(getHandleEnd(), w[n - 2], w[n - 1], corner1, corner2);
    return w;
}

bool DLine::haveLineIntersections(
    const QPoint& a1, const QPoint& a2, const QPoint& b1, const QPoint& b2, QPoint& crossing)
{
    return DGeometry::haveLineIntersections(a1, a2, b1, b2, crossing);
}

bool DLine::intercept(const QRect& r, const QPoint& p1, const QPoint& p2, QPoint& first, QPoint& second,
    QPoint& firstSideStart, QPoint& firstSideEnd, QPoint& secondSideStart, QPoint& secondSideEnd)
{
    // The closed polygon has five points, the last equal to the first, so outline[side + 1] is
    // valid for side 3. A rectangle at (0,0) of 100 by 50 gives (0,0), (100,0), (100,50), (0,50),
    // (0,0).
    const QPolygon outline(r, true);
    int found = 0;
    // Crossings are reported in the order of the sides, top, right, bottom, left, and not by their
    // distance from p1. The search ends at the second one.
    for (int side = 0; side < 4 && found < 2; ++side) {
        QPoint crossing(0, 0);
        if (!haveLineIntersections(p1, p2, outline[side], outline[side + 1], crossing))
            continue;
        if (found == 0) {
            first = crossing;
            firstSideStart = outline[side];
            firstSideEnd = outline[side + 1];
        } else {
            second = crossing;
            secondSideStart = outline[side];
            secondSideEnd = outline[side + 1];
        }
        ++found;
    }
    // With a single crossing the result is false, yet first and its side are filled in.
    // truncateEnd depends on that and tests first instead of the result.
    return found == 2;
}

bool DLine::intercept(const QRect& r, const QPoint& p1, const QPoint& p2, QPoint& first, QPoint& second)
{
    QPoint a, b, c, d;
    return intercept(r, p1, p2, first, second, a, b, c, d);
}

// Shifts the line as a whole and leaves glue alone, unlike step, which unglues an end whose box
// stays behind.
void DLine::moveBy(const QPoint& delta)
{
    points.translate(delta);
    for (DHandle* h : getHandles())
        h->moveBy(delta);
}

void DLine::step(const QPoint& delta)
{
    const QList<DHandle*> handles = getHandles();
    const int n = int(points.size());
    for (int i = 0; i < handles.size(); ++i) {
        DHandle* h = handles[i];
        // An end glued to a box that stands still is unglued before it moves; otherwise it would
        // remain tied to a connect point it has left. For a box that is moving too, the end is
        // skipped, since adding delta here as well would shift it twice.
        if (h->getHandleConnectType() == DHandle::connectSource && h->sink) {
            DObject* box = h->sink->getParent();
            // A box that moves along carries the end through its connect point.
            if (box && box->moving())
                continue;
            if (box)
                box->unglue(h, h->sink);
        }
        // Handles past the points have no point to shift. Their step() without a distance places
        // them anew, and as they come last in the list, the points have been moved by then.
        if (i < n) {
            points[i] += delta;
            h->step(delta);
        } else {
            h->step();
        }
    }
}

void DLine::handleStart(DHandle*)
{
    for (DHandle* h : getHandles())
        h->start();
}

void DLine::handleStop(DHandle*)
{
    for (DHandle* h : getHandles())
        h->stop();
}

// Moves one handle with its point, then lets the handles past the points follow. The label sits at
// fractions of the bounding rectangle, so a dragged point can move it as well.
void DLine::handleStep(DHandle* handle, const QPoint& delta)
{
    if (!handle)
        return;
    handle->step(delta);
    const QList<DHandle*> handles = getHandles();
    const int n = int(points.size());
    for (int i = 0; i < handles.size(); ++i) {
        if (i < n) {
            if (handles[i] == handle)
                points[i] += delta;
        } else {
            handles[i]->step();
        }
    }
}

void DLine::moveHandleBy(DHandle* handle, const QPoint& delta)
{
    // indexOf gives -1 for a handle of another shape, and nothing is moved then. Unlike
    // handleStep, this does not place the label anew.
    const int k = int(getHandles().indexOf(handle));
    if (k < 0)
        return;
    handle->moveBy(delta);
    if (k < points.size())
        points[k] += delta;
}

// Brings a glued end back onto its connect point when the two have drifted apart. The end moves,
// the box does not.
void DLine::doSeatEnds()
{
    const QList<DHandle*> handles = getHandles();
    for (DHandle* end : {getHandleBegin(), getHandleEnd()}) {
        if (!end || !end->sink || end->getHandleConnectType() != DHandle::connectSource)
            continue;
        const int k = int(handles.indexOf(end));
        if (k < 0 || k >= points.size())
            continue;
        // A connect point's centre and the end it holds may differ by a rounding.
        const QPoint by = end->sink->getPoint() - points[k];
        // The x and y distances are added: a difference of (1,1) gives 2 and stays, (2,1) gives 3
        // and is moved.
        if (by.manhattanLength() > 2)
            moveHandleBy(end, by);
    }
}

void DLine::setArrowType(enumEOL end, enumArrowTypes type)
{
    // Both arrays have two entries, so any other value of end is ignored. The getters instead read
    // any value but eolEnd as the begin.
    if (end == eolBegin || end == eolEnd)
        arrowTypes[end] = type;
    doSync();
}

void DLine::setArrowFlag(enumEOL end, enumArrowFlags flag)
{
    // Flags add up as bits; setClearArrowFlag takes one out again and leaves the others set.
    if (end == eolBegin || end == eolEnd)
        arrowFlags[end] |= flag;
}

void DLine::setClearArrowFlag(enumEOL end, enumArrowFlags flag)
{
    if (end == eolBegin || end == eolEnd)
        arrowFlags[end] &= ~int(flag);
}

void DLine::setArrowDirection(enumEOL end, enumArrowDirectionTypes direction)
{
    if (end == eolBegin || end == eolEnd)
        arrowDirections[end] = direction;
}

void DLine::setTruncate(enumEOL end, bool on)
{
    if (end == eolBegin || end == eolEnd)
        truncates[end] = on;
}

int DLine::getArrowFlags(enumEOL end)
{
    return arrowFlags[end == eolEnd ? 1 : 0];
}

int DLine::getArrowType(enumEOL end)
{
    return arrowTypes[end == eolEnd ? 1 : 0];
}

int DLine::getArrowDirection(enumEOL end)
{
    return arrowDirections[end == eolEnd ? 1 : 0];
}

bool DLine::getTruncate(enumEOL end)
{
    return truncates[end == eolEnd ? 1 : 0];
}

// Splits the segment that getContextMenu remembered by putting a point at its middle. Returns the
// new handle, or null when that segment does not exist.
DHandle* DLine::segmentAdd()
{
    const int s = currentSegment;
    // Both ends of the segment must exist: with three points, s may be 0 or 1. The number was
    // stored when the menu was built, so it is checked against the points as they are now.
    if (s < 0 || s + 1 >= points.size())
        return nullptr;
    // For a segment from (0,0) to (100,50) this is (50,25).
    const QPoint m((points[s].x() + points[s + 1].x()) / 2, (points[s].y() + points[s + 1].y()) / 2);
    points.insert(s + 1, m);
    DHandle* h = new DHandle(this, diagram, m, nullptr, DHandle::handleSizeAll);
    // A new handle has to be moved to the index of its point. Left behind the label, it would make
    // every later point pair up with the wrong handle.
    doToIndex(h, s + 1);
    if (diagram) {
        diagram->setModified(true);
        diagram->update();
    }
    return h;
}

void DLine::segmentRemove()
{
    const int s = currentSegment;
    const int n = int(points.size());
    if (s < 0 || s + 1 >= n)
        return;
    // The far point of the segment goes, unless it is the line's end; then the near one goes. With
    // four points, segment 0 removes point 1, and segment 2 turns from 3 to 2. With two points k
    // becomes 0 and nothing is removed, so both ends remain.
    int k = s + 1;
    if (k == n - 1)
        k = n - 2;
    if (k <= 0)
        return;
    points.remove(k);
    // Removing the point did not touch the handles, so index k still names the handle of the
    // removed point. Deleting it brings the two lists back in step.
    const QList<DHandle*> handles = getHandles();
    if (handles.size() <= k)
        vtDiag(DiagChannel::Output, "DLine", __LINE__, "ERROR: %d\n", k);
    else
        delete handles[k];
    if (diagram) {
        diagram->setModified(true);
        diagram->update();
    }
}

QMenu* DLine::getContextMenu(const QPointF& p, QWidget* parent, double pixel)
{
    QMenu* menu = DObject::getContextMenu(parent);
    // Stored even when it is -1, so segmentAdd and segmentRemove never act on a segment from an
    // earlier menu.
    currentSegment = segmentUnderPoint(p, pixel);
    if (currentSegment == -1 || !menu)
        return menu;
    menu->addSeparator();
    ContextMenu::addEntry(menu, tr("Add Line Segment..."), this, &DLine::segmentAdd);
    // Removal is offered from three points on, because a line keeps at least its two ends.
    if (points.size() >= 3)
        ContextMenu::addEntry(menu, tr("Remove Line Segment..."), this, &DLine::segmentRemove);
    return menu;
}

void DLine::slotContextMenu(const QPoint& point, QMenu* ppopupEmbedMenu)
{
    // A line offers no selection submenu; the one handed over is ours to free.
    delete ppopupEmbedMenu;
    setContextMenu(nullptr);
    DDiagramEditorCanvas* canvas = diagram ? diagram->getEditorContainer() : nullptr;
    QWidget* viewport = diagram ? diagram->getEditorCanvas() : nullptr;
    if (!canvas || !viewport)
        return;
    // The canvas's content position: the viewport's, scrolled as the canvas is.
    const QPoint local = viewport->mapFromGlobal(point)
        + QPoint(canvas->horizontalScrollBar()->value(), canvas->verticalScrollBar()->value());
    // Content position divided by zoom gives diagram units: a click at 60 in a view scrolled by
    // 100 is 160, and at zoom 2 that is 80.
    const double zoom = canvas->nZoom;
    QMenu* menu = getContextMenu(QPointF(local.x() / zoom, local.y() / zoom), nullptr, 1.0 / zoom);
    // popup() returns at once, while the menu is still open, so the pointer is handed over here
    // instead of the menu being deleted at the end.
    setContextMenu(menu);
    if (menu)
        menu->popup(point);
}

void DLine::doPaint(QPainter* painter)
{
    const int n = int(points.size());
    if (n < 2)
        return;

    // The ends, cut at the outline of the boxes they are glued to where truncation is on.
    QPolygon w = points;
    // These stay (0,0) for an end that is not cut. truncateEnd sets them to the end itself, or to
    // the two corners of the side it was cut at; composed ends are drawn with them.
    QPoint beginCorner1, beginCorner2, endCorner1, endCorner2;
    if (paintMode != paintModeMoving) {
        if (getTruncate(eolBegin))
            truncateEnd(getHandleBegin(), w[1], w[0], beginCorner1, beginCorner2);
        if (getTruncate(eolEnd))
            truncateEnd(getHandleEnd(), w[n - 2], w[n - 1], endCorner1, endCorner2);
    }

    // A composed end leaves out its segment of the poly-line and draws it itself.
    const int beginType = getArrowType(eolBegin);
    const int endType = getArrowType(eolEnd);
    // v is for the poly-line alone: making an end equal to its neighbour gives that segment no
    // length. w keeps the real ends, which drawEnd needs below.
    QPolygon v = w;
    if (beginType == arrowComposed)
        v[0] = v[1];
    if (endType == arrowComposed)
        v[n - 1] = v[n - 2];
    painter->drawPolyline(v);

    // With one segment and both ends composed, each end draws its half of it.
    const bool halve = n <= 2 && beginType == arrowComposed && endType == arrowComposed;
    // Directions run from the inner point to the tip. For (0,0) and (100,0) with both ends
    // composed, the begin gets (-100,0), halved to (-50,0), and the end gets (50,0).
    QPoint beginDirection = w[0] - w[1];
    QPoint endDirection = w[n - 1] - w[n - 2];
    if (halve) {
        beginDirection = QPoint(beginDirection.x() / 2, beginDirection.y() / 2);
        endDirection = QPoint(endDirection.x() / 2, endDirection.y() / 2);
    }
    drawEnd(painter, eolBegin, w[0], beginDirection, beginCorner1, beginCorner2, true);
    drawEnd(painter, eolEnd, w[n - 1], endDirection, endCorner1, endCorner2, true);

    // Comes last because it changes the painter's pen, which the line and the arrows must not pick
    // up.
    drawLabel(painter);
}

void DLine::drawEnd(QPainter* painter, enumEOL end, const QPoint& p, const QPoint& direction,
    const QPoint& corner1, const QPoint& corner2, bool drawLine)
{
    const int type = getArrowType(end);
    if (type == arrowComposed)
        drawComposedArrow(painter, p.x(), p.y(), direction.x(), direction.y(), corner1.x(), corner1.y(),
            corner2.x(), corner2.y(), 1.0f, getArrowFlags(end), drawLine);
    else if (type != arrowNone)
        drawArrow(painter, p.x(), p.y(), direction.x(), direction.y(), 1.0f, type);
}

// Moves p to where the segment from inner enters the bounding rectangle of the glued box, and
// reports that side's corners. An end that is not glued leaves all three points untouched.
void DLine::truncateEnd(DHandle* end, const QPoint& inner, QPoint& p, QPoint& corner1, QPoint& corner2)
{
    if (!end || !end->sink || !end->getSinkObject())
        return;
    corner1 = p;
    corner2 = p;
    const QRect r = end->getSinkObject()->boundingRect();
    // With the neighbouring point inside the box as well, the segment has no part outside to keep,
    // so the end is left where it is.
    if (r.contains(inner))
        return;
    // No crossing leaves this marker in place.
    const QPoint none(INT_MIN, INT_MIN);
    QPoint first = none, second, firstStart, firstEnd, secondStart, secondEnd;
    intercept(r, inner, p, first, second, firstStart, firstEnd, secondStart, secondEnd);
    if (first != none) {
        p = first;
        corner1 = firstStart;
        corner2 = firstEnd;
    }
}

void DLine::drawLabel(QPainter* painter)
{
    if (paintMode == paintModeMoving)
        return;
    DHandle* text = getHandleText();
    const QString label = getText();
    if (!text || label.isEmpty())
        return;
    painter->setPen(getPenFont());
    const int h = painter->fontMetrics().height();
    const QPoint c = text->getPoint();
    const QStringList parts = label.split(QLatin1Char('\n'));
    // Each line's baseline lies h + 2 below the one before: with y = 100 and a height of 14 they
    // are at 100, 116 and 132. An empty line keeps its place, since split returns empty parts too.
    for (int k = 0; k < parts.size(); ++k)
        painter->drawText(QPoint(c.x(), c.y() + k * (h + 2)), parts[k]);
}

void DLine::drawComposedArrow(QPainter* painter, float x, float y, float dx, float dy, float ax, float ay,
    float bx, float by, float scale, int flags, bool drawLine)
{
    DArrowEnds::drawComposedArrow(painter, x, y, dx, dy, ax, ay, bx, by, scale, flags, drawLine);
}

void DLine::drawArrow(QPainter* painter, float x, float y, float dx, float dy, float scale, int type)
{
    DArrowEnds::drawArrow(painter, x, y, dx, dy, scale, type);
}

// The leading :: selects the free function. Without it the call would find this method again and
// never end.
void DLine::rotate(float x, float y, float* ox, float* oy, float degrees)
{
    ::rotate(x, y, ox, oy, degrees);
}

// Handles without a positive number get one here, because doSave writes the numbers as they stand.
// A number already given is kept.
void DLine::doPreSave()
{
    DObject::doPreSave();
    for (DHandle* h : getHandles()) {
        if (h->getOID() <= 0)
            h->setOID(getNextOID(true));
    }
}

// Has to run once the boxes are in the diagram, because the partner is looked up there by object
// and handle number. A partner that is not found leaves the end unglued at its stored place.
void DLine::doPostLoad(bool)
{
    for (DHandle* h : getHandles()) {
        const int objectOID = h->getLoadedSinkObjectOID();
        const int handleOID = h->getLoadedSinkOID();
        // Only a line's ends are glued; a middle point that names a connect point keeps its place.
        if (objectOID < 1 || handleOID < 1 || h->getHandleConnectType() != DHandle::connectSource) {
            h->setLoadedSinkObjectOID(0);
            h->setLoadedSinkOID(0);
            continue;
        }
        DHandle* partner = diagram ? diagram->handle(objectOID, handleOID) : nullptr;
        // A connect point holds one line end; one that is taken already is not shared.
        if (partner && partner->getHandleConnectType() == DHandle::connectSink && !partner->sink
            && !h->sink) {
            h->sink = partner;
            partner->sink = h;
        }
        // The numbers are dropped whether or not the link was made, so a second run cannot glue
        // the end by outdated numbers.
        h->setLoadedSinkObjectOID(0);
        h->setLoadedSinkOID(0);
    }
}

void DLine::saveEndsAndPoints(QDomDocument* document, QDomElement& e)
{
    e.setAttribute(QStringLiteral("BeginArrowType"), arrowTypes[0]);
    e.setAttribute(QStringLiteral("EndArrowType"), arrowTypes[1]);
    e.setAttribute(QStringLiteral("BeginArrowFlags"), arrowFlags[0]);
    e.setAttribute(QStringLiteral("EndArrowFlags"), arrowFlags[1]);
    e.setAttribute(QStringLiteral("BeginArrowDirection"), arrowDirections[0]);
    e.setAttribute(QStringLiteral("EndArrowDirection"), arrowDirections[1]);
    e.setAttribute(QStringLiteral("BeginTruncate"), truncates[0] ? 1 : 0);
    e.setAttribute(QStringLiteral("EndTruncate"), truncates[1] ? 1 : 0);

    // The points are written in list order, and loading derives the index of each from that order.
    // Sink numbers are written for a glued handle and left out otherwise.
    const QList<DHandle*> handles = getHandles();
    for (int i = 0; i < points.size(); ++i) {
        QDomElement p = document->createElement(QStringLiteral("point"));
        p.setAttribute(QStringLiteral("x"), points[i].x());
        p.setAttribute(QStringLiteral("y"), points[i].y());
        if (i < handles.size()) {
            DHandle* h = handles[i];
            p.setAttribute(QStringLiteral("OID"), h->getOID());
            if (h->sink) {
                p.setAttribute(QStringLiteral("SinkOID"), h->getSinkOID());
                p.setAttribute(QStringLiteral("SinkObjectOID"), h->getSinkObjectOID());
            }
        }
        e.appendChild(p);
    }
}

void DLine::saveTextHandle(QDomDocument* document, QDomElement& e)
{
    if (DHandle* text = getHandleText()) {
        QDomElement t = document->createElement(QStringLiteral("TextHandle"));
        t.setAttribute(QStringLiteral("OID"), text->getOID());
        // The label is stored as fractions, so it follows the line's bounds after loading. Six
        // digits hide the float's rounding: 0.45f is about 0.44999999 as a double and is written
        // as 0.45.
        t.setAttribute(QStringLiteral("x"), QString::number(double(text->getPercentX()), 'g', 6));
        t.setAttribute(QStringLiteral("y"), QString::number(double(text->getPercentY()), 'g', 6));
        e.appendChild(t);
    }
}

QDomElement DLine::doSave(QDomDocument* document, QDomElement* parent, bool flag)
{
    QDomElement e = DObject::doSave(document, parent, flag);
    saveEndsAndPoints(document, e);
    saveTextHandle(document, e);
    // Handle numbers were given out in doPreSave, so the counter stored here already accounts for
    // them.
    e.setAttribute(QStringLiteral("NextOID"), getNextOID());
    return e;
}

bool DLine::loadObjectAndEnds(QDomElement* element, const char* className)
{
    // A line or arc needs two points; an element with fewer is refused before anything changes.
    int pointCount = 0;
    for (QDomElement c = element->firstChildElement(QStringLiteral("point")); !c.isNull();
         c = c.nextSiblingElement(QStringLiteral("point")))
        ++pointCount;
    if (pointCount < 2) {
        vtDiag(DiagChannel::Output, className, __LINE__, "ERROR: XML tag [%s] with %d point(s) discarded.\n",
            qPrintable(element->tagName()), pointCount);
        return false;
    }

    DObject::doLoad(element);

    // A missing attribute leaves the current value; text that is not a number becomes 0, as toInt
    // returns that on failure.
    auto readInt = [element](const char* name, int& target) {
        if (element->hasAttribute(QLatin1String(name)))
            target = element->attribute(QLatin1String(name)).toInt();
    };
    readInt("BeginArrowType", arrowTypes[0]);
    readInt("EndArrowType", arrowTypes[1]);
    readInt("BeginArrowFlags", arrowFlags[0]);
    readInt("EndArrowFlags", arrowFlags[1]);
    readInt("BeginArrowDirection", arrowDirections[0]);
    readInt("EndArrowDirection", arrowDirections[1]);
    if (element->hasAttribute(QStringLiteral("BeginTruncate")))
        truncates[0] = element->attribute(QStringLiteral("BeginTruncate")).toInt() != 0;
    if (element->hasAttribute(QStringLiteral("EndTruncate")))
        truncates[1] = element->attribute(QStringLiteral("EndTruncate")).toInt() != 0;
    return true;
}

// Handles one child element and returns whether its tag was known. last receives the handle of
// each point read, so after the loop it is the line's end.
bool DLine::loadPointOrTextHandle(const QDomElement& c, DHandle*& last, TextHandlePlace& text)
{
    const QString tag = c.tagName();
    if (tag == QLatin1String("point")) {
        const int x = DGeometry::readCoordinate(c, "x", -1, "DLine", __LINE__);
        const int y = DGeometry::readCoordinate(c, "y", -1, "DLine", __LINE__);
        const QPoint p(x, y);
        // Taken before the append, so it is the index of the new point. Index 0 becomes Begin;
        // later ones are named "1", "2" and so on until setEndHandle renames the last.
        const int k = int(points.size());
        points.append(p);
        if (k == 0) {
            last = new DHandle(this, diagram, p, "Begin", DHandle::handleBegin);
        } else {
            const QByteArray name = QByteArray::number(k);
            last = new DHandle(this, diagram, p, name.constData(), DHandle::handleSizeAll);
        }
        if (c.hasAttribute(QStringLiteral("OID")))
            last->setOID(MVCXmlNumber::getOID(c, "OID", 0, "DLine", __LINE__));
        // The numbers are just noted here, as the box they name may not have been loaded yet;
        // doPostLoad resolves them.
        last->setLoadedSinkObjectOID(MVCXmlNumber::getOID(c, "SinkObjectOID", 0, "DLine", __LINE__));
        last->setLoadedSinkOID(MVCXmlNumber::getOID(c, "SinkOID", 0, "DLine", __LINE__));
        return true;
    }
    if (tag == QLatin1String("TextHandle") || tag == QLatin1String("texthandle")) {
        // The label's values are collected and no handle is made yet: its element may precede the
        // points, while its place depends on their bounds and its index must come after theirs.
        text.oid = MVCXmlNumber::getOID(c, "OID", text.oid, "DLine", __LINE__);
        if (c.hasAttribute(QStringLiteral("x")))
            text.x = DGeometry::readFraction(c, "x", "DLine", __LINE__);
        if (c.hasAttribute(QStringLiteral("y")))
            text.y = DGeometry::readFraction(c, "y", "DLine", __LINE__);
        return true;
    }
    return false;
}

// Of three points, named Begin, 1 and 2, the last becomes End. At least two points are needed, or
// Begin itself would be renamed; loadObjectAndEnds sees to that.
void DLine::setEndHandle(DHandle* last)
{
    if (last) {
        last->setName(QStringLiteral("End"));
        last->setHandleType(DHandle::handleEnd);
    }
}

void DLine::addTextHandle(const TextHandlePlace& place)
{
    DHandle* text = new DHandle(this, diagram, place.x, place.y, "Text", DHandle::handleIntermediate);
    if (place.oid != 0)
        text->setOID(place.oid);
    doToFront(text);
}

bool DLine::doLoad(QDomElement* element)
{
    // Checked before the old handles and points are dropped, so a refused element leaves the line
    // as it was.
    if (!loadObjectAndEnds(element, "DLine"))
        return false;
    qDeleteAll(getHandles());
    points.clear();

    DHandle* last = nullptr;
    TextHandlePlace text;
    for (QDomElement c = element->firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        loadPointOrTextHandle(c, last, text);
    setEndHandle(last);
    addTextHandle(text);
    return true;
}

// Makes to a copy of from: base values, ends, points, then newly made handles in the same order.
// Glue is not set here.
void DLine::copyLine(DLine* from, DLine* to, bool keepOldTextName)
{
    // Naming DObject explicitly runs the base class's copy and no override of it.
    from->DObject::doSave(static_cast<DObject*>(to));
    qDeleteAll(to->getHandles());
    for (int i = 0; i < 2; ++i) {
        to->arrowFlags[i] = from->arrowFlags[i];
        to->arrowTypes[i] = from->arrowTypes[i];
        to->arrowDirections[i] = from->arrowDirections[i];
        to->truncates[i] = from->truncates[i];
    }
    to->points = from->points;
    // Beyond the points only the label handle is copied; a load also keeps the old name of it.
    const QList<DHandle*> handles = from->getHandles();
    for (int i = 0; i < handles.size(); ++i) {
        DHandle* h = handles[i];
        const QString name = h->getName();
        if (i >= from->points.size() && name != QLatin1String("Text")
            && !(keepOldTextName && name == QLatin1String("texthandle")))
            continue;
        // Held in a variable because the constructor gets a bare pointer into it. An unnamed
        // handle, as segmentAdd makes, is passed as null.
        const QByteArray utf8 = name.toUtf8();
        DHandle* copy = new DHandle(to, to->getDiagram(), h->getPoint(),
            utf8.isEmpty() ? nullptr : utf8.constData(), h->getHandleType());
        h->doSave(copy);
    }
}

// Copies this line into target; the overload of doLoad below runs the same copy the other way.
bool DLine::doSave(DLine* target)
{
    copyLine(this, target, false);
    return true;
}

bool DLine::doLoad(DLine* source)
{
    copyLine(source, this, true);
    return true;
}

void DLine::getProperties(QDomDocument* doc)
{
    DObject::getProperties(doc);
    DShapeProperties::describeLine(this, doc);
}

// Both levels get the same XML, the base first, and each applies its own part.
void DLine::slotApplyProperties(QString xml)
{
    DObject::slotApplyProperties(xml);
    DShapeProperties::applyLine(this, xml);
}
