/*
 * Runs a small change function over the selected shapes of a diagram. Each command wraps a lambda
 * that copies the pen or brush, compares one part of it and writes it back only when that part
 * differs; its result tells the shared loop whether the shape counts and publishes.
 */
#include "DStyleCommands.h"

#include "DDiagram.h"
#include "DObject.h"

int DStyleCommands::applyToSelection(
    DDiagram* diagram, const std::function<bool(MVCModel*)>& change, bool sync)
{
    if (!diagram)
        return 0;
    int changed = 0;
    for (DObject* o : diagram->getObjects()) {
        if (!o->selected() || !change(o))
            continue;
        if (sync)
            o->doSync();
        ++changed;
    }
    if (changed > 0) {
        diagram->update();
        diagram->setModified(true);
    } else {
        // Reached also when shapes are selected but already have the value: width 3 on two shapes
        // of width 3 counts 0 and sets the diagram's own pen to 3.
        change(diagram);
    }
    return changed;
}

int DStyleCommands::setLineWidthSelected(DDiagram* diagram, int width)
{
    return applyToSelection(diagram, [width](MVCModel* m) {
        QPen pen = m->getPen();
        if (pen.width() == width)
            return false;
        pen.setWidth(width);
        m->setPen(pen);
        return true;
    });
}

int DStyleCommands::setLineStyleSelected(DDiagram* diagram, Qt::PenStyle style)
{
    return applyToSelection(diagram, [style](MVCModel* m) {
        QPen pen = m->getPen();
        if (pen.style() == style)
            return false;
        pen.setStyle(style);
        m->setPen(pen);
        return true;
    });
}

int DStyleCommands::setFillStyleSelected(DDiagram* diagram, Qt::BrushStyle style)
{
    return applyToSelection(diagram, [style](MVCModel* m) {
        QBrush brush = m->getBrush();
        if (brush.style() == style)
            return false;
        brush.setStyle(style);
        m->setBrush(brush);
        return true;
    });
}
