/*
 * Builds property descriptions as DOM trees and turns them into XML text. A caller starts with
 * newDocument(), hands the document to the typed add functions in the order the fields should
 * appear, and ends with toText(). Those functions share add(), which makes the element, gives it
 * its "type" and hangs it on the root; they then write the value into attributes of that element.
 * The functions are static and keep no state, so the document carries everything from one call to
 * the next.
 */
#include "FGWPropDescription.h"

#include "FGWBrushStyleListBox.h"
#include "FGWPenStyleListBox.h"

namespace {
// Indexed by PropType, so the order here must follow the enum; an entry moved in one and not in
// the other gives elements the wrong "type".
const char* const typeNames[] = {"font", "color", "line", "fill", "text", "bool", "list", "int", "rectangle"};

QString flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

QString FGWPropDescription::getTypeName(PropType type)
{
    return QString::fromLatin1(typeNames[int(type)]);
}

FGWPropDescription::PropType FGWPropDescription::getType(const QString& name)
{
    // propRectangle is the bound because it is the last kind; a kind added after it must take its
    // place here, or its name reads back as propText.
    for (int i = 0; i <= int(propRectangle); ++i) {
        if (name == QLatin1String(typeNames[i]))
            return PropType(i);
    }
    return propText;
}

QDomDocument FGWPropDescription::newDocument()
{
    QDomDocument doc(QStringLiteral("props"));
    // add() appends to documentElement(), so the root has to exist before the first property.
    doc.setContent(QStringLiteral("<properties></properties>"));
    return doc;
}

QString FGWPropDescription::toText(const QDomDocument& doc)
{
    return doc.toString(1);
}

QDomElement FGWPropDescription::add(QDomDocument* doc, const QString& tag, PropType type)
{
    QDomElement e = doc->createElement(tag);
    e.setAttribute(QStringLiteral("type"), getTypeName(type));
    // QDomElement is a handle to a shared node: attributes and options set on it after this still
    // land in the document.
    doc->documentElement().appendChild(e);
    return e;
}

void FGWPropDescription::addOptions(QDomDocument* doc, QDomElement* e, const QStringList& options)
{
    for (const QString& o : options) {
        QDomElement option = doc->createElement(QStringLiteral("option"));
        option.setAttribute(QStringLiteral("value"), o);
        e->appendChild(option);
    }
}

QDomElement FGWPropDescription::addFont(QDomDocument* doc, const QString& tag, const QFont& font)
{
    QDomElement e = add(doc, tag, propFont);
    // pointSize() is -1 for a font whose size was set in pixels, and that is written as it is.
    e.setAttribute(QStringLiteral("size"), QString::number(font.pointSize()));
    // Each weight above Normal counts as bold, so a Medium font gives "1" too; in the same way an
    // oblique font counts as italic below.
    e.setAttribute(QStringLiteral("bold"), flag(font.weight() > QFont::Normal));
    e.setAttribute(QStringLiteral("italic"), flag(font.style() != QFont::StyleNormal));
    e.setAttribute(QStringLiteral("underline"), flag(font.underline()));
    e.setAttribute(QStringLiteral("striked"), flag(font.strikeOut()));
    e.setAttribute(QStringLiteral("family"), font.family());
    return e;
}

QDomElement FGWPropDescription::addColor(QDomDocument* doc, const QString& tag, const QColor& color)
{
    QDomElement e = add(doc, tag, propColor);
    e.setAttribute(QStringLiteral("name"), color.name());
    return e;
}

QDomElement FGWPropDescription::addLine(QDomDocument* doc, const QString& tag, Qt::PenStyle style)
{
    QDomElement e = add(doc, tag, propLine);
    e.setAttribute(QStringLiteral("value"), QString::fromLatin1(FGWPenStyleListBox::getPenStyle(style)));
    addOptions(doc, &e, FGWPenStyleListBox::getPenStyleNames());
    return e;
}

QDomElement FGWPropDescription::addFill(QDomDocument* doc, const QString& tag, Qt::BrushStyle style)
{
    QDomElement e = add(doc, tag, propFill);
    e.setAttribute(QStringLiteral("value"), QString::fromLatin1(FGWBrushStyleListBox::getBrushStyle(style)));
    addOptions(doc, &e, FGWBrushStyleListBox::getBrushStyleNames());
    return e;
}

QDomElement FGWPropDescription::addText(
    QDomDocument* doc, const QString& tag, const QString& value, bool multiline)
{
    QDomElement e = add(doc, tag, propText);
    if (multiline)
        e.setAttribute(QStringLiteral("multiline"), QStringLiteral("1"));
    e.setAttribute(QStringLiteral("value"), value);
    return e;
}

QDomElement FGWPropDescription::addBool(QDomDocument* doc, const QString& tag, bool value)
{
    QDomElement e = add(doc, tag, propBool);
    e.setAttribute(QStringLiteral("value"), flag(value));
    return e;
}

QDomElement FGWPropDescription::addList(
    QDomDocument* doc, const QString& tag, const QString& current, const QStringList& options)
{
    QDomElement e = add(doc, tag, propList);
    // With options "a" and "b", a current "c" writes no value, and the editor then shows the list
    // without a choice.
    if (!current.isEmpty() && options.contains(current))
        e.setAttribute(QStringLiteral("value"), current);
    addOptions(doc, &e, options);
    return e;
}

QDomElement FGWPropDescription::addInt(QDomDocument* doc, const QString& tag, int value)
{
    QDomElement e = add(doc, tag, propInt);
    e.setAttribute(QStringLiteral("value"), QString::number(value));
    return e;
}

QDomElement FGWPropDescription::addRectangle(QDomDocument* doc, const QString& tag, const QRect& rect)
{
    QDomElement e = add(doc, tag, propRectangle);
    e.setAttribute(QStringLiteral("x"), QString::number(rect.x()));
    e.setAttribute(QStringLiteral("y"), QString::number(rect.y()));
    e.setAttribute(QStringLiteral("width"), QString::number(rect.width()));
    e.setAttribute(QStringLiteral("height"), QString::number(rect.height()));
    return e;
}
