// The hksql command line: usage text, version, options that stop the program, and a failed logon.
// None of these reach a database; the login time-out meets a server that never answers.

#include "HksqlRun.h"
#include "SilentServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The usage text as the program documents it: lines padded with blanks to 62 characters, the
// option lines marked `tabbed` padded to 46 and ending in two tabs and 11 blanks, and three lines
// with a tab after their text.
QByteArray usageText()
{
    enum Kind
    {
        Plain,
        Tabbed,
        TabAfter,
        Bare
    };
    const QList<QPair<Kind, QByteArray>> lines = {
        {Bare, "HK*SQL: Release 4.3 Production Unicode enabled "},
        {Plain, "Usage:"},
        {Plain, "       hksql [ [options] [logon] ]"},
        {Bare, ""},
        {Plain, "   Options:"},
        {Bare, ""},
        {Tabbed, "   -s         list data source names"},
        {Tabbed, "   -r         list drivers"},
        {Tabbed, "   -w         wrap results in an HTML table"},
        {Tabbed, "   -tTable    wrap results in INSERT SQL"},
        {Tabbed, "   -qn,n,...  comma seperated list of column"},
        {Tabbed, "              numbers where values should be"},
        {Tabbed, "              quoted (use with -t)"},
        {Tabbed, "   -ux        char to use to quote char data"},
        {Tabbed, "   -ex        char(s) to use to terminate"},
        {Tabbed, "              statements (i.e. use with -t)"},
        {Tabbed, "   -mn        limit column display width to n"},
        {Tabbed, "   -a         make ODBC calls asynch"},
        {Plain, "   -c         make autocommit calls."},
        {Plain, "              By default autocommit is disabled."},
        {Plain, "   -fFile     execute statements from file"},
        {Plain, "   -nEncoding encoding to use for reading the file"},
        {Tabbed, "   -lSeconds  login time-out in seconds"},
        {Tabbed, "              (default 30; 0: no time-out)"},
        {Tabbed, "   -v         verbose off."},
        {Tabbed, "   --version  version"},
        {Bare, ""},
        {Plain, "   Logon"},
        {Bare, ""},
        {TabAfter, "   UID/PWD@DSN"},
        {Bare, ""},
        {TabAfter, "   UID - user, PWD - password, DSN - data source name "},
        {Bare, ""},
        {Plain, "   Note"},
        {TabAfter, "   Statements should end by default with a ';'"},
        {Plain, "   Dynamic help command."},
    };
    QByteArray text = "\n";
    for (const auto& [kind, line] : lines) {
        switch (kind) {
        case Plain:
            text += line.leftJustified(62, ' ');
            break;
        case Tabbed:
            text += line.leftJustified(46, ' ') + "\t\t" + QByteArray(11, ' ');
            break;
        case TabAfter:
            text += line + '\t' + QByteArray(62 - line.size() - 1, ' ');
            break;
        case Bare:
            text += line;
            break;
        }
        text += '\n';
    }
    return text + "\n\n\n";
}

} // namespace

class TestHksqlCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void usageFirstLine()
    {
        // What the program prints, not the expected text above: its first line is 47 characters.
        const hksqltest::Result result = hksqltest::run({});
        QVERIFY(result.finished);
        const QList<QByteArray> lines = result.err.split('\n');
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.at(1), QByteArray("HK*SQL: Release 4.3 Production Unicode enabled "));
        QCOMPARE(lines.at(1).size(), 47);
    }

    void stops_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");

        const QByteArray usage = usageText();
        QTest::newRow("no arguments") << QStringList() << QByteArray() << usage;
        QTest::newRow("unknown option") << QStringList {"-x"} << QByteArray() << usage;
        QTest::newRow("lone dash") << QStringList {"-"} << QByteArray() << usage;
        QTest::newRow("unknown option after good ones")
            << QStringList {"-w", "-x", "u/p@d"} << QByteArray() << usage;
        QTest::newRow("version") << QStringList {"--version"} << QByteArray("hksql 4.3\n") << QByteArray();
        QTest::newRow("any double dash")
            << QStringList {"--help"} << QByteArray("hksql 4.3\n") << QByteArray();
        QTest::newRow("version after logon")
            << QStringList {"u/p@d", "--version"} << QByteArray("hksql 4.3\n") << QByteArray();
        for (const char* value : {"-l", "-lx", "-l-1", "-l3601", "-l2s"}) {
            QTest::newRow(value) << QStringList {value, "u/p@d"} << QByteArray()
                                 << "[hksql]ERROR: Invalid login time-out: " + QByteArray(value + 2)
                    + " (a number of seconds from 0 to 3600)\n";
        }
    }

    void stops()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        const hksqltest::Result result = hksqltest::run(arguments);
        QVERIFY(result.finished);
        QCOMPARE(result.err, err);
        QCOMPARE(result.out, out);
        QCOMPARE(result.exitCode, 1);
    }

    void fileThatCannotBeOpenedGivesTheReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("reason");
        for (const vttest::UnreadableFile& file : vttest::unreadableFiles(QStringLiteral(".sql")))
            QTest::newRow(qPrintable(file.label)) << file.name << file.reason.toUtf8();
    }

    void fileThatCannotBeOpenedGivesTheReason()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, reason);
        QTemporaryDir dir;
        vttest::makeUnreadableFiles(dir.path(), QStringLiteral(".sql"));
        const QString path = dir.filePath(name);
        const hksqltest::Result result
            = hksqltest::run({QStringLiteral("-f") + path, QStringLiteral("u/p@d")});
        QVERIFY(result.finished);
        QCOMPARE(result.err, "[hksql]ERROR: Failed to open file: " + path.toUtf8() + ": " + reason + "\n");
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.exitCode, 1);
    }

    // A statement file is a regular file: a device would be read for ever (/dev/zero until memory
    // runs out, /dev/urandom as random lines) and a pipe would wait for a writer. Each is refused at
    // once, before the logon.
    void fileThatIsNoRegularFileIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero");
        QTest::newRow("/dev/urandom") << QStringLiteral("/dev/urandom");
        QTest::newRow("pipe") << QStringLiteral("pipe.sql");
    }

    void fileThatIsNoRegularFileIsRefused()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.sql"))).constData(), 0600) == 0);
        const QString path = name.startsWith(QLatin1Char('/')) ? name : dir.filePath(name);
        const hksqltest::Result result
            = hksqltest::run({QStringLiteral("-f") + path, QStringLiteral("u/p@d")});
        QVERIFY(result.finished);
        QCOMPARE(
            result.err, "[hksql]ERROR: Failed to open file: " + path.toUtf8() + ": Not a regular file\n");
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.exitCode, 1);
    }

    void unknownEncodingListsEncodings()
    {
        const hksqltest::Result result = hksqltest::run({"-nNoSuchEncoding", "u/p@d"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY(result.out.startsWith("\nEncodings available :\n\n"));
        const QList<QByteArray> lines = result.out.mid(24).split('\n');
        QVERIFY(lines.size() >= 2);
        const QList<QByteArray> names = lines.at(0).split('\t');
        QCOMPARE(names.size(), 4);
        QCOMPARE(names.at(0), QByteArray("UTF-8").leftJustified(20, ' '));
        QVERIFY(result.out.contains("ISO-8859-1"));
        QVERIFY(result.err.isEmpty());
    }

    void knownEncodingIsAnnounced()
    {
        // The logon fails (no such data source) after the encoding was taken.
        QTemporaryDir dir;
        const hksqltest::Result result = hksqltest::run({"-nwindows-1252", "-v", "u/p@NoSuchDataSource"});
        QCOMPARE(result.out, QByteArray("Using files encoded as windows-1252\n"));
        QCOMPARE(result.err, QByteArray("[hksql]ERROR: Failed to connect\n"));
        QCOMPARE(result.exitCode, 1);
    }

    void failedLogonShowsMessagesWhenVerbose()
    {
        const hksqltest::Result result = hksqltest::run({"u/secretword@NoSuchDataSource"});
        QCOMPARE(result.err, QByteArray("[hksql]ERROR: Failed to connect\n"));
        // The driver manager's diagnostic: "ERROR IM002 ...".
        QVERIFY2(result.out.startsWith("ERROR IM002 "), result.out.constData());
        QVERIFY(!result.out.contains("secretword"));
        QCOMPARE(result.exitCode, 1);
    }

    // A data source whose server takes the connection and never answers: the logon ends within the
    // login time-out (-l) and a grace, with a message, also with a driver that ignores the time-out
    // (MariaDB's reads the server's greeting without one).
    void silentServerEndsWithinTheLoginTimeout_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("psqlODBC") << QStringLiteral("pg") << QByteArray("timeout expired");
        QTest::newRow("MariaDB") << QStringLiteral("maria")
                                 << QByteArray(
                                        "[hksql]ERROR: Failed to connect: VantorelSilentMaria did not answer "
                                        "within 2 seconds\n");
    }
    void silentServerEndsWithinTheLoginTimeout()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, reason);
        vttest::SilentServer server;
        QVERIFY(server.isListening());
        const QString dsn = vttest::SilentServer::dataSource(kind);
        if (dsn.isEmpty())
            QSKIP("the driver is not installed");
        QTemporaryDir odbc;
        QVERIFY(server.writeOdbcFiles(odbc.path()));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("ODBCSYSINI"), odbc.path());
        env.insert(QStringLiteral("ODBCINI"), odbc.filePath(QStringLiteral("odbc.ini")));
        process.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        process.start(hksqltest::program(), {QStringLiteral("-l2"), QStringLiteral("u/p@") + dsn});
        QVERIFY(process.waitForStarted(10000));
        process.write("select 1;\n");
        process.closeWriteChannel();
        // Two seconds and the grace of five, with room for a busy machine; the server itself
        // gives up after a minute.
        QVERIFY(process.waitForFinished(50000));
        QVERIFY2(clock.elapsed() < 25000, qPrintable(QString::number(clock.elapsed())));
        const QByteArray all = process.readAllStandardOutput() + process.readAllStandardError();
        QVERIFY2(all.contains("[hksql]ERROR: Failed to connect"), all.constData());
        QVERIFY2(all.contains(reason), all.constData());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
    }

    void logonWithoutPasswordDoesNotWaitWhenNotOnATerminal()
    {
        // Standard input is a pipe: no password is asked for, the logon goes ahead without one.
        const hksqltest::Result result = hksqltest::run({"-v", "someone@NoSuchDataSource"});
        QVERIFY(result.finished);
        QCOMPARE(result.err, QByteArray("[hksql]ERROR: Failed to connect\n"));
        QCOMPARE(result.exitCode, 1);
    }
};

VT_TEST_MAIN_CORE(TestHksqlCommandLine)
#include "tst_hksqlcommandline.moc"
