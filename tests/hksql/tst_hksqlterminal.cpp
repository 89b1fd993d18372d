// hksql on a terminal: the prompts, the line history, the password asked for without echo and
// Ctrl+C (at the prompt, during a statement, on a server that does not answer), driven through a
// pseudo-terminal.

#include "HksqlRun.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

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

    // Starts the program with the arguments; `environment` holds further NAME=VALUE settings.
    bool start(const QStringList& arguments, const QByteArrayList& environment = {})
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
            for (const QByteArray& setting : environment)
                putenv(strdup(setting.constData()));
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

// A relay on a loopback port that passes the bytes of every connection on to a server's port,
// until it is frozen: from then on it passes nothing, and takes no new connection (the system
// completes them, and nothing ever answers), as a network that stops answering behaves.
class Relay
{
public:
    explicit Relay(quint16 target)
        : target(target)
    {
        listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (listenFd < 0 || ::bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(listenFd, 16) != 0
            || ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        portNumber = ntohs(address.sin_port);
        thread = std::thread([this]() { run(); });
    }

    ~Relay()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
        for (const auto& link : links) {
            ::close(link.first);
            ::close(link.second);
        }
        if (listenFd >= 0)
            ::close(listenFd);
    }

    quint16 port() const { return portNumber; }
    void freeze() { frozen = true; }

private:
    static sockaddr_in loopback(quint16 port)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        return address;
    }

    void run()
    {
        while (!stopping) {
            std::vector<pollfd> fds;
            if (!frozen) {
                fds.push_back({listenFd, POLLIN, 0});
                for (const auto& link : links) {
                    fds.push_back({link.first, POLLIN, 0});
                    fds.push_back({link.second, POLLIN, 0});
                }
            }
            if (::poll(fds.data(), nfds_t(fds.size()), 50) <= 0 || frozen)
                continue;
            if (fds[0].revents & POLLIN) {
                const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const sockaddr_in address = loopback(target);
                if (client >= 0 && server >= 0
                    && ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                    links.emplace_back(client, server);
                } else {
                    ::close(client);
                    ::close(server);
                }
            }
            for (size_t n = 1; n < fds.size(); ++n) {
                if (!(fds[n].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const auto& link = links[(n - 1) / 2];
                const int to = fds[n].fd == link.first ? link.second : link.first;
                char buffer[16384];
                const ssize_t got = ::read(fds[n].fd, buffer, sizeof buffer);
                if (got <= 0) {
                    ::shutdown(to, SHUT_WR);
                    continue;
                }
                for (ssize_t done = 0; done < got;) {
                    const ssize_t put = ::write(to, buffer + done, size_t(got - done));
                    if (put <= 0)
                        break;
                    done += put;
                }
            }
        }
    }

    quint16 target;
    int listenFd = -1;
    quint16 portNumber = 0;
    std::atomic<bool> frozen {false};
    std::atomic<bool> stopping {false};
    std::vector<std::pair<int, int>> links;
    std::thread thread;
};

// The first number under the column `label` in hksql's padded output, -1 when there is none.
int numberUnder(const QByteArray& out, const char* label)
{
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("%1[^\n]*\r?\n[- ]*\r?\n *(\\d+)").arg(QLatin1String(label)))
              .match(QString::fromUtf8(out));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// How many sessions of the server run `statement`, asked from a session of its own (-1 when it
// cannot tell). On PostgreSQL the shell's select runs inside the declare of the driver's cursor.
int running(const vttest::DataSource& ds, const QByteArray& statement)
{
    const QByteArray query = ds.kind == QLatin1String("pg")
        ? "select count(*) as hk_running from pg_stat_activity where state = 'active' and query like '%"
            + statement + "%' and pid <> pg_backend_pid();\n"
        : "select count(*) as hk_running from information_schema.processlist where info like '" + statement
            + "%';\n";
    return numberUnder(hksqltest::run({QStringLiteral("-c"), hksqltest::logon(ds)}, query).out, "hk_running");
}

// The rows of a table, counted from a session of its own.
int rowsOf(const vttest::DataSource& ds, const QByteArray& table)
{
    return numberUnder(hksqltest::run({QStringLiteral("-c"), hksqltest::logon(ds)},
                           "select count(*) as hk_rows from " + table + ";\n")
                           .out,
        "hk_rows");
}

// Lets a stopped process go on when the test ends, however it ends.
struct Resume
{
    ~Resume()
    {
        if (pid > 0)
            kill(pid, SIGCONT);
    }
    pid_t pid = -1;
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

    // Ctrl+C at the prompt drops what was typed: the line being edited, the statement begun on
    // earlier lines and an open quote; the next prompt starts afresh. Only the end of input or quit
    // ends the shell.
    void ctrlCAtThePromptDropsTheLine()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
        Terminal terminal;
        QVERIFY(terminal.start({QStringLiteral("someone/@") + ds.dsn}));
        QVERIFY(terminal.expect("SQL> "));
        terminal.type("select 'dropped' as d");
        QVERIFY(terminal.expect("select 'dropped' as d"));
        terminal.type("\x03");
        QVERIFY2(terminal.expect("SQL> "), terminal.transcript.constData());

        terminal.type("select 'begun' as b\r");
        QVERIFY2(terminal.expect("SQL>-"), terminal.transcript.constData());
        terminal.type("\x03");
        QVERIFY2(terminal.expect("SQL> "), terminal.transcript.constData());

        terminal.type("select 'open;\r");
        QVERIFY2(terminal.expect("SQL (text currently in quotes)>-"), terminal.transcript.constData());
        terminal.type("\x03");
        QVERIFY2(terminal.expect("SQL> "), terminal.transcript.constData());

        terminal.type("select 'kept' as k;\r");
        QVERIFY2((terminal.expect("1 rows returned\r\n") && terminal.expect("SQL> ")),
            terminal.transcript.constData());
        QVERIFY(terminal.transcript.contains("\n  kept "));
        QCOMPARE(terminal.transcript.count("rows returned"), 1);
        QVERIFY(!terminal.transcript.contains("[hksql]"));
        terminal.type("\x04");
        QCOMPARE(terminal.finish(), 0);
    }

    // Ctrl+C during a long statement cancels it on the server (the statement is no longer active
    // there), says so, and the shell goes on at its prompt in the same session: the change made
    // before the statement is still in the transaction, a further statement runs, and the commit
    // keeps both.
    void ctrlCCancelsTheStatement_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("statement");
        QTest::newRow("PostgreSQL") << QStringLiteral("pg") << QByteArray("select pg_sleep(30) as hk_long");
        QTest::newRow("MariaDB") << QStringLiteral("maria") << QByteArray("select sleep(30) as hk_long");
    }

    void ctrlCCancelsTheStatement()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, statement);
        VT_REQUIRE_DATA_SOURCE(ds, kind);
        const QStringList logon = {QStringLiteral("-v"), hksqltest::logon(ds)};
        hksqltest::run(logon, "drop table hk_cancel;\ncreate table hk_cancel (a integer);\ncommit\n");

        Terminal terminal;
        QVERIFY(terminal.start({hksqltest::logon(ds)}));
        QVERIFY(terminal.expect("SQL> "));
        terminal.type("insert into hk_cancel values (1);\r");
        QVERIFY2((terminal.expect("1 rows affected") && terminal.expect("SQL> ")),
            terminal.transcript.constData());
        terminal.type(statement + ";\r");
        QVERIFY2(QTest::qWaitFor([&]() { return running(ds, statement) == 1; }, 20000),
            terminal.transcript.constData());

        terminal.type("\x03");
        QVERIFY2(
            terminal.expect("[hksql]INFO: The statement was cancelled\r\n"), terminal.transcript.constData());
        QVERIFY(terminal.expect("SQL> "));
        QCOMPARE(running(ds, statement), 0);

        terminal.type("insert into hk_cancel values (2);\r");
        QVERIFY2((terminal.expect("1 rows affected") && terminal.expect("SQL> ")),
            terminal.transcript.constData());
        terminal.type("commit\r");
        QVERIFY2(terminal.expect("Transaction commited."), terminal.transcript.constData());
        terminal.type("quit\r");
        QCOMPARE(terminal.finish(), 0);
        QCOMPARE(rowsOf(ds, "hk_cancel"), 2);
        hksqltest::run(logon, "drop table hk_cancel;\ncommit\n");
    }

    // Ctrl+C while a statement file runs cancels the statement, and the rest of the file does not
    // run: what the file did is rolled back, and the exit status is 1.
    void ctrlCStopsAStatementFile()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        const QStringList logon = {QStringLiteral("-v"), hksqltest::logon(ds)};
        hksqltest::run(
            logon, "drop table hk_cancel_file;\ncreate table hk_cancel_file (a integer);\ncommit\n");
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("long.sql")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("insert into hk_cancel_file values (1);\nselect pg_sleep(30) as hk_long;\n"
                   "insert into hk_cancel_file values (2);\ncommit\n");
        file.close();

        Terminal terminal;
        QVERIFY(terminal.start({QStringLiteral("-f") + file.fileName(), hksqltest::logon(ds)}));
        QVERIFY(terminal.expect("SQL> select pg_sleep(30) as hk_long;"));
        QVERIFY2(QTest::qWaitFor([&]() { return running(ds, "select pg_sleep(30) as hk_long") == 1; }, 20000),
            terminal.transcript.constData());
        terminal.type("\x03");
        QVERIFY2(
            terminal.expect("[hksql]INFO: The statement was cancelled\r\n"), terminal.transcript.constData());
        QVERIFY2(terminal.expect("[hksql]ERROR: Interrupted: the rest of the file was not run\r\n"),
            terminal.transcript.constData());
        QVERIFY2(terminal.expect("[hksql]INFO: The open transaction was rolled back\r\n"),
            terminal.transcript.constData());
        QCOMPARE(terminal.finish(), 1);
        QVERIFY(!terminal.transcript.contains("values (2)"));
        QCOMPARE(rowsOf(ds, "hk_cancel_file"), 0);
        hksqltest::run(logon, "drop table hk_cancel_file;\ncommit\n");
    }

    // A statement whose server session has stopped (kill -STOP of its process) does not end after
    // its cancel: after a few seconds hksql says how to leave, and a further Ctrl+C ends it with exit
    // status 1 and nothing committed.
    void ctrlCWhenTheServerDoesNotAnswer()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        const QStringList logon = {QStringLiteral("-v"), hksqltest::logon(ds)};
        hksqltest::run(logon, "drop table hk_stuck;\ncreate table hk_stuck (a integer);\ncommit\n");

        Resume resume;
        {
            Terminal terminal;
            QVERIFY(terminal.start({hksqltest::logon(ds)}));
            QVERIFY(terminal.expect("SQL> "));
            terminal.type("select pg_backend_pid() as hk_pid;\r");
            QVERIFY2((terminal.expect("1 rows returned") && terminal.expect("SQL> ")),
                terminal.transcript.constData());
            const int pid = numberUnder(terminal.transcript, "hk_pid");
            QVERIFY2(pid > 0, terminal.transcript.constData());
            terminal.type("insert into hk_stuck values (1);\r");
            QVERIFY2((terminal.expect("1 rows affected") && terminal.expect("SQL> ")),
                terminal.transcript.constData());
            terminal.type("select pg_sleep(30) as hk_long;\r");
            QVERIFY(
                QTest::qWaitFor([&]() { return running(ds, "select pg_sleep(30) as hk_long") == 1; }, 20000));
            QCOMPARE(kill(pid_t(pid), SIGSTOP), 0);
            resume.pid = pid_t(pid);

            terminal.type("\x03");
            QVERIFY2(
                terminal.expect("[hksql]INFO: The statement has not ended 3 seconds after its cancel: Ctrl+C "
                                "again ends hksql without committing\r\n"),
                terminal.transcript.constData());
            QVERIFY(!terminal.transcript.contains("[hksql]ERROR"));
            terminal.type("\x03");
            QVERIFY2(
                terminal.expect("[hksql]ERROR: hksql ends without an answer from the server: the open "
                                "transaction was not committed (the server rolls it back when the session "
                                "ends)\r\n"),
                terminal.transcript.constData());
            QCOMPARE(terminal.finish(), 1);
        }
        kill(resume.pid, SIGCONT);
        // The session ends once it goes on, and takes its transaction with it.
        QVERIFY(QTest::qWaitFor([&]() { return running(ds, "select pg_sleep(30) as hk_long") == 0; }, 20000));
        QCOMPARE(rowsOf(ds, "hk_stuck"), 0);
        hksqltest::run(logon, "drop table hk_stuck;\ncommit\n");
    }

    // Where the network stops answering (a relay between the shell and the server that passes
    // nothing any more), the driver's cancel itself waits for an answer that never comes: the shell
    // says so all the same, and a further Ctrl+C ends it with exit status 1.
    void ctrlCWhenTheCancelIsNotAnswered()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        const QByteArray port = qgetenv("VT_TEST_PG_PORT");
        QVERIFY(!port.isEmpty());
        Relay relay(quint16(port.toUInt()));
        QVERIFY(relay.port() != 0);
        QTemporaryDir dir;
        QFile ini(dir.filePath(QStringLiteral("odbc.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[HkRelayPG]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort="
            + QByteArray::number(relay.port()) + "\nDatabase=vantorel_test\n");
        ini.close();

        const QByteArray statement = "select pg_sleep(30) as hk_relayed";
        {
            Terminal terminal;
            QVERIFY(terminal.start({ds.user + QLatin1Char('/') + ds.password + QStringLiteral("@HkRelayPG")},
                {"ODBCINI=" + QFile::encodeName(ini.fileName())}));
            QVERIFY2(terminal.expect("SQL> "), terminal.transcript.constData());
            terminal.type(statement + ";\r");
            QVERIFY2(QTest::qWaitFor([&]() { return running(ds, statement) == 1; }, 20000),
                terminal.transcript.constData());
            relay.freeze();
            terminal.type("\x03");
            QVERIFY2(terminal.expect("[hksql]INFO: The statement has not ended 3 seconds after its cancel"),
                terminal.transcript.constData());
            terminal.type("\x03");
            QVERIFY2(terminal.expect("[hksql]ERROR: hksql ends without an answer from the server"),
                terminal.transcript.constData());
            QCOMPARE(terminal.finish(), 1);
        }
        // The statement still runs on the server, its client gone: it is ended here.
        hksqltest::run({QStringLiteral("-c"), hksqltest::logon(ds)},
            "select pg_terminate_backend(pid) as hk_ended from pg_stat_activity where query like '"
                + statement + "%' and pid <> pg_backend_pid();\n");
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
