// The query thread against the PostgreSQL and MariaDB test servers: the events of a run in their
// order, paging, loading all rows, a second select, failures, stopping a script and running a
// select into a TSV file.
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "SQLConnection.h"
#include "SQLThread.h"
#include "SQLThreadSource.h"
#include "SessionHelpers.h"
#include "VtTest.h"

#include <QTemporaryDir>

using namespace sessionhelpers;

namespace {

// Records a run's events in short form and releases the worker as the result source does.
class Recorder : public QObject
{
public:
    // Lines are added in the order the events arrive, so comparing the whole list also checks the
    // order of the events.
    QStringList log;
    // The cells of a page lie flat, row after row: with two columns, row 13 of a page is at
    // indexes 26 and 27.
    QList<QVector<QVariant>> pages;
    // Set by the closing event alone. The finish of a single statement has type 0 too, but carries
    // the statement's text, and a stop or an error of the run has type 1.
    bool ended = false;
    // The counts that the run's last event carries: ran, failed, not run.
    QList<int> counts;

protected:
    // Header, time and page events carry a semaphore. Their data is copied before the release, so
    // nothing in the event is read once the worker may go on.
    void customEvent(QEvent* event) override
    {
        switch (int(event->type())) {
        case SQLThreadEvent::HeaderInfo: {
            auto* e = static_cast<HeaderInfoEvent*>(event);
            log << QStringLiteral("header %1").arg(e->names.join(QLatin1Char(',')));
            SQLThreadEvent::doRelease(e->semaphore);
            break;
        }
        case SQLThreadEvent::Time: {
            auto* e = static_cast<TimeEvent*>(event);
            log << QStringLiteral("time %1").arg(e->rows);
            SQLThreadEvent::doRelease(e->semaphore);
            break;
        }
        case SQLThreadEvent::Failure:
            log << QStringLiteral("exception %1")
                       .arg(static_cast<ExceptionEvent*>(event)->exception.statement);
            break;
        case SQLThreadEvent::Information:
            log << QStringLiteral("info %1").arg(static_cast<SQLInformationEvent*>(event)->message);
            break;
        case SQLThreadEvent::Finished: {
            auto* e = static_cast<FinishedEvent*>(event);
            log << QStringLiteral("finished %1 %2").arg(e->type).arg(e->msg);
            // Both tests are needed: "finished 0 SELECT ..." ends one statement and "finished 1
            // ..." reports a problem, and more events follow either of them.
            if (e->msg.isEmpty() && e->type == 0)
                ended = true;
            // The numbers are appended, not assigned. A second event with counts would make six
            // entries and fail the comparisons with three.
            if (e->counted)
                counts << e->counts.ran << e->counts.failed << e->counts.notRun;
            break;
        }
        case SQLThreadEvent::IsSelect:
            log << QStringLiteral("select");
            break;
        case SQLThreadEvent::Rows:
            log << QStringLiteral("rows %1").arg(static_cast<RowsEvent*>(event)->rows);
            break;
        case SQLThreadEvent::Page: {
            auto* e = static_cast<PageEvent*>(event);
            log << QStringLiteral("page %1 %2").arg(e->firstRow).arg(e->cells.size());
            pages << e->cells;
            SQLThreadEvent::doRelease(e->semaphore);
            break;
        }
        default:
            break;
        }
    }
};

// Wraps plain SQL texts as queries, leaving the second member of SqlQuery empty.
SqlQueryList script(const QStringList& statements)
{
    SqlQueryList list;
    for (const QString& sql : statements)
        list.push_back(SqlQuery {sql, {}});
    return list;
}

// Expected log lines are built with the thread's own shortening, so they stay right for statements
// of any length.
QString cut(const QString& sql)
{
    return SQLThread::getCutStatement(sql);
}

// The log without the time events, whose number depends on the speed of the run.
QStringList withoutTimes(const QStringList& log)
{
    // The prefix includes the blank after "time", and a column of that name would appear in a
    // "header" line, which is kept.
    QStringList out;
    for (const QString& line : log) {
        if (!line.startsWith(QLatin1String("time ")))
            out << line;
    }
    return out;
}

} // namespace

// The scripts run on one connection, and a second session checks what others can see. The slots
// share the table vt_thread_t and Qt Test runs them in the order of declaration, which matters:
// scriptWithTwoSelects() needs the table empty, while commitAndRollbackReachOtherSessions() after
// it leaves a committed row behind.
class TestSqlThread : public QObject
{
    Q_OBJECT

    SQLConnection connection;
    // A session of its own, so it sees what `connection` has committed and can query the server
    // while a script is running there.
    SQLConnection second;
    // Points into `connection` and is null until connect() has got that far, hence the null checks
    // in the cleanup slots.
    OdixConnection* con = nullptr;

    // Opens both sessions to the same data source and returns false if it is not set up or either
    // login fails. The name hides QObject::connect() inside this class, so signal connections here
    // must be written with the QObject:: prefix.
    bool connect(const QString& kind)
    {
        const vttest::DataSource ds = vttest::dataSource(kind);
        if (!ds.valid())
            return false;
        // A connection that is already open is kept as it is, so a repeated call does not log in
        // again.
        for (SQLConnection* c : {&connection, &second}) {
            if (c->getConnection()->getIsConnected())
                continue;
            c->setDSN(ds.dsn);
            c->setUID(ds.user);
            c->setPWD(ds.password);
            c->slotConnect();
        }
        con = connection.getConnection();
        return con->getIsConnected() && second.getConnection()->getIsConnected();
    }

    // Runs a script to its end (a select is paged by `serve` when given).
    void runToEnd(Recorder& recorder, SQLThread& thread, const std::function<void()>& serve = {})
    {
        // QThread::start() does nothing while the thread is running, so a test that has started
        // the thread itself can still finish through this helper.
        thread.start();
        if (serve)
            serve();
        // The macro runs the event loop while it waits. The recorder gets its events there and
        // releases the worker; a plain thread.wait() at this point would leave the worker waiting
        // for a release.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended, 60000);
        // The closing event is sent from inside the run, so the thread may still be on its way
        // out. It has to be finished before the QThread on the test's stack is destroyed.
        QVERIFY(thread.wait(60000));
    }

private slots:
    void initTestCase()
    {
        VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("pg"));
        QVERIFY(connect(QStringLiteral("pg")));
        execute(con, QStringLiteral("DROP TABLE vt_thread_t"));
        con->doRollback();
        QVERIFY(execute(con, QStringLiteral("CREATE TABLE vt_thread_t (id INTEGER, name VARCHAR(40))")));
        // Without the commit, the rollback in cleanup() would remove the table after the first
        // test, and the second session would not see it.
        QVERIFY(con->doCommit());
    }

    void cleanupTestCase()
    {
        // Qt Test calls this slot even if initTestCase() failed, and then `con` may still be null.
        if (con && con->getIsConnected()) {
            // Ends whatever transaction is left over, since PostgreSQL refuses a DROP in a failed
            // one.
            con->doRollback();
            execute(con, QStringLiteral("DROP TABLE vt_thread_t"));
            con->doCommit();
        }
    }

    // Runs after each test and each data row. The rollback takes back uncommitted changes, such as
    // the row that scriptWithTwoSelects() inserts, and clears a failed transaction, so the next
    // test starts afresh.
    void cleanup()
    {
        if (con && con->getIsConnected())
            con->doRollback();
    }

    void emptyRun()
    {
        // Declared before the thread and so destroyed after it: the receiver outlives the thread
        // that sends to it. The other tests keep this order.
        Recorder recorder;
        // The fourth argument sends the rows to a file and the fifth names that file; for the grid
        // they are false and empty.
        SQLThread thread(&recorder, {}, con, false, QString());
        runToEnd(recorder, thread);
        // The closing event has no text, so its log line ends in the blank of the format "finished
        // %1 %2".
        QCOMPARE(recorder.log, QStringList({"info Executing sql ...", "finished 0 "}));
        // The counts come even for an empty script, as three zeros.
        QCOMPARE(recorder.counts, QList<int>({0, 0, 0}));
    }

    void noConnection()
    {
        // A null connection is reported as an error of the run, not as a failed statement, and the
        // closing event still follows. A receiver that waits for the end is therefore not left
        // waiting.
        Recorder recorder;
        SQLThread thread(&recorder, script({"SELECT 1"}), nullptr, false, QString());
        runToEnd(recorder, thread);
        QCOMPARE(recorder.log,
            QStringList({"info Executing sql ...", "finished 1 Connection for threaded query is null.",
                "finished 0 "}));
    }

    void pagesOfASelect()
    {
        // Thirty rows make a full page of 16 and a rest of 14. With two columns that is 32 cells,
        // then 28.
        const QString sql = QStringLiteral("SELECT g AS n, 'row ' || g AS t FROM generate_series(1, 30) g");
        Recorder recorder;
        SQLThread thread(&recorder, script({sql}), con, false, QString());
        thread.start();
        // The select event comes after the first page. From then on the worker waits for go()
        // before it fetches more.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.log.contains("select"), 30000);
        QCOMPARE(thread.firstPagePending.load(), 0);
        // Two requests are made before the event loop runs again, yet the log below has one
        // further page: the remaining 14 rows end the result.
        thread.go(3);
        thread.go(1);
        runToEnd(recorder, thread);
        // The time events are compared here too, which fixes their place right after the row
        // counts. The number after "page" is the first row counted from 0, so the second page
        // starts at 16, while "rows" gives the running total.
        QCOMPARE(recorder.log,
            QStringList({"info Executing sql ...", "header n,t", "page 0 32", "rows 16", "time 16", "select",
                "page 16 28", "rows 30", "time 30", "finished 0 " + cut(sql), "finished 0 "}));
        // Index 26 is row 13 of the second page, column 0: 16 + 13 = 29 counted from 0, the
        // thirtieth row.
        QCOMPARE(recorder.pages.at(1).at(26).toInt(), 30);
        QCOMPARE(recorder.pages.at(1).at(27).toString(), QStringLiteral("row 30"));
    }

    void exactlyOnePage()
    {
        // Sixteen rows fill the first page exactly, so the worker cannot tell yet that the result
        // is over. The next request brings an empty page, "page 16 0", the total stays at 16, and
        // only then does the statement finish.
        const QString sql = QStringLiteral("SELECT g FROM generate_series(1, 16) g");
        Recorder recorder;
        SQLThread thread(&recorder, script({sql}), con, false, QString());
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.log.contains("select"), 30000);
        thread.go(1);
        runToEnd(recorder, thread);
        QCOMPARE(withoutTimes(recorder.log),
            QStringList({"info Executing sql ...", "header g", "page 0 16", "rows 16", "select", "page 16 0",
                "rows 16", "finished 0 " + cut(sql), "finished 0 "}));
    }

    void allRowsIntoTheSource()
    {
        const QString sql = QStringLiteral("SELECT g, md5(g::text) FROM generate_series(1, 10000) g");
        // Uses the real result source instead of the recorder, so its own handling of pages and
        // semaphores is tested as well.
        SQLThreadSource source;
        bool ended = false;
        // The same rule as in Recorder: an empty message with type 0 marks the end of the run.
        QObject::connect(&source, &SQLDataSource::finished, this, [&](const QString& msg, int type) {
            if (msg.isEmpty() && type == 0)
                ended = true;
        });
        QObject::connect(&source, &SQLDataSource::isSelect, this, [&]() {});
        SQLThread thread(&source, script({sql}), con, false, QString());
        thread.start();
        // The first page must be in before the request for the rest is made.
        QTRY_VERIFY_WITH_TIMEOUT(source.getRowsLoaded() == 16, 30000);
        // One go(2) brings in the remaining 9984 rows with no further request; go(1) asks for a
        // single page.
        thread.go(2);
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QVERIFY(thread.wait(60000));
        QCOMPARE(source.numRows(), 10000);
        QVERIFY(source.getIsComplete());
        QCOMPARE(source.numCols(), 2);
        // Rows count from 0 and g from 1, so row r holds r + 1. Steps of 123 end at row 9963,
        // which is why the last row is checked separately.
        for (int r = 0; r < 10000; r += 123)
            QCOMPARE(source.cell(r, 0)->toInt(), r + 1);
        QCOMPARE(source.cell(9999, 0)->toInt(), 10000);
    }

    void scriptWithTwoSelects()
    {
        const QStringList sql {QStringLiteral("INSERT INTO vt_thread_t VALUES (1, 'one')"),
            QStringLiteral("SELECT id FROM vt_thread_t"),
            QStringLiteral("UPDATE vt_thread_t SET name = 'uno'"),
            QStringLiteral("SELECT name FROM vt_thread_t")};
        Recorder recorder;
        SQLThread thread(&recorder, script(sql), con, false, QString());
        // No go() is needed: one row is less than a page, so each select finishes by itself and
        // the script moves on.
        runToEnd(recorder, thread);
        // The order differs by kind of statement: a change reports its finish first and then the
        // rows affected, a select its finish last. Joined into one string, both logs are printed
        // in full when they differ.
        QCOMPARE(withoutTimes(recorder.log).join('|'),
            QStringList({"info Executing sql ...", "finished 0 " + cut(sql.at(0)), "info 1 rows affected",
                            "header id", "page 0 1", "rows 1", "select", "finished 0 " + cut(sql.at(1)),
                            "finished 0 " + cut(sql.at(2)), "info 1 rows affected", "header name", "page 0 1",
                            "rows 1", "select", "finished 0 " + cut(sql.at(3)), "finished 0 "})
                .join('|'));
        // The second select reads the new name although nothing was committed, as the whole script
        // runs in one transaction.
        QCOMPARE(recorder.pages.at(1).at(0).toString(), QStringLiteral("uno"));
    }

    void commitAndRollbackReachOtherSessions()
    {
        Recorder recorder;
        SQLThread thread(
            &recorder, script({"INSERT INTO vt_thread_t VALUES (7, 'seven')"}), con, false, QString());
        runToEnd(recorder, thread);
        OdixConnection* other = second.getConnection();
        // The run itself does not commit, so the other session does not see the row yet.
        QCOMPARE(first(other, "SELECT COUNT(*) FROM vt_thread_t WHERE id = 7"), QStringLiteral("0"));
        // Ends the reader's transaction, so the next count starts a new one and sees the commit
        // under any isolation level.
        other->doRollback();
        QVERIFY(con->doCommit());
        QCOMPARE(first(other, "SELECT COUNT(*) FROM vt_thread_t WHERE id = 7"), QStringLiteral("1"));
        other->doRollback();

        Recorder again;
        SQLThread undo(&again, script({"DELETE FROM vt_thread_t WHERE id = 7"}), con, false, QString());
        runToEnd(again, undo);
        QVERIFY(con->doRollback());
        // The delete was undone, so the row stays in the table for the tests that follow. A later
        // test that expects an empty table has to remove it first.
        QCOMPARE(first(other, "SELECT COUNT(*) FROM vt_thread_t WHERE id = 7"), QStringLiteral("1"));
        other->doRollback();
    }

    void failedStatementLetsTheRunGoOn()
    {
        const QStringList sql {QStringLiteral("SELEC nothing"), QStringLiteral("SELECT 1 AS one")};
        Recorder recorder;
        SQLThread thread(&recorder, script(sql), con, false, QString());
        runToEnd(recorder, thread);
        // PostgreSQL refuses further statements in a failed transaction, so the second select can
        // succeed only if the failure has been cleared up. The failed statement gets an exception
        // line and no finish line.
        QCOMPARE(withoutTimes(recorder.log),
            QStringList({"info Executing sql ...", "exception " + cut(sql.at(0)), "header one", "page 0 1",
                "rows 1", "select", "finished 0 " + cut(sql.at(1)), "finished 0 "}));
        QCOMPARE(recorder.counts, QList<int>({1, 1, 0}));
    }

    // A row that cannot be computed fails when it is fetched, well after the select has run and
    // shown its first page: the result ends as a failed statement and the run goes on.
    void failedFetchIsAnException_data()
    {
        QTest::addColumn<bool>("toFile");
        QTest::newRow("grid") << false;
        QTest::newRow("file") << true;
    }
    void failedFetchIsAnException()
    {
        QFETCH(bool, toFile);
        QTemporaryDir dir;
        // The divisor 9000 - g becomes 0 at g = 9000, so 8999 good rows precede the error, far
        // more than the 16 of the first page.
        const QStringList sql {QStringLiteral("SELECT 1 / (9000 - g) AS n FROM generate_series(1, 10000) g"),
            QStringLiteral("SELECT 2 AS two")};
        Recorder recorder;
        SQLThread thread(&recorder, script(sql), con, toFile, dir.filePath(QStringLiteral("rows.tsv")));
        runToEnd(recorder, thread, [&]() {
            // A run into a file fetches without being asked. The grid waits after its first page
            // and needs go(2) to reach the bad row.
            if (!toFile) {
                QTRY_VERIFY_WITH_TIMEOUT(recorder.log.contains("select"), 30000);
                thread.go(2);
            }
        });
        const QStringList log = withoutTimes(recorder.log);
        // The two destinations send different events on the way, so the checks look for single
        // lines instead of comparing the whole log.
        QVERIFY2(log.contains("exception " + cut(sql.at(0))), qPrintable(log.join('\n')));
        QVERIFY2(!log.contains("finished 0 " + cut(sql.at(0))), qPrintable(log.join('\n')));
        QVERIFY2(log.contains("header two"), qPrintable(log.join('\n')));
        // The first select counts as failed, although the grid had already shown rows from it.
        QCOMPARE(recorder.counts, QList<int>({1, 1, 0}));
    }

    void stopEndsTheScript()
    {
        QStringList sql;
        // Forty sleeps of 0.1 s take at least 4 s when run to the end. The limit of 3.5 s below
        // therefore holds only if the script was cut short.
        for (int i = 0; i < 40; ++i)
            sql << QStringLiteral("SELECT pg_sleep(0.1)");
        Recorder recorder;
        SQLThread thread(&recorder, script(sql), con, false, QString());
        QElapsedTimer timer;
        timer.start();
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.log.count("select") >= 1, 30000);
        thread.stop();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended, 30000);
        QVERIFY(thread.wait(30000));
        QVERIFY(timer.elapsed() < 3500);
        // filter() looks for part of a line, so the number of statements left, which depends on
        // timing, does not matter.
        const QStringList stopped = recorder.log.filter(QStringLiteral("finished 1 Run stopped:"));
        QCOMPARE(stopped.size(), 1);
        // PostgreSQL names the column after the function, so there is one such header for each
        // select that ran.
        QVERIFY(recorder.log.count(QStringLiteral("header pg_sleep")) < 40);
    }

    void stopWhileWaitingForAPage()
    {
        Recorder recorder;
        SQLThread thread(&recorder, script({"SELECT g FROM generate_series(1, 100) g", "SELECT 2 AS two"}),
            con, false, QString());
        thread.start();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.log.contains("select"), 30000);
        // The worker is waiting for go() here, with 84 rows not yet fetched. The stop has to wake
        // it, or the closing event would not come.
        thread.stop();
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended, 30000);
        QVERIFY(thread.wait(30000));
        QVERIFY(!recorder.log.contains("header two"));
        // The stop says how many rows of the result it kept.
        QVERIFY2(
            recorder.log.contains(
                "finished 1 Run stopped: 1 statement(s) not run; the result keeps the 16 row(s) fetched."),
            qPrintable(recorder.log.join('\n')));
        // The interrupted select counts as run even though just 16 of its 100 rows were fetched;
        // the second statement counts as not run.
        QCOMPARE(recorder.counts, QList<int>({1, 0, 1}));
    }

    // Stop while a statement runs on the server: the stop cancels it, and the run says so; the
    // statements after it did not run.
    void stopCancelsTheRunningStatement_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QList<int>>("counts");
        // A cancelled statement counts as failed. The message mentions statements not run only
        // when there are some, as in the next row.
        QTest::newRow("alone") << QStringList({"SELECT pg_sleep(30)"})
                               << "finished 1 Run stopped: the running statement was cancelled."
                               << QList<int>({0, 1, 0});
        QTest::newRow("with one after")
            << QStringList({"SELECT pg_sleep(30)", "SELECT 2 AS two"})
            << "finished 1 Run stopped: 1 statement(s) not run; the running statement was cancelled."
            << QList<int>({0, 1, 1});
    }
    void stopCancelsTheRunningStatement()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, said);
        QFETCH(QList<int>, counts);
        Recorder recorder;
        SQLThread thread(&recorder, script(sql), con, false, QString());
        thread.start();
        // The server runs it.
        OdixConnection* watcher = second.getConnection();
        // Stopping too early would test a statement that has not started, so the test asks the
        // server through the second session until the sleep is active. The watcher's own query
        // contains the searched text as well, hence the test on pg_backend_pid().
        QTRY_VERIFY_WITH_TIMEOUT(
            [watcher] {
                const QString running = first(watcher,
                    QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                                   "AND query LIKE '%pg_sleep(30)%' AND pid <> pg_backend_pid()"));
                // PostgreSQL keeps its view of pg_stat_activity until the transaction ends;
                // without the rollback each try could read the same old answer.
                watcher->doRollback();
                return running == QLatin1String("1");
            }(),
            30000);
        // As the editor's Stop does: the run hears of the stop, then the statement is cancelled.
        thread.stop();
        // Called from the test's thread while the worker is blocked in the statement on the same
        // connection. Had the cancel come before the stop, the run could take it for an ordinary
        // failure and go on with the next statement.
        QVERIFY(con->doCancel());
        QTRY_VERIFY_WITH_TIMEOUT(recorder.ended, 30000);
        QVERIFY(thread.wait(30000));
        const QStringList log = withoutTimes(recorder.log);
        QVERIFY2(log.contains(said), qPrintable(log.join('\n')));
        QCOMPARE(log.filter(QStringLiteral("finished 1")).size(), 1);
        // The cancelled statement is among the failed ones in the counts, but it must not be shown
        // as an exception.
        QVERIFY(log.filter(QStringLiteral("exception")).isEmpty());
        QVERIFY(!log.contains(QStringLiteral("header two")));
        QCOMPARE(recorder.counts, counts);
    }

    void runIntoATsvFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("rows.tsv"));
        // After C++ has read the literal, the SQL text is E'tab\there', which PostgreSQL turns
        // into a real tab character.
        const QString sql = QStringLiteral(
            "SELECT 7 AS n, 'x' AS t UNION ALL SELECT 8, E'tab\\there' UNION ALL SELECT 9, NULL");
        Recorder recorder;
        SQLThread thread(&recorder, script({sql}), con, true, file);
        runToEnd(recorder, thread);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The first column numbers the rows from 1 and has an empty heading. A tab inside a value
        // is written as a backslash and a t so that it does not split the column, NULL becomes an
        // empty field, and there is no line break after the last row.
        QCOMPARE(f.readAll(), QByteArray("\tn\tt\n1\t7\tx\n2\t8\ttab\\there\n3\t9\t"));
        QVERIFY(recorder.log.contains("finished 0 " + cut(sql)));
    }

    void runIntoAnUnwritableFile()
    {
        Recorder recorder;
        // The directory does not exist, so opening the file fails even for root, whom missing
        // write permission would not stop.
        SQLThread thread(
            &recorder, script({"SELECT 1 AS n"}), con, true, QStringLiteral("/nonexistent-dir/rows.tsv"));
        runToEnd(recorder, thread);
        // The pattern leaves out whatever follows "cannot be written". runToEnd() has already
        // checked that the run still ends in the usual way.
        QVERIFY2(!recorder.log.filter(QRegularExpression("^finished 1 The file .*rows.tsv cannot be written"))
                      .isEmpty(),
            qPrintable(recorder.log.join('\n')));
    }
};

VT_TEST_MAIN(TestSqlThread)
#include "tst_sqlthread.moc"
