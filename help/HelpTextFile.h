// Reading the help viewer's own text files (contents and index files): the whole file as lines,
// split at any line end (LF, CR LF, or CR alone), or the system's reason why it cannot be read.
#pragma once

#include <QString>
#include <QStringList>

class HelpTextFile
{
public:
    // The lines of the file, without their line ends; false with the reason when it cannot be read
    // (missing, a folder, unreadable, a loop of symbolic links).
    static bool readLines(const QString& path, QStringList* lines, QString* reason = nullptr);
    // Whether the file can be read; false with the reason.
    static bool isReadable(const QString& path, QString* reason);
    // A text split at LF, CR LF and CR; a line end at the very end gives no empty last line.
    static QStringList splitLines(const QString& text);
};
