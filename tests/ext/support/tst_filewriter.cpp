// The writer of every save: a file is replaced whole or not at all, keeps its permissions (and its
// owner and group where the process may give them), and a failure (a folder that is not there, a
// full disk) leaves the old file as it was and says why.
#include "FileWriter.h"
#include "SmallDisk.h"
#include "VtTest.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

void writePlain(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

} // namespace

class TestFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void writesWholeFile()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("a.txt"));
        writePlain(name, "old");
        QString message = QStringLiteral("untouched");
        QVERIFY(FileWriter::writeFile(name, "new contents", &message));
        QCOMPARE(message, QStringLiteral("untouched"));
        QCOMPARE(readAll(name), QByteArray("new contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt"}));
    }

    void keepsPermissions()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("p.txt"));
        writePlain(name, "old");
        const QFileDevice::Permissions permissions
            = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(name, permissions));
        QVERIFY(FileWriter::writeFile(name, "new"));
        QCOMPARE(readAll(name), QByteArray("new"));
        QCOMPARE(QFile::permissions(name) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), permissions);
    }

    // Another user's file saved by the superuser stays that user's, with its group and mode, also
    // through a symbolic link; a file of the process's own user is left as every new file is.
    void keepsOwnerAndGroup_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("the file") << false;
        QTest::newRow("through a link") << true;
    }

    void keepsOwnerAndGroup()
    {
        QFETCH(bool, throughLink);
        if (::geteuid() != 0)
            QSKIP("not run as root: no file of another user can be made");
        const passwd* nobody = ::getpwnam("nobody");
        const group* nogroup = ::getgrnam("nogroup");
        if (!nobody || !nogroup)
            QSKIP("no user nobody or group nogroup here");
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("theirs.txt"));
        writePlain(name, "old");
        const QByteArray encoded = QFile::encodeName(name);
        QCOMPARE(::chown(encoded.constData(), nobody->pw_uid, nogroup->gr_gid), 0);
        QCOMPARE(::chmod(encoded.constData(), 0640), 0);
        QString target = name;
        if (throughLink) {
            target = dir.filePath(QStringLiteral("link.txt"));
            QVERIFY(QFile::link(name, target));
        }
        QVERIFY(FileWriter::writeFile(target, "new"));
        QCOMPARE(readAll(name), QByteArray("new"));
        struct stat status;
        QCOMPARE(::stat(encoded.constData(), &status), 0);
        QCOMPARE(status.st_uid, nobody->pw_uid);
        QCOMPARE(status.st_gid, nogroup->gr_gid);
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        QVERIFY(QFileInfo(target).isSymLink() == throughLink);

        // The process's own file stays its own.
        const QString own = dir.filePath(QStringLiteral("own.txt"));
        writePlain(own, "old");
        QVERIFY(FileWriter::writeFile(own, "new"));
        QCOMPARE(::stat(QFile::encodeName(own).constData(), &status), 0);
        QCOMPARE(status.st_uid, ::geteuid());
        QCOMPARE(status.st_gid, ::getegid());
    }

    void folderThatIsNotThere()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("missing/a.txt"));
        QString message;
        QVERIFY(!FileWriter::writeFile(name, "bytes", &message));
        QVERIFY2(message.startsWith(QStringLiteral("Could not open ") + name + QStringLiteral("\n\n")),
            qPrintable(message));
        QVERIFY(message.size() > (QStringLiteral("Could not open ") + name + QStringLiteral("\n\n")).size());
    }

    void cancelledKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("c.txt"));
        writePlain(name, "old");
        {
            FileWriter writer(name);
            QVERIFY(writer.open());
            QVERIFY(writer.write("new"));
            writer.cancel();
            QVERIFY(!writer.commit());
            QVERIFY(writer.getMessage().isEmpty());
        }
        {
            // Going away without a commit cancels as well.
            FileWriter writer(name);
            QVERIFY(writer.open());
            QVERIFY(writer.write("newer"));
        }
        QCOMPARE(readAll(name), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"c.txt"}));
    }

    // A disk with one page less than the new file needs: the save fails, says why, and the old
    // file is the old file. Small files stay in the buffer until the end, large ones do not: both
    // are tried, and a stream into the device as well.
    void fullDisk_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("stream");
        QTest::newRow("100 bytes") << 100 << false;
        QTest::newRow("20,486 bytes") << 20486 << false;
        QTest::newRow("a stream of 20,486 bytes") << 20486 << true;
        QTest::newRow("1 MB") << (1 << 20) << false;
    }

    void fullDisk()
    {
        QFETCH(int, size);
        QFETCH(bool, stream);
        VT_SMALL_DISK_OR_SKIP(disk)
        const QString name = disk.filePath(QStringLiteral("model.xml"));
        const QByteArray old(size, 'o');
        writePlain(name, old);
        QVERIFY(disk.leaveRoomShortOf(size));

        const QByteArray bytes(size, 'n');
        FileWriter writer(name);
        QVERIFY(writer.open());
        if (stream) {
            QTextStream out(writer.getDevice());
            for (int i = 0; i < size; i += 100)
                out << QString(std::min(100, size - i), QLatin1Char('n'));
            out.flush();
        } else {
            writer.write(bytes);
        }
        QVERIFY(!writer.commit());
        QCOMPARE(writer.getErrorString(), QStringLiteral("No space left on device"));
        QCOMPARE(writer.getMessage(),
            QStringLiteral("Could not write ") + name + QStringLiteral("\n\nNo space left on device"));
        QVERIFY(readAll(name) == old);
        // The temporary file is gone: only the old file and the disk's filler are left.
        QCOMPARE(QDir(disk.path()).entryList({QStringLiteral("model*")}, QDir::Files | QDir::Hidden),
            QStringList({"model.xml"}));
        // With room again, the same save goes through.
        QVERIFY(QFile::remove(disk.filePath(QStringLiteral(".filler-1"))));
        QVERIFY(FileWriter::writeFile(name, bytes));
        QVERIFY(readAll(name) == bytes);
    }
};

VT_TEST_MAIN_CORE(TestFileWriter)
#include "tst_filewriter.moc"
