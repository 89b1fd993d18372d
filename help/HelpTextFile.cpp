#include "HelpTextFile.h"

#include "HelpLimits.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("HelpTextFile", text);
}

QString tooLarge(qint64 size, qint64 maxBytes)
{
    return size > maxBytes && size > 0
        ? tr("File too large (%1; at most %2 are read)")
              .arg(HelpLimits::getSizeText(size), HelpLimits::getSizeText(maxBytes))
        : tr("File too large (at most %1 are read)").arg(HelpLimits::getSizeText(maxBytes));
}

// Opens `path` for reading when it is a regular file of at most `maxBytes`. It is opened without
// waiting (a FIFO would wait for a writer) and looked at through what was opened, so that what is
// read is what was looked at.
bool openFile(const QString& path, qint64 maxBytes, QFile* file, QString* reason, bool* refused)
{
    auto fail = [&](const QString& text, bool wasRefused) {
        if (reason)
            *reason = text;
        if (refused)
            *refused = wasRefused;
        return false;
    };
    if (path.isEmpty())
        return fail(qt_error_string(ENOENT), false);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(qt_error_string(errno), false);
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(qt_error_string(error), false);
    }
    if (S_ISDIR(info.st_mode)) {
        // A folder is refused with the system's own words for it.
        ::close(fd);
        return fail(qt_error_string(EISDIR), true);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(tr("Not a regular file"), true);
    }
    if (qint64(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(tooLarge(qint64(info.st_size), maxBytes), true);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file->errorString(), false);
    }
    if (refused)
        *refused = false;
    return true;
}

} // namespace

bool HelpTextFile::readBytes(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason, bool* refused)
{
    bytes->clear();
    QFile file;
    if (!openFile(path, maxBytes, &file, reason, refused))
        return false;
    // What the file holds is read, and one byte more: a file that grew past the bound since it
    // was looked at is refused, not read on.
    QByteArray content;
    char chunk[1 << 16];
    for (;;) {
        const qint64 want = qMin<qint64>(sizeof chunk, maxBytes + 1 - content.size());
        const qint64 n = want > 0 ? file.read(chunk, want) : 0;
        if (n < 0) {
            if (reason)
                *reason = file.errorString();
            return false;
        }
        if (n == 0)
            break;
        content.append(chunk, qsizetype(n));
        if (content.size() > maxBytes) {
            if (reason)
                *reason = tooLarge(-1, maxBytes);
            if (refused)
                *refused = true;
            return false;
        }
    }
    *bytes = std::move(content);
    return true;
}

bool HelpTextFile::readLines(
    const QString& path, QStringList* lines, QString* reason, bool* refused, qint64* size)
{
    lines->clear();
    QByteArray bytes;
    const bool read = readBytes(path, HelpLimits::getTextFileBytes(), &bytes, reason, refused);
    if (size)
        *size = bytes.size();
    if (!read)
        return false;
    QTextStream in(bytes);
    *lines = splitLines(in.readAll());
    return true;
}

bool HelpTextFile::isReadable(const QString& path, QString* reason, bool* refused)
{
    QFile file;
    return openFile(path, HelpLimits::getTextFileBytes(), &file, reason, refused);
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
