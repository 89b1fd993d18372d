// Reading and writing the text of SQL scripts. A file is read in the encoding its byte-order mark
// names, and refused when it is not valid text in that encoding (a save would write what was
// not there); without a mark as UTF-8 when it is valid UTF-8, else in the locale's encoding when
// that reads it cleanly, else as Windows-1252 (Latin-1 where that is missing), so that no byte is
// lost. A file marked as UTF-16 must hold text: characters that no text holds (controls other
// than white space, code points that are unassigned or no characters) mean that the mark is
// taken from bytes of another kind. A text is written back in the encoding its file was read
// in, mark included (UTF-8 with or without a mark, UTF-16 and UTF-32 in either byte order, the
// locale's encoding or Windows-1252), so that lines the user did not touch keep their bytes; a
// text that the file's 8-bit encoding cannot hold is written as UTF-8. A new file is UTF-8
// without a mark. A file is replaced only when all of it was written.
#pragma once

#include <QByteArray>
#include <QString>

class SQLTextFile
{
public:
    // The encodings a file is read in and written back in.
    enum Encoding
    {
        Utf8 = 0,
        Utf8Marked,
        Utf16LE,
        Utf16BE,
        Utf32LE,
        Utf32BE,
        System, // the locale's encoding
        Windows1252,
        Latin1
    };

    // False when the file cannot be read; `text` is then left alone. For a file that is not valid
    // text in the encoding its mark names, `*reason` (when given) says so; otherwise it is emptied.
    // `*encoding` (when given) receives the encoding the file was read in.
    static bool doRead(
        const QString& fileName, QString* text, QString* reason = nullptr, Encoding* encoding = nullptr);
    // The text of file contents, as doRead decodes them (what is not valid in the encoding a mark
    // names becomes replacement characters here), and the encoding it was read in.
    static QString getDecoded(const QByteArray& bytes, Encoding* encoding = nullptr);
    // The bytes of a text in an encoding, its mark first where it has one; UTF-8 without a mark
    // when an 8-bit encoding cannot hold every character.
    static QByteArray getEncoded(const QString& text, Encoding encoding);
    // Whether `bytes` are valid text in the encoding their byte-order mark names (true without a
    // mark); otherwise `*reason` says which encoding they are not valid in.
    static bool isValidAsMarked(const QByteArray& bytes, QString* reason);
    // Writes the text in the encoding (FileWriter). False when the file cannot be written; the old
    // file then stays as it was, and `*message` (when given) tells why.
    static bool doWrite(
        const QString& fileName, const QString& text, QString* message = nullptr, Encoding encoding = Utf8);
};
