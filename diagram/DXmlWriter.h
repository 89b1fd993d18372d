// Writes a DOM document as text with a fixed order of attributes (sorted by name), so that saving
// the same diagram twice gives the same bytes; Qt's own writer orders attributes by hash, which
// changes from run to run.
#pragma once

#include <QByteArray>
#include <QDomDocument>

class DXmlWriter
{
public:
    // The document as UTF-8 text, `indent` blanks per level. Characters that XML cannot carry
    // (control characters other than tab, line feed and carriage return) are left out.
    static QByteArray toByteArray(const QDomDocument& document, int indent);
};
