/*
 * Hands out the children of an XML document's root one at a time, without building the whole tree.
 * open() must come first: it runs over the whole content to check it and count the children, then
 * starts a second reader and stops it at the root's start tag. Each getNextChild() goes on from
 * there, building an element through readElement, until it returns a null node at the root's end.
 * The members reader and opened carry the position between calls.
 */
#include "MVCXmlStream.h"

#include "MVCXmlDepth.h"

#include <QXmlStreamAttributes>

namespace {

// A character run that the document tree would keep: a CDATA section, or text that is not all
// blanks.
bool kept(const QXmlStreamReader& reader)
{
    return !reader.isWhitespace();
}

void setAttributes(QDomElement& element, const QXmlStreamAttributes& attributes)
{
    for (const QXmlStreamAttribute& attribute : attributes)
        element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
}

} // namespace

MVCXmlStream::MVCXmlStream(const QByteArray& content)
    : content(content)
{ }

bool MVCXmlStream::open(QString* error, int* line, int* column, bool* tooDeep)
{
    if (tooDeep)
        *tooDeep = false;
    opened = false;
    childCount = 0;

    // The checking pass: well-formed, depth, and the number of children the reading pass gives.
    QXmlStreamReader check(content);
    // Off here and in the reading pass alike, so prefixed names stay as written and an undeclared
    // prefix is no error.
    check.setNamespaceProcessing(false);
    int depth = 0;
    while (!check.atEnd()) {
        switch (check.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MVCXmlDepth::defaultLimit) {
                // The error text, line and column are not set on this path; tooDeep alone tells
                // the caller why.
                if (tooDeep)
                    *tooDeep = true;
                return false;
            }
            // Depth 2 is a direct child of the root: for a root holding a and c, with b inside a,
            // the count is 2.
            if (depth == 2)
                ++childCount;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // The same choice as in getNextChild(), or the count would not match: CDATA counts,
            // plain text directly under the root does not.
            if (depth == 1 && check.isCDATA() && kept(check))
                ++childCount;
            break;
        default:
            break;
        }
    }
    if (check.hasError() || depth != 0) {
        if (error)
            *error = check.hasError() ? check.errorString() : QStringLiteral("unexpected end of file");
        if (line)
            *line = int(check.lineNumber());
        if (column)
            *column = int(check.columnNumber());
        return false;
    }

    reader.clear();
    reader.addData(content);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        // Reading stops on this start tag, so the next token belongs to the root's content; root
        // itself gets its attributes but no children.
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            root = rootDocument.createElement(reader.qualifiedName().toString());
            setAttributes(root, reader.attributes());
            rootDocument.appendChild(root);
            opened = true;
            return true;
        }
    }
    if (error)
        *error = QStringLiteral("no document element");
    if (line)
        *line = int(reader.lineNumber());
    if (column)
        *column = int(reader.columnNumber());
    return false;
}

QDomElement MVCXmlStream::getRoot() const
{
    return root;
}

int MVCXmlStream::getChildCount() const
{
    return childCount;
}

QDomNode MVCXmlStream::getNextChild()
{
    // The previous child goes with its scratch document.
    scratch = QDomDocument();
    if (!opened)
        return QDomNode();
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QDomElement element = readElement(scratch);
            scratch.appendChild(element);
            return element;
        }
        case QXmlStreamReader::Characters:
            if (reader.isCDATA() && kept(reader)) {
                QDomCDATASection section = scratch.createCDATASection(reader.text().toString());
                return section;
            }
            break;
        // readElement has consumed each child's own end tag, so this one is the root's.
        case QXmlStreamReader::EndElement:
            // The end of the document element.
            opened = false;
            return QDomNode();
        default:
            break;
        }
    }
    opened = false;
    return QDomNode();
}

QDomElement MVCXmlStream::readElement(QDomDocument& document)
{
    // The reader stands on a start element; the tree is built without recursion, so its depth
    // costs no stack (open() has bounded it anyway).
    QDomElement top = document.createElement(reader.qualifiedName().toString());
    setAttributes(top, reader.attributes());
    QDomNode current = top;
    int depth = 1;
    // top counts as level 1, so its own end tag brings depth to 0 and leaves the reader ready for
    // the next sibling.
    while (depth > 0 && !reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QDomElement child = document.createElement(reader.qualifiedName().toString());
            setAttributes(child, reader.attributes());
            current.appendChild(child);
            current = child;
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            // At top's own end this becomes null, since the caller attaches top only afterwards,
            // but the loop then ends.
            current = current.parentNode();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Indentation between elements is dropped here and makes no text nodes.
            if (kept(reader)) {
                if (reader.isCDATA())
                    current.appendChild(document.createCDATASection(reader.text().toString()));
                else
                    current.appendChild(document.createTextNode(reader.text().toString()));
            }
            break;
        case QXmlStreamReader::Comment:
            current.appendChild(document.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::EntityReference:
            current.appendChild(document.createEntityReference(reader.name().toString()));
            break;
        default:
            break;
        }
    }
    return top;
}
