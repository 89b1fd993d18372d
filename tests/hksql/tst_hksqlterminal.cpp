// hksql on a terminal: the prompts, the line history and the password asked for without echo,
// driven through a pseudo-terminal.

#include "HksqlRun.h"

#include <QElapsedTimer>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

namespace {

// A program running on the slave side of a pseudo-terminal; the test reads and types on the master.
class Terminal
{
public:
    ~Terminal()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0)
            close(master);
    }

    bool start(const QStringList& arguments)
    {
        struct winsize size;
        memset(&size, 0, sizeof size);
        size.ws_row = 50;
        size.ws_col = 250;
        const QByteArray program = QFile::encodeName(hksqltest::program());
        QList<QByteArray> args {program};
        for (const QString& argument : arguments)
            args << argument.toUtf8();
        pid = forkpty(&master, nullptr, nullptr, &size);
        if (pid < 0)
            return false;
        if (pid == 0) {
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("TERM", "vt100", 1);
            unsetenv("INPUTRC");
            setenv("INPUTRC", "/dev/null", 1);
            std::vector<char*> argv;
            for (QByteArray& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.constData(), argv.data());
            _exit(127);
        }
        return true;
    }

    // Reads until the transcript, from `from` on, holds `text`; false after the time-out.
    bool expect(const QByteArray& text, int from = -1, int timeout = 15000)
    {
        const int start = from < 0 ? mark : from;
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            const int at = transcript.indexOf(text, start);
            if (at >= 0) {
                mark = at + text.size();
                return true;
            }
            const int left = timeout - int(timer.elapsed());
            if (left <= 0 || !readSome(left))
                return false;
        }
    }

    void type(const QByteArray& text)
    {
        const char* p = text.constData();
        qsizetype left = text.size();
        while (left > 0) {
            const ssize_t n = write(master, p, size_t(left));
            if (n <= 0)
                return;
            p += n;
            left -= n;
        }
    }

    // Waits for the program to end and gives its exit status (-1 when it does not end in time).
    int finish(int timeout = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeout) {
            int status = 0;
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                pid = -1;
                while (readSome(50)) { }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            readSome(50);
        }
        return -1;
    }

    // Whether the terminal echoes what is typed (the program may have switched it off).
    bool echoing() const
    {
        struct termios settings;
        return tcgetattr(master, &settings) == 0 && (settings.c_lflag & ECHO);
    }

    QByteArray transcript;
    int mark = 0;
    pid_t pid = -1;

private:
    bool readSome(int timeout)
    {
        struct pollfd fd = {master, POLLIN, 0};
        if (poll(&fd, 1, timeout) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        transcript.append(buffer, n);
        return true;
    }

    int master = -1;
};

} // namespace

class TestHksqlTerminal : public QObject
{
    Q_OBJECT

private slots:
    void promptsAndHistory()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        Terminal terminal;
        QVERIFY(terminal.start({QStringLiteral("someone/@") + ds.dsn}));
        QVERIFY2(terminal.expect("AutoCommit disabled by default. \r\n"), terminal.transcript.constData());
        QVERIFY(!terminal.transcript.contains("Password"));
        QVERIFY(terminal.expect("SQL> "));

        // A statement over two lines: the second prompt ends in '-'.
        terminal.type("select 'first' as f\r");
        QVERIFY2(terminal.expect("SQL>-"), terminal.transcript.constData());
        terminal.type(";\r");
        QVERIFY2((terminal.expect("1 rows returned\r\n") && terminal.expect("SQL> ")),
            terminal.transcript.constData());

        // An open quote shows in the prompt, and a terminator inside it does not end the statement.
        terminal.type("select 'open;\r");
        QVERIFY2(terminal.expect("SQL (text currently in quotes)>-"), terminal.transcript.constData());
        terminal.type("closed' as q;\r");
        QVERIFY2((terminal.expect("1 rows returned\r\n") && terminal.expect("SQL> ")),
            terminal.transcript.constData());
        QVERIFY(terminal.transcript.contains("open;\r\nclosed"));

        // The line history: the up arrow brings back the last line, which runs again.
        terminal.type("select 'again' as a;\r");
        QVERIFY((terminal.expect("1 rows returned\r\n") && terminal.expect("SQL> ")));
        const int before = terminal.transcript.count("  again");
        terminal.type("\x1b[A");
        QVERIFY2(terminal.expect("select 'again' as a;"), terminal.transcript.constData());
        terminal.type("\r");
        QVERIFY((terminal.expect("1 rows returned\r\n") && terminal.expect("SQL> ")));
        QCOMPARE(terminal.transcript.count("  again"), before + 1);

        // Two lines back in the history.
        terminal.type("\x1b[A\x1b[A\x1b[A");
        QVERIFY2(terminal.expect("closed' as q;"), terminal.transcript.constData());
        // Clear the recalled line unrun; end of input on the empty line ends the shell.
        terminal.type("\x15\x04");
        QCOMPARE(terminal.finish(), 0);
    }

    void quitEndsTheShell()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        Terminal terminal;
        QVERIFY(terminal.start({QStringLiteral("someone/@") + ds.dsn}));
        QVERIFY(terminal.expect("SQL> "));
        terminal.type("quit\r");
        QCOMPARE(terminal.finish(), 0);
    }

    void passwordAskedWithoutEcho()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Terminal terminal;
        QVERIFY(terminal.start({ds.user + QLatin1Char('@') + ds.dsn}));
        QVERIFY2(terminal.expect("Password: "), terminal.transcript.constData());
        // Echo is off by the time the prompt shows: a password typed at once is not shown.
        QVERIFY(!terminal.echoing());
        const int afterPrompt = terminal.transcript.size();
        terminal.type(ds.password.toUtf8() + "\r");
        QVERIFY2(terminal.expect("Connected to:"), terminal.transcript.constData());
        QVERIFY(terminal.expect("SQL> "));
        terminal.type("select 'logged on' as status;\r");
        QVERIFY2((terminal.expect("1 rows returned\r\n") && terminal.expect("SQL> ")),
            terminal.transcript.constData());
        terminal.type("quit\r");
        QCOMPARE(terminal.finish(), 0);
        QVERIFY(!terminal.transcript.mid(afterPrompt).contains(ds.password.toUtf8()));
        QVERIFY(terminal.transcript.contains("select 'logged on' as status;"));
    }

    void wrongPasswordFails()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Terminal terminal;
        QVERIFY(terminal.start({QStringLiteral("-v"), ds.user + QLatin1Char('@') + ds.dsn}));
        QVERIFY(terminal.expect("Password: "));
        QVERIFY(!terminal.echoing());
        terminal.type("not-the-password\r");
        QVERIFY2(terminal.expect("[hksql]ERROR: Failed to connect"), terminal.transcript.constData());
        QCOMPARE(terminal.finish(), 1);
        QVERIFY(!terminal.transcript.contains("not-the-password"));
        QVERIFY(terminal.echoing());
    }

    void passwordOnTheCommandLineIsNotAskedFor()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        Terminal terminal;
        QVERIFY(terminal.start({hksqltest::logon(ds)}));
        QVERIFY(terminal.expect("SQL> "));
        QVERIFY(!terminal.transcript.contains("Password"));
        // Once the program runs, the process list no longer shows the password.
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(terminal.pid));
        QVERIFY(commandLine.open(QIODevice::ReadOnly));
        const QByteArray shown = commandLine.readAll();
        QVERIFY2(shown.contains(
                     ds.user.toUtf8() + '/' + QByteArray(ds.password.size(), 'x') + '@' + ds.dsn.toUtf8()),
            shown.constData());
        QVERIFY(!shown.contains(ds.password.toUtf8()));
        terminal.type("quit\r");
        QCOMPARE(terminal.finish(), 0);
    }
};

VT_TEST_MAIN_CORE(TestHksqlTerminal)
#include "tst_hksqlterminal.moc"
