/*
 * Keeps the grab squares of a shape in place and carries the link between a source handle, such as
 * the end of a line, and the sink handle it is glued to. A handle is either absolute, with its
 * square as its position, or relative, with rectCalc deriving the square from another handle plus
 * an offset or from fractions of the owner's box. The step with a distance moves a handle, while
 * the one without re-derives a relative place after its base has changed. When a glued sink moves,
 * the partner's owner may be handed the same distance so that its end follows.
 */
#include "DHandle.h"

#include "DGeometry.h"
#include "DObject.h"
#include "Diagnostics.h"

#include <QHash>
#include <QPainter>

namespace {

// Handle names come from a few literals and point numbers: one shared copy of each.
QString sharedName(const char* name)
{
    // Never deleted, so it stays usable for handles made or destroyed while the program shuts
    // down.
    static QHash<QByteArray, QString>* names = new QHash<QByteArray, QString>;
    const QByteArray key(name);
    auto it = names->constFind(key);
    if (it == names->constEnd())
        it = names->insert(key, QString::fromUtf8(key));
    return it.value();
}

} // namespace

DHandle::DHandle(DObject* owner, DDiagram* d, float px, float py, const char* name, HandleType type)
    : MVCModel(owner, nullptr, messagesNotForwarded)
    , parent(owner)
    , diagram(d)
    , relative(true)
    , percentX(px)
    , percentY(py)
{
    // init must come first because it sets the size that rectCalc uses. The owner's bounding box
    // must already be valid here, as rectCalc reads it at once.
    init(name, type);
    rectCalc();
}

// `other` is kept as a plain pointer and read on each recalculation, so it must outlive this
// handle. If it is null, the fractions of 1 place the handle at the right and bottom edges of the
// owner's box.
DHandle::DHandle(
    DObject* owner, DDiagram* d, DHandle* other, const QPoint& off, const char* name, HandleType type)
    : MVCModel(owner, nullptr, messagesNotForwarded)
    , relativeHandle(other)
    , parent(owner)
    , diagram(d)
    , relative(true)
    , percentX(1.0f)
    , percentY(1.0f)
    , offset(off)
{
    init(name, type);
    rectCalc();
}

DHandle::DHandle(DObject* owner, DDiagram* d, const QPoint& p, const char* name, HandleType type)
    : MVCModel(owner, nullptr, messagesNotForwarded)
    , parent(owner)
    , diagram(d)
{
    init(name, type);
    rect = DGeometry::squareAround(p, size);
}

void DHandle::init(const char* name, HandleType type)
{
    if (name)
        setName(sharedName(name));
    size = 6;
    sink = nullptr;
    loadedSinkObjectOID = 0;
    loadedSinkOID = 0;
    cursor = QCursor(Qt::ArrowCursor);
    // Comes last because it replaces the cursor and, for begin and end handles, also the name set
    // above.
    setHandleType(type);
}

DHandle::~DHandle()
{
    // The link is mutual: on a source `sink` is the handle it is glued to, on a sink it is the
    // source glued there. The partner's pointer has to be cleared or it would dangle. A dying
    // source leaves that to the sink's owner through unglue; otherwise the pointer is reset
    // directly.
    if (sink) {
        DHandle* partner = sink;
        if (connectType == connectSource && partner->getParent()) {
            partner->getParent()->unglue(this, partner);
        } else {
            partner->sink = nullptr;
        }
        sink = nullptr;
    }
}

QPixmap DHandle::getIcon() const
{
    return QPixmap();
}

void DHandle::setHandleType(HandleType type)
{
    handleType = type;
    // Reset first, so that a handle turned from an end into an intermediate point no longer counts
    // as a source.
    connectType = connectNone;
    switch (type) {
    case handleBegin:
        connectType = connectSource;
        cursor = QCursor(Qt::SizeAllCursor);
        setName(QStringLiteral("Begin"));
        break;
    case handleEnd:
        connectType = connectSource;
        cursor = QCursor(Qt::SizeAllCursor);
        setName(QStringLiteral("End"));
        break;
    case handleIntermediate:
    case handleSizeAll:
        cursor = QCursor(Qt::SizeAllCursor);
        break;
    case handleSizeVer:
        cursor = QCursor(Qt::SizeVerCursor);
        break;
    case handleSizeHor:
        cursor = QCursor(Qt::SizeHorCursor);
        break;
    case handleSizeBDiag:
        cursor = QCursor(Qt::SizeBDiagCursor);
        break;
    case handleSizeFDiag:
        cursor = QCursor(Qt::SizeFDiagCursor);
        break;
    case handleConnectPoint:
        connectType = connectSink;
        break;
    }
}

void DHandle::rectCalc()
{
    if (!relative)
        return;
    // Another handle takes precedence over the fractions, which are then ignored.
    if (relativeHandle) {
        rect = DGeometry::squareAround(relativeHandle->getPoint() + offset, size);
        return;
    }
    if (!parent)
        return;
    // percentCentre takes the fractions by reference, so a place too far outside the box also
    // changes percentX and percentY for good.
    rect
        = DGeometry::squareAround(DGeometry::percentCentre(parent->boundingRect(), percentX, percentY), size);
}

QPoint DHandle::getPoint()
{
    return DGeometry::centreOf(rect);
}

// A relative handle ignores the distance and is derived anew, so the owner's box or the base
// handle must have moved before this call.
void DHandle::moveBy(const QPoint& d)
{
    if (relative)
        rectCalc();
    else
        rect.translate(d);
}

void DHandle::setPos(const QPoint& p)
{
    if (!relative) {
        rect = DGeometry::squareAround(p, size);
    } else if (relativeHandle) {
        // With the base handle at (10,10), p = (14,7) stores the offset (4,-3).
        offset = p - relativeHandle->getPoint();
        rectCalc();
    } else {
        // A handle placed by fractions does not take p; it returns to its place on the box.
        rectCalc();
    }
}

void DHandle::step(const QPoint& d)
{
    if (!relative) {
        rect.translate(d);
        // On a sink, `sink` is the glued source; its owner moves that end by the same distance,
        // which keeps the two together.
        if (connectType == connectSink && sink && sink->getParent())
            sink->getParent()->handleStep(sink, d);
    } else if (relativeHandle) {
        offset += d;
        rectCalc();
    } else if (parent) {
        const QPoint c = getPoint() + d;
        const QRect r = parent->boundingRect();
        // The inverse of percentCentre, with the same + 1 for the width: on a box from 0 to 99, a
        // handle at x = 50 moved by 25 gets 75 / 100 = 0.75. rectCalc then applies the limit
        // around the box.
        percentX = float(c.x() - r.left()) / float(r.right() - r.left() + 1);
        percentY = float(c.y() - r.top()) / float(r.bottom() - r.top() + 1);
        rectCalc();
    }
}

void DHandle::step()
{
    if (!relative)
        return;
    if (relativeHandle) {
        rectCalc();
        return;
    }
    const QRect old = rect;
    rectCalc();
    // An unmoved handle stops here, so no empty step reaches the glued shape.
    if (rect == old)
        return;
    if (connectType == connectSink && sink && sink->getParent()) {
        // If the box starts at 0 and widens from 100 to 120, a handle at fraction 0.5 goes from 50
        // to 60 and the glued end is stepped by 10.
        const QPoint delta = DGeometry::centreOf(rect) - DGeometry::centreOf(old);
        sink->getParent()->handleStep(sink, delta);
    }
}

void DHandle::start()
{
    if (parent)
        parent->move(true);
}

void DHandle::stop()
{
    if (parent)
        parent->move(false);
}

void DHandle::paint(QPainter* p, bool b1, bool b2)
{
    // Red marks a glued handle, green a free one; intermediate and connect points are drawn
    // without this colour.
    const QColor glueColor = sink ? QColor(Qt::red) : QColor(Qt::green);
    switch (handleType) {
    case handleBegin:
        p->setPen(QPen(Qt::black));
        p->setBrush(QBrush(glueColor, Qt::SolidPattern));
        p->drawRect(rect);
        p->drawLine(rect.topLeft(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.topRight());
        break;
    case handleEnd: {
        p->setPen(QPen(Qt::black));
        p->setBrush(QBrush(glueColor, Qt::SolidPattern));
        p->drawRect(rect);
        const int cx = (rect.left() + rect.right()) / 2;
        const int cy = (rect.top() + rect.bottom()) / 2;
        p->drawLine(cx, rect.top() + 1, cx, rect.bottom() - 1);
        p->drawLine(rect.left() + 1, cy, rect.right() - 1, cy);
        break;
    }
    case handleIntermediate:
        p->setPen(QPen(Qt::green));
        p->setBrush(QBrush(Qt::black, Qt::Dense4Pattern));
        p->drawRect(rect);
        break;
    case handleConnectPoint:
        // b2 draws a filled square two pixels larger on each side, 10 instead of 6. Otherwise a
        // cross is drawn, in blue unless b1 keeps the painter's current pen.
        if (b2) {
            p->setBrush(QBrush(Qt::black, Qt::SolidPattern));
            p->drawRect(rect.adjusted(-2, -2, 2, 2));
        } else {
            p->setBrush(Qt::NoBrush);
            if (!b1)
                p->setPen(QPen(Qt::blue));
            p->drawLine(rect.topLeft(), rect.bottomRight());
            p->drawLine(rect.bottomLeft(), rect.topRight());
        }
        break;
    default: {
        // Drawn with a pen and brush of its own, not kept: a handle holds no style data.
        QPen pen = getPen();
        pen.setColor(Qt::black);
        pen.setStyle(Qt::SolidLine);
        p->setPen(pen);
        p->setBrush(QBrush(glueColor, Qt::SolidPattern));
        p->drawRect(rect);
        break;
    }
    }
}

void DHandle::paintMove(QPainter* p)
{
    paint(p, false, false);
}

void DHandle::setLoadedSinkObjectOID(int oid)
{
    loadedSinkObjectOID = oid;
}

void DHandle::setLoadedSinkOID(int oid)
{
    loadedSinkOID = oid;
}

DObject* DHandle::getSinkObject()
{
    return sink ? sink->getParent() : nullptr;
}

DObject* DHandle::getParent()
{
    return parent;
}

QCursor DHandle::getCursor()
{
    return cursor;
}

DHandle::HandleType DHandle::getHandleType()
{
    return handleType;
}

DHandle::HandleConnectType DHandle::getHandleConnectType()
{
    return connectType;
}

bool DHandle::getRelative()
{
    return relative;
}

float DHandle::getPercentX()
{
    return percentX;
}

float DHandle::getPercentY()
{
    return percentY;
}

QPoint DHandle::getOffset()
{
    return offset;
}

int DHandle::getLoadedSinkObjectOID()
{
    return loadedSinkObjectOID;
}

int DHandle::getLoadedSinkOID()
{
    return loadedSinkOID;
}

// Only the source side reports the link; a sink gives 0 even when glued, so each link is recorded
// once.
int DHandle::getSinkOID()
{
    if (connectType == connectSource && sink)
        return sink->getOID();
    return 0;
}

int DHandle::getSinkObjectOID()
{
    if (connectType != connectSource || !sink)
        return 0;
    if (!sink->getParent()) {
        vtDiag(DiagChannel::Output, "DHandle", __LINE__,
            "ERROR: I am a glued source handle and my sink does not have a parent.\n");
        return 0;
    }
    return sink->getParent()->getOID();
}

bool DHandle::doSave(DHandle* target)
{
    MVCModel::doSave(static_cast<MVCModel*>(target));
    target->handleType = handleType;
    target->connectType = connectType;
    target->cursor = cursor;
    target->relative = relative;
    target->offset = offset;
    target->percentX = percentX;
    target->percentY = percentY;
    // The pointer to the base handle is not carried over. Until it is set again, a relative copy
    // would be placed by its fractions.
    target->relativeHandle = nullptr;
    // The live link is stored as two identifiers: a source glued to handle 12 of shape 7 stores 7
    // and 12, an unglued one 0 and 0.
    target->loadedSinkObjectOID = getSinkObjectOID();
    target->loadedSinkOID = getSinkOID();
    return true;
}

// The same copy with the roles swapped, so a field added to doSave is handled in both directions.
bool DHandle::doLoad(DHandle* source)
{
    return source->doSave(this);
}
