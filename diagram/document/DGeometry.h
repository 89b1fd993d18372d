// Plane geometry shared by the shapes: the hit test of a poly-line, the crossing of two segments,
// the crossings of a segment with the outline of a box, and the place of a handle given as
// fractions of its owner's box; the ranges of coordinates and fractions read from files.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QPolygon>
#include <QRect>

class QDomElement;

class DGeometry
{
public:
    // Coordinates and sizes read from files lie within +-coordinateLimit, so that sums and
    // differences of a few of them, and the handles around them, stay far inside int.
    static constexpr int coordinateLimit = 1000000;
    // Handle places read from files, as fractions of the owner's box, lie within +-fractionLimit.
    static constexpr float fractionLimit = 1000.0f;

    // The coordinate attribute `name` of e clamped to +-coordinateLimit (see MVCXmlNumber);
    // `fallback` when e lacks it. `where` and `line` name the reader.
    static int readCoordinate(const QDomElement& e, const char* name, int fallback, const char* where, int line);
    // The fraction attribute `name` of e clamped to +-fractionLimit; 0.5 when e lacks it or it is
    // no finite number.
    static float readFraction(const QDomElement& e, const char* name, const char* where, int line);

    // How far from a line, in pixels of the screen, a click still hits it.
    static constexpr double hitTolerance = 5.0;

    // Index of the first segment of the poly-line that p lies within `tolerance` of, -1 when none:
    // the foot of p on the segment's line falls on the segment and p lies no further than
    // `tolerance` from that line, whatever the segment's direction. A segment of no length is hit
    // within `tolerance` of its point.
    static int segmentUnderPoint(const QPolygon& points, const QPointF& p, double tolerance = hitTolerance);

    // Whether segment a1-a2 crosses segment b1-b2 (a1 excluded, a2 included; b1 included, b2
    // excluded). Writes the crossing of the two carrying lines whenever they are not parallel,
    // clamped to the range of int.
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
