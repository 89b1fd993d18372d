// The property description of a shape: a "properties" document whose children each describe one
// editable property (its tag is the property's name, "type" names the kind of editor field), as
// the side-panel property editor shows it and sends it back edited.
#pragma once

#include <QColor>
#include <QDomDocument>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class DPropertyXml
{
public:
    // A new description document with an empty "properties" root.
    static QDomDocument newDocument();
    // The text form of a description: the document written with an indentation of 1.
    static QString toText(const QDomDocument& document);

    static QDomElement appendFont(QDomDocument* document, const QString& tag, const QFont& font);
    static QDomElement appendColor(QDomDocument* document, const QString& tag, const QColor& color);
    static QDomElement appendText(
        QDomDocument* document, const QString& tag, const QString& value, bool multiline = false);
    static QDomElement appendBool(QDomDocument* document, const QString& tag, bool value);
    static QDomElement appendInt(QDomDocument* document, const QString& tag, int value);
    static QDomElement appendRectangle(QDomDocument* document, const QString& tag, const QRect& r);
    // A property with a fixed set of choices ("list", "line" or "fill"); value is left out when
    // it is null.
    static QDomElement appendChoice(QDomDocument* document, const QString& tag, const QString& type,
        const QString& value, const QStringList& options);

    // Parses an edited description. Shows the warning titled with the class name of the level
    // that rejects it and returns false when the text has no document element or its root is not
    // "properties".
    static bool parse(const QString& xml, const char* level, QDomDocument* document);

    // Switch values: the editor sends "true" and "false", descriptions carry "1" and "0"; both
    // forms are understood, so that an unchanged description applies back unchanged.
    static bool isOn(const QString& value);
    static bool isOff(const QString& value);

    // A decimal integer attribute; a text that is no number reads as 0.
    static int toInt(const QString& value);
};
