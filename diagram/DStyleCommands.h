// The style commands that change one part of a pen or brush on every selected shape: line width,
// line style and fill style. Each shape keeps the rest of its own pen or brush (its colour above
// all); when no selected shape changes, the value becomes the diagram's default instead.
#pragma once

#include <Qt>

class DDiagram;

class DStyleCommands
{
public:
    // Each returns the number of shapes changed. Changed shapes publish their description; the
    // diagram is then repainted and marked modified.
    static int setLineWidthSelected(DDiagram* diagram, int width);
    static int setLineStyleSelected(DDiagram* diagram, Qt::PenStyle style);
    static int setFillStyleSelected(DDiagram* diagram, Qt::BrushStyle style);
};
