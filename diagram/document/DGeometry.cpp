/*
 * Bounds the numbers read from files, tests clicks against poly-lines, crosses segments and places
 * the squares of handles. The functions keep no state; results beyond the return value go into
 * reference arguments. A handle's place runs through percentCentre and then squareAround, and
 * centreOf later recovers the centre from the square, so those last two must stay exact inverses.
 */
#include "DGeometry.h"

#include "MVCXmlNumber.h"

#include <algorithm>
#include <climits>
#include <cmath>

int DGeometry::readCoordinate(const QDomElement& e, const char* name, int fallback, const char* where, int line)
{
    return MVCXmlNumber::getInt(e, name, -coordinateLimit, coordinateLimit, fallback, where, line);
}

float DGeometry::readFraction(const QDomElement& e, const char* name, const char* where, int line)
{
    return MVCXmlNumber::getFloat(e, name, -fractionLimit, fractionLimit, 0.5f, where, line);
}

// With tolerance 5 and the segment (0,0)-(10,0), the point (4,3) gives along = 40 of 100 and cross
// = -30; 900 <= 25 * 100 is a hit. The point (12,0) gives along = 120 and misses, though it is 2
// pixels from the end.
int DGeometry::segmentUnderPoint(const QPolygon& points, const QPointF& p, double tolerance)
{
    const double px = p.x();
    const double py = p.y();
    const double limit = tolerance * tolerance;
    for (int i = 0; i + 1 < points.size(); ++i) {
        const double x1 = points[i].x();
        const double y1 = points[i].y();
        const double dx = double(points[i + 1].x()) - x1;
        const double dy = double(points[i + 1].y()) - y1;
        const double ex = px - x1;
        const double ey = py - y1;
        const double lengthSquared = dx * dx + dy * dy;
        // Without this branch a segment of no length would hit every point, since along, cross and
        // lengthSquared would all be 0.
        if (lengthSquared == 0.0) {
            if (ex * ex + ey * ey <= limit)
                return i;
            continue;
        }
        // The foot of p on the segment's line must lie on the segment.
        const double along = ex * dx + ey * dy;
        if (along < 0.0 || along > lengthSquared)
            continue;
        // The squared distance from the line: cross product squared over the length squared.
        const double cross = ex * dy - ey * dx;
        if (cross * cross <= limit * lengthSquared)
            return i;
    }
    return -1;
}

bool DGeometry::haveLineIntersections(
    const QPoint& a1, const QPoint& a2, const QPoint& b1, const QPoint& b2, QPoint& crossing)
{
    // In 64 bits: the products of two differences of coordinates overflow int.
    const qint64 vx = qint64(a2.x()) - a1.x();
    const qint64 vy = qint64(a2.y()) - a1.y();
    const qint64 wx = qint64(b2.x()) - b1.x();
    const qint64 wy = qint64(b2.y()) - b1.y();
    // Parallel segments, and those of no length, leave `crossing` untouched.
    if (vx * wy == vy * wx)
        return false;
    const double ex = double(a1.x()) - b1.x();
    const double ey = double(a1.y()) - b1.y();
    const double den = double(vx) * double(wy) - double(vy) * double(wx);
    // t and u are the fractions along a and b. For (0,0)-(10,0) and (4,-5)-(4,5), den is 100, t is
    // 0.4 and u is 0.5, so the crossing is (4,0).
    const double t = (double(wx) * ey - double(wy) * ex) / den;
    const double u = (double(vx) * ey - double(vy) * ex) / den;
    // Nearly parallel lines can meet far outside int, where the plain conversion would be
    // undefined.
    auto toInt = [](double v) { return int(std::clamp(v, double(INT_MIN), double(INT_MAX))); };
    crossing = QPoint(toInt(a1.x() + t * double(vx)), toInt(a1.y() + t * double(vy)));
    // Leaving out u = 1 makes a corner shared by two consecutive b segments count once, as the
    // start of the second.
    return t > 0.0 && t <= 1.0 && u >= 0.0 && u < 1.0;
}

QPoint DGeometry::percentCentre(const QRect& r, float& px, float& py)
{
    const float l = float(r.left());
    const float t = float(r.top());
    const float w = float(r.right() - r.left() + 1);
    const float h = float(r.bottom() - r.top() + 1);
    float x = l + w * px;
    float y = t + h * py;
    // A handle stays within 100 pixels outside its owner; its fractions follow the clamp.
    if (x < l - 100.0f) {
        x = l - 100.0f;
        px = (x - l) / w;
    } else if (x > l + w + 100.0f) {
        x = l + w + 100.0f;
        px = (x - l) / w;
    }
    if (y < t - 100.0f) {
        y = t - 100.0f;
        py = (y - t) / h;
    } else if (y > t + h + 100.0f) {
        y = t + h + 100.0f;
        py = (y - t) / h;
    }
    return QPoint(int(x), int(y));
}

QPoint DGeometry::centreOf(const QRect& r)
{
    auto half = [](int a, int b) {
        const long long s = static_cast<long long>(a) + b;
        // Plain division rounds towards zero. A 6-pixel square around -1 runs from -3 to 2; the
        // sum -1 must give -1, not 0.
        return int(s >= 0 ? s / 2 : -((-s + 1) / 2));
    };
    return QPoint(half(r.left(), r.right()), half(r.top(), r.bottom()));
}

QRect DGeometry::squareAround(const QPoint& c, int size)
{
    // Centred so that (left + right) / 2 gives c back: a 6-pixel square runs from c - 2 to c + 3.
    QRect r(0, 0, size, size);
    r.moveCenter(c);
    return r;
}
