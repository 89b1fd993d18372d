/*
 * Turns DOM nodes into XML text by recursion: writeNode picks the form by node type and hands
 * elements to writeElement, which calls writeNode again for each child. The helpers append to one
 * QString, which the public functions convert to UTF-8 at the end. White space is decided in the
 * parent, since only writeElement sees which siblings are text. The public functions share the
 * same helpers, so a start tag or node written alone has the form it has within a whole document.
 */
#include "MVCXmlWriter.h"

#include <QStringList>

#include <algorithm>

namespace {

// The character ranges of XML 1.0; the gaps leave out the surrogates, U+FFFE and U+FFFF. It needs
// a whole code point: half of a surrogate pair would be refused.
bool validXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Set `attribute` for a value that will stand between double quotes. There a quote, line feed or
// tab becomes a reference; in element text the same three are written as they are.
QString escaped(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (!validXmlChar(c))
            continue;
        switch (c) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        // Escaped in text as well, so that "]]>" cannot appear there, which XML forbids outside a
        // CDATA section.
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        // A parser turns a literal line feed or tab in an attribute value into a blank; only the
        // character reference brings it back unchanged.
        case '\n':
            out += attribute ? QLatin1String("&#xa;") : QLatin1String("\n");
            break;
        // Needed in text too: parsers turn a literal carriage return into a line feed.
        case '\r':
            out += QLatin1String("&#xd;");
            break;
        case '\t':
            out += attribute ? QLatin1String("&#x9;") : QLatin1String("\t");
            break;
        default:
            out += QString::fromUcs4(&c, 1);
            break;
        }
    }
    return out;
}

// For CDATA sections and comments, where a parser does not expand references: forbidden characters
// are dropped and nothing is escaped.
QString cleaned(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (validXmlChar(c))
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// A text node other than a CDATA section: white space next to it would change its text.
bool isPlainText(const QDomNode& node)
{
    return node.nodeType() == QDomNode::TextNode;
}

void writeNode(QString& out, const QDomNode& node, int depth, int indent, bool ownLine);

// The tag is left open because only the caller knows whether "/>" or ">" must follow.
void writeStartTag(QString& out, const QDomElement& e)
{
    out += QLatin1Char('<') + e.tagName();
    const QDomNamedNodeMap attributes = e.attributes();
    QStringList names;
    names.reserve(attributes.count());
    for (int i = 0; i < attributes.count(); ++i)
        names << attributes.item(i).toAttr().name();
    // QString compares by code unit, not by locale, so the order is the same on every machine: "B"
    // comes before "a".
    std::sort(names.begin(), names.end());
    for (const QString& name : std::as_const(names))
        out += QLatin1Char(' ') + name + QLatin1String("=\"") + escaped(e.attribute(name), true)
            + QLatin1Char('"');
}

void writeElement(QString& out, const QDomElement& e, int depth, int indent)
{
    writeStartTag(out, e);
    if (!e.hasChildNodes()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    // Elements with element children get one child per line; others keep their content as it is.
    // No line break goes next to a text node: it would become part of the text.
    bool structured = false;
    // One element child is enough. An element holding only text, CDATA or comments gets no added
    // white space.
    for (QDomNode c = e.firstChild(); !c.isNull() && !structured; c = c.nextSibling())
        structured = c.isElement();
    // A break is written before a child, so both neighbours matter: the child itself and the
    // sibling before it. With text "x" followed by an element b, neither gets a line of its own.
    bool afterText = false;
    for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling()) {
        const bool text = isPlainText(c);
        writeNode(out, c, depth + 1, indent, structured && !text && !afterText);
        afterText = text;
    }
    // The closing tag is indented to the element's own depth, one level less than its children.
    // After a final text child it follows directly, or the break would be read as part of that
    // text.
    if (structured && !afterText)
        out += QLatin1Char('\n') + QString(depth * indent, QLatin1Char(' '));
    out += QLatin1String("</") + e.tagName() + QLatin1Char('>');
}

// The optional break comes before the node and none is added after it; ending the last line is
// left to the caller.
void writeNode(QString& out, const QDomNode& node, int depth, int indent, bool ownLine)
{
    if (ownLine)
        out += QLatin1Char('\n') + QString(depth * indent, QLatin1Char(' '));
    switch (node.nodeType()) {
    case QDomNode::ElementNode:
        writeElement(out, node.toElement(), depth, indent);
        break;
    case QDomNode::CDATASectionNode: {
        // "]]>" cannot stand inside a section: it is split across two.
        QString data = cleaned(node.toCDATASection().data());
        // Text "a]]>b" comes out as two sections holding "a]]" and ">b", which join to the same
        // text. Cleaning has to come first: dropping a control character could bring "]]" and ">"
        // together.
        data.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
        out += QLatin1String("<![CDATA[") + data + QLatin1String("]]>");
        break;
    }
    case QDomNode::TextNode:
        out += escaped(node.toText().data(), false);
        break;
    case QDomNode::CommentNode: {
        // A comment may not end in "-" (that would make "--->").
        const QString data = cleaned(node.toComment().data());
        out += QLatin1String("<!--") + data
            + (data.endsWith(QLatin1Char('-')) ? QLatin1String(" -->") : QLatin1String("-->"));
        break;
    }
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        out += QLatin1String("<?") + pi.target() + QLatin1Char(' ') + pi.data() + QLatin1String("?>");
        break;
    }
    default:
        break;
    }
}

// The document type line, as Qt's writer gives it; empty when the document names no type.
QString doctypeLine(const QDomDocumentType& type)
{
    if (type.isNull() || type.name().isEmpty())
        return QString();
    // Identifiers in a document type have no escapes, so the kind of quote is chosen to suit the
    // value: double quotes unless it contains one.
    auto quoted = [](const QString& v) {
        const QChar q = v.contains(QLatin1Char('"')) ? QLatin1Char('\'') : QLatin1Char('"');
        return q + v + q;
    };
    QString line = QLatin1String("<!DOCTYPE ") + type.name();
    // Tests for null rather than empty: an identifier that is present but empty is still written,
    // as an empty pair of quotes.
    if (!type.publicId().isNull()) {
        line += QLatin1String(" PUBLIC ") + quoted(type.publicId());
        // After a public identifier the system one follows without a keyword; SYSTEM is written
        // only when it stands alone.
        if (!type.systemId().isNull())
            line += QLatin1Char(' ') + quoted(type.systemId());
    } else if (!type.systemId().isNull()) {
        line += QLatin1String(" SYSTEM ") + quoted(type.systemId());
    }
    if (!type.internalSubset().isEmpty())
        line += QLatin1String(" [") + type.internalSubset() + QLatin1Char(']');
    return line + QLatin1Char('>') + QLatin1Char('\n');
}

// QDom keeps the XML declaration as a processing instruction with the target "xml".
bool isXmlDeclaration(const QDomNode& node)
{
    return node.isProcessingInstruction() && node.toProcessingInstruction().target() == QLatin1String("xml");
}

} // namespace

QByteArray MVCXmlWriter::toByteArray(const QDomDocument& document, int indent)
{
    QString out;
    // The document type follows the XML declaration and comes before everything else.
    QString doctype = doctypeLine(document.doctype());
    for (QDomNode n = document.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isDocumentType())
            continue;
        // Clearing the text after use makes sure it is written once. Declaration, comment and root
        // element come out as declaration, document type, comment, root element.
        if (!doctype.isEmpty() && !isXmlDeclaration(n)) {
            out += doctype;
            doctype.clear();
        }
        writeNode(out, n, 0, indent, false);
        out += QLatin1Char('\n');
    }
    // Still filled only if no node other than a declaration was met; otherwise it is empty by now
    // and adds nothing.
    out += doctype;
    return out.toUtf8();
}

QByteArray MVCXmlWriter::startTag(const QDomElement& element)
{
    QString out;
    writeStartTag(out, element);
    return out.toUtf8();
}

// With depth 2, indent 4 and `ownLine` set, the result begins with a line break and 8 blanks; the
// children then go to depth 3.
QByteArray MVCXmlWriter::nodeToByteArray(const QDomNode& node, int depth, int indent, bool ownLine)
{
    QString out;
    writeNode(out, node, depth, indent, ownLine);
    return out.toUtf8();
}
