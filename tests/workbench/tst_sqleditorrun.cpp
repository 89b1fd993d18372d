// The SQL editor window's runs end to end on the PostgreSQL test server: a script's rows in the
// result grid, paging, commit and rollback seen from a second session, stopping a long script,
// a failing statement, and running a select into a TSV file.
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "SQLTable.h"
#include "SQLTableModel.h"
#include "SQLThread.h"
#include "SQLThreadSource.h"
#include "SessionHelpers.h"
#include "TabWidget.h"
#include "VtTest.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

using namespace sessionhelpers;

// Drives one SQL editor window against a live PostgreSQL server and checks what its grid,
// messages, error view and files hold afterwards. initTestCase opens two sessions, creates the
// table and opens the editor that the tests share, except the last, which opens its own. A test
// sets a text, starts it and lets the event loop turn until the end signal sets the shared flag.
// The second session reads the table to see what has been committed. Order matters: the rows
// committed by the first test are read again by the TSV test, so other tests roll back what they
// insert.
class TestSqlEditorRun : public QObject
{
    Q_OBJECT

    hkwidgets::TabWidget tabs;
    // Stays null until initTestCase has found a data source, which is how cleanupTestCase knows
    // whether there is anything to undo.
    SQLConnection* connection = nullptr;
    // Used only to read the table from outside, so it sees the editor's changes once they are
    // committed.
    SQLConnection second;
    SQLFile* file = nullptr;
    SQLFileEditor* editor = nullptr;
    // Each entry is the severity, a space and the text, such as "ERROR Run stopped: ...", so tests
    // can match on the severity as a prefix.
    QStringList messages;
    // Must be set to false before a run starts, because the end signal only ever sets it to true.
    bool ended = false;

    OdixConnection* con() const { return connection->getConnection(); }

    // Runs a text and waits for the end of the run.
    void run(const QString& text, const std::function<void()>& start = {})
    {
        // Cleared before the start, so that an end left over from the run before cannot satisfy
        // the wait below. A given start function replaces slotExecute and has to start the run
        // itself; it may also wait and page, as the first test does.
        ended = false;
        editor->setSQL(text);
        if (start)
            start();
        else
            editor->slotExecute();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
    }

private slots:
    void initTestCase()
    {
        VT_REQUIRE_DATA_SOURCE(ds, "pg");
        connection = new SQLConnection();
        for (SQLConnection* c : {connection, &second}) {
            c->setDSN(ds.dsn);
            c->setUID(ds.user);
            c->setPWD(ds.password);
            c->slotConnect();
            QVERIFY(c->getConnection()->getIsConnected());
        }
        execute(con(), QStringLiteral("DROP TABLE vt_editor_run"));
        con()->doRollback();
        QVERIFY(execute(con(), QStringLiteral("CREATE TABLE vt_editor_run (id INTEGER, name VARCHAR(40))")));
        // The second session can see the table only after its creation is committed, and a later
        // rollback on this session would otherwise remove it.
        QVERIFY(con()->doCommit());
        tabs.resize(900, 700);
        file = new SQLFile(connection, nullptr);
        file->setEditorParent(&tabs);
        QVERIFY(file->slotOpenEditor());
        editor = file->getSQLFileEditor();
        QVERIFY(editor);
        // signalFinishedQuery also reports single statements, with a text such as one starting
        // with INSERT. Only an empty text with type 0 marks the end of the whole run.
        connect(editor, &SQLFileEditor::signalFinishedQuery, this, [this](const QString& msg, int type) {
            if (msg.isEmpty() && type == 0)
                ended = true;
        });
        connect(editor, &SQLFileEditor::signalMessage, this,
            [this](const QString& severity, const QString& text) {
                messages << severity + QLatin1Char(' ') + text;
            });
        tabs.show();
    }

    void cleanupTestCase()
    {
        if (!connection)
            return;
        // A transaction left open by the second session's reads would keep a lock on the table,
        // and DROP TABLE would wait for it.
        second.getConnection()->doRollback();
        con()->doRollback();
        execute(con(), QStringLiteral("DROP TABLE vt_editor_run"));
        con()->doCommit();
        delete connection;
    }

    // The editor lives on from test to test, so without this a test that counts messages would
    // also count those of the tests before it.
    void init() { messages.clear(); }

    void scriptShowsItsRowsAndCommits()
    {
        QSignalSpy transaction(editor, &SQLFileEditor::transactionStatusChanged);
        SQLTable* grid = editor->getResultTable();
        run(QStringLiteral("INSERT INTO vt_editor_run SELECT g, 'name ' || g FROM generate_series(1, 40) g;\n"
                           "SELECT id, name FROM vt_editor_run ORDER BY id;\n"
                           "UPDATE vt_editor_run SET name = 'x' WHERE id = 1;\n"),
            [&]() {
                editor->slotExecute();
                // The first page is shown; the rest of the select, and with it the script, waits.
                QTRY_VERIFY_WITH_TIMEOUT(grid->isVisible(), 30000);
                // A page is 16 rows, so 16 of the 40 are loaded. Row 15 counted from zero is
                // therefore the last one, "name 16".
                QCOMPARE(grid->model()->rowCount(), 16);
                QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("name"));
                QCOMPARE(grid->model()->index(15, 1).data().toString(), QStringLiteral("name 16"));
                // Fetching the remaining 24 rows finishes the select, which lets the script go on
                // to its UPDATE and end.
                editor->slotExecuteAll();
            });
        QCOMPARE(grid->model()->rowCount(), 40);
        QCOMPARE(grid->model()->index(39, 1).data().toString(), QStringLiteral("name 40"));
        QVERIFY(transaction.count() >= 2);
        QVERIFY(editor->getTransactionPending());
        // Under PostgreSQL's default read committed level each statement sees what is committed
        // when it starts, so this session can read 0 here and 40 after the commit, without a
        // rollback between.
        QCOMPARE(first(second.getConnection(), "SELECT COUNT(*) FROM vt_editor_run"), QStringLiteral("0"));
        // This commit also leaves the rows that runToATsvFile expects: id 1 with the name "x" and
        // id 2 with "name 2".
        editor->commit();
        QVERIFY(!editor->getTransactionPending());
        QCOMPARE(first(second.getConnection(), "SELECT COUNT(*) FROM vt_editor_run"), QStringLiteral("40"));
        QCOMPARE(first(second.getConnection(), "SELECT name FROM vt_editor_run WHERE id = 1"),
            QStringLiteral("x"));

        run(QStringLiteral("DELETE FROM vt_editor_run WHERE id > 20"));
        editor->rollback();
        QCOMPARE(first(second.getConnection(), "SELECT COUNT(*) FROM vt_editor_run"), QStringLiteral("40"));
    }

    void pagesAndAllRows()
    {
        ended = false;
        editor->setSQL(QStringLiteral("SELECT g FROM generate_series(1, 5000) g"));
        editor->slotExecute();
        SQLThreadSource* source = editor->getResultSource();
        // The wait is on the row count, not on the end flag, because the run does not end while
        // rows are still to be fetched.
        QTRY_COMPARE_WITH_TIMEOUT(source->getRowsLoaded(), 16, 30000);
        editor->slotExecuteNP();
        QTRY_COMPARE_WITH_TIMEOUT(source->getRowsLoaded(), 32, 30000);
        editor->slotExecuteAll();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QCOMPARE(editor->getResultTable()->model()->rowCount(), 5000);
        QCOMPARE(editor->getNumRows(), 5000);
        QCOMPARE(editor->getResultTable()->model()->index(4999, 0).data().toString(), QStringLiteral("5000"));
    }

    // "Next page" pressed while the first page is being stored (before the worker has gone on)
    // is not lost.
    void nextPageAskedWhileAPageArrives()
    {
        ended = false;
        editor->setSQL(QStringLiteral("SELECT g FROM generate_series(1, 5000) g"));
        editor->slotExecute();
        SQLThreadSource* source = editor->getResultSource();
        bool asked = false;
        // The request is made from inside the signal, while the page is arriving. The flag limits
        // it to one: 16 rows plus one page gives 32, whereas asking at every change would go on
        // paging. The local handle hides the member of the same name.
        const QMetaObject::Connection connection = connect(source, &SQLThreadSource::dataChanged, this, [&] {
            if (!asked) {
                asked = true;
                editor->slotExecuteNP();
            }
        });
        QTRY_COMPARE_WITH_TIMEOUT(source->getRowsLoaded(), 32, 30000);
        // The lambda refers to locals of this test, while the source and the test object outlive
        // it, so the connection must not stay.
        disconnect(connection);
        QVERIFY(asked);
        editor->slotExecuteAll();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
    }

    void stopEndsALongScript()
    {
        ended = false;
        QString text;
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("SELECT pg_sleep(0.2);\n");
        editor->setSQL(text);
        QElapsedTimer timer;
        timer.start();
        editor->slotExecute();
        // Lets the event loop run, so that about two of the 30 statements can finish before the
        // stop.
        QTest::qWait(500);
        QVERIFY(editor->stopThread());
        QVERIFY(!editor->getQueryRunning());
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
        // The full script would sleep for 30 times 0.2 s, which is 6 s. Ending in under 4 s shows
        // that statements were skipped.
        QVERIFY(timer.elapsed() < 4000);
        // How many statements were left depends on timing, so the pattern accepts any number.
        QVERIFY2(!messages.filter(QRegularExpression("^ERROR Run stopped: \\d+ statement")).isEmpty(),
            qPrintable(messages.join('\n')));
        con()->doRollback();
    }

    void stopTimeOutIsAMessage()
    {
        ended = false;
        editor->setSQL(QStringLiteral("SELECT 5 AS five"));
        editor->slotExecute();
        // No event is handled meanwhile: the worker runs the select and waits for the window to
        // take the result's header, looking for a stop only every few tens of milliseconds.
        // (A cancelled statement could end the thread before the wait starts.)
        QElapsedTimer waited;
        waited.start();
        // msleep handles no events, so the window cannot take the header and the worker stays in
        // its wait. The test for null covers a thread that has already gone, and the time limit
        // keeps the loop finite.
        while (editor->getThread() && !editor->getThread()->getWaitingForReceiver() && waited.elapsed() < 60000)
            QThread::msleep(5);
        QVERIFY(editor->getThread() && editor->getThread()->getWaitingForReceiver());
        // With no time allowed, stopThread gives up at once and returns false, although the worker
        // would have ended soon after.
        editor->setStopTimeout(0);
        QVERIFY(!editor->stopThread());
        // Later tests stop runs in this same editor and need a bound long enough for a normal
        // stop.
        editor->setStopTimeout(60000);
        QVERIFY(messages.contains(QStringLiteral("ERROR Timeout waiting to threaded query to end.")));
        // After the timeout the editor no longer refers to the thread, which is what allows the
        // next run to start.
        QVERIFY(!editor->getThread());
        // The thread cut off ends and goes by itself; the window runs again.
        QTest::qWait(1500);
        con()->doRollback();
        run(QStringLiteral("SELECT 5 AS five"));
        QCOMPARE(editor->getResultTable()->model()->index(0, 0).data().toString(), QStringLiteral("5"));
    }

    // The error stands where the result would have been, with the database's own words, and is
    // reported once.
    void failingStatementShowsItsError()
    {
        run(QStringLiteral("SELECT nonsense FROM nowhere"));
        QVERIFY(!editor->getResultTable()->isVisible());
        const QStringList failed = messages.filter(QStringLiteral("Failed: execute:"));
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().startsWith(
                     QStringLiteral("ERROR Failed: execute: SELECT nonsense FROM nowhere... ")),
            qPrintable(failed.first()));
        QVERIFY2(failed.first().contains(QStringLiteral("nowhere")), qPrintable(failed.first()));
        QPlainTextEdit* errors = editor->getErrorView();
        QVERIFY(errors->isVisible());
        // 42P01 is PostgreSQL's SQLSTATE for an undefined table. FROM is resolved before the
        // column list, so the missing table is reported and not the unknown column.
        QVERIFY2(
            errors->toPlainText().contains(QStringLiteral("[42P01]")), qPrintable(errors->toPlainText()));
        QVERIFY(errors->toPlainText().contains(QStringLiteral("\"nowhere\" does not exist")));
        QCOMPARE(editor->getRunFailures(), 1);
        // PostgreSQL refuses further statements in a transaction after an error, so without the
        // rollback the SELECT 7 below would fail too.
        con()->doRollback();

        // A later failure keeps the result of the select before it; the next run clears the error.
        run(QStringLiteral("SELECT 7 AS seven;\nSELECT nonsense FROM nowhere"));
        QVERIFY(editor->getResultTable()->isVisible());
        QCOMPARE(editor->getResultTable()->model()->index(0, 0).data().toString(), QStringLiteral("7"));
        QVERIFY(errors->isVisible());
        con()->doRollback();
        run(QStringLiteral("SELECT 8"));
        QVERIFY(!errors->isVisible());
        QCOMPARE(editor->getRunFailures(), 0);
    }

    // The run is running until its end, also after a statement that is not a select; paging
    // follows the select shown.
    void runStateFollowsTheRun()
    {
        QList<QPair<bool, bool>> states;
        // Records running and can-fetch together at each state signal, so the order of the states
        // can be checked after the run.
        const auto connection = connect(editor, &SQLFileEditor::signalRunStateChanged, this, [&] {
            states.append({editor->getQueryRunning(), editor->getCanFetch()});
        });
        bool insertDone = false;
        const auto statementEnd
            = connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&](const QString& msg, int type) {
                  if (type == 0 && msg.startsWith(QStringLiteral("INSERT")))
                      insertDone = true;
              });
        ended = false;
        editor->setSQL(QStringLiteral("INSERT INTO vt_editor_run VALUES (900, 'a');\n"
                                      "SELECT g FROM generate_series(1, 100) g;\nSELECT 1"));
        editor->slotExecute();
        QTRY_VERIFY_WITH_TIMEOUT(insertDone, 30000);
        QVERIFY(editor->getQueryRunning());
        // Becomes true once the select shows its first page with more of its 100 rows to come. The
        // INSERT before it has nothing to page.
        QTRY_VERIFY_WITH_TIMEOUT(editor->getCanFetch(), 30000);
        QVERIFY(editor->getQueryRunning());
        editor->slotExecuteAll();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
        QVERIFY(!editor->getQueryRunning());
        QVERIFY(!editor->getCanFetch());
        disconnect(connection);
        disconnect(statementEnd);
        // Only the first, the last and one middle state are checked, so repeated signals do no
        // harm: running without paging, running with paging, then neither.
        QCOMPARE(states.first(), qMakePair(true, false));
        QVERIFY(states.contains(qMakePair(true, true)));
        QCOMPARE(states.last(), qMakePair(false, false));
        con()->doRollback();
    }

    // A stop while all rows load leaves exactly the rows that came, and says so.
    void stopDuringAllRowsKeepsTheFetchedRows()
    {
        ended = false;
        editor->setSQL(QStringLiteral("SELECT g FROM generate_series(1, 1000000) g"));
        editor->slotExecute();
        SQLThreadSource* source = editor->getResultSource();
        QTRY_COMPARE_WITH_TIMEOUT(source->getRowsLoaded(), 16, 60000);
        editor->slotExecuteAll();
        // Waiting for more than 3000 rows puts the stop in the middle of the load, well past the
        // first page and far from the million.
        QTRY_VERIFY_WITH_TIMEOUT(source->getRowsLoaded() > 3000, 60000);
        QVERIFY(editor->stopThread());
        QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
        // Read only after the end of the run, since rows may still arrive between the stop request
        // and the end.
        const int rows = source->getRowsLoaded();
        QVERIFY(rows > 3000 && rows < 1000000);
        QCOMPARE(source->numRows(), rows);
        QCOMPARE(editor->getResultTable()->model()->rowCount(), rows);
        QCOMPARE(editor->getNumRows(), rows);
        // The series starts at 1, so the last row's value equals the row count if no row was lost
        // or doubled.
        QCOMPARE(
            editor->getResultTable()->model()->index(rows - 1, 0).data().toString(), QString::number(rows));
        QVERIFY(!source->getIsComplete());
        // The count of statements not run is 0 because the only select had already started; it was
        // cut short, not skipped.
        const QString stopped
            = QStringLiteral("ERROR Run stopped: 0 statement(s) not run; the result keeps the %1 "
                             "row(s) fetched.")
                  .arg(rows);
        QVERIFY2(messages.count(stopped) == 1, qPrintable(messages.join('\n')));
        QVERIFY(editor->getErrorView()->toPlainText().contains(QString::number(rows)));
        con()->doRollback();
    }

    // A new run is never touched by what the run before it says at its end.
    void newRunAfterAStopIsNotReset()
    {
        ended = false;
        editor->setSQL(QStringLiteral("SELECT g FROM generate_series(1, 5000) g"));
        editor->slotExecute();
        QTRY_COMPARE_WITH_TIMEOUT(editor->getResultSource()->getRowsLoaded(), 16, 30000);
        // Started again while the first run still serves its result.
        editor->setSQL(QStringLiteral("SELECT g FROM generate_series(1, 40) g"));
        editor->slotExecute();
        QVERIFY(editor->getQueryRunning());
        QTRY_VERIFY_WITH_TIMEOUT(editor->getCanFetch(), 30000);
        // Gives late signals of the first run time to arrive. If they touched the new run, the
        // checks below would see it stopped or with another row count.
        QTest::qWait(200);
        QVERIFY(editor->getQueryRunning());
        QCOMPARE(editor->getResultSource()->getRowsLoaded(), 16);
        editor->slotExecuteAll();
        // Waits on the running state and not on the end flag, which the first run's end could have
        // set already.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->getQueryRunning(), 30000);
        QCOMPARE(editor->getResultTable()->model()->rowCount(), 40);
        con()->doRollback();
    }

    void runToATsvFile()
    {
        QTemporaryDir dir;
        ModalSeam::ScriptedAnswers answers;
        // The answer is queued before the run because slotExecuteToFile asks for the file name. It
        // has no extension, and the file is then found as rows.tsv.
        answers.push(ModalSeam::Answer::file(dir.filePath(QStringLiteral("rows"))));
        run(QStringLiteral("SELECT id, name FROM vt_editor_run WHERE id <= 2 ORDER BY id"),
            [this]() { QVERIFY(editor->slotExecuteToFile()); });
        QFile f(dir.filePath(QStringLiteral("rows.tsv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file starts with the result's header, as the grid's own TSV export does.
        QCOMPARE(f.readAll(), QByteArray("\tid\tname\n1\t1\tx\n2\t2\tname 2"));
    }

    // Every select of a run goes into the one file, one result after the other.
    void twoSelectsToAFileKeepBoth()
    {
        QTemporaryDir dir;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::file(dir.filePath(QStringLiteral("both.tsv"))));
        run(QStringLiteral("SELECT 1 AS a, 'x' AS b;\nINSERT INTO vt_editor_run VALUES (901, 'b');\n"
                           "SELECT g FROM generate_series(7, 8) g"),
            [this]() { QVERIFY(editor->slotExecuteToFile()); });
        QFile f(dir.filePath(QStringLiteral("both.tsv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A blank line separates the two results, and row numbers start again at 1, so 7 and 8
        // stand in rows 1 and 2. The INSERT between them writes nothing to the file.
        QCOMPARE(f.readAll(), QByteArray("\ta\tb\n1\t1\tx\n\n\tg\n1\t7\n2\t8"));
        con()->doRollback();
    }

    void runToAnUnwritableFileSaysSo()
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::file(QStringLiteral("/nonexistent-dir/rows.tsv")));
        // The start still returns true for such a path; the failure comes as a message, once for
        // both selects, and the run reaches its end.
        run(QStringLiteral("SELECT 1;\nSELECT 2"), [this]() { QVERIFY(editor->slotExecuteToFile()); });
        QVERIFY2(
            messages.filter(QRegularExpression("^ERROR The file .*rows.tsv cannot be written")).size() == 1,
            qPrintable(messages.join('\n')));
    }

    void runWithoutAConnectionIsReported()
    {
        SQLFile lone(nullptr, nullptr);
        lone.setEditorParent(&tabs);
        QVERIFY(lone.slotOpenEditor());
        ModalSeam::ScriptedAnswers answers;
        // The missing connection is reported in a message box, which this answers with OK.
        answers.push(ModalSeam::Answer::button(QMessageBox::Ok));
        lone.getSQLFileEditor()->slotExecute();
        QCOMPARE(answers.requests().size(), 1);
        QCOMPARE(answers.requests().at(0).text, QStringLiteral("SQL File Editor has no connection"));
        // No thread exists afterwards, so the missing connection was noticed before any run was
        // started.
        QVERIFY(!lone.getSQLFileEditor()->getThread());
    }
};

VT_TEST_MAIN(TestSqlEditorRun)
#include "tst_sqleditorrun.moc"
