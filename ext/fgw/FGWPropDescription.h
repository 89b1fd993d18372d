// Builders of property descriptions, the XML texts that the side-panel property editor
// (FGWPropEditor) shows. A description is a document whose root is "properties"; each child
// element is one property: its tag is the property's name, "type" the kind of field, the value
// in attributes that depend on the type, and "option" children for choices.
//
//   type         value attributes                                   options
//   "font"       size, bold, italic, underline, striked, family     -
//   "color"      name ("#rrggbb")                                   -
//   "line"       value (pen style name)                             the 6 pen styles
//   "fill"       value (brush style name)                           the 15 brush styles
//   "text"       value (and multiline="1" for a multi-line field)   -
//   "bool"       value ("1"/"0"; the editor sends "true"/"false")   -
//   "list"       value (absent when there is no current choice)     the choices
//   "int"        value                                              -
//   "rectangle"  x, y, width, height                                -
#pragma once

#include <QColor>
#include <QDomDocument>
#include <QFont>
#include <QRect>
#include <QStringList>

class FGWPropDescription
{
public:
    enum PropType
    {
        propFont,
        propColor,
        propLine,
        propFill,
        propText,
        propBool,
        propList,
        propInt,
        propRectangle
    };

    // The "type" text of a kind, and the kind of a text (propText for an unknown one).
    static QString getTypeName(PropType type);
    static PropType getType(const QString& name);

    // A new document with an empty "properties" root.
    static QDomDocument newDocument();
    // The document as sent and shown: one blank of indentation per level.
    static QString toText(const QDomDocument& doc);

    // Each appends one property element to the document's root and returns it.
    static QDomElement addFont(QDomDocument* doc, const QString& tag, const QFont& font);
    static QDomElement addColor(QDomDocument* doc, const QString& tag, const QColor& color);
    static QDomElement addLine(QDomDocument* doc, const QString& tag, Qt::PenStyle style);
    static QDomElement addFill(QDomDocument* doc, const QString& tag, Qt::BrushStyle style);
    static QDomElement addText(
        QDomDocument* doc, const QString& tag, const QString& value, bool multiline = false);
    static QDomElement addBool(QDomDocument* doc, const QString& tag, bool value);
    // `current` empty or not among `options`: no "value" attribute.
    static QDomElement addList(
        QDomDocument* doc, const QString& tag, const QString& current, const QStringList& options);
    static QDomElement addInt(QDomDocument* doc, const QString& tag, int value);
    static QDomElement addRectangle(QDomDocument* doc, const QString& tag, const QRect& rect);

private:
    static QDomElement add(QDomDocument* doc, const QString& tag, PropType type);
    static void addOptions(QDomDocument* doc, QDomElement* e, const QStringList& options);
};
