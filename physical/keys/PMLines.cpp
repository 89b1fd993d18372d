/*
 * Supplies line behaviour as free functions that work on a DLine through its handles and points.
 * An end counts as joined when its handle has a sink, and the sink's parent is the box.
 * getDrawnPoints cuts the ends at those boxes, and doPaint draws that result with the arrow head,
 * except during a move, when the raw points are used.
 */
#include "PMLines.h"

#include "DDiagram.h"
#include "DLine.h"
#include "DPropertyXml.h"
#include "FGWSettings.h"
#include "PMTableBase.h"

#include <QPainter>
#include <limits>

namespace PMLines {

PMTableBase* getGluedTable(DHandle* end)
{
    if (!end || !end->sink)
        return nullptr;
    return qobject_cast<PMTableBase*>(end->sink->getParent());
}

bool getGluesTo(DObject* box)
{
    return qobject_cast<PMTableBase*>(box) != nullptr;
}

void doLoadDefaults(DLine* line, const char* kind)
{
    FGWSettings settings;
    const QString key = QStringLiteral("/Farrowgate/PM/Defaults/") + QLatin1String(kind) + QLatin1Char('/');
    const QColor blue(QStringLiteral("#0000ff"));
    line->setPen(settings.readLinePrefEntry(key, QPen(blue)));
    line->setBrush(settings.readFillPrefEntry(key, QBrush(blue, Qt::SolidPattern)));
    line->setDefaultsLoaded(true);
}

QPolygon getDrawnPoints(DLine* line)
{
    QPolygon points = line->getPoints();
    if (points.size() < 2)
        return points;
    const int last = int(points.size()) - 1;
    auto clip = [line](DHandle* end, const QPoint& inner, QPoint& point) {
        if (!end || !end->sink || !end->sink->getParent())
            return;
        const QRect box = end->sink->getParent()->boundingRect();
        // With the neighbouring point inside the box too, the segment has no way out of it to cut
        // at, so the end stays.
        if (box.contains(inner))
            return;
        // A marker no real crossing would have: `first` still holding it after intercept means
        // that no crossing was found.
        const QPoint none(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
        QPoint first = none;
        QPoint second = none;
        line->intercept(box, inner, point, first, second);
        if (first != none)
            point = first;
    };
    clip(line->getHandleBegin(), points[1], points[0]);
    // On a line of two points, points[last - 1] is points[0], which the call before may have cut
    // already.
    clip(line->getHandleEnd(), points[last - 1], points[last]);
    return points;
}

void doPaint(DLine* line, QPainter* painter, DObject::paintModeTypes mode)
{
    const QPolygon points = mode == DObject::paintModeMoving ? line->getPoints() : getDrawnPoints(line);
    if (points.size() < 2)
        return;
    const int last = int(points.size()) - 1;
    painter->drawPolyline(points);
    const QPoint tip = points[last];
    const QPoint from = points[last - 1];
    // The added 1 gives a last segment without length the direction (1, 1) instead of (0, 0).
    line->drawArrow(painter, float(tip.x()), float(tip.y()), float(tip.x() - from.x() + 1),
        float(tip.y() - from.y() + 1), 1.0f, line->getArrowType(DLine::eolEnd));
}

bool doApplyCode(DLine* line, const QString& xml)
{
    QDomDocument document(QStringLiteral("object"));
    if (!DPropertyXml::parse(xml, "LMEntity", &document))
        return false;
    const QDomElement root = document.documentElement();
    // With several Code elements the last one counts; with none the code stays as it is and the
    // result is still true.
    for (QDomElement e = root.firstChildElement(QStringLiteral("Code")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Code")))
        line->setCode(e.attribute(QStringLiteral("value")));
    return true;
}

} // namespace PMLines
