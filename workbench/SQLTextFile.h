// Reading and writing the text of SQL scripts. A file is read in the encoding its byte-order mark
// names; without one as UTF-8 when it is valid UTF-8, else in the locale's encoding when that
// reads it cleanly, else as Windows-1252 (Latin-1 where that is missing), so that no byte is
// lost. Texts are written as UTF-8 without a byte-order mark, replacing the file only when all
// of it was written.
#pragma once

#include <QByteArray>
#include <QString>

class SQLTextFile
{
public:
    // False when the file cannot be read; `text` is then left alone.
    static bool doRead(const QString& fileName, QString* text);
    // The text of file contents, as doRead decodes them.
    static QString getDecoded(const QByteArray& bytes);
    // Writes the text as UTF-8 (FileWriter). False when the file cannot be written; the old file
    // then stays as it was, and `*message` (when given) tells why.
    static bool doWrite(const QString& fileName, const QString& text, QString* message = nullptr);
};
