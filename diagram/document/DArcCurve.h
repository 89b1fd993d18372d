// The curve of an arc: a parabola through its begin point, its adjust point and its end point,
// sampled at 65 points, with the hit test over the sampled segments and the direction angle of a
// vector.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QPolygon>

// The direction of v in degrees, from 0 up to below 360, measured from the positive x axis toward
// the positive y axis (which points down on the screen).
float get_angle(QPoint v);

class DArcCurve
{
public:
    // Number of points of a computed curve.
    static constexpr int pointCount = 65;
    // Distance below which a point hits a curve segment, in pixels of the screen.
    static constexpr float hitTolerance = 10.0f;

    // The parameter of the adjust point a between p0 (0) and p2 (1024), placed by chord length
    // and kept within 1 to 1023.
    static int adjustParameter(const QPoint& p0, const QPoint& a, const QPoint& p2);

    // The 65 points of the quadratic through p0, a and p2; it starts exactly at p0 and ends
    // exactly at p2.
    static QPolygon curve(const QPoint& p0, const QPoint& a, const QPoint& p2);

    // The direction in which the curve through p0, a and p2 leaves its begin (atEnd false) or
    // its end (atEnd true), pointing away from the curve: its tangent there, scaled to a length
    // of about 1024 (0, 0 when all three points coincide). Arrow ends are drawn along it.
    static QPoint endDirection(const QPoint& p0, const QPoint& a, const QPoint& p2, bool atEnd);

    // Whether p lies within the hit tolerance of a segment of the curve. A point hits a segment
    // when its foot on the segment's line falls within the segment and it lies closer than the
    // tolerance to that line, so segments along the axes are hit like any other. The tolerance is
    // given in the curve's units (hitTolerance at a zoom of 100 %).
    static bool hit(const QPolygon& curve, const QPointF& p, float tolerance = hitTolerance);
};
