// The nesting depth of an XML text, measured in one streaming pass before a document tree is
// built from it. Building a QDomDocument costs time that grows with the square of the nesting
// depth, so a reader refuses a text nested deeper than any of its files needs before it builds
// the tree.
#pragma once

#include <QByteArray>
#include <QString>

class MVCXmlDepth
{
public:
    // Deeper than any file of the system nests its elements (diagrams and models nest a few
    // levels), far below where the document tree becomes slow.
    static constexpr int defaultLimit = 256;

    // True when an element of `content` lies more than `limit` levels deep (the document element
    // is level 1). The pass stops at the first element past the limit, and at the first error of
    // a text that is not well-formed, which the document parser then reports.
    static bool exceeds(const QByteArray& content, int limit = defaultLimit);
    // The message that tells a user why the file `fileName` is refused (default limit).
    static QString getMessage(const QString& fileName);
};
