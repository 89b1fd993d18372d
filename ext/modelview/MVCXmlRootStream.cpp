#include "MVCXmlRootStream.h"

#include "MVCXmlWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QIODevice>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

MVCXmlRootStream::MVCXmlRootStream(const QDomDocument& document, const QDomElement& root, int indent)
    : stringFolder(QDir::tempPath())
    , document(document)
    , root(root)
    , indent(indent)
    , children(QDir(stringFolder).filePath(QStringLiteral("vantorel-save-XXXXXX")))
{ }

QString MVCXmlRootStream::getMessage() const
{
    const char* const text
        = QT_TRANSLATE_NOOP("MVCXmlRootStream", "Could not write the temporary file of the save in %1.");
    const QString head
        = QCoreApplication::translate("MVCXmlRootStream", text).arg(QDir::toNativeSeparators(stringFolder));
    return stringError.isEmpty() ? head : head + QStringLiteral("\n\n") + stringError;
}

QString MVCXmlRootStream::getWriteReason()
{
#ifdef Q_OS_UNIX
    // Qt tells a write that the system cut short without the system's reason. One byte more, into
    // the temporary file that goes anyway, brings the reason out.
    const int handle = children.handle();
    const char byte = 0;
    if (handle >= 0 && ::write(handle, &byte, 1) < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#endif
    return children.errorString();
}

bool MVCXmlRootStream::flush()
{
    if (failed)
        return false;
    // A document type line, a root whose content has text beside elements, or one without an
    // element child are laid out by the whole content: left to the end.
    if (!document.doctype().name().isEmpty())
        return true;
    bool element = false;
    for (QDomNode c = root.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.nodeType() == QDomNode::TextNode)
            return true;
        element = element || c.isElement();
    }
    if (!element && flushedCount == 0)
        return true;
    if (!opened) {
        opened = true;
        if (!children.open()) {
            failed = true;
            stringError = children.errorString();
            return false;
        }
    }
    while (!root.firstChild().isNull()) {
        const QDomNode child = root.firstChild();
        const QByteArray text = MVCXmlWriter::nodeToByteArray(child, 1, indent, true);
        if (children.write(text) != text.size() || children.error() != QFileDevice::NoError) {
            failed = true;
            stringError = getWriteReason();
            return false;
        }
        root.removeChild(child);
        ++flushedCount;
    }
    return true;
}

bool MVCXmlRootStream::finish(QIODevice* out)
{
    if (failed)
        return false;
    auto put = [out](const QByteArray& bytes) { return out->write(bytes) == bytes.size(); };
    if (flushedCount == 0)
        return put(MVCXmlWriter::toByteArray(document, indent));
    for (QDomNode n = document.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isDocumentType())
            continue;
        if (n != root) {
            if (!put(MVCXmlWriter::nodeToByteArray(n, 0, indent, false) + '\n'))
                return false;
            continue;
        }
        // The root: its children stand one per line (it has had an element child), the flushed
        // ones first, then those still in the tree, as the writer lays them out.
        if (!put(MVCXmlWriter::startTag(root) + '>'))
            return false;
        // The temporary file's buffered bytes go out first: a failure there is seen here.
        if (!children.flush() || children.error() != QFileDevice::NoError) {
            failed = true;
            stringError = getWriteReason();
            return false;
        }
        if (!children.seek(0)) {
            failed = true;
            stringError = children.errorString();
            return false;
        }
        while (!children.atEnd()) {
            const QByteArray chunk = children.read(1 << 20);
            if (chunk.isEmpty()) {
                failed = true;
                stringError = children.errorString();
                return false;
            }
            if (!put(chunk))
                return false;
        }
        bool afterText = false;
        for (QDomNode c = root.firstChild(); !c.isNull(); c = c.nextSibling()) {
            const bool text = c.nodeType() == QDomNode::TextNode;
            if (!put(MVCXmlWriter::nodeToByteArray(c, 1, indent, !text && !afterText)))
                return false;
            afterText = text;
        }
        if (!put((afterText ? QByteArray() : QByteArray("\n")) + "</" + root.tagName().toUtf8() + ">\n"))
            return false;
    }
    return true;
}
