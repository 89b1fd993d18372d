/*
 * Turns the state of a shape into a property description for the editor, and applies an edited
 * description back to the shape. Each describe function has an apply function that must use the
 * same element names and value texts. The levels of a shape share one description: each apply
 * function parses the whole text again, picks out the elements it knows and passes over the rest.
 * Lists travel as their visible names, which are turned back into numbers by their position in the
 * name lists, so the order of those lists is part of the data.
 */
#include "DShapeProperties.h"

#include "DDiagram.h"
#include "DLine.h"
#include "DPropertyXml.h"
#include "DRectangle.h"
#include "FGWBrushStyleListBox.h"
#include "FGWPenStyleListBox.h"
#include "FGWPropDescription.h"

namespace {

QString attr(const QDomElement& e, const char* name)
{
    return e.attribute(QLatin1String(name));
}

// Tells a missing attribute from an empty one, since attr gives an empty text for both.
bool has(const QDomElement& e, const char* name)
{
    return e.hasAttribute(QLatin1String(name));
}

bool on(int flags, int bit)
{
    return (flags & bit) != 0;
}

// describeLine picks these names by position, while applyLine compares with the literal texts
// "Optional" and "Many", so a renamed entry has to be changed in both places.
const QStringList existenceNames {QStringLiteral("Optional"), QStringLiteral("Mandatory")};
const QStringList cardinalityNames {QStringLiteral("One"), QStringLiteral("Many")};

} // namespace

// The position of a name is the number of the text field: "Name" stands for 1. describeObject
// checks the range 0 to 2 by hand, so a further name needs that check widened too.
const QStringList& DShapeProperties::textFieldNames()
{
    static const QStringList names {
        QStringLiteral("None"), QStringLiteral("Name"), QStringLiteral("Description")};
    return names;
}

// The position of a name is cast straight to DLine::enumArrowTypes in applyLine, so the order must
// follow that enum. describeLine accepts types 0 to 3, which has to grow along with the list.
const QStringList& DShapeProperties::arrowTypeNames()
{
    static const QStringList names {QStringLiteral("None"), QStringLiteral("Normal"),
        QStringLiteral("Normal Solid"), QStringLiteral("Composed")};
    return names;
}

void DShapeProperties::describeObject(DObject* o, QDomDocument* doc)
{
    FGWPropDescription::addFont(doc, QStringLiteral("font"), o->getFont());
    FGWPropDescription::addColor(doc, QStringLiteral("fontColor"), o->getPenFont().color());
    FGWPropDescription::addColor(doc, QStringLiteral("lineColor"), o->getPen().color());
    FGWPropDescription::addLine(doc, QStringLiteral("lineStyle"), o->getPen().style());
    FGWPropDescription::addColor(doc, QStringLiteral("fillColor"), o->getBrush().color());
    FGWPropDescription::addFill(doc, QStringLiteral("fillStyle"), o->getBrush().style());
    FGWPropDescription::addText(doc, QStringLiteral("name"), o->getName());
    FGWPropDescription::addText(doc, QStringLiteral("Comment"), o->getComment(), true);
    const int flags = o->getTextFlag();
    // Qt's flag says "do not clip" while the property says "clip", so the value is inverted here
    // and inverted back in applyObject.
    FGWPropDescription::addBool(doc, QStringLiteral("clip"), !on(flags, Qt::TextDontClip));
    FGWPropDescription::addBool(doc, QStringLiteral("wrap"), on(flags, Qt::TextWordWrap));
    const int field = o->getTextField();
    FGWPropDescription::addList(doc, QStringLiteral("defaultText"),
        (field >= 0 && field <= 2) ? textFieldNames().at(field) : QString(), textFieldNames());
}

// Elements are applied in document order, and a property without an element stays as it is, so a
// partial description is enough. A text that parse rejects changes nothing.
void DShapeProperties::applyObject(DObject* o, const QString& xml)
{
    QDomDocument document;
    if (!DPropertyXml::parse(xml, "DObject", &document))
        return;
    for (QDomNode n = document.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        const QDomElement e = n.toElement();
        const QString tag = e.tagName();
        // Starts from the present font, so attributes that are missing keep their setting. A size
        // that is no number reads as 0 and is skipped, as is a negative one, because a point size
        // has to be above 0.
        if (tag == QLatin1String("font")) {
            // Changed in place: the shape's own style setters are not involved.
            QFont font = o->getFont();
            if (has(e, "family"))
                font.setFamily(attr(e, "family"));
            if (has(e, "size")) {
                const int size = DPropertyXml::toInt(attr(e, "size"));
                if (size > 0)
                    font.setPointSize(size);
            }
            if (has(e, "bold"))
                font.setWeight(DPropertyXml::toInt(attr(e, "bold")) != 0 ? QFont::Bold : QFont::Normal);
            if (has(e, "italic"))
                font.setItalic(DPropertyXml::toInt(attr(e, "italic")) != 0);
            if (has(e, "underline"))
                font.setUnderline(DPropertyXml::toInt(attr(e, "underline")) != 0);
            if (has(e, "striked"))
                font.setStrikeOut(DPropertyXml::toInt(attr(e, "striked")) != 0);
            // Naming MVCModel in the call turns off virtual dispatch, so an override in the
            // shape's class does not run. The pens and brushes below are set in the same way,
            // whereas setName and setComment do go through the shape's overrides.
            o->MVCModel::setFont(font);
        } else if (tag == QLatin1String("fontColor")) {
            if (has(e, "name")) {
                QPen pen = o->getPenFont();
                pen.setColor(QColor(attr(e, "name")));
                o->MVCModel::setPenFont(pen);
            }
        } else if (tag == QLatin1String("lineColor")) {
            if (has(e, "name")) {
                QPen pen = o->getPen();
                pen.setColor(QColor(attr(e, "name")));
                o->MVCModel::setPen(pen);
            }
        } else if (tag == QLatin1String("fillColor")) {
            if (has(e, "name")) {
                QBrush brush = o->getBrush();
                brush.setColor(QColor(attr(e, "name")));
                o->MVCModel::setBrush(brush);
            }
        } else if (tag == QLatin1String("lineStyle")) {
            if (has(e, "value")) {
                QPen pen = o->getPen();
                pen.setStyle(FGWPenStyleListBox::getPenStyle(attr(e, "value")));
                o->MVCModel::setPen(pen);
            }
        } else if (tag == QLatin1String("fillStyle")) {
            if (has(e, "value")) {
                QBrush brush = o->getBrush();
                brush.setStyle(FGWBrushStyleListBox::getBrushStyle(attr(e, "value")));
                o->MVCModel::setBrush(brush);
            }
        } else if (tag == QLatin1String("name")) {
            o->setName(attr(e, "value"));
        } else if (tag == QLatin1String("Comment")) {
            o->setComment(attr(e, "value"));
        } else if (tag == QLatin1String("clip")) {
            // Only "false" or "0" turns clipping off; any other text, or a missing value, turns it
            // on.
            int flags = o->getTextFlag();
            if (DPropertyXml::isOff(attr(e, "value")))
                flags |= Qt::TextDontClip;
            else
                flags &= ~Qt::TextDontClip;
            o->setTextFlag(flags);
        } else if (tag == QLatin1String("wrap")) {
            // Both flags are cleared first, so that exactly one of them is set afterwards: "1"
            // leaves word wrap, and "0" leaves a single line.
            int flags = o->getTextFlag() & ~(Qt::TextWordWrap | Qt::TextSingleLine);
            flags |= DPropertyXml::isOn(attr(e, "value")) ? Qt::TextWordWrap : Qt::TextSingleLine;
            o->setTextFlag(flags);
        } else if (tag == QLatin1String("defaultText")) {
            // A name that is not in the list gives -1, and the shape then keeps its text field.
            const int field = textFieldNames().indexOf(attr(e, "value"));
            if (has(e, "value") && field >= 0)
                o->setTextField(field);
        }
    }
    // Done once after the last element instead of for each one. The diagram counts as modified
    // even when the description held the values the shape already had. A shape without a diagram
    // skips this.
    if (DDiagram* d = o->getDiagram()) {
        d->setModified(true);
        d->update();
    }
}

void DShapeProperties::describeRectangle(DRectangle* r, QDomDocument* doc)
{
    FGWPropDescription::addRectangle(doc, QStringLiteral("geometry"), r->getGeometry());
}

// Several geometry elements would be applied one after another, so the last one decides where the
// box ends up.
void DShapeProperties::applyRectangle(DRectangle* r, const QString& xml)
{
    QDomDocument document;
    if (!DPropertyXml::parse(xml, "DRectangle", &document))
        return;
    for (QDomElement e = document.documentElement().firstChildElement(QStringLiteral("geometry"));
         !e.isNull(); e = e.nextSiblingElement(QStringLiteral("geometry"))) {
        // The rectangle starts from Qt's empty one and not from the shape's present box, so a
        // missing attribute is not filled in from the shape.
        QRect g; // left 0, top 0, right -1, bottom -1
        if (has(e, "x"))
            g.setLeft(DPropertyXml::toInt(attr(e, "x")));
        if (has(e, "y"))
            g.setTop(DPropertyXml::toInt(attr(e, "y")));
        // The right edge is counted from the left one, so x has to be read before width, and y
        // before height. With x 10, y 20, width 100 and height 50, the right edge becomes 109 and
        // the bottom edge 69.
        if (has(e, "width"))
            g.setRight(DPropertyXml::toInt(attr(e, "width")) + g.left() - 1);
        if (has(e, "height"))
            g.setBottom(DPropertyXml::toInt(attr(e, "height")) + g.top() - 1);
        // Moved or sized here as with the mouse: the lines glued to the box follow it.
        r->setGeometryWithGluedEnds(g);
    }
}

void DShapeProperties::describeLine(DLine* line, QDomDocument* doc)
{
    auto typeName = [](int type) { return (type >= 0 && type <= 3) ? arrowTypeNames().at(type) : QString(); };
    // The dependence of each end travels under the other end's name.
    const char* const ends[2][4] = {{"beginType", "beginExistence", "endDependence", "beginCardinality"},
        {"endType", "endExistence", "beginDependence", "endCardinality"}};
    // Row 0 of the table serves the begin of the line and row 1 its end; the columns are type,
    // existence, dependence and cardinality. A composed begin with only arrowMany set is described
    // by beginExistence "Mandatory", endDependence off and beginCardinality "Many".
    for (int end = 0; end < 2; ++end) {
        const DLine::enumEOL eol = DLine::enumEOL(end);
        const int type = line->getArrowType(eol);
        const int flags = line->getArrowFlags(eol);
        FGWPropDescription::addList(doc, QLatin1String(ends[end][0]), typeName(type), arrowTypeNames());
        // Existence, dependence and cardinality are described for composed arrows only, so the
        // other types add just their type name.
        if (type != DLine::arrowComposed)
            continue;
        FGWPropDescription::addList(doc, QLatin1String(ends[end][1]),
            on(flags, DLine::arrowOptional) ? existenceNames[0] : existenceNames[1], existenceNames);
        FGWPropDescription::addBool(doc, QLatin1String(ends[end][2]), on(flags, DLine::arrowDependence));
        FGWPropDescription::addList(doc, QLatin1String(ends[end][3]),
            on(flags, DLine::arrowMany) ? cardinalityNames[1] : cardinalityNames[0], cardinalityNames);
    }
    FGWPropDescription::addBool(doc, QStringLiteral("beginTruncate"), line->getTruncate(DLine::eolBegin));
    FGWPropDescription::addBool(doc, QStringLiteral("endTruncate"), line->getTruncate(DLine::eolEnd));
}

void DShapeProperties::applyLine(DLine* line, const QString& xml)
{
    QDomDocument document;
    if (!DPropertyXml::parse(xml, "DLine", &document))
        return;
    // Setting and clearing are separate calls on the line; this joins them, so that each branch
    // below only has to say whether the flag is wanted.
    auto flag = [line](DLine::enumEOL end, DLine::enumArrowFlags f, bool set) {
        if (set)
            line->setArrowFlag(end, f);
        else
            line->setClearArrowFlag(end, f);
    };
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        const QString tag = e.tagName();
        // An element without "value" matches nothing.
        const QString value = has(e, "value") ? attr(e, "value") : QString();
        const bool hasValue = has(e, "value");
        if (tag == QLatin1String("beginType") || tag == QLatin1String("endType")) {
            // A missing or unknown type name gives -1 and keeps the present arrow type. The flags
            // below behave differently: an element without a value clears its flag, and only a
            // missing element leaves the flag alone.
            const int type = hasValue ? arrowTypeNames().indexOf(value) : -1;
            if (type >= 0)
                line->setArrowType(tag == QLatin1String("beginType") ? DLine::eolBegin : DLine::eolEnd,
                    DLine::enumArrowTypes(type));
        } else if (tag == QLatin1String("beginExistence")) {
            flag(DLine::eolBegin, DLine::arrowOptional, hasValue && value == QLatin1String("Optional"));
        } else if (tag == QLatin1String("beginCardinality")) {
            flag(DLine::eolBegin, DLine::arrowMany, hasValue && value == QLatin1String("Many"));
        } else if (tag == QLatin1String("endDependence")) {
            // The names are crossed here as in describeLine: endDependence sets the flag of the
            // begin, and beginDependence that of the end. Changing one side alone would swap the
            // two flags each time a description is applied back.
            flag(DLine::eolBegin, DLine::arrowDependence, hasValue && DPropertyXml::isOn(value));
        } else if (tag == QLatin1String("endExistence")) {
            flag(DLine::eolEnd, DLine::arrowOptional, hasValue && value == QLatin1String("Optional"));
        } else if (tag == QLatin1String("endCardinality")) {
            flag(DLine::eolEnd, DLine::arrowMany, hasValue && value == QLatin1String("Many"));
        } else if (tag == QLatin1String("beginDependence")) {
            flag(DLine::eolEnd, DLine::arrowDependence, hasValue && DPropertyXml::isOn(value));
        } else if (tag == QLatin1String("beginTruncate")) {
            line->setTruncate(DLine::eolBegin, hasValue && DPropertyXml::isOn(value));
        } else if (tag == QLatin1String("endTruncate")) {
            line->setTruncate(DLine::eolEnd, hasValue && DPropertyXml::isOn(value));
        }
    }
}
