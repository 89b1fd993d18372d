#include "TemporaryFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX

// When the process `pid` started (its start time in clock ticks since the system started), empty
// when it does not exist; "?" when it exists but cannot be read.
QByteArray startOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return stat.exists() || stat.error() == QFileDevice::PermissionsError ? QByteArrayLiteral("?") : QByteArray();
    const QByteArray line = stat.readAll();
    // The fields after the name (which may hold blanks and parentheses) from the third on; the
    // start time is the 22nd field.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return QByteArrayLiteral("?");
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields.at(19) : QByteArrayLiteral("?");
}

// The record of this process: its file, open for appending, and how many of its temporary files
// exist now.
struct Record
{
    QMutex mutex;
    QString path;
    int handle = -1;
    int live = 0;
};

Record& ownRecord()
{
    static Record r;
    return r;
}

QString ownRecordName()
{
    static const QString name
        = QStringLiteral("%1-%2.log").arg(qint64(::getpid())).arg(QString::fromLatin1(startOf(::getpid())));
    return name;
}

// Appends a line to the record (with the lock held), opening it first where the user's folder is
// another than the one it was opened in (tests move the home folder).
void append(Record& r, const QByteArray& line)
{
    const QString folder = TemporaryFiles::getRecordFolder();
    const QString path = folder + QLatin1Char('/') + ownRecordName();
    if (r.handle >= 0 && r.path != path) {
        ::close(r.handle);
        r.handle = -1;
    }
    if (r.handle < 0) {
        if (!QDir().mkpath(folder))
            return;
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        r.handle = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (r.handle < 0)
            return;
        r.path = path;
    }
    // One write, so that a line is on record whole or not at all.
    const ssize_t written = ::write(r.handle, line.constData(), size_t(line.size()));
    Q_UNUSED(written)
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path).toPercentEncoding("/");
}

// What tells a file from any other: its device, its inode and, where the file system keeps it,
// when it was made (an inode freed is soon given to a new file). `path` is looked at without
// following a symbolic link; with an empty one, the open file `handle`. Empty when it cannot be
// looked at, or is no regular file.
QByteArray identityOf(int handle, const QByteArray& path)
{
    struct statx status;
    const int flags = path.isEmpty() ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW;
    if (::statx(path.isEmpty() ? handle : AT_FDCWD, path.constData(), flags, STATX_TYPE | STATX_INO | STATX_BTIME,
            &status)
            != 0
        || !S_ISREG(status.stx_mode))
        return QByteArray();
    QByteArray made = "0.0";
    if (status.stx_mask & STATX_BTIME)
        made = QByteArray::number(qint64(status.stx_btime.tv_sec)) + '.' + QByteArray::number(status.stx_btime.tv_nsec);
    return QByteArray::number(status.stx_dev_major) + ':' + QByteArray::number(status.stx_dev_minor) + ' '
        + QByteArray::number(quint64(status.stx_ino)) + ' ' + made;
}

// Records the temporary file made; `counted` when its name was counted among those that exist
// already (it was on record before the file was made).
void recordMade(const QString& temporary, int handle, bool counted)
{
    const QByteArray identity = identityOf(handle, QByteArray());
    Record& r = ownRecord();
    const QMutexLocker lock(&r.mutex);
    if (!counted)
        ++r.live;
    append(r, "+ " + identity + ' ' + encoded(temporary) + '\n');
}

#endif

} // namespace

QString TemporaryFiles::getRecordFolder()
{
    return QDir::homePath() + QStringLiteral("/.Vantorel/temporaries");
}

int TemporaryFiles::create(const QString& fileName, QString* temporary)
{
#ifdef Q_OS_UNIX
    // The name is on record before the file is made, so that a process killed between the two
    // leaves nothing behind either; the file is made only where no file of the name is.
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = fileName + QLatin1Char('.');
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        Record& r = ownRecord();
        {
            // Counted from now on: the record does not start afresh while the file is made.
            const QMutexLocker lock(&r.mutex);
            ++r.live;
            append(r, "? " + QByteArray::number(QDateTime::currentSecsSinceEpoch()) + ' ' + encoded(name) + '\n');
        }
        const int handle
            = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (handle < 0) {
            const int error = errno;
            {
                const QMutexLocker lock(&r.mutex);
                --r.live;
            }
            if (error == EEXIST)
                continue;
            errno = error;
            return -1;
        }
        *temporary = name;
        recordMade(name, handle, true);
        return handle;
    }
    errno = EEXIST;
    return -1;
#else
    Q_UNUSED(fileName)
    Q_UNUSED(temporary)
    errno = ENOSYS;
    return -1;
#endif
}

QString TemporaryFiles::record(int handle)
{
#ifdef Q_OS_UNIX
    struct stat status;
    // A file without a name (O_TMPFILE, which QSaveFile uses where the file system has it) gets
    // one only in its file's place: nothing of it can be left.
    if (handle < 0 || ::fstat(handle, &status) != 0 || status.st_nlink == 0)
        return QString();
    const QString temporary = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(handle));
    if (temporary.isEmpty())
        return QString();
    recordMade(temporary, handle, false);
    return temporary;
#else
    Q_UNUSED(handle)
    return QString();
#endif
}

void TemporaryFiles::forget(const QString& temporary)
{
#ifdef Q_OS_UNIX
    if (temporary.isEmpty())
        return;
    Record& r = ownRecord();
    const QMutexLocker lock(&r.mutex);
    if (r.live > 0 && --r.live == 0 && r.handle >= 0 && r.path == getRecordFolder() + QLatin1Char('/') + ownRecordName()) {
        // Nothing of this process is left: the record starts afresh.
        const int cut = ::ftruncate(r.handle, 0);
        Q_UNUSED(cut)
        return;
    }
    append(r, "- " + encoded(temporary) + '\n');
#else
    Q_UNUSED(temporary)
#endif
}

int TemporaryFiles::clearLeftovers()
{
    int removed = 0;
#ifdef Q_OS_UNIX
    const QDir folder(getRecordFolder());
    const QStringList records = folder.entryList({QStringLiteral("*.log")}, QDir::Files | QDir::Hidden);
    for (const QString& name : records) {
        if (name == ownRecordName())
            continue;
        const QStringList parts = name.chopped(4).split(QLatin1Char('-'));
        bool ok = false;
        const qint64 pid = parts.value(0).toLongLong(&ok);
        if (parts.size() != 2 || !ok || pid <= 0)
            continue;
        const QByteArray start = startOf(pid);
        if (start == "?" || (!start.isEmpty() && start == parts.at(1).toLatin1()))
            continue; // the process goes on
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The temporary files the record names and does not say gone, with what tells them; and
        // the names about to be made when the process ended, with the time.
        QHash<QByteArray, QByteArray> left;
        QHash<QByteArray, qint64> named;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() == 3 && fields.at(0) == "?") {
                named.insert(fields.at(2), fields.at(1).toLongLong());
            } else if (fields.size() == 5 && fields.at(0) == "+") {
                named.remove(fields.at(4));
                left.insert(fields.at(4), fields.at(1) + ' ' + fields.at(2) + ' ' + fields.at(3));
            } else if (fields.size() == 2 && fields.at(0) == "-") {
                left.remove(fields.at(1));
            }
        }
        file.close();
        for (auto it = left.cbegin(); it != left.cend(); ++it) {
            const QByteArray path = QByteArray::fromPercentEncoding(it.key());
            if (identityOf(-1, path) == it.value() && ::unlink(path.constData()) == 0)
                ++removed;
        }
        // A file made under such a name by the process as it was killed: empty, and made then.
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            const QByteArray path = QByteArray::fromPercentEncoding(it.key());
            struct statx status;
            if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_SIZE | STATX_BTIME, &status)
                    != 0
                || !S_ISREG(status.stx_mode) || status.stx_size != 0)
                continue;
            const qint64 made = (status.stx_mask & STATX_BTIME) ? qint64(status.stx_btime.tv_sec) : it.value();
            if (made >= it.value() - 1 && made <= it.value() + 60 && ::unlink(path.constData()) == 0)
                ++removed;
        }
        QFile::remove(folder.filePath(name));
    }
#endif
    return removed;
}
