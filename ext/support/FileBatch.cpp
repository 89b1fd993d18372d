#include "FileBatch.h"

#include "FileWriter.h"
#include "TemporaryFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

#ifdef Q_OS_UNIX
// The permissions of a new file: what the process's file mode mask leaves of read and write for
// all (as a file that FileWriter makes has them).
mode_t newFileMode()
{
    static const mode_t mode = [] {
        mode_t mask = 022;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("Umask:")) {
                    bool ok = false;
                    const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                    if (ok)
                        mask = mode_t(value);
                }
            }
        }
        return mode_t(0666) & ~mask;
    }();
    return mode;
}
#endif

} // namespace

FileBatch::FileBatch() = default;

FileBatch::~FileBatch()
{
    cancel();
}

FileBatch::Result FileBatch::fail(Result result, const QString& fileName, const QString& reason)
{
    stringFailedFile = fileName;
    stringError = reason;
    return result;
}

void FileBatch::discard(Entry& entry)
{
#ifdef Q_OS_UNIX
    if (entry.handle >= 0)
        ::close(entry.handle);
    entry.handle = -1;
    if (!entry.temporary.isEmpty()) {
        ::unlink(QFile::encodeName(entry.temporary).constData());
        TemporaryFiles::forget(entry.temporary);
    }
#endif
    entry.temporary.clear();
}

FileBatch::Result FileBatch::add(const QString& fileName, const QByteArray& bytes)
{
    return add(fileName, [&bytes](QIODevice* device, QString*) { return device->write(bytes) == bytes.size(); });
}

FileBatch::Result FileBatch::add(const QString& fileName, const std::function<bool(QIODevice*, QString*)>& write)
{
    stringError.clear();
    stringFailedFile.clear();
#ifdef Q_OS_UNIX
    // The checks that FileWriter's file makes, with its words.
    const QFileInfo existing(fileName);
    if (existing.isDir())
        return fail(OpenFailed, fileName, QCoreApplication::translate("QSaveFile", "Filename refers to a directory"));
    if (existing.exists() && !existing.isWritable())
        return fail(OpenFailed, fileName,
            QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(fileName));

    Entry entry;
    entry.fileName = fileName;
    // On record while it exists: one that a killed export left goes at the next start.
    entry.handle = TemporaryFiles::create(fileName, &entry.temporary);
    if (entry.handle < 0)
        return fail(OpenFailed, fileName, systemReason(errno));
    // The new file keeps what the old one had: its permissions, and its owner and group where
    // the process may give them; a new one has the permissions of every new file.
    struct stat status;
    if (::stat(QFile::encodeName(fileName).constData(), &status) == 0) {
        const int kept = ::fchmod(entry.handle, status.st_mode & 07777);
        Q_UNUSED(kept)
        if (status.st_uid != ::geteuid() || status.st_gid != ::getegid()) {
            if (::fchown(entry.handle, status.st_uid, status.st_gid) != 0 && status.st_gid != ::getegid()) {
                const int groupKept = ::fchown(entry.handle, uid_t(-1), status.st_gid);
                Q_UNUSED(groupKept)
            }
        }
    } else {
        const int kept = ::fchmod(entry.handle, newFileMode());
        Q_UNUSED(kept)
    }

    QFile device;
    if (!device.open(entry.handle, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        const QString reason = device.errorString();
        discard(entry);
        return fail(OpenFailed, fileName, reason);
    }
    QString reason;
    if (!write(&device, &reason)) {
        // A write that the system cut short (a full disk) leaves the device without an error: more
        // bytes, into the temporary file that goes anyway, tell whether the disk refuses them, in
        // the system's words.
        const QByteArray probe(64 * 1024, '\0');
        QString refused;
        if (::write(entry.handle, probe.constData(), size_t(probe.size())) < 0)
            refused = systemReason(errno);
        else if (device.error() != QFileDevice::NoError)
            refused = device.errorString();
        discard(entry);
        // Bytes that could not be made concern this file only.
        if (refused.isEmpty())
            return fail(OpenFailed, fileName, reason);
        return fail(WriteFailed, fileName, refused);
    }
    device.close();
#ifdef Q_OS_LINUX
    // The bytes start on their way to the disk now; commit() waits for them.
    ::sync_file_range(entry.handle, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    // A batch of many files holds no more open files than one: commit() opens each again.
    ::close(entry.handle);
    entry.handle = -1;
    pending.push_back(std::move(entry));
    return Added;
#else
    // Elsewhere each file is written on its own.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString reason;
    if (!write(&buffer, &reason))
        return fail(OpenFailed, fileName, reason);
    FileWriter writer(fileName);
    if (!writer.open())
        return fail(OpenFailed, fileName, writer.getErrorString());
    if (!writer.write(bytes) || !writer.commit())
        return fail(WriteFailed, fileName, writer.getErrorString());
    return Added;
#endif
}

bool FileBatch::commit()
{
#ifdef Q_OS_UNIX
    // Every file's bytes on the disk before any file takes its old one's place. Some file systems
    // tell of a full disk only when the data is put on it.
    for (Entry& entry : pending) {
        const int handle = ::open(QFile::encodeName(entry.temporary).constData(), O_RDONLY | O_CLOEXEC);
        const bool synced = handle >= 0 && (::fdatasync(handle) == 0 || errno == EINVAL || errno == EROFS);
        const int error = errno;
        if (handle >= 0)
            ::close(handle);
        if (!synced) {
            fail(WriteFailed, entry.fileName, systemReason(error));
            cancel();
            return false;
        }
    }
    for (Entry& entry : pending) {
        if (::rename(QFile::encodeName(entry.temporary).constData(), QFile::encodeName(entry.fileName).constData())
            != 0) {
            fail(WriteFailed, entry.fileName, systemReason(errno));
            cancel();
            return false;
        }
        TemporaryFiles::forget(entry.temporary);
        entry.temporary.clear();
    }
#endif
    pending.clear();
    return true;
}

void FileBatch::cancel()
{
    for (Entry& entry : pending)
        discard(entry);
    pending.clear();
}
