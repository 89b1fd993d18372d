// The decorations at the ends of lines and arcs: plain and filled arrow heads, and the composed
// ends of entity-relationship diagrams (crow's foot for "many", triangle for a dependence, bar or
// circle for a mandatory or an optional end), with the turning of vectors they are built from.
#pragma once

#include <QPoint>
#include <QPolygon>

class QPainter;

// Writes the vector (x, y) turned by degrees (from +x toward +y, clockwise on the screen) into
// *ox and *oy. The angle is converted with 3.14 for pi, as the ends have always been drawn.
void rotate(float x, float y, float* ox, float* oy, float degrees);

class DArrowEnds
{
public:
    // Arrow flags of a composed end.
    enum Flags
    {
        FlagMany = 1,
        FlagDependence = 2,
        FlagOptional = 4
    };
    // Arrow types of an end.
    enum Types
    {
        TypeNone = 0,
        TypeNormal = 1,
        TypeNormalSolid = 2,
        TypeComposed = 3
    };

    // An arrow head with its tip at (x, y), pointing along (dx, dy), away from the line: a closed
    // head with 12-pixel barbs at +-20 degrees. Type 2 fills it solid black; the painter's brush
    // is put back afterwards, so later decorations keep the shape's own fill.
    static void drawArrow(QPainter* painter, float x, float y, float dx, float dy, float scale, int type);

    // A composed end at (x, y) pointing along (dx, dy); (ax, ay) and (bx, by) are the corners of
    // the box side that a truncation crossed, or (0, 0) twice. With drawLine the end also draws
    // the line from (x, y) back to (x - dx, y - dy) where its decoration leaves it visible.
    static void drawComposedArrow(QPainter* painter, float x, float y, float dx, float dy, float ax, float ay,
        float bx, float by, float scale, int flags, bool drawLine);

    // The direction angle of a composed end, in degrees: the direction from the end into the
    // line, (dx, dy) being the end minus its neighbour and len its (adjusted) length.
    static double composedAngle(float dx, float dy, float len);
};
