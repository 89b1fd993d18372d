// The writer of every save: a file is replaced whole or not at all, keeps its permissions (and its
// owner and group where the process may give them), and a failure (a folder that is not there, a
// full disk) leaves the old file as it was and says why. The same for the files of a batch, which
// take their places together. The temporary files of writes in progress are on record, and those
// that a killed process left go when a program starts again; files in their places, or kept by
// the user under their names, stay.
#include "FileBatch.h"
#include "FileWriter.h"
#include "TemporaryFiles.h"
#include "SmallDisk.h"
#include "VtTest.h"

#include <QDir>
#include <QProcess>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTextStream>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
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
    // A process killed while it writes through each writer: the temporary files it leaves go
    // when a program starts again (TemporaryFiles::clearLeftovers, as start-up calls it), the
    // files written before stay as they were, and a file the user put at a temporary file's name
    // since (another file, so another inode) stays.
    void killedWritesClearedAtNextStart()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writePlain(dir.filePath(QStringLiteral("saved.txt")), "old saved");
        writePlain(dir.filePath(QStringLiteral("page.html")), "old page");
        const QString ready = dir.filePath(QStringLiteral("ready"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VT_CHILD_OUTPUT"), ready);
        // The child keeps its record in this process's home, as the next start would find it.
        env.insert(QStringLiteral("VT_CHILD_HOME"), QDir::homePath());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("writesUntilKilled")});
        QVERIFY(child.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready) || child.state() == QProcess::NotRunning, 60000);
        QVERIFY(QFile::exists(ready));
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression(
            QStringLiteral("^(saved\\.txt|page\\.html|more\\.html|cut)\\.[A-Za-z0-9]{6}$")));
        // The save's own is there where the file system cannot make a file without a name.
        QCOMPARE(left.filter(QRegularExpression(QStringLiteral("^(page|more)\\.html\\.|^cut\\."))).size(), 3);
        // The child's record goes on while it runs: nothing of it is removed.
        QCOMPARE(TemporaryFiles::clearLeftovers(), 0);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));

        // The user keeps a file under the name of one of the temporary files.
        const QString kept = dir.filePath(left.filter(QStringLiteral("cut.")).value(0));
        QVERIFY(QFile::remove(kept));
        writePlain(kept, "the user's");
        QCOMPARE(TemporaryFiles::clearLeftovers(), int(left.size()) - 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({QFileInfo(kept).fileName(), "page.html", "ready", "saved.txt"}));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("saved.txt"))), QByteArray("old saved"));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("page.html"))), QByteArray("old page"));
        QCOMPARE(readAll(kept), QByteArray("the user's"));
        // The record of the ended process went with them.
        QCOMPARE(QDir(TemporaryFiles::getRecordFolder()).entryList(QDir::Files), QStringList());
        QCOMPARE(TemporaryFiles::clearLeftovers(), 0);
    }

    // The child of killedWritesClearedAtNextStart: writes through every writer and waits, with
    // their temporary files made, until it is killed.
    void writesUntilKilled()
    {
        const QString ready = vttest::childOutput();
        if (ready.isEmpty())
            QSKIP("runs only as a child process");
        const QDir dir = QFileInfo(ready).dir();
        qputenv("HOME", qgetenv("VT_CHILD_HOME"));
        // A whole write in between: its temporary file is off the record again.
        QVERIFY(FileWriter::writeFile(dir.filePath(QStringLiteral("whole.txt")), "whole"));
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("whole.txt"))));
        FileWriter writer(dir.filePath(QStringLiteral("saved.txt")));
        QVERIFY(writer.open());
        QVERIFY(writer.write("new saved, cut short"));
        QVERIFY(writer.getDevice()->flush());
        FileBatch batch;
        QCOMPARE(batch.add(dir.filePath(QStringLiteral("page.html")), QByteArray("new page")), FileBatch::Added);
        QCOMPARE(batch.add(dir.filePath(QStringLiteral("more.html")), QByteArray("more")), FileBatch::Added);
        QString cut;
        const int handle = TemporaryFiles::create(dir.filePath(QStringLiteral("cut")), &cut);
        QVERIFY(handle >= 0);
        writePlain(ready, "ready");
        for (;;)
            QTest::qWait(1000);
    }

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

    // The files of a batch: none is in its place before commit(), then all are, whole, with the
    // permissions of the files they replace (a new one with those of any new file); no temporary
    // file is left.
    void batchTakesPlacesTogether()
    {
        QTemporaryDir dir;
        const QString kept = dir.filePath(QStringLiteral("kept.html"));
        writePlain(kept, "old");
        QVERIFY(QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        const QString made = dir.filePath(QStringLiteral("made.html"));
        const QString streamed = dir.filePath(QStringLiteral("streamed.png"));
        FileWriter::writeFile(dir.filePath(QStringLiteral("plain.txt")), "plain");
        FileBatch batch;
        QCOMPARE(batch.add(kept, QByteArray("new kept")), FileBatch::Added);
        QCOMPARE(batch.add(made, QByteArray("made")), FileBatch::Added);
        QCOMPARE(batch.add(streamed,
                     [](QIODevice* device, QString*) {
                         QTextStream out(device);
                         for (int i = 0; i < 1000; ++i)
                             out << "row " << i << '\n';
                         out.flush();
                         return out.status() == QTextStream::Ok;
                     }),
            FileBatch::Added);
        QCOMPARE(batch.getPending(), 3);
        QCOMPARE(readAll(kept), QByteArray("old"));
        QVERIFY(!QFile::exists(made));
        QVERIFY(batch.commit());
        QCOMPARE(batch.getPending(), 0);
        QCOMPARE(readAll(kept), QByteArray("new kept"));
        QCOMPARE(readAll(made), QByteArray("made"));
        QVERIFY(readAll(streamed).startsWith("row 0\nrow 1\n"));
        QVERIFY(readAll(streamed).endsWith("row 999\n"));
        // The bits of the file itself (the "owner" bits say what this process may do).
        QCOMPARE(QFile::permissions(kept) & 0x0fff, QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);
        QCOMPARE(QFile::permissions(made) & 0x0fff, QFile::permissions(dir.filePath(QStringLiteral("plain.txt"))) & 0x0fff);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"kept.html", "made.html", "plain.txt", "streamed.png"}));
    }

    // A file that cannot be made, one whose bytes could not be made, and a batch given up: the old
    // files are as they were, the others of the batch still go, and no temporary file is left.
    void batchFailures()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("page.html"));
        QVERIFY(QDir().mkpath(folder));
        const QString old = dir.filePath(QStringLiteral("old.html"));
        writePlain(old, "old");
        FileBatch batch;
        QCOMPARE(batch.add(folder, QByteArray("x")), FileBatch::OpenFailed);
        QCOMPARE(batch.getErrorString(), QStringLiteral("Filename refers to a directory"));
        QCOMPARE(batch.add(dir.filePath(QStringLiteral("missing/a.html")), QByteArray("x")), FileBatch::OpenFailed);
        QCOMPARE(batch.getErrorString(), QStringLiteral("No such file or directory"));
        QCOMPARE(batch.add(old,
                     [](QIODevice*, QString* reason) {
                         *reason = QStringLiteral("The picture could not be made.");
                         return false;
                     }),
            FileBatch::OpenFailed);
        QCOMPARE(batch.getErrorString(), QStringLiteral("The picture could not be made."));
        QCOMPARE(batch.add(dir.filePath(QStringLiteral("new.html")), QByteArray("new")), FileBatch::Added);
        QVERIFY(batch.commit());
        QCOMPARE(readAll(old), QByteArray("old"));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("new.html"))), QByteArray("new"));

        QCOMPARE(batch.add(old, QByteArray("newer")), FileBatch::Added);
        batch.cancel();
        QVERIFY(batch.commit());
        {
            // Going away without a commit gives the batch up as well.
            FileBatch gone;
            QCOMPARE(gone.add(old, QByteArray("newest")), FileBatch::Added);
        }
        QCOMPARE(readAll(old), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"new.html", "old.html"}));
    }

    // A disk without room for a file of the batch: its bytes are refused with the system's reason,
    // its old file is the old file, and the files added before it can still take their places.
    void batchFullDisk()
    {
        VT_SMALL_DISK_OR_SKIP(disk)
        const QString first = disk.filePath(QStringLiteral("first.html"));
        const QString name = disk.filePath(QStringLiteral("page.html"));
        const QByteArray old(20486, 'o');
        writePlain(name, old);
        FileBatch batch;
        QCOMPARE(batch.add(first, QByteArray("first")), FileBatch::Added);
        QVERIFY(disk.leaveRoomShortOf(20486));
        QCOMPARE(batch.add(name, QByteArray(20486, 'n')), FileBatch::WriteFailed);
        QCOMPARE(batch.getErrorString(), QStringLiteral("No space left on device"));
        QCOMPARE(batch.getFailedFileName(), name);
        QVERIFY(readAll(name) == old);
        QVERIFY(batch.commit());
        QCOMPARE(readAll(first), QByteArray("first"));
        QCOMPARE(QDir(disk.path()).entryList({QStringLiteral("*.html*")}, QDir::Files | QDir::Hidden),
            QStringList({"first.html", "page.html"}));
    }
};

VT_TEST_MAIN_CORE(TestFileWriter)
#include "tst_filewriter.moc"
