// Plane geometry shared by the shapes: the hit test of a poly-line, the crossing of two segments,
// the crossings of a segment with the outline of a box, and the place of a handle given as
// fractions of its owner's box.
#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>

class DGeometry
{
public:
    // Index of the first segment of the poly-line within the hit tolerance of p, -1 when none.
    static int segmentUnderPoint(const QPolygon& points, const QPoint& p);

    // Whether segment a1-a2 crosses segment b1-b2 (a1 excluded, a2 included; b1 included, b2
    // excluded). Writes the crossing of the two carrying lines whenever they are not parallel.
    static bool haveLineIntersections(
        const QPoint& a1, const QPoint& a2, const QPoint& b1, const QPoint& b2, QPoint& crossing);

    // Centre of a handle placed at the fractions (px, py) of the box r. The fractions are
    // rewritten when the centre would lie more than 100 pixels outside the box.
    static QPoint percentCentre(const QRect& r, float& px, float& py);

    // A handle's square of the given edge length centred on c.
    static QRect squareAround(const QPoint& c, int size);
    // The centre of a handle's square: the middle of its edges, rounded down, so that
    // centreOf(squareAround(c, size)) is c on both sides of the origin.
    static QPoint centreOf(const QRect& r);
};
