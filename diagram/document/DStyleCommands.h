// The style commands that change one part of a pen or brush on every selected shape: line width,
// line style and fill style. Each shape keeps the rest of its own pen or brush (its colour above
// all); when no selected shape changes, the value becomes the diagram's default instead.
#pragma once

#include <Qt>

#include <functional>

class DDiagram;
class MVCModel;

class DStyleCommands
{
public:
    // Each returns the number of shapes changed. Changed shapes publish their description; the
    // diagram is then repainted and marked modified.
    static int setLineWidthSelected(DDiagram* diagram, int width);
    static int setLineStyleSelected(DDiagram* diagram, Qt::PenStyle style);
    static int setFillStyleSelected(DDiagram* diagram, Qt::BrushStyle style);

    // Applies change to every selected shape for which it reports a change (each then publishes
    // its description when sync is set); without any, to the diagram itself. Returns the number
    // of shapes changed.
    static int applyToSelection(
        DDiagram* diagram, const std::function<bool(MVCModel*)>& change, bool sync = true);
};
