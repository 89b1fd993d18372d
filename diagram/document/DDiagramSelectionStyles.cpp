// DDiagram: the styles of the selection (pen, brush, font, colours, alignment and text flags of
// the selected shapes, or the document's defaults).
#include "DDiagram.h"

#include "DObject.h"
#include "DStyleCommands.h"

// ---- styles of the selection --------------------------------------------------------------------

namespace {

// Shared body of the setters. It returns false only when the diagram has no editor canvas, and
// true even if no shape changed. `get` serves just the comparison made under skipEqual, where its
// result is converted to Value so that both sides have one type.
template<typename Value, typename Get, typename Set>
bool applySelected(DDiagram* diagram, const Value& value, bool skipEqual, bool sync, Get get, Set set)
{
    if (!diagram->getEditorCanvas())
        return false;
    // The diagram itself takes the value whenever no selected shape changes.
    DStyleCommands::applyToSelection(
        diagram,
        [&](MVCModel* m) {
            // The diagram is exempt from the equality test, so it accepts the value even when it
            // already holds it. A shape that returns false counts as unchanged: if the two
            // selected shapes are already red, setting red reaches the diagram's default too.
            if (m != diagram && skipEqual && Value(get(m)) == value)
                return false;
            set(m, value);
            return true;
        },
        sync);
    return true;
}

// The first selected shape in child order speaks for the whole selection, so a mixed selection
// shows that one's value. The return type is taken from `get` applied to an MVCModel, which both
// returns satisfy.
template<typename Get>
auto firstSelected(DDiagram* diagram, Get get) -> decltype(get(static_cast<MVCModel*>(diagram)))
{
    for (DObject* shape : diagram->getObjects()) {
        if (shape->selected())
            return get(shape);
    }
    return get(diagram);
}

} // namespace

QPen DDiagram::getPenSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getPen(); });
}

// Equal pens are not skipped, so each selected shape takes the pen and counts as changed; the
// diagram's default stays as it is while anything is selected.
void DDiagram::setPenSelected(QPen pen)
{
    applySelected(
        this, pen, false, true, [](MVCModel* m) { return m->getPen(); },
        [](MVCModel* m, const QPen& v) { m->setPen(v); });
}

QPen DDiagram::getPenFontSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getPenFont(); });
}

void DDiagram::setPenFontSelected(QPen pen)
{
    applySelected(
        this, pen, true, true, [](MVCModel* m) { return m->getPenFont(); },
        [](MVCModel* m, const QPen& v) { m->setPenFont(v); });
}

QBrush DDiagram::getBrushSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getBrush(); });
}

// The comparison covers the whole brush: the same colour with another pattern is a change.
void DDiagram::setBrushSelected(QBrush brush)
{
    applySelected(
        this, brush, true, true, [](MVCModel* m) { return m->getBrush(); },
        [](MVCModel* m, const QBrush& v) { m->setBrush(v); });
}

QFont DDiagram::getFontSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getFont(); });
}

// As with the pen, an equal font is set again rather than skipped.
void DDiagram::setFontSelected(QFont font)
{
    applySelected(
        this, font, false, true, [](MVCModel* m) { return m->getFont(); },
        [](MVCModel* m, const QFont& v) { m->setFont(v); });
}

QColor DDiagram::getLineColorSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getLineColor(); });
}

// QColor compares the colour model as well as the components, so the same colour given as HSV
// instead of RGB counts as different.
void DDiagram::setLineColorSelected(QColor color)
{
    applySelected(
        this, color, true, true, [](MVCModel* m) { return m->getLineColor(); },
        [](MVCModel* m, const QColor& v) { m->setLineColor(v); });
}

QColor DDiagram::getFontColorSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getFontColor(); });
}

void DDiagram::setFontColorSelected(QColor color)
{
    applySelected(
        this, color, true, true, [](MVCModel* m) { return m->getFontColor(); },
        [](MVCModel* m, const QColor& v) { m->setFontColor(v); });
}

QColor DDiagram::getFillColorSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getFillColor(); });
}

void DDiagram::setFillColorSelected(QColor color)
{
    applySelected(
        this, color, true, true, [](MVCModel* m) { return m->getFillColor(); },
        [](MVCModel* m, const QColor& v) { m->setFillColor(v); });
}

int DDiagram::getAlignSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getAlign(); });
}

// The one setter here that passes false for `sync`.
void DDiagram::setAlignSelected(int align)
{
    applySelected(
        this, align, true, false, [](MVCModel* m) { return m->getAlign(); },
        [](MVCModel* m, const int& v) { m->setAlign(v); });
}

int DDiagram::getTextFlagSelected()
{
    return firstSelected(this, [](MVCModel* m) { return m->getTextFlag(); });
}

// The flags are compared and replaced as one number, so callers must pass the full combination,
// not just the bit they want to change.
void DDiagram::setTextFlagSelected(int flags)
{
    applySelected(
        this, flags, true, true, [](MVCModel* m) { return m->getTextFlag(); },
        [](MVCModel* m, const int& v) { m->setTextFlag(v); });
}
