// Reads a large XML document one child of its document element at a time. A whole QDomDocument of
// a file costs some thirty times the file's size; a reader that needs only one child element at a
// time (a diagram reads each shape from its own element) keeps the peak near what it builds.
//
// open() checks the whole text first in one streaming pass (well-formed, not nested deeper than
// MVCXmlDepth's limit) so that a broken file is refused before anything is read from it, as a
// document parser would. The children then come out one by one as nodes of a small scratch
// document that the next call drops: elements with their whole subtree, and CDATA sections. Text
// of blanks only is left out, as QDomDocument::setContent leaves it out; other text, comments and
// processing instructions between the children are skipped.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QXmlStreamReader>

class MVCXmlStream
{
public:
    explicit MVCXmlStream(const QByteArray& content);

    // Checks the text and reads the document element's start. False when the text is not
    // well-formed (error, line and column say where) or is nested too deep (tooDeep set).
    bool open(QString* error = nullptr, int* line = nullptr, int* column = nullptr, bool* tooDeep = nullptr);
    // The document element with its attributes and without children.
    QDomElement getRoot() const;
    // How many children getNextChild() hands out in all (counted by open()).
    int getChildCount() const;
    // The next child of the document element, or a null node after the last one.
    QDomNode getNextChild();

private:
    QDomElement readElement(QDomDocument& document);

    const QByteArray& content;
    QXmlStreamReader reader;
    QDomDocument rootDocument;
    QDomElement root;
    QDomDocument scratch;
    int childCount = 0;
    bool opened = false;
};
