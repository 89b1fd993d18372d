#include "PrintedFile.h"

#include "TemporaryFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PrintedFile", text);
}

// The permissions of a new file: everyone may read and write it, less what the umask takes away.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Whether the bytes of a PDF end as a whole file does: with its end-of-file mark.
bool isWholePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(qMax<qint64>(0, file.size() - 1024));
    return file.readAll().contains("%%EOF");
}

// Why the printer could not write the whole file: the system's reason where the file takes no
// more bytes (a full disk), written into the temporary file that goes anyway.
QString getWriteReason(const QString& temporary)
{
    const int handle = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (handle < 0)
        return qt_error_string(errno);
    const QByteArray probe(64 * 1024, '\0');
    const ssize_t written = ::write(handle, probe.constData(), size_t(probe.size()));
    const int error = errno;
    const bool synced = written == ssize_t(probe.size()) && ::fsync(handle) == 0;
    const int syncError = errno;
    ::close(handle);
    if (written < ssize_t(probe.size()))
        return qt_error_string(written < 0 ? error : ENOSPC);
    if (!synced && syncError != EINVAL && syncError != EROFS)
        return qt_error_string(syncError);
    return tr("The printer did not write the whole file");
}

} // namespace

PrintedFile::PrintedFile(QPrinter* p)
    : printer(p)
{
    if (!printer || printer->outputFileName().isEmpty()) {
        bReady = true;
        return;
    }
    stringFileName = printer->outputFileName();
    clearStale(stringFileName);
    // On record while it exists: one that a killed print left goes at the next start.
    QString temporary;
    const int handle = TemporaryFiles::create(stringFileName, &temporary);
    if (handle < 0) {
        stringError = qt_error_string(errno);
        return;
    }
    // The file printed keeps the permissions of the one it replaces; a new one has those of
    // every new file.
    struct stat status;
    const bool exists = ::stat(QFile::encodeName(stringFileName).constData(), &status) == 0;
    const int kept = ::fchmod(handle, exists ? (status.st_mode & 07777) : newFileMode());
    Q_UNUSED(kept)
    ::close(handle);
    stringTemporary = temporary;
    printer->setOutputFileName(stringTemporary);
    bReady = true;
}

PrintedFile::~PrintedFile()
{
    cancel();
}

bool PrintedFile::commit()
{
    if (stringTemporary.isEmpty())
        return bReady;
    const QByteArray temporary = QFile::encodeName(stringTemporary);
    bool whole = printer->outputFormat() != QPrinter::PdfFormat || isWholePdf(stringTemporary);
    if (!whole)
        stringError = getWriteReason(stringTemporary);
    // On the disk before it takes the old file's place.
    const int handle = whole ? ::open(temporary.constData(), O_RDONLY | O_CLOEXEC) : -1;
    if (whole && (handle < 0 || ::fsync(handle) != 0)) {
        stringError = qt_error_string(errno);
        whole = false;
    }
    if (handle >= 0)
        ::close(handle);
    if (whole && ::rename(temporary.constData(), QFile::encodeName(stringFileName).constData()) != 0) {
        stringError = qt_error_string(errno);
        whole = false;
    }
    if (whole) {
        TemporaryFiles::forget(std::exchange(stringTemporary, QString()));
        printer->setOutputFileName(stringFileName);
        return true;
    }
    cancel();
    return false;
}

void PrintedFile::cancelFailed()
{
    if (!stringTemporary.isEmpty() && stringError.isEmpty())
        stringError = getWriteReason(stringTemporary);
    cancel();
}

void PrintedFile::cancel()
{
    if (stringTemporary.isEmpty())
        return;
    QFile::remove(stringTemporary);
    TemporaryFiles::forget(std::exchange(stringTemporary, QString()));
    printer->setOutputFileName(stringFileName);
}

int PrintedFile::clearStale(const QString& fileName)
{
    const QFileInfo target(fileName);
    const QDir folder = target.absoluteDir();
    // The six characters that mkstemp puts in place of "XXXXXX".
    const QRegularExpression temporary(
        QStringLiteral("^") + QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QStringList names = folder.entryList({target.fileName() + QStringLiteral(".??????")},
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (!temporary.match(name).hasMatch())
            continue;
        // Only a print cut short: empty, or a PDF without its end. A whole file of that name (a
        // copy the user keeps, "report.pdf.backup") stays.
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const bool cut = file.size() == 0 || (file.read(5) == "%PDF-" && !isWholePdf(path));
        file.close();
        if (cut && QFile::remove(path))
            ++removed;
    }
    return removed;
}
