// Entity declarations in an XML text, found in one short streaming pass over its prolog before the
// text is read. The system never writes a document type declaration, and an entity declared in
// one lets a small file grow into gigabytes when its references are expanded (a 4,000-character
// entity named 250,000 times). So every reader refuses a text that declares an entity before it
// expands anything.
#pragma once

#include <QByteArray>
#include <QString>

class MVCXmlEntities
{
public:
    // True when the document type declaration of `content` declares an entity (general or
    // parameter). The pass ends at the document element or at the first error, which the reader
    // then reports.
    static bool declares(const QByteArray& content);
    // The message that tells a user why the file `fileName` is refused.
    static QString getMessage(const QString& fileName);
};
