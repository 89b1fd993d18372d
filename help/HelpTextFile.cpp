#include "HelpTextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>

namespace {

bool openFile(QFile* file, QString* reason)
{
    // A folder is refused with the system's own words for it.
    const int error = file->fileName().isEmpty() ? ENOENT : QFileInfo(file->fileName()).isDir() ? EISDIR : 0;
    if (error) {
        if (reason)
            *reason = qt_error_string(error);
        return false;
    }
    if (!file->open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file->errorString();
        return false;
    }
    return true;
}

} // namespace

bool HelpTextFile::readLines(const QString& path, QStringList* lines, QString* reason)
{
    lines->clear();
    QFile file(path);
    if (!openFile(&file, reason))
        return false;
    QTextStream in(&file);
    *lines = splitLines(in.readAll());
    return true;
}

bool HelpTextFile::isReadable(const QString& path, QString* reason)
{
    QFile file(path);
    return openFile(&file, reason);
}

QStringList HelpTextFile::splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}
