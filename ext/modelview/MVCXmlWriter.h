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

    // The pieces of that text for a writer that gives a large document out as it is made
    // (MVCXmlRootStream): an element's start tag without its closing ">" or "/>", and one node
    // at `depth` (a line break and the indent of the depth first when `ownLine`).
    static QByteArray startTag(const QDomElement& element);
    static QByteArray nodeToByteArray(const QDomNode& node, int depth, int indent, bool ownLine);
};
