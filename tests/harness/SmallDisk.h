// A small disk for the tests of saves that meet a full disk: a tmpfs of its own, mounted on a
// private temporary folder for as long as the object lives and unmounted when it goes (also when
// the test fails on the way). It can be made read-only, for writes into a read-only mount. Mounting needs root: elsewhere, or when the mount fails, the test
// skips with the reason (VT_SMALL_DISK_OR_SKIP).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vttest {

class SmallDisk
{
public:
    static constexpr qint64 pageSize = 4096;

    explicit SmallDisk(qint64 size = 4 << 20)
    {
        if (!folder.isValid()) {
            reason = QStringLiteral("no temporary folder for the small disk");
            return;
        }
        if (::geteuid() != 0) {
            reason = QStringLiteral("not run as root: a small disk (tmpfs) cannot be mounted");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(size) + ",mode=0700";
        if (::mount("vttest-smalldisk", QFile::encodeName(folder.path()).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.constData())
            != 0) {
            reason = QStringLiteral("a small disk (tmpfs) cannot be mounted: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted = true;
    }

    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH);
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted; }
    QString getSkipReason() const { return reason; }
    QString path() const { return folder.path(); }
    QString filePath(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Mounts the disk again read-only: what it holds stays, nothing more can be written.
    bool makeReadOnly()
    {
        return mounted
            && ::mount("vttest-smalldisk", QFile::encodeName(folder.path()).constData(), "tmpfs",
                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
            == 0;
    }

    // The bytes a new file can still take.
    qint64 freeBytes() const
    {
        struct statvfs status;
        if (::statvfs(QFile::encodeName(folder.path()).constData(), &status) != 0)
            return -1;
        return qint64(status.f_bavail) * qint64(status.f_frsize);
    }

    // Fills the disk so that a file of `bytes` no longer fits: one page less than it needs stays
    // free (nothing at all for a file of one page or less). False when the disk cannot be filled so.
    bool leaveRoomShortOf(qint64 bytes)
    {
        const QString filler = filePath(QStringLiteral(".filler-%1").arg(++fillers));
        QFile file(filler);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(int(pageSize), 'f');
        while (file.write(block) == block.size()) { }
        file.close();
        // Whole pages only, so that what is freed below is exact.
        const qint64 size = QFileInfo(filler).size() / pageSize * pageSize;
        if (!QFile::resize(filler, size))
            return false;
        const qint64 wanted = std::max<qint64>(0, (bytes + pageSize - 1) / pageSize * pageSize - pageSize);
        const qint64 give = wanted - freeBytes();
        if (give > size)
            return false;
        if (give > 0 && !QFile::resize(filler, size - give))
            return false;
        return freeBytes() == wanted;
    }

private:
    QTemporaryDir folder;
    QString reason;
    bool mounted = false;
    int fillers = 0;
};

} // namespace vttest

// Declares a small disk `disk` in the test function, or skips the test with the reason.
#define VT_SMALL_DISK_OR_SKIP(disk, ...)                                                                     \
    vttest::SmallDisk disk {__VA_ARGS__};                                                                    \
    if (!disk.isMounted())                                                                                   \
        QSKIP(qPrintable(disk.getSkipReason()));
