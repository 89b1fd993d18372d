// Writes a DOM document as text with a fixed order of attributes (sorted by name), so that saving
// the same model twice gives the same bytes; Qt's own writer orders attributes by a hash seeded
// per process, which changes from run to run. Every XML file of ours is written through it.
#pragma once

#include <QByteArray>
#include <QDomDocument>

class MVCXmlWriter
{
public:
    // The document as UTF-8 text, `indent` blanks per level. Characters that XML cannot carry
    // (control characters other than tab, line feed and carriage return) are left out, and "]]>"
    // inside a CDATA section is split across two sections. White space is never put next to a
    // text node, so mixed content reads back as it was.
    static QByteArray toByteArray(const QDomDocument& document, int indent);
};
