// Writes a large XML document without holding it whole: while the document is being made, the
// children of its root element that are complete are written out (flush) and removed from the
// tree, into a temporary file of their own; at the end (finish) the file is put together with the
// root's start tag, whose attributes may still change until then. The bytes are exactly those
// that MVCXmlWriter::toByteArray gives for the whole document.
#pragma once

#include <QDomElement>
#include <QTemporaryFile>

class QIODevice;

class MVCXmlRootStream
{
public:
    MVCXmlRootStream(const QDomDocument& document, const QDomElement& root, int indent);

    // Whether `element` is the root that this stream empties.
    bool isRoot(const QDomElement& element) const { return element == root; }
    // Writes the root's children made so far to the temporary file and takes them out of the
    // tree. A root with no element child yet, or with a text child, keeps its children (they
    // decide how the root's content is laid out) and they are written at the end. False when
    // the temporary file could not be written.
    bool flush();
    // Writes the whole document to `out`: the same bytes as MVCXmlWriter::toByteArray would
    // give for the document with the flushed children in their places. False on a write error,
    // also a short one, of `out` or the temporary file.
    bool finish(QIODevice* out);
    // The reason when the temporary file failed; empty otherwise.
    QString getErrorString() const { return stringError; }
    // The folder of the temporary file (the system's folder for temporary files).
    QString getFolder() const { return stringFolder; }
    // What a message box says when the temporary file failed: "Could not write the temporary
    // file of the save in FOLDER.", an empty line and the reason ("No space left on device").
    QString getMessage() const;

private:
    // The system's reason of a failed write of the temporary file, else Qt's.
    QString getWriteReason();

    QString stringFolder;
    QDomDocument document;
    QDomElement root;
    int indent;
    QTemporaryFile children;
    bool opened = false;
    bool failed = false;
    QString stringError;
    qint64 flushedCount = 0;
};
