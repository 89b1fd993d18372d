/*
 * Draws the decorations at the end of a line: a plain arrow head, or a composed end put together
 * from flags. Both take the tip (x, y) and a vector (dx, dy) pointing toward it, so the line comes
 * from the tip minus that vector. The composed end is built backward from the tip: toes or
 * triangle first, then a circle or a bar, whose centre (px, py) each earlier part pushes further
 * back. Triangle and bar are fixed templates along the x axis, turned by rotate through the angle
 * that composedAngle returns.
 */
#include "DArrowEnds.h"

#include <QBrush>
#include <QLine>
#include <QPainter>
#include <QVector>

#include <cmath>

namespace {

const double kPi = 3.141592653589793;

// The composed end is built from these vectors, in units of 12 pixels; each pair becomes one line.
const float triangleVectors[3][2][2] = {
    {{0.0f, 1.0f}, {0.0f, -1.0f}}, // base
    {{0.0f, 1.0f}, {1.5f, 0.0f}}, // leg to the apex
    {{0.0f, -1.0f}, {1.5f, 0.0f}}, // leg to the apex
};
// Half a bar is 0.7 * 12 = 8.4 long, so the whole bar measures 16.8 across the line.
const float strikedVectors[2][2] = {{0.0f, 0.7f}, {0.0f, -0.7f}};

int trunc(float v)
{
    // The cast cuts toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<int>(v);
}

QPoint scaled(float x, float y, float scale)
{
    return QPoint(trunc(x * scale), trunc(y * scale));
}

} // namespace

// With y pointing down, a positive angle turns clockwise on the screen.
void rotate(float x, float y, float* ox, float* oy, float degrees)
{
    const float a = static_cast<float>(degrees * 3.14 / 180.0);
    const double c = std::cos(static_cast<double>(a));
    const double s = std::sin(static_cast<double>(a));
    *ox = static_cast<float>(c * x - s * y);
    *oy = static_cast<float>(s * x + c * y);
}

void DArrowEnds::drawArrow(QPainter* painter, float x, float y, float dx, float dy, float scale, int type)
{
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0f)
        return;
    // The unit vector is reversed so that the barbs run back from the tip.
    const float ux = -dx / len;
    const float uy = -dy / len;

    float rx = 0, ry = 0;
    QPolygon head(4);
    head[0] = scaled(x, y, scale);
    // Each barb is 12 long and 20 degrees off the line. For a tip at (100, 100), dx 10, dy 0 and
    // scale 1, the barbs end at (88, 95) and (88, 104).
    rotate(12.0f * ux, 12.0f * uy, &rx, &ry, 20.0f);
    head[1] = QPoint(trunc(x + rx), trunc(y + ry));
    rotate(12.0f * ux, 12.0f * uy, &rx, &ry, -20.0f);
    head[2] = QPoint(trunc(x + rx), trunc(y + ry));
    head[3] = head[0];

    if (type == TypeNormalSolid) {
        // Setting a bare pattern makes the brush black whatever the pen colour, so the caller's
        // brush is kept and put back. Other types are filled with the brush already set.
        const QBrush kept = painter->brush();
        painter->setBrush(Qt::SolidPattern);
        painter->drawPolygon(head, Qt::OddEvenFill);
        painter->setBrush(kept);
    } else {
        painter->drawPolygon(head, Qt::OddEvenFill);
    }
}

// Angle in degrees of the reversed vector, from the tip back along the line. The arcsine covers
// only half a turn, so the sign of the cosine picks the left half and a negative sine is lifted by
// a full turn. With dx 10, dy 0 and len 10.1 the result is about 179.9.
double DArrowEnds::composedAngle(float dx, float dy, float len)
{
    double s = static_cast<double>(-dy) / len;
    const double c = static_cast<double>(-dx) / len;
    if (s == -1.0)
        s = -0.98;
    else if (s == 1.0)
        s = 0.98;
    const double alpha = std::asin(s);
    if (c < 0)
        return (3.14 - alpha) * 180.0 / kPi;
    if (s < 0)
        return (alpha + 6.28) * 180.0 / kPi;
    return alpha * 180.0 / kPi;
}

void DArrowEnds::drawComposedArrow(QPainter* painter, float x, float y, float dx, float dy, float ax,
    float ay, float bx, float by, float scale, int flags, bool drawLine)
{
    float len = std::sqrt(dx * dx + dy * dy);
    if (len == 0.0f)
        return;
    // A line exactly along an axis gets a slightly larger length, which keeps its sine off the
    // limits: dy 10 gives 10 / 10.1, about 0.99, and composedAngle does not replace it with 0.98.
    if (-dx == len || dx == len || -dy == len || dy == len)
        len += 0.1f;
    const float ux = dx / len;
    const float uy = dy / len;
    const double theta = composedAngle(dx, dy, len);
    const float footLen = static_cast<float>(12 * 0.6);

    bool triangle = false;
    float px = x - 24.0f * ux;
    float py = y - 24.0f * uy;

    if (flags & FlagMany) {
        // The toes lie toward the corners of the crossed side, on the box's outline.
        float toeAx = x, toeAy = y, toeBx = x, toeBy = y;
        const float lenA = std::sqrt((ax - x) * (ax - x) + (ay - y) * (ay - y));
        // A corner that coincides with the tip gives no direction to divide by; its toe then stays
        // on the tip.
        if (lenA != 0.0f) {
            toeAx = x + footLen * (ax - x) / lenA;
            toeAy = y + footLen * (ay - y) / lenA;
        }
        const float lenB = std::sqrt((bx - x) * (bx - x) + (by - y) * (by - y));
        if (lenB != 0.0f) {
            toeBx = x + footLen * (bx - x) / lenB;
            toeBy = y + footLen * (by - y) / lenB;
        }
        if (flags & FlagDependence) {
            // Here the toes run parallel to the line and must both stop at the triangle's base, 24
            // behind the tip. When the line meets the side at a slant, one toe starts nearer the
            // base than the other, and k is that difference: with a vertical side and theta 150, k
            // is about -3.6, giving lengths of 20.4 and 27.6.
            const double w = 360.0 - theta;
            double k;
            if (ax == bx) {
                k = 12 * 0.6 * std::sin(w / 180.0 * 3.14);
                if (w < 90.0 || w > 270.0)
                    k = -k;
            } else {
                k = 12 * 0.6 * std::cos(w / 180.0 * 3.14);
                if (w >= 180.0)
                    k = -k;
            }
            const float kf = static_cast<float>(k);
            painter->drawLine(scaled(toeAx, toeAy, scale),
                scaled(toeAx - (24.0f + kf) * ux, toeAy - (24.0f + kf) * uy, scale));
            painter->drawLine(scaled(toeBx, toeBy, scale),
                scaled(toeBx - (24.0f - kf) * ux, toeBy - (24.0f - kf) * uy, scale));
        } else {
            // Without a triangle the toes meet in one point 24 behind the tip, and the circle or
            // bar is centred 26.4 behind it.
            const QPoint c = scaled(x - 24.0f * ux, y - 24.0f * uy, scale);
            painter->drawLine(scaled(toeAx, toeAy, scale), c);
            painter->drawLine(scaled(toeBx, toeBy, scale), c);
            const float f = static_cast<float>(12 * -2.2);
            px = x + f * ux;
            py = y + f * uy;
        }
    }

    if (flags & FlagDependence) {
        triangle = true;
        const float tx = x + (12.0f * -2.0f) * ux;
        const float ty = y + (12.0f * -2.0f) * uy;
        QVector<QLine> segments;
        for (const auto& entry : triangleVectors) {
            float ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0;
            rotate(entry[0][0] * 12.0f, entry[0][1] * 12.0f, &ox1, &oy1, static_cast<float>(theta));
            rotate(entry[1][0] * 12.0f, entry[1][1] * 12.0f, &ox2, &oy2, static_cast<float>(theta));
            segments.append(QLine(scaled(tx + ox1, ty + oy1, scale), scaled(tx + ox2, ty + oy2, scale)));
        }
        if (drawLine) {
            // These picks rely on the order of triangleVectors: entry 0 is the base and entry 1
            // ends at the apex. The line is drawn in two parts, leaving the inside of the triangle
            // free.
            const QPoint apex = segments[1].p2();
            painter->drawLine(apex, scaled(x - dx, y - dy, scale));
            const QPoint baseA = segments[0].p1();
            const QPoint baseB = segments[0].p2();
            const QPoint middle(qRound((baseA.x() + baseB.x()) / 2.0), qRound((baseA.y() + baseB.y()) / 2.0));
            painter->drawLine(scaled(x, y, scale), middle);
        }
        painter->drawLines(segments);
        // The apex lies 24 + 18 = 42 behind the tip. A circle of radius 4.5 centred at 24 + 22.5 =
        // 46.5 just touches it; the bar sits at 45.6.
        const float f = (flags & FlagOptional) ? 22.5f : static_cast<float>(12 * 1.8);
        px = tx - f * ux;
        py = ty - f * uy;
    }

    if (drawLine && !triangle)
        painter->drawLine(QPoint(trunc(x), trunc(y)), QPoint(trunc(x - dx), trunc(y - dy)));

    if (flags & FlagOptional) {
        painter->drawEllipse(QRect(
            trunc((px - 4.5f) * scale), trunc((py - 4.5f) * scale), trunc(9 * scale), trunc(9 * scale)));
    } else {
        float ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0;
        rotate(strikedVectors[0][0] * 12.0f, strikedVectors[0][1] * 12.0f, &ox1, &oy1,
            static_cast<float>(theta));
        rotate(strikedVectors[1][0] * 12.0f, strikedVectors[1][1] * 12.0f, &ox2, &oy2,
            static_cast<float>(theta));
        const QVector<QLine> bar {
            QLine(scaled(px + ox1, py + oy1, scale), scaled(px + ox2, py + oy2, scale))};
        painter->drawLines(bar);
    }
}
