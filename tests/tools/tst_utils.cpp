// Size and date texts, folder removal and creation, and MD5 digests of known inputs.

#include "Utils.h"
#include "VtTest.h"
#include "md5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using hkwidgets::Utils;

namespace {

// Returns the digest as 32 lower-case hex digits. A chunk of 0 or less hands over all bytes in one
// call; otherwise they go in pieces of that size, and empty data then makes no append call at all.
QByteArray md5(const QByteArray& data, int chunk)
{
    md5_state_t state;
    md5_init(&state);
    if (chunk <= 0) {
        md5_append(&state, reinterpret_cast<const md5_byte_t*>(data.constData()), int(data.size()));
    } else {
        // The last piece is cut to what is left: 65 bytes in pieces of 63 go in as 63 and 2.
        for (int i = 0; i < data.size(); i += chunk)
            md5_append(&state, reinterpret_cast<const md5_byte_t*>(data.constData() + i),
                int(qMin<qsizetype>(chunk, data.size() - i)));
    }
    md5_byte_t digest[16];
    md5_finish(&state, digest);
    // The length is given because the digest is raw bytes and may contain a zero, which would end
    // a C string early.
    return QByteArray(reinterpret_cast<const char*>(digest), 16).toHex();
}

// Creates the file or empties an existing one. The QFile closes when the function returns, so the
// content is on disk for the caller. A failed open fails the test but returns from this helper
// only.
void touch(const QString& path, const QByteArray& content = "x")
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

// The functions under test are static, so the tests share no object. Those that touch the disk
// build their tree in a QTemporaryDir of their own, which is deleted when the test returns, and
// this keeps them independent of their order.
class TestUtils : public QObject
{
    Q_OBJECT

private slots:
    void size_data();
    void size();
    void dateTime_data();
    void dateTime();
    void removeDirectory();
    void removeMissingOrFile();
    void removeLeavesLinkedTargets();
    void removeStopsAtHiddenFile();
    void createDirectory_data();
    void createDirectory();
    void md5Digest_data();
    void md5Digest();
    void md5Unaligned();
};

// The rows sit on both sides of each change of unit or of decimals. Below 1024 the count is padded
// to four places, and from there on the text has about three digits, with fewer decimals as the
// number grows.
void TestUtils::size_data()
{
    QTest::addColumn<quint32>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0u << "  0b";
    QTest::newRow("5") << 5u << "  5b";
    QTest::newRow("1000") << 1000u << "1000b";
    QTest::newRow("1023") << 1023u << "1023b";
    QTest::newRow("1024") << 1024u << "1.00K";
    QTest::newRow("1536") << 1536u << "1.50K";
    // The number of decimals is chosen before rounding: 10239 / 1024 is 9.999, still below 10, so
    // it keeps two decimals and reads 10.00. One byte more gives 10.0.
    QTest::newRow("10239") << 10239u << "10.00K";
    QTest::newRow("10240") << 10240u << "10.0K";
    QTest::newRow("524288") << 524288u << "512K";
    // 1023.999 K is rounded to 1024 but stays in K, because the step to M comes only at 1048576
    // bytes.
    QTest::newRow("1048575") << 1048575u << "1024K";
    QTest::newRow("1048576") << 1048576u << "1.00M";
    QTest::newRow("1073741824") << 1073741824u << "1.00G";
    // The largest value of 32 bits, one byte short of 4 G, must not wrap around.
    QTest::newRow("largest") << 4294967295u << "4.00G";
}

void TestUtils::size()
{
    QFETCH(quint32, bytes);
    QFETCH(QString, text);
    QCOMPARE(Utils::humanReadableSize(bytes), text);
}

// The text depends on how the date lies to the current day, so the rows are built from today's
// date: a time for today, day and month for this year, and the year added for other years.
void TestUtils::dateTime_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("pattern");

    const QDateTime now = QDateTime::currentDateTime();
    const QDate today = now.date();
    const int year = today.year();
    QTest::newRow("earlier today") << QDateTime(today, QTime(0, 5)) << "h:mm";
    QTest::newRow("later today") << QDateTime(today, QTime(23, 59)) << "h:mm";
    // Another day of this year: pick one that is not today.
    const QDate otherDay = today.dayOfYear() == 1 ? today.addDays(1) : today.addDays(-1);
    // The day before is used, except on 1 January, when it would fall into last year and need the
    // other pattern.
    QTest::newRow("another day this year") << QDateTime(otherDay, QTime(9, 7)) << "d MMM";
    // 31 December, or 1 January when today is 31 December itself, so the row never means today.
    const QDate laterDay = today.month() == 12 && today.day() == 31 ? QDate(year, 1, 1) : QDate(year, 12, 31);
    QTest::newRow("a later day this year") << QDateTime(laterDay, QTime(9, 7)) << "d MMM";
    QTest::newRow("last year") << QDateTime(QDate(year - 1, 3, 5), QTime(14, 7)) << "d MMM yy";
    QTest::newRow("next year") << QDateTime(QDate(year + 1, 3, 5), QTime(14, 7)) << "d MMM yy";
}

void TestUtils::dateTime()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, pattern);
    QCOMPARE(Utils::humanReadableDateTime(when), when.toString(pattern));
    // The comparison above formats with the same Qt call as the pattern suggests; this one uses a
    // text spelled out by hand. The year is filled to two digits, so 2009 gives "5 Mar 09".
    if (pattern == QLatin1String("d MMM yy") && when.date().month() == 3 && when.date().day() == 5)
        QCOMPARE(Utils::humanReadableDateTime(when),
            QStringLiteral("5 Mar %1").arg(when.date().year() % 100, 2, 10, QLatin1Char('0')));
}

// Files lie at several depths, so the removal has to go down to the bottom before the folders can
// be deleted. The parent folder must remain.
void TestUtils::removeDirectory()
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/tree");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/a/b/c")));
    touch(root + QStringLiteral("/f1"));
    touch(root + QStringLiteral("/a/f2"));
    touch(root + QStringLiteral("/a/b/c/f3"));
    QVERIFY(Utils::removeDirectory(root));
    QVERIFY(!QFileInfo::exists(root));
    QVERIFY(QFileInfo(tmp.path()).isDir());
}

// True does not mean that something was deleted: a missing path gives true, and so does a plain
// file, which stays where it is.
void TestUtils::removeMissingOrFile()
{
    QTemporaryDir tmp;
    QVERIFY(Utils::removeDirectory(tmp.path() + QStringLiteral("/missing")));
    touch(tmp.path() + QStringLiteral("/file"));
    QVERIFY(Utils::removeDirectory(tmp.path() + QStringLiteral("/file")));
    QVERIFY(QFileInfo::exists(tmp.path() + QStringLiteral("/file")));
}

// A removal that followed links would empty folders outside the tree. Links to a folder are placed
// at the top and one level down, and one link points to a file, so each of these is covered.
void TestUtils::removeLeavesLinkedTargets()
{
    QTemporaryDir tmp;
    const QString outside = tmp.path() + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(outside + QStringLiteral("/deep")));
    touch(outside + QStringLiteral("/keep"));
    touch(outside + QStringLiteral("/deep/keep"));
    touch(tmp.path() + QStringLiteral("/file-outside"));

    const QString root = tmp.path() + QStringLiteral("/tree");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/sub")));
    QVERIFY(QFile::link(outside, root + QStringLiteral("/link-to-folder")));
    QVERIFY(QFile::link(outside, root + QStringLiteral("/sub/link-to-folder")));
    QVERIFY(
        QFile::link(tmp.path() + QStringLiteral("/file-outside"), root + QStringLiteral("/link-to-file")));

    QVERIFY(Utils::removeDirectory(root));
    QVERIFY(!QFileInfo::exists(root));
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep")));
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/deep/keep")));
    QVERIFY(QFileInfo::exists(tmp.path() + QStringLiteral("/file-outside")));

    // A link named as the folder itself goes; the folder it points at stays whole.
    QVERIFY(QFile::link(outside, tmp.path() + QStringLiteral("/top-link")));
    QVERIFY(Utils::removeDirectory(tmp.path() + QStringLiteral("/top-link")));
    // isSymLink() looks at the link itself, whereas exists() follows it to the target and would
    // not tell whether the link is gone.
    QVERIFY(!QFileInfo(tmp.path() + QStringLiteral("/top-link")).isSymLink());
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/deep/keep")));
}

// A name starting with a dot is hidden on Unix. The call must report failure and leave that file,
// but the visible one is gone by then: a failed removal is not undone.
void TestUtils::removeStopsAtHiddenFile()
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/tree");
    QVERIFY(QDir().mkpath(root));
    touch(root + QStringLiteral("/visible"));
    touch(root + QStringLiteral("/.hidden"));
    QVERIFY(!Utils::removeDirectory(root));
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("/visible")));
    QVERIFY(QFileInfo::exists(root + QStringLiteral("/.hidden")));
}

void TestUtils::createDirectory_data()
{
    QTest::addColumn<QString>("path"); // "@" stands for the temporary folder
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("exists");

    QTest::newRow("all levels below an existing top") << "@/a/b/c" << true << "@/a/b/c";
    QTest::newRow("doubled separators") << "@//a///b/" << true << "@/a/b";
    QTest::newRow("everything exists") << "@" << true << "@";
    // The first part of the path must exist already; it is not created, and the call fails.
    QTest::newRow("missing top level") << "/vt-no-such-top-level/a" << false << "";
    // A path of a single part gives true although nothing is created, which createDirectory()
    // checks for this row by its name.
    QTest::newRow("one part") << "vt-single-part" << true << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("only separators") << "///" << false << "";
}

void TestUtils::createDirectory()
{
    QFETCH(QString, path);
    QFETCH(bool, result);
    QFETCH(QString, exists);

    QTemporaryDir tmp;
    // The placeholder is filled in here because each row gets a new temporary folder that does not
    // exist yet when the rows are built.
    path.replace(QLatin1Char('@'), tmp.path());
    exists.replace(QLatin1Char('@'), tmp.path());
    QCOMPARE(Utils::createDirectory(path), result);
    if (!exists.isEmpty())
        QVERIFY(QFileInfo(exists).isDir());
    if (QTest::currentDataTag() == QByteArray("one part"))
        QVERIFY(!QFileInfo::exists(QStringLiteral("vt-single-part")));
}

void TestUtils::md5Digest_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("digest");

    // RFC 1321 test suite, and a few lengths around the block and padding boundaries.
    QTest::newRow("empty") << QByteArray() << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("a") << QByteArray("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("message digest") << QByteArray("message digest")
                                    << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
    QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                              << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
    QTest::newRow("alphanumeric") << QByteArray(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
                                  << QByteArray("d174ab98d277d9f5a5611c2c9f419d9f");
    QTest::newRow("digits 80") << QByteArray("1234567890").repeated(8)
                               << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
    // MD5 pads with at least one byte and an 8-byte length up to a multiple of 64. 55 bytes just
    // fit one block (55 + 1 + 8 = 64), and 56 need a second. Qt's own hash supplies the expected
    // digests.
    for (int n : {55, 56, 63, 64, 65, 1000, 100000}) {
        const QByteArray data(n, 'q');
        QTest::addRow("%d bytes", n) << data
                                     << QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
    }
}

void TestUtils::md5Digest()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, digest);
    // The pieces of 1, 3, 63 and 65 bytes straddle the 64-byte blocks and test the buffering
    // between calls; pieces of 64 fill a block exactly.
    QCOMPARE(md5(data, 0), digest);
    // The same digest whatever the pieces the bytes come in.
    for (int chunk : {1, 3, 63, 64, 65})
        QCOMPARE(md5(data, chunk), digest);
}

// The data starts one byte into the buffer, so it does not lie on a word boundary, and the digest
// must still match Qt's for the same bytes.
void TestUtils::md5Unaligned()
{
    QByteArray buffer(1 + 200, '\0');
    for (int i = 0; i < 200; ++i)
        buffer[1 + i] = char(i * 7);
    const QByteArray expected = QCryptographicHash::hash(buffer.mid(1), QCryptographicHash::Md5).toHex();
    md5_state_t state;
    md5_init(&state);
    md5_append(&state, reinterpret_cast<const md5_byte_t*>(buffer.constData() + 1), 200);
    // Appending nothing, or a negative count, must leave the state as it is; otherwise the digest
    // below would differ.
    md5_append(&state, reinterpret_cast<const md5_byte_t*>(buffer.constData()), 0);
    md5_append(&state, reinterpret_cast<const md5_byte_t*>(buffer.constData()), -5);
    md5_byte_t digest[16];
    md5_finish(&state, digest);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(digest), 16).toHex(), expected);
}

VT_TEST_MAIN_CORE(TestUtils)
#include "tst_utils.moc"
