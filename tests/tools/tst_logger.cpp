// The log: line format on real files, the usage log's rotation, the ".last" files, Qt's messages
// (a fatal one in a child process), anonymisation, counters and the private log folder.

#include "Logger.h"
#include "VtTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

using LoggerClass = Logger::Logger;

namespace {

// logDir(), logPath() and the child process tests spell this name out in their paths, so a change
// here has to be made there as well.
const char* const kAppName = "LoggerTest";
// A pattern fragment without anchors, so callers can put a colour sequence in front of it. It
// covers 21 characters: 19 of date and time, then the colon and blank.
const QString kStamp = QStringLiteral(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}: )");

// The home folder is looked up on each call and not cached, because the tests change it while the
// program runs.
QString logDir()
{
    return QDir::homePath() + QStringLiteral("/.LoggerTest/log");
}

QString logPath()
{
    return logDir() + QStringLiteral("/LoggerTest.log");
}

QString usagePath()
{
    return logDir() + QStringLiteral("/usage.log");
}

// A file that is missing or can't be opened reads as empty. Tests that must tell the two apart
// check for existence separately.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Removes a single closing line feed before splitting, so "a\nb\n" gives two entries and not
// three. An empty or missing file gives an empty list, where a plain split would return one empty
// entry.
QStringList lines(const QString& path)
{
    QString text = QString::fromUtf8(readAll(path));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The line matches the format exactly: stamp, kind, source and text.
bool matches(const QString& line, const QString& kind, const QString& source, const QString& text)
{
    // Kind, source and text are escaped, so characters such as "%", "." or "(" stand for
    // themselves. The anchors at both ends make extra text before or after the line a mismatch.
    const QRegularExpression re(QLatin1Char('^') + kStamp + QRegularExpression::escape(kind)
        + QStringLiteral(": ") + QRegularExpression::escape(source) + QStringLiteral(": ")
        + QRegularExpression::escape(text) + QLatin1Char('$'));
    return re.match(line).hasMatch();
}

// Replaces the whole content of the file. The folder must exist already, since opening a file
// doesn't create it, which is why callers run mkpath() first. The check macros return without a
// value on failure, so the helper has to be void.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

} // namespace

// Most tests here follow one cycle: write through a named logger, call destroy() so that the
// singleton adds its closing lines and finishes its files, then read those files back. Named
// loggers share the singleton behind them, and the next message after destroy() starts a new one.
// Tests that need the process to die or its standard output captured start this same program again
// and run child() in it.
class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lineFormat_data();
    void lineFormat();
    void textStaysText_data();
    void textStaysText();
    void closingLines();
    void counters();
    void testLineIsOnlyWrittenToTheLog();
    void lastFileAfterErrors_data();
    void lastFileAfterErrors();
    void usageRotation_data();
    void usageRotation();
    void qtMessages_data();
    void qtMessages();
    void deletingNamedLoggerKeepsHandler();
    void fatalMessageEndsProcess();
    void consoleWhenNoFileOpens();
    void logFolderIsPrivate();
    void symlinkAtLogNameIsNotFollowed();
    void linesFromManyThreads();
    void anonymize_data();
    void anonymize();
    void anonymizationSwitchedOff();

    // Runs only as a child process of the test above it.
    void child();
};

// Runs once, before the first test, because the log's folder and file names are built from the
// application name.
void TestLogger::initTestCase()
{
    QCoreApplication::setApplicationName(QLatin1String(kAppName));
}

// Runs before each test and each data row. The old singleton has to go before the home folder
// changes, or it would carry on with files in the previous one.
void TestLogger::init()
{
    LoggerClass::destroy();
    vttest::freshHome();
}

// A failed check leaves its test early and skips the destroy() there, so the singleton is ended
// here as well. Calling destroy() twice in a row must therefore be harmless.
void TestLogger::cleanup()
{
    LoggerClass::destroy();
}

// The enum value travels as an int, which needs no metatype registration. The spelling in the name
// column matters: errors, warnings and notices are written in capitals, the other kinds in small
// letters.
void TestLogger::lineFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inUsageLog");

    QTest::newRow("error") << int(Logger::Error) << "ERROR" << false;
    QTest::newRow("warning") << int(Logger::Warning) << "WARNING" << false;
    QTest::newRow("notice") << int(Logger::Notice) << "NOTICE" << false;
    QTest::newRow("usage") << int(Logger::Usage) << "usage" << true;
    QTest::newRow("debug") << int(Logger::Debug) << "debug" << false;
    QTest::newRow("test") << int(Logger::Test) << "test" << false;
}

void TestLogger::lineFormat()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(bool, inUsageLog);

    auto named = std::make_unique<LoggerClass>(QStringLiteral("main"));
    QVERIFY(!QFileInfo::exists(logPath())); // a named logger builds nothing
    const QString text = QStringLiteral("Check main modules");
    // Goes through the convenience method of each kind, so that a method passing on the wrong type
    // would show up in the written line.
    switch (Logger::LogType(type)) {
    case Logger::Error:
        named->error(text);
        break;
    case Logger::Warning:
        named->warning(text);
        break;
    case Logger::Notice:
        named->notice(text);
        break;
    case Logger::Usage:
        named->usage(text);
        break;
    case Logger::Debug:
        named->debug(text);
        break;
    case Logger::Test:
        named->test(text);
        break;
    }
    // Directly on the singleton the source is empty and shows as "unknown".
    LoggerClass::instance()->log(QString(), Logger::LogType(type), QStringLiteral("direct"));
    // A third line of a fixed kind, to show that the singleton's own convenience methods use the
    // same "unknown" source as a direct log() call.
    LoggerClass::instance()->notice(QStringLiteral("on the singleton"));
    LoggerClass::destroy();

    // Ending a run that logged an error moves the log to the ".last" name, so that row has to look
    // there.
    const QString path = type == Logger::Error ? logPath() + QStringLiteral(".last") : logPath();
    const QStringList log = lines(path);
    // Guards the at() calls below, which require a valid index.
    QVERIFY2(log.size() >= 3, qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY2(matches(log.at(0), name, QStringLiteral("main"), text), qPrintable(log.at(0)));
    QVERIFY2(
        matches(log.at(1), name, QStringLiteral("unknown"), QStringLiteral("direct")), qPrintable(log.at(1)));
    QVERIFY2(matches(log.at(2), QStringLiteral("NOTICE"), QStringLiteral("unknown"),
                 QStringLiteral("on the singleton")),
        qPrintable(log.at(2)));
    QVERIFY(readAll(path).endsWith('\n'));

    const QStringList usage = lines(usagePath());
    // Two usage lines are expected, one from the named logger and one from the direct log() call.
    // The notice in between adds nothing to this file.
    QCOMPARE(usage.size(), inUsageLog ? 2 : 0);
    if (inUsageLog)
        QVERIFY(matches(usage.at(0), name, QStringLiteral("main"), text));
}

// The log keeps to one line per message. One closing line feed is dropped, and any other line
// break is written as a backslash and a letter. So "done\n\n" loses its last feed, and the
// remaining one appears as two visible characters.
void TestLogger::textStaysText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    QTest::newRow("place marker") << "50%1"
                                  << "50%1";
    // Markers like these would be swapped or filled in if the text went through a chain of
    // QString::arg() calls.
    QTest::newRow("two markers") << "%2 of %1"
                                 << "%2 of %1";
    QTest::newRow("one final line feed") << "done\n"
                                         << "done";
    QTest::newRow("two final line feeds") << "done\n\n"
                                          << "done\\n";
    // Written raw, this text would look like a second, genuine error line. Escaping the feed keeps
    // it inside the first.
    QTest::newRow("line feed inside") << "a\n2010-03-05 14:07:09: ERROR: main: forged"
                                      << "a\\n2010-03-05 14:07:09: ERROR: main: forged";
    QTest::newRow("carriage return inside") << "a\rb"
                                            << "a\\rb";
    QTest::newRow("utf-8") << QString::fromUtf8("Größe 5 €") << QString::fromUtf8("Größe 5 €");
    QTest::newRow("empty") << ""
                           << "";
}

void TestLogger::textStaysText()
{
    QFETCH(QString, text);
    QFETCH(QString, written);

    LoggerClass named(QStringLiteral("main"));
    named.notice(text);
    LoggerClass::destroy();

    const QStringList log = lines(logPath());
    QCOMPARE(log.size(), 3); // the line, the statistics and "End of log."
    QVERIFY2(
        matches(log.at(0), QStringLiteral("NOTICE"), QStringLiteral("main"), written), qPrintable(log.at(0)));
}

// Seven messages and two closing lines make nine, so the statistics are at index 7 and the end
// mark at index 8. The statistics line is itself of kind debug but isn't included in its own
// count, which stays at 1. The test line isn't counted under any kind.
void TestLogger::closingLines()
{
    LoggerClass named(QStringLiteral("main"));
    named.error(QStringLiteral("e"));
    named.warning(QStringLiteral("w1"));
    named.warning(QStringLiteral("w2"));
    named.notice(QStringLiteral("n"));
    named.usage(QStringLiteral("u"));
    named.debug(QStringLiteral("d"));
    named.test(QStringLiteral("t"));
    LoggerClass::destroy();

    const QStringList log = lines(logPath() + QStringLiteral(".last"));
    QCOMPARE(log.size(), 9);
    QVERIFY2(matches(log.at(7), QStringLiteral("debug"), QStringLiteral("Logger"),
                 QStringLiteral("Statistics: 1 errors, 2 warnings, 1 notices, 1 usages, 1 debugs logged")),
        qPrintable(log.at(7)));
    QVERIFY(matches(
        log.at(8), QStringLiteral("NOTICE"), QStringLiteral("Logger"), QStringLiteral("End of log.")));
}

// Each counted kind is logged a different number of times, 3 to 7, so two counters that were mixed
// up can't go unnoticed.
void TestLogger::counters()
{
    LoggerClass named(QStringLiteral("main"));
    QCOMPARE(named.errorsLogged(), 0u);
    for (int i = 0; i < 3; ++i)
        named.error(QStringLiteral("e"));
    for (int i = 0; i < 4; ++i)
        named.warning(QStringLiteral("w"));
    for (int i = 0; i < 5; ++i)
        named.notice(QStringLiteral("n"));
    for (int i = 0; i < 6; ++i)
        named.usage(QStringLiteral("u"));
    for (int i = 0; i < 7; ++i)
        named.debug(QStringLiteral("d"));
    named.test(QStringLiteral("t"));

    const LoggerClass* single = LoggerClass::instance();
    // The named logger and the singleton must report the same totals, because the counts are
    // shared and not kept per named logger. The cast gives both list entries one type, which the
    // loop needs.
    for (const LoggerClass* l : {static_cast<const LoggerClass*>(&named), single}) {
        QCOMPARE(l->errorsLogged(), 3u);
        QCOMPARE(l->warningsLogged(), 4u);
        QCOMPARE(l->noticesLogged(), 5u);
        QCOMPARE(l->usagesLogged(), 6u);
        QCOMPARE(l->debugsLogged(), 7u);
    }
    QCOMPARE(named.className(), QStringLiteral("main"));

    // A new singleton counts from zero.
    LoggerClass::destroy();
    // The named logger outlives the singleton it wrote to and must not hold on to the old numbers.
    QCOMPARE(named.errorsLogged(), 0u);
    QCOMPARE(named.debugsLogged(), 0u);
}

void TestLogger::testLineIsOnlyWrittenToTheLog()
{
    LoggerClass named(QStringLiteral("main"));
    named.test(QStringLiteral("probe"));
    QCOMPARE(named.debugsLogged(), 0u);
    LoggerClass::destroy();

    const QStringList log = lines(logPath());
    QVERIFY(matches(log.at(0), QStringLiteral("test"), QStringLiteral("main"), QStringLiteral("probe")));
    // The statistics come directly after the probe line and show zero everywhere, so a test line
    // leaves all five counters alone.
    QVERIFY(log.at(1).endsWith(
        QStringLiteral("Statistics: 0 errors, 0 warnings, 0 notices, 0 usages, 0 debugs logged")));
    QVERIFY(lines(usagePath()).isEmpty());
}

// The last row sends its error through Qt's own message function, which must count just like a
// call to error().
void TestLogger::lastFileAfterErrors_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("last");

    QTest::newRow("clean run") << "notice" << false;
    QTest::newRow("warning only") << "warning" << false;
    QTest::newRow("error") << "error" << true;
    QTest::newRow("Qt critical") << "critical" << true;
}

void TestLogger::lastFileAfterErrors()
{
    QFETCH(QString, how);
    QFETCH(bool, last);

    // An older ".last" file is replaced by a run with errors and kept by a clean one.
    QDir().mkpath(logDir());
    writeFile(logPath() + QStringLiteral(".last"), "older run\n");

    LoggerClass named(QStringLiteral("main"));
    if (how == QLatin1String("notice"))
        named.notice(QStringLiteral("fine"));
    else if (how == QLatin1String("warning"))
        named.warning(QStringLiteral("careful"));
    else if (how == QLatin1String("error"))
        named.error(QStringLiteral("broken"));
    else {
        LoggerClass::instance(); // Qt's messages reach the log once the singleton lives
        qCritical("critical from Qt");
    }
    LoggerClass::destroy();

    // After a run with errors the log has been moved away, so nothing is left under its normal
    // name. After a clean run it stays there.
    QCOMPARE(QFileInfo::exists(logPath()), !last);
    const QByteArray lastText = readAll(logPath() + QStringLiteral(".last"));
    if (last) {
        QVERIFY(lastText.contains("End of log."));
        QVERIFY(!lastText.contains("older run"));
    } else {
        QCOMPARE(lastText, QByteArray("older run\n"));
        QVERIFY(readAll(logPath()).contains("End of log."));
    }

    // The next run starts a fresh log file.
    named.notice(QStringLiteral("again"));
    LoggerClass::destroy();
    // The count is one notice and two closing lines. In the clean rows a log of the same length
    // was already there, so appending to it would give six.
    QCOMPARE(lines(logPath()).size(), 3);
}

// The limit applies to the size after the line is written, and only a larger size rotates: 204800
// stays, 204801 moves.
void TestLogger::usageRotation_data()
{
    QTest::addColumn<int>("sizeAfterWrite");
    QTest::addColumn<bool>("rotated");

    QTest::newRow("below") << 204799 << false;
    QTest::newRow("exactly 204800") << 204800 << false;
    QTest::newRow("204801") << 204801 << true;
    QTest::newRow("far past") << 300000 << true;
}

void TestLogger::usageRotation()
{
    QFETCH(int, sizeAfterWrite);
    QFETCH(bool, rotated);

    // "yyyy-MM-dd hh:mm:ss: usage: main: x\n"
    const int lineSize = 21 + 7 + 6 + 1 + 1;
    QDir().mkpath(logDir());
    // The expected line is 36 bytes long: 21 for the stamp, 7 for "usage: ", 6 for "main: ", then
    // "x" and the line feed. For the row 204800 the file starts at 204764 bytes, and the single
    // usage() call brings it exactly to the limit.
    writeFile(usagePath(), QByteArray(sizeAfterWrite - lineSize, 'u'));
    writeFile(usagePath() + QStringLiteral(".last"), "older usage\n");

    LoggerClass named(QStringLiteral("main"));
    named.usage(QStringLiteral("x"));

    if (!rotated) {
        QCOMPARE(QFileInfo(usagePath()).size(), qint64(sizeAfterWrite));
        QCOMPARE(readAll(usagePath() + QStringLiteral(".last")), QByteArray("older usage\n"));
        return;
    }
    // The line that crosses the limit goes into the old log before the move, so the rotated file
    // has the full size and ends with that line.
    QCOMPARE(QFileInfo(usagePath() + QStringLiteral(".last")).size(), qint64(sizeAfterWrite));
    QVERIFY(readAll(usagePath() + QStringLiteral(".last")).endsWith(": usage: main: x\n"));
    // Rotation leaves an empty usage log behind at once, without waiting for the next message.
    QVERIFY(QFileInfo::exists(usagePath()));
    QCOMPARE(QFileInfo(usagePath()).size(), qint64(0));

    // The next usage line starts the fresh usage log.
    named.usage(QStringLiteral("y"));
    const QStringList usage = lines(usagePath());
    QCOMPARE(usage.size(), 1);
    QVERIFY(matches(usage.at(0), QStringLiteral("usage"), QStringLiteral("main"), QStringLiteral("y")));

    // Rotating by hand moves the log aside once more.
    named.rotateUsageLog();
    QVERIFY(matches(lines(usagePath() + QStringLiteral(".last")).value(0), QStringLiteral("usage"),
        QStringLiteral("main"), QStringLiteral("y")));
    QCOMPARE(QFileInfo(usagePath()).size(), qint64(0));
}

// The log has no info kind, so Qt's info messages are written as debug. Fatal messages are left to
// fatalMessageEndsProcess(), as they would end this process.
void TestLogger::qtMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kind");

    QTest::newRow("debug") << int(QtDebugMsg) << "debug";
    QTest::newRow("info") << int(QtInfoMsg) << "debug";
    QTest::newRow("warning") << int(QtWarningMsg) << "WARNING";
    QTest::newRow("critical") << int(QtCriticalMsg) << "ERROR";
}

void TestLogger::qtMessages()
{
    QFETCH(int, type);
    QFETCH(QString, kind);

    // Without a living singleton Qt's messages would not be routed to the log.
    LoggerClass::instance();
    const char* text = "message from Qt %1";
    switch (QtMsgType(type)) {
    case QtDebugMsg:
        // The text is passed as an argument because the first parameter is a printf format, in
        // which its "%1" would be read as a conversion.
        qDebug("%s", text);
        break;
    case QtInfoMsg:
        qInfo("%s", text);
        break;
    case QtWarningMsg:
        qWarning("%s", text);
        break;
    default:
        qCritical("%s", text);
        break;
    }
    const bool error = kind == QLatin1String("ERROR");
    LoggerClass::destroy();

    const QStringList log = lines(error ? logPath() + QStringLiteral(".last") : logPath());
    QVERIFY2(matches(log.value(0), kind, QStringLiteral("QtLib"), QString::fromLatin1(text)),
        qPrintable(log.value(0)));
}

void TestLogger::deletingNamedLoggerKeepsHandler()
{
    LoggerClass::instance();
    // A named logger going away must leave the message handler in place, since that belongs to the
    // singleton.
    delete new LoggerClass(QStringLiteral("short-lived"));
    qWarning("still routed");
    LoggerClass::destroy();

    const QStringList log = lines(logPath());
    QVERIFY2(matches(log.value(0), QStringLiteral("WARNING"), QStringLiteral("QtLib"),
                 QStringLiteral("still routed")),
        qPrintable(log.join(QLatin1Char('\n'))));

    // After the singleton ends, Qt's messages no longer reach a log file.
    qWarning("after the end");
    QVERIFY(!readAll(logPath()).contains("after the end"));
}

// qFatal() aborts the program, so it has to happen in a second process. The environment tells that
// process which case to play and which folder to use as home.
void TestLogger::fatalMessageEndsProcess()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VT_LOGGER_CHILD"), QStringLiteral("fatal"));
    env.insert(QStringLiteral("VT_LOGGER_CHILD_HOME"), home.path());
    child.setProcessEnvironment(env);
    // Starts this same test program with a test function name as its argument, so that QtTest runs
    // child() and none of the other tests.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child")});
    QVERIFY(child.waitForFinished(60000));
    // An abort is reported as a crash, so here a normal exit would be the failure.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // The path is built from the child's folder, because logPath() would point into this process's
    // home. The error is still under the normal log name: the child ended without destroy(), so
    // nothing moved the file.
    const QStringList log = lines(home.path() + QStringLiteral("/.LoggerTest/log/LoggerTest.log"));
    QVERIFY2(log.size() >= 2, qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(matches(log.at(0), QStringLiteral("NOTICE"), QStringLiteral("child"), QStringLiteral("before")));
    QVERIFY2(matches(log.at(1), QStringLiteral("ERROR"), QStringLiteral("QtLib"),
                 QStringLiteral("the end is near")),
        qPrintable(log.at(1)));
    QCOMPARE(log.size(), 2); // nothing after the fatal line: the process ended there
}

// With neither log file open, messages must appear on standard output. That can be captured
// cleanly from a child process, so child() plays the "console" case and this test examines what it
// printed.
void TestLogger::consoleWhenNoFileOpens()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VT_LOGGER_CHILD"), QStringLiteral("console"));
    env.insert(QStringLiteral("VT_LOGGER_CHILD_HOME"), home.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);

    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString esc(QChar(27));
    const QString reset = esc + QStringLiteral("[;1;0;0m");
    // QtTest prints its own lines to the same output. The multiline option lets the anchors match
    // at line ends within it, so the logger's lines are found among them.
    const QRegularExpression plain(QLatin1Char('^') + kStamp + QStringLiteral("NOTICE: child: plain$"),
        QRegularExpression::MultilineOption);
    QVERIFY2(plain.match(out).hasMatch(), qPrintable(out));
    // The colour sequence comes before the stamp and the reset sequence ends the line.
    const QRegularExpression coloured(QRegularExpression::escape(esc + QStringLiteral("[;1;31;1m")) + kStamp
            + QStringLiteral("ERROR: child: red") + QRegularExpression::escape(reset) + QLatin1Char('$'),
        QRegularExpression::MultilineOption);
    QVERIFY2(coloured.match(out).hasMatch(), qPrintable(out));
    // A debug line has no colour sequence in front, yet it still ends with the reset sequence.
    const QRegularExpression debug(QLatin1Char('^') + kStamp + QStringLiteral("debug: child: no colour")
            + QRegularExpression::escape(reset) + QLatin1Char('$'),
        QRegularExpression::MultilineOption);
    QVERIFY2(debug.match(out).hasMatch(), qPrintable(out));
    // A test line goes to the console when the log file is not open.
    QVERIFY2(out.contains(QStringLiteral("test: child: probe")), qPrintable(out));
    // The warnings about the files came before the console was on.
    QVERIFY(!out.contains(QStringLiteral("Could not open log file")));
    // The planted links still point at untouched files.
    QCOMPARE(readAll(home.path() + QStringLiteral("/elsewhere")), QByteArray("keep me\n"));
}

// Plays the two cases that need a process of their own, "fatal" and "console". In a normal run the
// variable is not set and the test is skipped.
void TestLogger::child()
{
    const QString mode = qEnvironmentVariable("VT_LOGGER_CHILD");
    if (mode.isEmpty())
        QSKIP("runs only as a child process");
    const QString home = qEnvironmentVariable("VT_LOGGER_CHILD_HOME");
    // init() has already run in this process too, so its home folder is replaced here. This must
    // come before the first message, since that is what creates the singleton and its files.
    qputenv("HOME", QFile::encodeName(home));
    LoggerClass named(QStringLiteral("child"));

    if (mode == QLatin1String("fatal")) {
        named.notice(QStringLiteral("before"));
        qFatal("the end is near");
        // If qFatal() ever returned, this would become a third line and break the parent's count
        // of two.
        named.notice(QStringLiteral("never written"));
        return;
    }

    // Neither file can be opened: both names are links to a file elsewhere.
    writeFile(home + QStringLiteral("/elsewhere"), "keep me\n");
    const QString dir = home + QStringLiteral("/.LoggerTest/log");
    QDir().mkpath(dir);
    QFile::link(home + QStringLiteral("/elsewhere"), dir + QStringLiteral("/LoggerTest.log"));
    QFile::link(home + QStringLiteral("/elsewhere"), dir + QStringLiteral("/usage.log"));
    // Logged before the colours are switched on, because the parent expects this line without any
    // escape sequences.
    named.notice(QStringLiteral("plain"));
    LoggerClass::setConsoleColors(true);
    QVERIFY(LoggerClass::consoleColor());
    named.error(QStringLiteral("red"));
    named.debug(QStringLiteral("no colour"));
    named.test(QStringLiteral("probe"));
    LoggerClass::destroy();
}

void TestLogger::logFolderIsPrivate()
{
    LoggerClass::instance()->notice(QStringLiteral("hello"));
    const QFileInfo dir(logDir());
    QVERIFY(dir.isDir());
    QCOMPARE(LoggerClass::logDirectory(), logDir());
    // Masks out the owner's bits and compares the rest with an empty set, so any right for group
    // or others fails.
    QCOMPARE(dir.permissions()
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther),
        QFile::Permissions());
    // The parent folder is held to less: just reading and writing by others is ruled out here.
    QCOMPARE(QFileInfo(QFileInfo(logDir()).path()).permissions() & (QFile::ReadOther | QFile::WriteOther),
        QFile::Permissions());
    QCOMPARE(QFileInfo(logPath()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup),
        QFile::Permissions());
    LoggerClass::destroy();

    // A folder left open to others is made private again.
    QFile::setPermissions(logDir(), QFile::Permissions(0x7777));
    // destroy() above matters: this message creates a new singleton, and setting up its folder is
    // what tightens the rights.
    LoggerClass::instance()->notice(QStringLiteral("again"));
    QCOMPARE(QFileInfo(logDir()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
        QFile::Permissions());
}

void TestLogger::symlinkAtLogNameIsNotFollowed()
{
    const QString target = QDir::homePath() + QStringLiteral("/precious");
    writeFile(target, "precious content\n");
    QDir().mkpath(logDir());
    // The first argument is the existing file, the second the name of the link.
    QVERIFY(QFile::link(target, logPath()));

    LoggerClass named(QStringLiteral("main"));
    named.usage(QStringLiteral("counted"));
    // An error normally makes destroy() rename the log. Here the log was not opened, so the link
    // must stay where it is and no ".last" file may appear.
    named.error(QStringLiteral("an error, so the log would be moved aside"));
    LoggerClass::destroy();

    QCOMPARE(readAll(target), QByteArray("precious content\n"));
    QVERIFY(QFileInfo(logPath()).isSymLink());
    QVERIFY(!QFileInfo::exists(logPath() + QStringLiteral(".last")));
    // The usage log still works.
    const QStringList usage = lines(usagePath());
    QCOMPARE(usage.size(), 1);
    QVERIFY(matches(usage.at(0), QStringLiteral("usage"), QStringLiteral("main"), QStringLiteral("counted")));

    // A link planted at the rotated name is replaced, not written through.
    const QString other = QDir::homePath() + QStringLiteral("/other");
    writeFile(other, "other content\n");
    QVERIFY(QFile::link(other, usagePath() + QStringLiteral(".last")));
    named.rotateUsageLog();
    QCOMPARE(readAll(other), QByteArray("other content\n"));
    QVERIFY(!QFileInfo(usagePath() + QStringLiteral(".last")).isSymLink());
}

void TestLogger::linesFromManyThreads()
{
    // Creates the singleton up front, so the threads compete over writing and not over its
    // creation.
    LoggerClass::instance();
    const int threads = 8;
    const int perThread = 200;
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < threads; ++t) {
        // The loop variable is captured by value, because the thread may start after the loop has
        // moved on.
        workers.emplace_back(QThread::create([t] {
            LoggerClass named(QStringLiteral("thread%1").arg(t));
            for (int i = 0; i < perThread; ++i)
                named.usage(QStringLiteral("line %1").arg(i));
        }));
        workers.back()->start();
    }
    // All threads must have finished before the count is read and before their QThread objects are
    // deleted.
    for (auto& w : workers)
        QVERIFY(w->wait(60000));
    QCOMPARE(LoggerClass::instance()->usagesLogged(), unsigned(threads * perThread));
    LoggerClass::destroy();

    const QStringList usage = lines(usagePath());
    // A line has at most 46 bytes, so 1600 of them need no more than 73600 and stay below the
    // rotation limit of 204800. With far higher numbers part of the lines would end up in the
    // ".last" file and this count would fail.
    QCOMPARE(usage.size(), threads * perThread);
    // One digit is enough for threads 0 to 7. Lines torn or mixed by parallel writing would not
    // match the pattern.
    const QRegularExpression re(QLatin1Char('^') + kStamp + QStringLiteral(R"(usage: thread\d: line \d+$)"));
    for (const QString& line : usage)
        QVERIFY2(re.match(line).hasMatch(), qPrintable(line));
}

// The masking types put one star for each hidden character, so the length is kept. For file names
// a dot close to the end gives the ending, as in "pdf". Otherwise the last four characters serve,
// so "data.backup" gives "ckup", while a name of five characters or fewer without a dot is
// reported as unknown.
void TestLogger::anonymize_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("remove") << int(Logger::Remove) << "secret"
                            << "";
    QTest::newRow("remove empty") << int(Logger::Remove) << ""
                                  << "";
    QTest::newRow("mask") << int(Logger::Mask) << "abc"
                          << "***";
    QTest::newRow("mask empty") << int(Logger::Mask) << ""
                                << "";
    QTest::newRow("keep at and dots") << int(Logger::KeepAtAndDots) << "john.doe@example.com"
                                      << "****.***@*******.***";
    // The caret is kept along with the at sign and the dots, although the type's name doesn't say
    // so.
    QTest::newRow("keep caret") << int(Logger::KeepAtAndDots) << "a^b.c@d"
                                << "*^*.*@*";
    QTest::newRow("keep dots") << int(Logger::KeepDots) << "ab.c"
                               << "**.*";
    QTest::newRow("keep dots drops at") << int(Logger::KeepDots) << "a@b.c"
                                        << "***.*";
    QTest::newRow("file pdf") << int(Logger::FileType) << "report.pdf"
                              << "pdf-file";
    QTest::newRow("file no dot") << int(Logger::FileType) << "README"
                                 << "ADME-file";
    QTest::newRow("file long ending") << int(Logger::FileType) << "data.backup"
                                      << "ckup-file";
    QTest::newRow("file five chars") << int(Logger::FileType) << "notes"
                                     << "unknown file";
    QTest::newRow("file short") << int(Logger::FileType) << "a"
                                << "unknown file";
    QTest::newRow("file dot at 1") << int(Logger::FileType) << "a.txt"
                                   << "txt-file";
    QTest::newRow("file in folder") << int(Logger::FileType) << "/home/me/plan.sql"
                                    << "sql-file";
    // A value outside the known types must give an empty text, so that nothing of the input gets
    // through.
    QTest::newRow("unknown type") << 7 << "text"
                                  << "";
}

void TestLogger::anonymize()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, result);

    // The expected results hold only while anonymisation is on. QtTest runs the tests in
    // declaration order, so this one comes before anonymizationSwitchedOff() changes the setting.
    QVERIFY(!LoggerClass::noLogAnonymization());
    QCOMPARE(LoggerClass::anonymize(text, Logger::AnonymizationType(type)), result);
}

void TestLogger::anonymizationSwitchedOff()
{
    LoggerClass::setNoLogAnonymization(true);
    QVERIFY(LoggerClass::noLogAnonymization());
    // With the switch set, the text must come back unchanged whatever type is asked for, even for
    // types that would otherwise remove it.
    for (int type = 0; type <= 5; ++type)
        QCOMPARE(LoggerClass::anonymize(QStringLiteral("me@example.com"), Logger::AnonymizationType(type)),
            QStringLiteral("me@example.com"));
}

VT_TEST_MAIN_CORE(TestLogger)
#include "tst_logger.moc"
