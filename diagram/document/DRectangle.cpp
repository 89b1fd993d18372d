/*
 * Keeps a box as one stored rectangle with child handles placed at fractions of it, so a change of
 * the rectangle has to be followed by a call that brings the handles along. Dragging a corner runs
 * through handleStart, handleStep and handleStop. Gluing a line end adds a connect point linked
 * both ways with that end, and ungluing destroys the point again. Edges are inclusive, as in
 * QRect, so sizes are written and read with a correction of one. Before a save to XML, doPreSave
 * has to give the connect points the identifiers that their sink elements carry.
 */
#include "DRectangle.h"

#include "DDiagram.h"
#include "DGeometry.h"
#include "DShapeProperties.h"
#include "MVCXmlNumber.h"

#include <QPainter>

#include <algorithm>

// Both corners are p, and since QRect counts its edges as inside, a new box measures 1 by 1 and is
// not empty.
DRectangle::DRectangle(const QPoint& p, DDiagram* d, const char* name)
    : DObject(p, d, name)
    , geometry(QPoint(p.x(), p.y()), QPoint(p.x(), p.y()))
{
    bConnector = false;
    handleTopLeft = new DHandle(this, d, 0.0f, 0.0f, "TopLeft", DHandle::handleSizeAll);
    handleTopRight = new DHandle(this, d, 1.0f, 0.0f, "TopRight", DHandle::handleSizeAll);
    handleBottomLeft = new DHandle(this, d, 0.0f, 1.0f, "BottomLeft", DHandle::handleSizeAll);
    handleBottomRight = new DHandle(this, d, 1.0f, 1.0f, "BottomRight", DHandle::handleSizeAll);
}

DRectangle::~DRectangle() = default;

QPixmap DRectangle::getIcon() const
{
    return QPixmap(QStringLiteral(":/Rectangle16x16.png"));
}

QRect DRectangle::boundingRect()
{
    return geometry.normalized();
}

QList<DHandle*> DRectangle::getConnectPoints()
{
    QList<DHandle*> list;
    for (DHandle* h : getHandles()) {
        if (h->getHandleConnectType() == DHandle::connectSink)
            list.append(h);
    }
    return list;
}

void DRectangle::replaceHandles()
{
    for (DHandle* h : getHandles())
        h->moveBy(QPoint(0, 0));
}

void DRectangle::setGeometry(const QRect& r)
{
    geometry = r;
    replaceHandles();
    if (diagram)
        diagram->update();
}

void DRectangle::setGeometryWithGluedEnds(const QRect& r)
{
    // The places are noted before setGeometry, because that call moves the connect points. A point
    // that stood at (100, 50) and then stands at (120, 50) steps its line end by (20, 0); a point
    // that stayed where it was leaves its line alone.
    QList<QPair<DHandle*, QPoint>> glued;
    for (DHandle* point : getConnectPoints()) {
        if (point->sink)
            glued.append({point, point->getPoint()});
    }
    setGeometry(r);
    for (const auto& [point, before] : std::as_const(glued)) {
        DHandle* end = point->sink;
        DObject* line = end ? end->getParent() : nullptr;
        const QPoint delta = point->getPoint() - before;
        if (line && !delta.isNull())
            line->handleStep(end, delta);
    }
}

bool DRectangle::getFitsContent() const
{
    return false;
}

// A box of a kind that does not fit its content cannot hold the mark: true is turned into false
// for it, and doSave then writes no UserSized attribute.
void DRectangle::setUserSized(bool sized)
{
    bUserSized = sized && getFitsContent();
}

void DRectangle::doContentChanged()
{
    if (getFitsContent() && !bUserSized)
        doFitToContent();
}

void DRectangle::moveBy(const QPoint& d)
{
    geometry.translate(d);
    for (DHandle* h : getHandles())
        h->moveBy(d);
}

void DRectangle::step(const QPoint& d)
{
    geometry.translate(d);
    for (DHandle* h : getHandles())
        h->step();
}

void DRectangle::handleStart(DHandle*)
{
    for (DHandle* h : getHandles())
        h->start();
}

void DRectangle::handleStep(DHandle* h, const QPoint& d)
{
    // The step is tried on a copy, so that a refused one leaves the box and its handles as they
    // were. With left 10 and right 20, a right corner pulled by -11 gives right 9, a width of 0,
    // and is accepted; pulled by -12 it gives 8, and the whole step is dropped, its vertical part
    // included.
    QRect r = geometry;
    if (h == handleTopLeft) {
        r.setTop(r.top() + d.y());
        r.setLeft(r.left() + d.x());
    } else if (h == handleTopRight) {
        r.setTop(r.top() + d.y());
        r.setRight(r.right() + d.x());
    } else if (h == handleBottomLeft) {
        r.setBottom(r.bottom() + d.y());
        r.setLeft(r.left() + d.x());
    } else if (h == handleBottomRight) {
        r.setBottom(r.bottom() + d.y());
        r.setRight(r.right() + d.x());
    }
    // A corner never passes the opposite side: the smallest box has width and height 0.
    if (r.right() < r.left() - 1 || r.bottom() < r.top() - 1)
        return;
    geometry = r;
    for (DHandle* handle : getHandles())
        handle->step();
}

// doSync is called once, after the handles have stopped, and not during the steps of the drag.
void DRectangle::handleStop(DHandle*)
{
    for (DHandle* h : getHandles())
        h->stop();
    doSync();
}

void DRectangle::glue(DHandle* lineEnd)
{
    if (!lineEnd)
        return;
    const QPoint q = lineEnd->getPoint();
    // A point outside the box leaves the line end as it was. Passing this test also means that
    // right is not below left and bottom not below top, so the divisors of the fractions are at
    // least 1.
    if (q.x() < geometry.left() || q.x() > geometry.right() || q.y() < geometry.top()
        || q.y() > geometry.bottom())
        return;
    // With left 100 and right 199, a point at x 150 gives 50 / 100 = 0.5, and a point on the right
    // edge gives 0.99.
    const float fx = float(q.x() - geometry.left()) / float(geometry.right() - geometry.left() + 1);
    const float fy = float(q.y() - geometry.top()) / float(geometry.bottom() - geometry.top() + 1);
    DHandle* cp = new DHandle(this, diagram, fx, fy, nullptr, DHandle::handleConnectPoint);
    doToBack(cp);
    lineEnd->sink = cp;
    cp->sink = lineEnd;
}

// Only the point itself is rebuilt, with its place, identifier and order. The two sink links to a
// line end are left to the caller.
DHandle* DRectangle::doRestoreConnectPoint(float fx, float fy, int oid, int index)
{
    DHandle* cp = new DHandle(this, diagram, fx, fy, nullptr, DHandle::handleConnectPoint);
    cp->setOID(oid);
    doToIndex(cp, index);
    replaceHandles();
    return cp;
}

// Both links are cleared before the connect point is deleted, so that the line end keeps no
// pointer to it. The caller must not use connectPoint afterwards, nor a handle list taken before
// the call.
void DRectangle::unglue(DHandle* lineEnd, DHandle* connectPoint)
{
    if (!lineEnd || !connectPoint)
        return;
    lineEnd->sink = nullptr;
    connectPoint->sink = nullptr;
    delete connectPoint;
}

void DRectangle::doPreSave()
{
    DObject::doPreSave();
    for (DHandle* h : getHandles()) {
        // Only points without an identifier (0 or less) get a new one, so a point keeps the same
        // identifier from one save to the next.
        if (h->getHandleConnectType() == DHandle::connectSink && h->getOID() <= 0)
            h->setOID(getNextOID(true));
    }
}

void DRectangle::doPostLoad(bool)
{ }

// The outline takes the pen and brush the painter already has, so the caller sets them first; only
// the pen of the text is set here. While the shape is being moved, the outline is drawn without
// its text.
void DRectangle::doPaint(QPainter* painter)
{
    QRect r = boundingRect();
    painter->drawRect(r);
    r.adjust(2, 2, -2, -2);
    painter->setPen(getPenFont());
    if (paintMode == paintModeMoving)
        return;
    painter->drawText(r, getTextFlag() | getAlign(), getText());
}

QDomElement DRectangle::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = DObject::doSave(doc, parent, selectedOnly);
    // Left 10 and right 19 give a width of 10. The rectangle is written as stored, not normalised,
    // so a box whose right edge lies left of its left edge gets a width of 0 or less.
    e.setAttribute(QStringLiteral("height"), geometry.bottom() - geometry.top() + 1);
    e.setAttribute(QStringLiteral("width"), geometry.right() - geometry.left() + 1);
    e.setAttribute(QStringLiteral("y"), geometry.top());
    e.setAttribute(QStringLiteral("x"), geometry.left());
    if (bUserSized)
        e.setAttribute(QStringLiteral("UserSized"), 1);
    for (DHandle* h : getConnectPoints()) {
        if (selectedOnly) {
            // Clipboard and undo texts keep only the glue of lines that go with the box.
            DObject* lineOwner = h->sink ? h->sink->getParent() : nullptr;
            if (!lineOwner || !lineOwner->selected())
                continue;
        }
        QDomElement sink = doc->createElement(QStringLiteral("sink"));
        sink.setAttribute(QStringLiteral("OID"), h->getOID());
        sink.setAttribute(QStringLiteral("x"), QString::number(double(h->getPercentX()), 'g', 6));
        sink.setAttribute(QStringLiteral("y"), QString::number(double(h->getPercentY()), 'g', 6));
        e.appendChild(sink);
    }
    return e;
}

bool DRectangle::doLoad(QDomElement* e)
{
    DObject::doLoad(e);
    // The line number is a parameter because __LINE__ inside the lambda would name the lambda's
    // own line for each attribute.
    auto number = [e](const char* name, int fallback, int line) {
        return DGeometry::readCoordinate(*e, name, fallback, "DRectangle", line);
    };
    // The near edges are read first because the far edges are counted from them: x 10 and width 50
    // give right 59, which doSave writes as width 50 again.
    geometry.setLeft(number("x", geometry.left(), __LINE__));
    geometry.setTop(number("y", geometry.top(), __LINE__));
    if (e->hasAttribute(QStringLiteral("width")))
        geometry.setRight(geometry.left() + number("width", 0, __LINE__) - 1);
    if (e->hasAttribute(QStringLiteral("height")))
        geometry.setBottom(geometry.top() + number("height", 0, __LINE__) - 1);
    // The box as a whole keeps within the range: a side that was clamped, or a file without width
    // or height, leaves the far edge where it was, which may lie further away than a width or
    // height can be read back. Such a box keeps its near edge and the largest size, so that what
    // is saved reads back the same.
    auto farEdge = [](int nearEdge, int edge) {
        // The size is computed in 64 bits because the distance between two int edges can overflow
        // an int. Negative sizes are kept as well, down to the negative limit.
        const qint64 size = std::clamp<qint64>(qint64(edge) - nearEdge + 1, -DGeometry::coordinateLimit,
            DGeometry::coordinateLimit);
        return int(nearEdge + size - 1);
    };
    geometry.setRight(farEdge(geometry.left(), geometry.right()));
    geometry.setBottom(farEdge(geometry.top(), geometry.bottom()));
    setUserSized(e->attribute(QStringLiteral("UserSized")).toInt() != 0);

    // Connect points go to the back of the child order, kept in the order of the file, so that
    // the next save writes them as they were read.
    int index = 0;
    for (QDomElement sink = e->firstChildElement(QStringLiteral("sink")); !sink.isNull();
         sink = sink.nextSiblingElement(QStringLiteral("sink"))) {
        const float fx = DGeometry::readFraction(sink, "x", "DRectangle", __LINE__);
        const float fy = DGeometry::readFraction(sink, "y", "DRectangle", __LINE__);
        DHandle* cp = new DHandle(this, diagram, fx, fy, nullptr, DHandle::handleConnectPoint);
        doToIndex(cp, index++);
        if (sink.hasAttribute(QStringLiteral("OID")))
            cp->setOID(MVCXmlNumber::getOID(sink, "OID", 0, "DRectangle", __LINE__));
    }
    replaceHandles();
    return true;
}

// The copy gets the normalised rectangle, and the target's own kind decides whether it keeps the
// user-sized mark. The connect points are made anew as handles of the target and its diagram, at
// the same fractions and in the same order.
bool DRectangle::doSave(DRectangle* target)
{
    DObject::doSave(static_cast<DObject*>(target));
    target->geometry = boundingRect();
    target->setUserSized(bUserSized);
    int index = 0;
    for (DHandle* h : getConnectPoints()) {
        // The bytes are held in a variable because the handle's constructor is given a pointer
        // into them.
        const QByteArray name = h->getName().toUtf8();
        DHandle* cp = new DHandle(target, target->getDiagram(), h->getPercentX(), h->getPercentY(),
            name.isEmpty() ? nullptr : name.constData(), DHandle::handleConnectPoint);
        h->doSave(cp);
        target->doToIndex(cp, index++);
    }
    target->replaceHandles();
    return true;
}

bool DRectangle::doLoad(DRectangle* source)
{
    // Loading from a box is the box saving into this one.
    return source->doSave(this);
}

void DRectangle::getProperties(QDomDocument* doc)
{
    DObject::getProperties(doc);
    DShapeProperties::describeRectangle(this, doc);
}

void DRectangle::slotApplyProperties(QString xml)
{
    // A description carries the geometry even when the user edited something else, so its presence
    // proves nothing; only a size that differs from the one before counts as the user's own. A
    // changed x or y alone leaves the mark as it is.
    const QSize before = geometry.size();
    DObject::slotApplyProperties(xml);
    DShapeProperties::applyRectangle(this, xml);
    // A width or height typed in the Properties dock is a size of the user's own.
    if (geometry.size() != before)
        setUserSized(true);
}
