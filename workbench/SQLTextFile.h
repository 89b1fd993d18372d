// Reading and writing the text of SQL scripts. A file is read in the encoding its byte-order mark
// names, and refused when it is not valid text in that encoding (a save would write what was
// not there); without a mark as UTF-8 when it is valid UTF-8, else in the locale's encoding when
// that reads it cleanly, else as Windows-1252 (Latin-1 where that is missing), so that no byte is
// lost. Texts are written as UTF-8 without a byte-order mark, replacing the file only when all
// of it was written.
#pragma once

#include <QByteArray>
#include <QString>

class SQLTextFile
{
public:
    // False when the file cannot be read; `text` is then left alone. For a file that is not valid
    // text in the encoding its mark names, `*reason` (when given) says so; otherwise it is emptied.
    static bool doRead(const QString& fileName, QString* text, QString* reason = nullptr);
    // The text of file contents, as doRead decodes them (what is not valid in the encoding a mark
    // names becomes replacement characters here).
    static QString getDecoded(const QByteArray& bytes);
    // Whether `bytes` are valid text in the encoding their byte-order mark names (true without a
    // mark); otherwise `*reason` says which encoding they are not valid in.
    static bool isValidAsMarked(const QByteArray& bytes, QString* reason);
    // Writes the text as UTF-8 (FileWriter). False when the file cannot be written; the old file
    // then stays as it was, and `*message` (when given) tells why.
    static bool doWrite(const QString& fileName, const QString& text, QString* message = nullptr);
};
