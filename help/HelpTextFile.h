// Reading the help viewer's files: its own text files (contents and index files), whole, as lines
// split at any line end (LF, CR LF, or CR alone), and the bytes of pages and pictures. Only regular
// files are read (a device, a FIFO or a folder is refused without waiting on it), and no more than a
// bound (HelpLimits): a larger file, or one that grows past the bound while it is read, is refused.
// What cannot be read comes with the reason: the system's words, or why it was refused.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class HelpTextFile
{
public:
    // The lines of a contents or index file, without their line ends; false with the reason when
    // it cannot be read (missing, a folder, unreadable, a loop of symbolic links, no regular
    // file, larger than HelpLimits::getTextFileBytes()). `refused`, when given, tells whether the
    // file is there but was refused (no regular file, too large) rather than not readable.
    // `size`, when given, gets the number of bytes read.
    static bool readLines(const QString& path, QStringList* lines, QString* reason = nullptr,
        bool* refused = nullptr, qint64* size = nullptr);
    // Whether a contents or index file can be read; false with the reason.
    static bool isReadable(const QString& path, QString* reason, bool* refused = nullptr);
    // The bytes of a regular file of at most `maxBytes`; false with the reason otherwise.
    static bool readBytes(
        const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason = nullptr, bool* refused = nullptr);
    // A text split at LF, CR LF and CR; a line end at the very end gives no empty last line.
    static QStringList splitLines(const QString& text);
};
