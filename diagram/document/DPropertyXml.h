// Reading an edited property description: the checks every shape level makes before it applies
// one, and the value forms the editor sends. The descriptions themselves are built with the
// widget library's FGWPropDescription.
#pragma once

#include <QDomDocument>
#include <QString>

class DPropertyXml
{
public:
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

    // Whether an edited description (its root) changes what a box shows, so that a box that fits
    // its content fits it again: a place or a size typed in, or colours and line styles, do not.
    static bool changesContent(const QDomElement& root);
};
