// hksql run as a program against the test data sources: statement files in each output mode,
// the shell's commands and the failures, compared with the expected standard output and error.
//
// Expected texts lie in cases/<case>.<kind>.out and .err. With VT_HKSQL_BLESS=1 the test writes
// what the program printed there instead (check the differences before keeping them).

#include "HksqlRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

QString casesDir()
{
    return vttest::sourceDir() + QStringLiteral("/tests/hksql/cases");
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Shows the first difference of two texts, for the failure message.
QByteArray firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (int n = 0; n < qMax(a.size(), e.size()); ++n) {
        const QByteArray la = n < a.size() ? a.at(n) : QByteArray("<end>");
        const QByteArray le = n < e.size() ? e.at(n) : QByteArray("<end>");
        if (la != le)
            return "line " + QByteArray::number(n + 1) + "\n actual:   [" + la + "]\n expected: [" + le + "]";
    }
    return QByteArray();
}

} // namespace

class TestHksqlRun : public QObject
{
    Q_OBJECT

private slots:
    void statementFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("cleanup");
        QTest::addColumn<int>("exitCode");

        for (const char* kind : {"sqlite", "pg", "maria"}) {
            auto row = [&](const char* name, const QStringList& options, const QString& cleanup = QString(),
                           const char* expected = nullptr) {
                QTest::addRow("%s %s", expected ? expected : name, kind)
                    << QString::fromLatin1(kind) << QString::fromLatin1(name)
                    << QString::fromLatin1(expected ? expected : name) << options << cleanup << 0;
            };
            row("normal", {}, QStringLiteral("drop table hk_normal;"));
            row("html", {QStringLiteral("-w")}, QStringLiteral("drop table hk_html;"));
            row("insert", {QStringLiteral("-tT"), QStringLiteral("-q0,2,7,x")});
            row("commands", {QStringLiteral("-v")});
            row("errors", {QStringLiteral("-v")});
            // Verbose: the driver's messages follow the shell's own on standard output (MariaDB's
            // name the server version, so they are left out).
            if (strcmp(kind, "maria") != 0)
                row("errors", {}, QString(), "errors-verbose");
            row("slash", {QStringLiteral("-e/"), QStringLiteral("-m1")});
            // Non-Latin text: columns padded and cut by the columns a terminal shows.
            row("wide", {}, QStringLiteral("drop table hk_wide;"));
            row("wide", {QStringLiteral("-m5")}, QStringLiteral("drop table hk_wide;"), "wide-cut");
        }
        // A rollback that fails (the session was ended under it) is reported and the shell goes on;
        // the session is gone, so the end of the shell fails too, and the program says so.
        QTest::addRow("rollback maria")
            << QStringLiteral("maria") << QStringLiteral("rollback") << QStringLiteral("rollback")
            << QStringList {QStringLiteral("-v")} << QStringLiteral("drop table hk_rollback;") << 1;
        // A commit that fails ends the shell.
        QTest::addRow("commit maria")
            << QStringLiteral("maria") << QStringLiteral("commit") << QStringLiteral("commit")
            << QStringList {QStringLiteral("-v")} << QStringLiteral("drop table hk_commit;") << 1;
    }

    void statementFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(QStringList, options);
        QFETCH(QString, cleanup);
        QFETCH(int, exitCode);
        VT_REQUIRE_DATA_SOURCE(ds, kind);

        if (!cleanup.isEmpty())
            hksqltest::run({QStringLiteral("-v"), hksqltest::logon(ds)}, cleanup.toUtf8());

        const hksqltest::Result result = hksqltest::run(options
            + QStringList {
                QStringLiteral("-f") + casesDir() + QLatin1Char('/') + name + QStringLiteral(".sql"),
                hksqltest::logon(ds)});
        QVERIFY(result.finished);

        const QString base = casesDir() + QLatin1Char('/') + expected + QLatin1Char('.') + kind;
        if (qEnvironmentVariableIntValue("VT_HKSQL_BLESS")) {
            QFile out(base + QStringLiteral(".out"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(result.out);
            QFile err(base + QStringLiteral(".err"));
            if (result.err.isEmpty()) {
                err.remove();
            } else {
                QVERIFY(err.open(QIODevice::WriteOnly));
                err.write(result.err);
            }
            QSKIP("expected texts written");
        }

        const QByteArray expectedOut = readFile(base + QStringLiteral(".out"));
        const QByteArray expectedErr = readFile(base + QStringLiteral(".err"));
        QVERIFY2(!expectedOut.isEmpty(), qPrintable(base + QStringLiteral(".out is missing")));
        QVERIFY2(result.err == expectedErr, firstDifference(result.err, expectedErr).constData());
        QVERIFY2(result.out == expectedOut, firstDifference(result.out, expectedOut).constData());
        QCOMPARE(result.exitCode, exitCode);
    }

    // A statement file that ends inside a quote took the statements after the quote into it: that
    // is said, the work of the file is rolled back instead of committed, and the exit status is 1.
    void fileEndingInsideQuote_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("SQLite") << QStringLiteral("sqlite");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg");
        QTest::newRow("MariaDB") << QStringLiteral("maria");
    }

    void fileEndingInsideQuote()
    {
        QFETCH(QString, kind);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        const QStringList logon = {QStringLiteral("-v"), hksqltest::logon(ds)};
        hksqltest::run(logon, "drop table hk_quote;\ncreate table hk_quote (a varchar(20));\ncommit\n");
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("quote.sql"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("insert into hk_quote values ('one');\ninsert into hk_quote values ('two);\n"
                   "select 'never' as n;\n");
        file.close();

        const hksqltest::Result result
            = hksqltest::run({QStringLiteral("-v"), QStringLiteral("-f") + name, hksqltest::logon(ds)});
        QVERIFY(result.finished);
        QCOMPARE(result.err,
            QByteArray("[hksql]ERROR: The file ends inside a quoted text ('): the statement begun there was "
                       "not run\n"
                       "[hksql]INFO: The open transaction was rolled back\n"));
        QVERIFY(!result.out.contains("never\n"));
        QCOMPARE(result.exitCode, 1);

        const hksqltest::Result count = hksqltest::run(logon, "select count(*) as hk_count from hk_quote;\n");
        hksqltest::run(logon, "drop table hk_quote;\ncommit\n");
        QVERIFY2(
            QRegularExpression(QStringLiteral("\n +0 *\n")).match(QString::fromUtf8(count.out)).hasMatch(),
            count.out.constData());
    }

    // A NUL in a statement file cuts neither its line nor the statements after it; the statement
    // that holds it is refused (the driver would run only the part before it).
    void nulInStatementFile()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("nul.sql"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            QByteArray("select 1 as first_one; select 'a\0b' as with_nul; select 3 as after_nul;\n", 72));
        file.close();
        const hksqltest::Result result
            = hksqltest::run({QStringLiteral("-v"), QStringLiteral("-f") + name, hksqltest::logon(ds)});
        QVERIFY(result.finished);
        QCOMPARE(
            result.err, QByteArray("[hksql]ERROR: The statement holds a NUL character and is not run\n"));
        QVERIFY(result.out.contains("first_one"));
        QVERIFY(!result.out.contains("with_nul  "));
        QVERIFY(result.out.contains("after_nul"));
        QCOMPARE(result.exitCode, 0);
    }

    // The server ends the session under a transaction that holds changes (pg_terminate_backend from
    // another session, or KILL): "commit" says that it failed instead of "Transaction commited.",
    // the row is not there, and the exit status is 1.
    void commitAfterSessionEnded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pidQuery");
        QTest::addColumn<QString>("endQuery");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg")
                                    << QStringLiteral("select pg_backend_pid() as hk_pid;")
                                    << QStringLiteral("select pg_terminate_backend(%1);");
        QTest::newRow("MariaDB") << QStringLiteral("maria")
                                 << QStringLiteral("select connection_id() as hk_pid;")
                                 << QStringLiteral("kill %1;");
    }

    void commitAfterSessionEnded()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pidQuery);
        QFETCH(QString, endQuery);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        const QStringList logon = {QStringLiteral("-v"), hksqltest::logon(ds)};
        hksqltest::run(logon, "drop table hk_lost;\ncreate table hk_lost (a integer);\ncommit\n");

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(env);
        process.start(hksqltest::program(), {hksqltest::logon(ds)});
        QVERIFY(process.waitForStarted(10000));
        QByteArray out;
        const auto waitFor = [&](const QByteArray& text) {
            return QTest::qWaitFor(
                [&]() {
                    process.waitForReadyRead(100);
                    out += process.readAllStandardOutput();
                    return out.contains(text);
                },
                30000);
        };
        process.write(pidQuery.toUtf8() + "\ninsert into hk_lost values (1);\n");
        QVERIFY2(waitFor("1 rows affected"), out.constData());
        const QRegularExpressionMatch pid
            = QRegularExpression(QStringLiteral("hk_pid[^\n]*\n[- ]*\n *(\\d+)"))
                  .match(QString::fromUtf8(out));
        QVERIFY2(pid.hasMatch(), out.constData());
        hksqltest::run(
            {QStringLiteral("-c"), hksqltest::logon(ds)}, endQuery.arg(pid.captured(1)).toUtf8() + "\n");

        process.write("commit\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        out += process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(!out.contains("Transaction commited."), out.constData());
        QVERIFY2(err.contains("[hksql]ERROR: Failed to commit the transaction\n"), err.constData());
        QVERIFY2(err.contains("[hksql]ERROR: The connection has been lost: what was not committed is lost\n"),
            err.constData());
        QCOMPARE(process.exitCode(), 1);

        const hksqltest::Result count = hksqltest::run(logon, "select count(*) as hk_count from hk_lost;\n");
        hksqltest::run(logon, "drop table hk_lost;\ncommit\n");
        QVERIFY2(
            QRegularExpression(QStringLiteral("\n +0 *\n")).match(QString::fromUtf8(count.out)).hasMatch(),
            count.out.constData());
    }

    void banner_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("autoCommit");
        QTest::newRow("default") << QStringList() << false;
        QTest::newRow("autocommit") << QStringList {QStringLiteral("-c")} << true;
    }

    void banner()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, autoCommit);
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        // Standard input is a pipe: readline echoes each line after its prompt.
        const hksqltest::Result result
            = hksqltest::run(options + QStringList {hksqltest::logon(ds)}, "quit\n");
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out, hksqltest::banner(ds, autoCommit) + "SQL> quit\n");
        QCOMPARE(result.exitCode, 0);
    }

    void fileEncodings_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("file");
        const QString text = QStringLiteral("select 'Grüße € ½' as g;\n");
        auto withMark = [&](QStringConverter::Encoding encoding) {
            QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
            return QByteArray(encoder(text));
        };
        QTest::newRow("UTF-8") << QStringList() << text.toUtf8();
        QTest::newRow("UTF-8 with byte-order mark") << QStringList() << withMark(QStringConverter::Utf8);
        QTest::newRow("UTF-16 with byte-order mark") << QStringList() << withMark(QStringConverter::Utf16LE);
        QTest::newRow("windows-1252") << QStringList {QStringLiteral("-nwindows-1252")}
                                      << QByteArray("select 'Gr\xFC\xDF"
                                                    "e \x80 \xBD' as g;\r\n");
        // A byte-order mark wins over the chosen encoding.
        QTest::newRow("mark wins") << QStringList {QStringLiteral("-nISO-8859-1")}
                                   << withMark(QStringConverter::Utf16LE);
    }

    void fileEncodings()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, file);
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        QTemporaryDir dir;
        QFile statements(dir.filePath(QStringLiteral("enc.sql")));
        QVERIFY(statements.open(QIODevice::WriteOnly));
        statements.write(file);
        statements.close();
        const hksqltest::Result result = hksqltest::run(
            options + QStringList {QStringLiteral("-f") + statements.fileName(), hksqltest::logon(ds)});
        QCOMPARE(result.err, QByteArray());
        QVERIFY2(result.out.contains("SQL> select 'Grüße € ½' as g;\n"), result.out.constData());
        QVERIFY2(result.out.contains("\n  Grüße € ½ "), result.out.constData());
        QCOMPARE(result.exitCode, 0);
    }

    void logonParts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("logon");
        QTest::addColumn<QString>("dsn");
        // The data source is the text after the last '@'.
        QTest::newRow("second data source wins") << "pg"
                                                 << "%1/%2@NoSuchDataSource@%3"
                                                 << "%3";
        // A slash before the at sign: an empty password, nothing is asked for.
        QTest::newRow("empty password") << "sqlite"
                                        << "someone/@%3"
                                        << "%3";
        // No slash: no password given; standard input is no terminal, so none is asked for.
        QTest::newRow("no password") << "sqlite"
                                     << "someone@%3"
                                     << "%3";
    }

    void logonParts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, logon);
        QFETCH(QString, dsn);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        auto fill = [&](QString text) {
            return text.replace(QStringLiteral("%1"), ds.user)
                .replace(QStringLiteral("%2"), ds.password)
                .replace(QStringLiteral("%3"), ds.dsn);
        };
        const QString text = fill(logon);
        const hksqltest::Result result = hksqltest::run({text}, "select 'in' as here;\n");
        QCOMPARE(result.err, QByteArray());
        QVERIFY2(
            result.out.startsWith("Connected to:\n " + fill(dsn).toUtf8() + "\n"), result.out.constData());
        QVERIFY(result.out.contains("\n  in"));
        QCOMPARE(result.exitCode, 0);
    }

    void listings_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("heading");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("data sources")
            << QStringList {QStringLiteral("-s")}
            << QByteArray("  Data Source Name       Description").leftJustified(127, ' ')
            << QByteArray("  VantorelTestSQLite   SQLite3  \n");
        QTest::newRow("drivers") << QStringList {QStringLiteral(
            "-r")} << QByteArray("  Driver                 First Attribute").leftJustified(127, ' ')
                                 << QByteArray("  ") + QByteArray("SQLite3").leftJustified(50, ' ') + "   "
                + QByteArray("Description=SQLite3 ODBC driver").leftJustified(100, ' ') + "  \n";
    }

    void listings()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, heading);
        QFETCH(QByteArray, entry);
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        const hksqltest::Result result = hksqltest::run(options);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.exitCode, 1);
        const QList<QByteArray> lines = result.out.split('\n');
        QVERIFY(lines.size() > 4);
        QCOMPARE(lines.at(1), heading);
        QCOMPARE(lines.at(2), QByteArray(127, '-'));
        QVERIFY2(result.out.contains(entry), result.out.constData());
    }

    void catalogListings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("expected");
        for (const char* kind : {"sqlite", "pg", "maria"}) {
            QTest::addRow("table %s", kind)
                << kind << QByteArray("show table hk_listed") << QByteArray("hk_listed");
            QTest::addRow("column %s", kind)
                << kind << QByteArray("show column hk_listed") << QByteArray("marker");
            QTest::addRow("types %s", kind) << kind << QByteArray("show types") << QByteArray("TYPE_NAME");
        }
    }

    void catalogListings()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, expected);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        hksqltest::run({QStringLiteral("-v"), hksqltest::logon(ds)},
            "drop table hk_listed;\ncreate table hk_listed (marker integer);\n");
        const hksqltest::Result result = hksqltest::run({hksqltest::logon(ds)}, command + "\n");
        hksqltest::run({QStringLiteral("-v"), hksqltest::logon(ds)}, "drop table hk_listed;\n");
        QCOMPARE(result.err, QByteArray());
        QVERIFY2(result.out.contains(expected), result.out.constData());
        QVERIFY(result.out.contains(" rows returned\n"));
        QCOMPARE(result.exitCode, 0);
    }
};

VT_TEST_MAIN_CORE(TestHksqlRun)
#include "tst_hksqlrun.moc"
