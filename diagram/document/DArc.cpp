/*
 * Draws, hit-tests, moves and stores an arc: a line with two end points whose bend comes from an
 * extra handle named "Adjust", which has no entry in points. Painting, moving and loading take the
 * working ends from curveEnds and store the sampled curve in a polygon that boundingRect and
 * objectUnderPoint reuse. A step changes only handles and points; the next paint rebuilds the
 * polygon from them. Ends and points are paired by index, so the end handles have to come first in
 * the handle list.
 */
#include "DArc.h"

#include "DArrowEnds.h"
#include "DDiagram.h"
#include "DGeometry.h"
#include "MVCXmlNumber.h"

#include <QPainter>

DArc::DArc(const QPoint& p, DDiagram* diagram, const char* name)
    : DLine(p, diagram, name)
{
    // Handle lookup, stepping and loading all depend on this exact name, so it can only be changed
    // in all of them together.
    new DHandle(this, diagram, p + QPoint(10, 10), "Adjust", DHandle::handleIntermediate);
}

DArc::~DArc()
{ }

QPixmap DArc::getIcon() const
{
    return QPixmap(QStringLiteral(":/Arc16x16.png"));
}

DHandle* DArc::getHandleAdjust()
{
    for (DHandle* h : getHandles())
        if (h->getName() == QLatin1String("Adjust"))
            return h;
    return nullptr;
}

DArc::Ends DArc::curveEnds()
{
    Ends e;
    // Missing data collapses instead of failing: without a second point the end falls on the begin
    // point, and without an adjust handle the bend does too.
    e.p0 = points.size() > 0 ? points[0] : QPoint();
    e.p2 = points.size() > 1 ? points[1] : e.p0;
    DHandle* adjust = getHandleAdjust();
    e.a = adjust ? adjust->getPoint() : e.p0;
    if (paintMode != paintModeMoving) {
        if (getTruncate(eolBegin))
            truncateEnd(getHandleBegin(), e.a, e.p0, e.beginCorner1, e.beginCorner2);
        if (getTruncate(eolEnd))
            truncateEnd(getHandleEnd(), e.a, e.p2, e.endCorner1, e.endCorner2);
    }
    return e;
}

void DArc::calcCurve()
{
    const Ends e = curveEnds();
    curve = DArcCurve::curve(e.p0, e.a, e.p2);
}

QRect DArc::boundingRect()
{
    if (!curve.isEmpty())
        return curve.boundingRect();
    QPolygon ends;
    for (int i = 0; i < 2 && i < points.size(); ++i)
        ends.append(points[i]);
    return ends.boundingRect();
}

bool DArc::objectUnderPoint(const QPointF& p, double pixel)
{
    if (curve.isEmpty())
        calcCurve();
    // The tolerance shrinks or grows with pixel: at 0.5 a click must fall within 5 units of the
    // curve, at 1 within 10.
    return DArcCurve::hit(curve, p, float(DArcCurve::hitTolerance * pixel));
}

void DArc::doPaint(QPainter* painter)
{
    // Does the work of calcCurve inline because the box corners found with the ends are needed
    // again for the end decorations.
    const Ends e = curveEnds();
    curve = DArcCurve::curve(e.p0, e.a, e.p2);
    painter->drawPolyline(curve);

    // An end is drawn along the curve's direction where it ends, as a line's end follows its
    // last segment.
    drawEnd(painter, eolBegin, e.p0, DArcCurve::endDirection(e.p0, e.a, e.p2, false), e.beginCorner1,
        e.beginCorner2, false);
    drawEnd(painter, eolEnd, e.p2, DArcCurve::endDirection(e.p0, e.a, e.p2, true), e.endCorner1,
        e.endCorner2, false);

    drawLabel(painter);
}

void DArc::moveBy(const QPoint& d)
{
    // The line moves the points and every handle, the adjust handle among them.
    DLine::moveBy(d);
    calcCurve();
}

void DArc::step(const QPoint& d)
{
    const QList<DHandle*> handles = getHandles();
    for (int i = 0; i < handles.size() && i < points.size(); ++i) {
        DHandle* h = handles[i];
        if (h->getHandleConnectType() == DHandle::connectSource && h->sink) {
            DObject* box = h->getSinkObject();
            // A selected box moves the end itself through its connect point.
            if (box && box->selected())
                continue;
            // A glued end whose box stays behind is released first, then moved like a loose one.
            if (box)
                box->unglue(h, h->sink);
        }
        h->step(d);
        points[i] += d;
    }
    if (DHandle* adjust = getHandleAdjust())
        adjust->step(d);
    if (DHandle* text = getHandleText())
        text->step();
}

void DArc::handleStep(DHandle* h, const QPoint& d)
{
    if (!h)
        return;
    const QString name = h->getName();
    if (name == QLatin1String("Text")) {
        h->step(d);
        return;
    }
    // An end handle takes its point along; the adjust handle has no point, so only the handle
    // itself moves.
    if (name != QLatin1String("Adjust")) {
        const QList<DHandle*> handles = getHandles();
        for (int i = 0; i < handles.size() && i < points.size(); ++i)
            if (handles[i] == h)
                points[i] += d;
    }
    h->step(d);
    if (DHandle* text = getHandleText())
        text->step();
}

QDomElement DArc::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = DObject::doSave(doc, parent, selectedOnly);
    saveEndsAndPoints(doc, e);
    if (DHandle* adjust = getHandleAdjust()) {
        QDomElement a = doc->createElement(QStringLiteral("AdjustHandle"));
        a.setAttribute(QStringLiteral("OID"), adjust->getOID());
        a.setAttribute(QStringLiteral("x"), adjust->getPoint().x());
        a.setAttribute(QStringLiteral("y"), adjust->getPoint().y());
        e.appendChild(a);
    }
    saveTextHandle(doc, e);
    return e;
}

bool DArc::doLoad(QDomElement* element)
{
    if (!loadObjectAndEnds(element, "DArc"))
        return false;

    // Old handles and points go before the new ones are read. A leftover "Adjust" handle could
    // hide the loaded one, since getHandleAdjust returns the first match.
    qDeleteAll(getModels(QString(), QString(), QString(), 1));
    points.clear();

    DHandle* last = nullptr;
    int adjustOID = 0;
    QPoint adjustPoint(0, 0);
    TextHandlePlace text;
    for (QDomElement c = element->firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (loadPointOrTextHandle(c, last, text))
            continue;
        const QString tag = c.tagName();
        if (tag == QLatin1String("AdjustHandle") || tag == QLatin1String("adjusthandle")) {
            adjustOID = MVCXmlNumber::getOID(c, "OID", adjustOID, "DArc", __LINE__);
            adjustPoint.setX(DGeometry::readCoordinate(c, "x", adjustPoint.x(), "DArc", __LINE__));
            adjustPoint.setY(DGeometry::readCoordinate(c, "y", adjustPoint.y(), "DArc", __LINE__));
        }
    }
    setEndHandle(last);
    // Created after the loop has read the points, which keeps it behind the end handles for the
    // pairing by index.
    DHandle* adjust = new DHandle(this, diagram, adjustPoint, "Adjust", DHandle::handleIntermediate);
    // Zero means no identifier was read, and the new handle then keeps the one it has.
    if (adjustOID != 0)
        adjust->setOID(adjustOID);
    calcCurve();
    addTextHandle(text);
    return true;
}
