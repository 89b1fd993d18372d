#include "DArcCurve.h"

#include <algorithm>
#include <cmath>

namespace {

// A sum of the curve in 1024ths, cut toward zero. An adjust point close to an end makes the curve
// swing far out: the sums are kept within 2^34, so that the curve stays within about 2^24 pixels of
// its adjust point and its extent, zoomed, stays inside int.
qint64 toWide(float v)
{
    const float limit = 17179869184.0f;
    return static_cast<qint64>(std::clamp(v, -limit, limit));
}

} // namespace

float get_angle(QPoint v)
{
    float a = static_cast<float>(std::atan2(static_cast<float>(v.y()), static_cast<float>(v.x())));
    if (a < 0)
        a += 6.2831855f;
    return static_cast<float>((a * 180.0f) / 3.141592653589793);
}

int DArcCurve::adjustParameter(const QPoint& p0, const QPoint& a, const QPoint& p2)
{
    const double d0 = std::hypot(static_cast<double>(p0.x() - a.x()), static_cast<double>(p0.y() - a.y()));
    const double d2 = std::hypot(static_cast<double>(p2.x() - a.x()), static_cast<double>(p2.y() - a.y()));
    const double sum = d0 + d2;
    // All three points at one place leave the quotient undefined: the parameter is then 1.
    if (sum <= 0.0)
        return 1;
    const double q = 1024.0 * d0 / sum;
    if (q < 1.0)
        return 1;
    if (q > 1023.0)
        return 1023;
    return static_cast<int>(q);
}

QPolygon DArcCurve::curve(const QPoint& p0, const QPoint& a, const QPoint& p2)
{
    const int t = adjustParameter(p0, a, p2);
    QPolygon points(pointCount);
    for (int i = 0; i < pointCount; ++i) {
        const int s = i * 16;
        // 1024 times the Lagrange weights of p0 and p2; the weight of a drops out because the
        // sum is taken relative to a.
        const int wa = ((s - t) * (s - 1024) * 1024) / (t * 1024);
        const int wb = ((s - t) * s * 1024) / ((1024 - t) * 1024);
        const qint64 x = toWide(static_cast<float>(wa) * static_cast<float>(p0.x() - a.x())
            + static_cast<float>(wb) * static_cast<float>(p2.x() - a.x()));
        const qint64 y = toWide(static_cast<float>(wa) * static_cast<float>(p0.y() - a.y())
            + static_cast<float>(wb) * static_cast<float>(p2.y() - a.y()));
        points[i] = QPoint(a.x() + int(x >> 10), a.y() + int(y >> 10));
    }
    return points;
}

QPoint DArcCurve::endDirection(const QPoint& p0, const QPoint& a, const QPoint& p2, bool atEnd)
{
    // The derivative of the curve's Lagrange form at s = 0 (negated: away from the curve) or at
    // s = 1024, times 1024, with the adjust point at s = t.
    const double t = adjustParameter(p0, a, p2);
    const double ux = double(p0.x()) - a.x();
    const double uy = double(p0.y()) - a.y();
    const double vx = double(p2.x()) - a.x();
    const double vy = double(p2.y()) - a.y();
    const double f = atEnd ? (1024.0 - t) / t : (1024.0 + t) / t;
    const double g = atEnd ? (2048.0 - t) / (1024.0 - t) : t / (1024.0 - t);
    const double dx = f * ux + g * vx;
    const double dy = f * uy + g * vy;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return QPoint(0, 0);
    return QPoint(int(std::lround(1024.0 * dx / length)), int(std::lround(1024.0 * dy / length)));
}

bool DArcCurve::hit(const QPolygon& curve, const QPointF& p, float tolerance)
{
    const float px = static_cast<float>(p.x());
    const float py = static_cast<float>(p.y());
    for (int i = 0; i + 1 < curve.size(); ++i) {
        const float x0 = static_cast<float>(curve[i].x());
        const float y0 = static_cast<float>(curve[i].y());
        const float x1 = static_cast<float>(curve[i + 1].x());
        const float y1 = static_cast<float>(curve[i + 1].y());
        const float dx = x1 - x0;
        const float dy = y1 - y0;
        const float lenSq = dx * dx + dy * dy;
        if (lenSq == 0.0f)
            continue;
        // The foot of p on the segment's line must lie on the segment.
        const float along = (px - x0) * dx + (py - y0) * dy;
        if (along < 0.0f || along > lenSq)
            continue;
        const float len = std::sqrt(lenSq);
        const float distance = std::fabs((dy * px - dx * py + (x1 * y0 - y1 * x0)) / len);
        if (distance < tolerance)
            return true;
    }
    return false;
}
