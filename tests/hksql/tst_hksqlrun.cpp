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
            // Comments neither open quotes nor end statements.
            row("comments", {}, QStringLiteral("drop table hk_comments;"));
        }
        // MySQL's largest unsigned integer and its times beyond a day, whole in their columns.
        QTest::addRow("times maria") << QStringLiteral("maria") << QStringLiteral("times") << QStringLiteral("times")
                                     << QStringList() << QString() << 0;
        // A PostgreSQL function's body between dollar quotes is one text.
        QTest::addRow("dollar pg") << QStringLiteral("pg") << QStringLiteral("dollar")
                                   << QStringLiteral("dollar") << QStringList()
                                   << QStringLiteral(
                                          "drop function hk_dollar_add(integer);\ndrop table hk_dollar;")
                                   << 0;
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
        QVERIFY2(result.err == expectedErr, hksqltest::firstDifference(result.err, expectedErr).constData());
        QVERIFY2(result.out == expectedOut, hksqltest::firstDifference(result.out, expectedOut).constData());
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
    // the row is not there, and the exit status is 1. A statement typed before the commit says that
    // it did not run (MariaDB's session refuses already to leave autocommit off) and that the
    // connection is lost.
    void commitAfterSessionEnded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("pidQuery");
        QTest::addColumn<QString>("endQuery");
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<QByteArray>("notRun");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg")
                                    << QStringLiteral("select pg_backend_pid() as hk_pid;")
                                    << QStringLiteral("select pg_terminate_backend(%1);") << QByteArray()
                                    << QByteArray();
        QTest::newRow("MariaDB") << QStringLiteral("maria")
                                 << QStringLiteral("select connection_id() as hk_pid;")
                                 << QStringLiteral("kill %1;") << QByteArray() << QByteArray();
        QTest::newRow("MariaDB, an insert after the kill")
            << QStringLiteral("maria") << QStringLiteral("select connection_id() as hk_pid;")
            << QStringLiteral("kill %1;") << QByteArray("insert into hk_lost values (2);\n")
            << QByteArray("[hksql]ERROR: Failed to disable auto commit\n"
                          "[hksql]ERROR: The connection has been lost: the statement was not run\n");
    }

    void commitAfterSessionEnded()
    {
        QFETCH(QString, kind);
        QFETCH(QString, pidQuery);
        QFETCH(QString, endQuery);
        QFETCH(QByteArray, statement);
        QFETCH(QByteArray, notRun);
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

        process.write(statement + "commit\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        out += process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(!out.contains("Transaction commited."), out.constData());
        QVERIFY2(err.startsWith(notRun), err.constData());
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

    // PostgreSQL aborts a transaction in which a statement fails outside a savepoint (the driver
    // runs none for a statement that begins with END, ABORT, ROLLBACK ...), and its COMMIT then
    // rolls back: a commit of it (the command, a typed COMMIT, or the end of the shell) says that the
    // server rolled the transaction back, which statement failed and what was lost, and the exit
    // status is 1. A typed ROLLBACK ends it, and the next commit commits. (A savepoint of the script
    // cannot take it back: psqlODBC releases its own savepoint after each statement, and the
    // script's with it.)
    void rolledBackTransaction_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("rows");
        const QByteArray failed = "[hksql]ERROR: While executing statement\n";
        const QByteArray rolledBack
            = "[hksql]ERROR: The server rolled back the transaction when a statement failed "
              "in it (%1): what the %2 statement(s) before it did is lost, and nothing was "
              "committed\n";
        const QByteArray commitFailed = "[hksql]ERROR: Failed to commit the transaction\n";
        auto lost = [&](const char* statement, int before) {
            return QByteArray(rolledBack).replace("%1", statement).replace("%2", QByteArray::number(before));
        };
        QTest::newRow("commit command")
            << QByteArray("insert into hk_rb values ('kept'); end garbage;\ncommit\nselect 'never' as n;\n")
            << failed + lost("end garbage", 1) + commitFailed << 1 << 0;
        QTest::newRow("typed commit")
            << QByteArray("insert into hk_rb values ('kept');\ninsert into hk_rb values ('too');\n"
                          "abort garbage;\nselect 'ignored' as n;\nCOMMIT;\nselect 'never' as n;\n")
            << failed + failed + lost("abort garbage", 2) + commitFailed << 1 << 0;
        QTest::newRow("end of the shell")
            << QByteArray("insert into hk_rb values ('kept');\nabort garbage;\n")
            << failed + lost("abort garbage", 1) + "[hksql]INFO: The open transaction was rolled back\n"
            << 1 << 0;
        // A typed ROLLBACK ends the aborted transaction: the next commit has nothing to say.
        QTest::newRow("typed rollback")
            << QByteArray("insert into hk_rb values ('lost'); end garbage;\nROLLBACK;\ncommit\n") << failed
            << 0 << 0;
        QTest::newRow("failure in a savepoint of the driver")
            << QByteArray("insert into hk_rb values ('kept');\nselect * from hk_no_such_table;\ncommit\n")
            << failed << 0 << 1;
    }

    void rolledBackTransaction()
    {
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, err);
        QFETCH(int, exitCode);
        QFETCH(int, rows);
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        const QStringList logon = {QStringLiteral("-v"), hksqltest::logon(ds)};
        hksqltest::run(logon, "drop table hk_rb;\ncreate table hk_rb (a varchar(20));\ncommit\n");
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("rolledback.sql")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();

        const hksqltest::Result result = hksqltest::run(
            {QStringLiteral("-v"), QStringLiteral("-f") + file.fileName(), hksqltest::logon(ds)});
        QVERIFY(result.finished);
        QCOMPARE(result.err, err);
        QVERIFY2(!result.out.contains("never"), result.out.constData());
        QCOMPARE(result.out.contains("Transaction commited."), exitCode == 0);
        QCOMPARE(result.exitCode, exitCode);

        const hksqltest::Result count = hksqltest::run(logon, "select count(*) as hk_count from hk_rb;\n");
        hksqltest::run(logon, "drop table hk_rb;\ncommit\n");
        QVERIFY2(QRegularExpression(QStringLiteral("\n +%1 *\n").arg(rows))
                     .match(QString::fromUtf8(count.out))
                     .hasMatch(),
            count.out.constData());
    }

    // A script runs as the database's own client runs it: a comment's apostrophe or ";" changes
    // nothing, a PostgreSQL function's dollar-quoted body is one text, and two statements on a line
    // are two statements. Everything is made, every row inserted, and nothing fails.
    void scriptReadAsItsClientReadsIt_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QByteArray>("check");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("inserts");
        // (SQLite's driver looks for ";" in a statement itself, and knows no comments: a block
        // comment with a quote or ";" in it may stand after a statement's first word only.)
        const QByteArray comments
            = "-- it's the script's head; it makes a table\n"
              "create table hk_script (a integer, b varchar(30)) /* it's; the table */;\n"
              "/* the rows: one, two,\n   and then done */\n"
              "insert into hk_script values (1, 'one; it''s'); insert into hk_script values (2, "
              "'two'); -- that's two\n"
              "insert into hk_script values (3, '-- not a comment');\n"
              "commit\n";
        const QByteArray count = "select count(*) || '/' || max(b) as hk_check from hk_script;\n";
        for (const char* kind : {"sqlite", "pg"})
            QTest::addRow("comments %s", kind) << kind << comments << count << QByteArray("3/two") << 3;
        QTest::addRow("comments maria")
            << "maria" << comments
            << QByteArray("select concat(count(*), '/', max(b)) as hk_check from hk_script;\n")
            << QByteArray("3/two") << 3;
        // A backslash is a character of its string, except in MySQL's and MariaDB's strings, where
        // it escapes the next one.
        const QByteArray backslash
            = "create table hk_script (a integer, b varchar(30));\n"
              "insert into hk_script values (1, 'C:\\'); insert into hk_script values (2, "
              "'two');\n"
              "commit\n";
        const QByteArray least = "select count(*) || '/' || min(b) as hk_check from hk_script;\n";
        for (const char* kind : {"sqlite", "pg"})
            QTest::addRow("backslash %s", kind) << kind << backslash << least << QByteArray("2/C:\\") << 2;
        QTest::addRow("backslash maria")
            << "maria" << QByteArray(backslash).replace("'C:\\'", "'C:\\\\'")
            << QByteArray("select concat(count(*), '/', min(b)) as hk_check from hk_script;\n")
            << QByteArray("2/C:\\") << 2;
        QTest::newRow("function pg")
            << "pg"
            << QByteArray(
                   "-- it's a function with a body in dollar quotes\n"
                   "create table hk_script (a integer, b varchar(30));\n"
                   "create function hk_script_add(x integer) returns integer as $$\n"
                   "begin\n"
                   "  -- the body's own comment: it's kept\n"
                   "  insert into hk_script values (x, 'added; it''s');\n"
                   "  return x + 1;\n"
                   "end;\n"
                   "$$ language plpgsql;\n"
                   "create function hk_script_tag() returns text as $body$ select 'a;$$b'::text $body$ "
                   "language sql;\n"
                   "insert into hk_script values (1, 'one'); insert into hk_script values (2, 'two');\n"
                   "select hk_script_add(10) as hk_added;\n"
                   "commit\n")
            << QByteArray(
                   "select count(*) || '/' || hk_script_add(20) || '/' || hk_script_tag() as hk_check from "
                   "hk_script;\n")
            << QByteArray("3/21/a;$$b") << 2;
    }

    void scriptReadAsItsClientReadsIt()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, check);
        QFETCH(QByteArray, expected);
        QFETCH(int, inserts);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        const QStringList logon = {QStringLiteral("-v"), hksqltest::logon(ds)};
        const QByteArray cleanup = kind == QLatin1String("pg")
            ? "drop function hk_script_add(integer);\ndrop function hk_script_tag();\ndrop table "
              "hk_script;\ncommit\n"
            : "drop table hk_script;\ncommit\n";
        hksqltest::run(logon, cleanup);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("script.sql")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();

        const hksqltest::Result result
            = hksqltest::run({QStringLiteral("-f") + file.fileName(), hksqltest::logon(ds)});
        QVERIFY(result.finished);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out.count("\n1 rows affected\n"), inserts);
        QVERIFY(result.out.contains("Transaction commited."));
        QCOMPARE(result.exitCode, 0);

        const hksqltest::Result checked = hksqltest::run(logon, check);
        hksqltest::run(logon, cleanup);
        QVERIFY2(checked.out.contains("\n  " + expected + " "), checked.out.constData());
    }

    // Block comments as the database's own client reads them: PostgreSQL's nest (a "/*" inside one
    // opens another, and a ";" or a quote anywhere inside counts for nothing), MariaDB's and
    // SQLite's end at the first "*/". Every select runs once and nothing fails.
    void blockCommentsAsItsClientReadsThem_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("PostgreSQL")
            << QStringLiteral("pg")
            << QByteArray("/* outer /* inner; with 'quote */ still comment; */ select 6 as six;\n"
                          "/* a /* b; */ c; */ select 7 as seven;\n"
                          "select 8 /* one\n /* two; it's */\n one; */ as eight;\n");
        QTest::newRow("MariaDB") << QStringLiteral("maria")
                                 << QByteArray("/* a /* b; 'it */ select 6 as six;\n"
                                               "/* c /* d; */ select 7 as seven;\n"
                                               "select 8 /* one\n /* two; it */\n as eight;\n");
        // (SQLite's driver refuses a ";" even in a comment, and a comment before the first word.)
        QTest::newRow("SQLite") << QStringLiteral("sqlite")
                                << QByteArray("select /* a /* b */ 6 as six;\n"
                                              "select /* c /* d */ 7 as seven;\n"
                                              "select 8 /* one\n /* two */\n as eight;\n");
    }

    void blockCommentsAsItsClientReadsThem()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, script);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("comments.sql")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        file.close();
        const hksqltest::Result result
            = hksqltest::run({QStringLiteral("-f") + file.fileName(), hksqltest::logon(ds)});
        QVERIFY(result.finished);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out.count("\n1 rows returned\n"), 3);
        for (const char* value : {"six", "seven", "eight"})
            QVERIFY2(result.out.contains(QByteArray("\n  ") + value), result.out.constData());
        for (const char* value : {"6", "7", "8"})
            QVERIFY2(result.out.contains(QByteArray("\n  ") + value + ' '), result.out.constData());
        QCOMPARE(result.exitCode, 0);
    }

    // A statement file that is not valid UTF-8 (and names no encoding) is refused at the line and
    // byte that are not: what ran before is rolled back, nothing after runs, and the exit status is 1.
    // Read in the encoding that -n names, the same file stores its text as it is meant.
    void fileNotUtf8_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg") << QString();
        QTest::newRow("SQLite") << QStringLiteral("sqlite") << QString();
        QTest::newRow("PostgreSQL, Latin-1 named") << QStringLiteral("pg") << QStringLiteral("ISO-8859-1");
        QTest::newRow("SQLite, Latin-1 named") << QStringLiteral("sqlite") << QStringLiteral("ISO-8859-1");
    }

    void fileNotUtf8()
    {
        QFETCH(QString, kind);
        QFETCH(QString, encoding);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        const QStringList logon = {QStringLiteral("-v"), hksqltest::logon(ds)};
        hksqltest::run(logon, "drop table hk_latin;\ncreate table hk_latin (a varchar(20));\ncommit\n");
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("latin1.sql")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("insert into hk_latin values ('one');\ninsert into hk_latin values ('caf\xE9');\n"
                   "select 'read on' as n;\ncommit\n");
        file.close();

        QStringList options = {QStringLiteral("-v"), QStringLiteral("-f") + file.fileName()};
        if (!encoding.isEmpty())
            options << QStringLiteral("-n") + encoding;
        const hksqltest::Result result = hksqltest::run(options << hksqltest::logon(ds));
        QVERIFY(result.finished);
        const hksqltest::Result rows
            = hksqltest::run(logon, "select count(*) as hk_count, min(a) as hk_min from hk_latin;\n");
        hksqltest::run(logon, "drop table hk_latin;\ncommit\n");
        if (!encoding.isEmpty()) {
            QCOMPARE(result.err, QByteArray());
            QVERIFY2(result.out.contains("SQL> insert into hk_latin values ('caf\xC3\xA9');\n"),
                result.out.constData());
            QVERIFY(result.out.contains("read on"));
            QCOMPARE(result.exitCode, 0);
            QVERIFY2(QRegularExpression(QStringLiteral("\n +2 +caf\u00e9 *\n"))
                         .match(QString::fromUtf8(rows.out))
                         .hasMatch(),
                rows.out.constData());
            return;
        }
        QCOMPARE(result.err,
            QByteArray("[hksql]ERROR: Line 2 of the file is not valid UTF-8 at byte 34 (0xE9)\n"
                       "[hksql]INFO: The open transaction was rolled back\n"));
        QVERIFY(!result.out.contains("read on"));
        QVERIFY(!result.out.contains("caf"));
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(QRegularExpression(QStringLiteral("\n +0 ")).match(QString::fromUtf8(rows.out)).hasMatch(),
            rows.out.constData());
    }

    // MariaDB's driver with its auto-reconnect option goes on in a new session once the server
    // ended the one the transaction ran in (KILL): the commit of that session's work, at once,
    // after a further statement or at the end of the shell, says that it was lost instead of
    // "Transaction commited.", the rows are not there, and the exit status is 1.
    void commitAfterReconnect_data()
    {
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("commits");
        QTest::newRow("commit at once") << QByteArray("commit\n") << true;
        QTest::newRow("a statement first")
            << QByteArray("insert into hk_reconnect values (2);\ncommit\n") << true;
        QTest::newRow("end of the shell") << QByteArray() << false;
    }

    void commitAfterReconnect()
    {
        QFETCH(QByteArray, after);
        QFETCH(bool, commits);
        VT_REQUIRE_DATA_SOURCE(ds, "maria");
        const QByteArray port = qgetenv("VT_TEST_MARIA_PORT");
        QVERIFY(!port.isEmpty());
        const QStringList logon = {QStringLiteral("-v"), hksqltest::logon(ds)};
        hksqltest::run(logon, "drop table hk_reconnect;\ncreate table hk_reconnect (a integer);\ncommit\n");

        // A data source of the same server whose driver reconnects by itself.
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("odbc.ini"));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[HkReconnect]\nDriver=MariaDB Unicode\nServer=127.0.0.1\nPort=" + port
            + "\nDatabase=vantorel_test\nCharset=utf8mb4\nOPTION=4194304\n");
        file.close();

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("ODBCINI"), ini);
        process.setProcessEnvironment(env);
        process.start(hksqltest::program(),
            {ds.user + QLatin1Char('/') + ds.password + QStringLiteral("@HkReconnect")});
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
        process.write("select connection_id() as hk_pid;\ninsert into hk_reconnect values (1);\n");
        QVERIFY2(waitFor("1 rows affected"), out.constData());
        const QRegularExpressionMatch pid
            = QRegularExpression(QStringLiteral("hk_pid[^\n]*\n[- ]*\n *(\\d+)"))
                  .match(QString::fromUtf8(out));
        QVERIFY2(pid.hasMatch(), out.constData());
        hksqltest::run(
            {QStringLiteral("-c"), hksqltest::logon(ds)}, "kill " + pid.captured(1).toUtf8() + ";\n");

        process.write(after);
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        out += process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(!out.contains("Transaction commited."), out.constData());
        QCOMPARE(err.contains("[hksql]ERROR: Failed to commit the transaction\n"), commits);
        QVERIFY2(err.contains("[hksql]ERROR: The connection has been lost: what was not committed is lost\n"),
            err.constData());
        QCOMPARE(process.exitCode(), 1);

        const hksqltest::Result count
            = hksqltest::run(logon, "select count(*) as hk_count from hk_reconnect;\n");
        hksqltest::run(logon, "drop table hk_reconnect;\ncommit\n");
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

    // On PostgreSQL the driver fetches a select's rows through a cursor, a block at a time, instead
    // of reading the whole result when the select executes: the select sees its own cursor. The
    // rows of a select larger than a block all come, in order.
    void postgresSelectThroughACursor()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        const hksqltest::Result result = hksqltest::run({QStringLiteral("-c"), hksqltest::logon(ds)},
            "select count(*) as hk_cursors from pg_cursors;\n"
            "select sum(g) as hk_sum, count(*) as hk_count from generate_series(1, 10000) g;\n"
            "select g from generate_series(1, 10000) g;\n");
        QCOMPARE(result.err, QByteArray());
        QVERIFY2(QString::fromUtf8(result.out).contains(QRegularExpression(QStringLiteral("\n  hk_cursors *\n -+\n  1 *\n"))),
            result.out.constData());
        QByteArray rows;
        for (int n = 1; n <= 10000; ++n)
            rows += "  " + QByteArray::number(n).leftJustified(11) + "\n";
        QVERIFY(result.out.contains(rows + "\n10000 rows returned\n"));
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
