#include "FileWriter.h"

#include "TemporaryFiles.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <utility>

#ifdef Q_OS_UNIX
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>
#endif

FileWriter::FileWriter(const QString& fileName)
    : stringFileName(fileName)
    , file(fileName)
{
    // A folder that takes no new file refuses the save; the file is never written in place.
    file.setDirectWriteFallback(false);
}

FileWriter::~FileWriter()
{
    if (!bDone && file.isOpen())
        cancel();
}

bool FileWriter::fail(Stage failedStage, const QString& reason)
{
    if (stage == Fine) {
        stage = failedStage;
        stringError = reason;
    }
    if (file.isOpen())
        cancel();
    return false;
}

bool FileWriter::open()
{
    stage = Fine;
    stringError.clear();
    bDone = false;
    if (!file.open(QIODevice::WriteOnly))
        return fail(OpenFailed, file.errorString());
    stringTemporary = TemporaryFiles::record(file.handle());
    keepOwner();
    return true;
}

void FileWriter::keepOwner()
{
#ifdef Q_OS_UNIX
    // The file that takes the old one's place is made by this process and so is its own: another
    // user's file would pass to this process's user (the superuser's, say) and its owner could no
    // longer read it. The new file takes the old one's owner and group where the process may give
    // them (the superuser may; any owner may give a group he belongs to); where it may not, the
    // file is this process's user's, as every new file is.
    struct stat status;
    const int handle = file.handle();
    if (handle < 0 || ::stat(QFile::encodeName(stringFileName).constData(), &status) != 0)
        return;
    if (status.st_uid == ::geteuid() && status.st_gid == ::getegid())
        return;
    if (::fchown(handle, status.st_uid, status.st_gid) == 0 || status.st_gid == ::getegid())
        return;
    // The group alone; where even that is refused, the file stays this process's user's.
    const int groupKept = ::fchown(handle, uid_t(-1), status.st_gid);
    Q_UNUSED(groupKept)
#endif
}

QString FileWriter::getWriteReason()
{
#ifdef Q_OS_UNIX
    // Qt tells a write that the system cut short (the bytes that fitted went out, the rest did
    // not) without the system's reason. One byte more, into the temporary file that goes anyway,
    // brings the reason out.
    const int handle = file.handle();
    const char byte = 0;
    if (handle >= 0 && ::write(handle, &byte, 1) < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#endif
    return file.errorString();
}

bool FileWriter::write(const QByteArray& bytes)
{
    if (stage != Fine || !file.isOpen())
        return false;
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError)
        return fail(WriteFailed, getWriteReason());
    return true;
}

bool FileWriter::commit()
{
    if (stage != Fine || !file.isOpen())
        return false;
    // What is still buffered goes out here, where a failure can be seen.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(WriteFailed, getWriteReason());
#ifdef Q_OS_UNIX
    // Some file systems tell of a full disk only when the data is put on it.
    const int handle = file.handle();
    if (handle >= 0 && ::fsync(handle) != 0 && errno != EINVAL && errno != EROFS)
        return fail(WriteFailed, QString::fromLocal8Bit(std::strerror(errno)));
#endif
    bDone = true;
    const bool committed = file.commit();
    // In its place or removed: the temporary file is gone either way.
    TemporaryFiles::forget(std::exchange(stringTemporary, QString()));
    if (!committed) {
        bDone = false;
        stage = WriteFailed;
        stringError = file.errorString();
        return false;
    }
    return true;
}

void FileWriter::cancel()
{
    bDone = true;
    if (!file.isOpen())
        return;
    file.cancelWriting();
    // A cancelled QSaveFile discards its temporary file in commit().
    file.commit();
    TemporaryFiles::forget(std::exchange(stringTemporary, QString()));
}

void FileWriter::cancelFailed()
{
    fail(WriteFailed, getWriteReason());
}

QString FileWriter::getMessage() const
{
    if (stage == Fine)
        return QString();
    const QString head = stage == OpenFailed
        ? QCoreApplication::translate("FileWriter", "Could not open %1").arg(stringFileName)
        : QCoreApplication::translate("FileWriter", "Could not write %1").arg(stringFileName);
    return stringError.isEmpty() ? head : head + QStringLiteral("\n\n") + stringError;
}

bool FileWriter::writeFile(const QString& fileName, const QByteArray& bytes, QString* message)
{
    FileWriter writer(fileName);
    if (writer.open() && writer.write(bytes) && writer.commit())
        return true;
    if (message)
        *message = writer.getMessage();
    return false;
}
