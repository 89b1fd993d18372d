/*
 * Takes a file's identity, size and time of change in one go and compares two such stamps field by
 * field.
 */
#include "FileStamp.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

FileStamp FileStamp::of(const QString& fileName)
{
    FileStamp stamp;
    stamp.bTaken = true;
    if (fileName.isEmpty())
        return stamp;
#ifdef Q_OS_UNIX
    struct stat status;
    // A stamp that could not be read is still taken, so two of a missing file are equal, yet both
    // differ from a default one.
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return stamp;
    stamp.bExists = true;
    stamp.nDevice = quint64(status.st_dev);
    stamp.nInode = quint64(status.st_ino);
    stamp.nSize = qint64(status.st_size);
    stamp.nSeconds = qint64(status.st_mtim.tv_sec);
    stamp.nNanoseconds = qint64(status.st_mtim.tv_nsec);
#else
    const QFileInfo info(fileName);
    if (!info.exists())
        return stamp;
    stamp.bExists = true;
    stamp.nSize = info.size();
    // Milliseconds here, not seconds; the device, inode and nanoseconds stay 0 in this branch.
    stamp.nSeconds = info.lastModified().toMSecsSinceEpoch();
#endif
    return stamp;
}

bool FileStamp::operator==(const FileStamp& other) const
{
    return bTaken == other.bTaken && bExists == other.bExists && nDevice == other.nDevice
        && nInode == other.nInode && nSize == other.nSize && nSeconds == other.nSeconds
        && nNanoseconds == other.nNanoseconds;
}
