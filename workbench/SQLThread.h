// The query thread of one run of the SQL editor: executes the statements of the run (the SqlQuery
// records of the editing area) one after the other on the editor's ODBC connection through Qt's
// SQL module, and tells the GUI everything by posting the events of SQLThreadEvents.h to one
// receiver, the editor's result source.
//
// A select's result is never read whole unless asked: after the header (the worker waits until the
// GUI has it) the first page of 16 rows goes at once, a further page on go(1), all remaining rows
// on go(2), in chunks whose fetching overlaps with the GUI's storing of the chunk before. Once a
// result has ended the run goes on; a later select shows its own result in its turn, and so does
// each further result of a statement that gives several (a procedure's selects). Every value comes
// as the text that the server's own client shows for it (OdixSqlDriver::getValuesAsServerText),
// binary values as bytes; the header tells the grid how each column is sorted and how the
// product writes binary values (SQLDataSource). With toFile
// the rows of every select of the run go into one tab-separated file instead, one result after
// the other, as the grid's TSV export writes a result (a header line of an empty field and the
// column names; each row on a line of its own with its number, counted from 1 in each result;
// values as SQLValueText writes them into a TSV field); a further result starts after an empty
// line; the first select of the run starts the file anew. A row that the
// driver cannot fetch (drivers that fetch through a cursor report some errors only then) ends the
// result with the exception event of a failed statement, and the run goes on.
//
// A statement that fails to execute (or to fetch a row) is reported with the database's reason
// and the run goes on; one that the driver refuses already when it prepares it ends the run, and
// its report says how many statements were not run. (Drivers differ in what they check at
// prepare: SQLite's checks a select's tables, but finds a syntax error in other statements only
// when they execute; psqlODBC checks nothing before execution.) The run's last event counts the
// statements that ran, failed and did not run.
//
// stop() ends the run: the paging ends, the statement that runs finishes (the editor cancels it on
// the connection) and the remaining statements do not run; the run ends with a message saying how
// many were left (and, when a result was being served, how many of its rows were fetched). The
// rows count of a result is always sent at its end, also after a stop, so that the grid holds
// exactly the rows that were handed over. No wait of the worker is unbounded: it waits for the GUI in short
// steps and gives up once a stop is asked. doDetach() cuts the thread off its receiver for good, for an owner
// that goes away before the thread has ended.
#pragma once

#include "SQLThreadEvents.h"
#include "SqlQuery.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <list>
#include <memory>

class OdixConnection;
class OdixSession;
class QSqlQuery;

class SQLThread : public QThread
{
    Q_OBJECT
public:
    // Rows of a page; rows of a chunk while all remaining rows load.
    static const int kPageRows = 16;
    static const int kChunkRows = 1024;

    SQLThread(QObject* receiver, const std::list<SqlQuery>& queries, OdixConnection* connection, bool toFile,
        const QString& fileName, QObject* parent = nullptr);
    // The owner stops the thread and waits for it first.
    ~SQLThread() override;

    // 1 asks for the next page, 2 for all remaining rows; any other value does nothing.
    void go(int pages);
    // Ends the paging and the run (see above); returns at once, from any thread.
    void stop();
    bool getStopRequested() const { return runStopRequested; }
    // The worker waits for the receiver to take an event (a header, time or page).
    bool getWaitingForReceiver() const { return waitingForReceiver; }
    // No further event goes to the receiver, and the worker no longer waits for it.
    void doDetach();
    // Cancels what runs on the session in a thread of its own (OdixSession::doCancelLater); the
    // connection itself is not needed, which may be going away.
    void doCancelLater();

    // Set while a statement may be executing: from the start of each statement until the first
    // page of a select has been handed over; the editor cancels on the connection when it is set.
    std::atomic<int> firstPagePending {1};

    // A statement as events show it: simplified, its first 60 characters and "...".
    static QString getCutStatement(const QString& sql);

    // The run's last event (with its counts) has gone to the receiver; once detached, none will.
    bool getEndPosted();
    // The counts of a run that is cut off before its end, from any thread: the statements that
    // ran and failed so far, the one in progress among the failed (as a stop's cancelled
    // statement is), the rest not run.
    RunCounts getCountsCutOff() const;

protected:
    void run() override;

private:
    // Posts the event to the receiver; false (and the event deleted) once detached.
    bool post(QEvent* event);
    // Waits, in short steps, until the receiver has handled the event that carried the semaphore;
    // false when the run was stopped or detached first.
    bool waitFor(const SQLThreadEvent::Semaphore& semaphore);
    bool postAndWait(QEvent* event, const SQLThreadEvent::Semaphore& semaphore);
    // Runs one statement, `after` statements of the run following it; false when the run must
    // end.
    bool doStatement(const SqlQuery& record, int after);
    void doServeResult(const QString& cut);
    // Reads the next row into `cells`; false at the end of the result.
    bool loadLine(QVector<QVariant>& cells);
    int loadRows(QVector<QVariant>& cells, int rows);
    void loadNextPage();
    void loadAllPages();
    void executeQuerytoFile();
    void doPostTime(bool wait);

    QMutex mutex; // guards `receiver` while posting
    QObject* receiver;
    std::list<SqlQuery> queries;
    // The connection's session, taken when the thread is made: the thread needs nothing else of
    // the connection, which may go before a thread that was cut off has ended.
    std::shared_ptr<OdixSession> session;
    QSqlQuery* query = nullptr;
    QStringList columnNames;
    int columnCount = 0;
    bool atEnd = false;
    // The result ended on a row the driver could not fetch; and that was reported as the
    // statement's failure.
    bool fetchFailed = false;
    bool resultFailed = false;
    // How the statements of the run went so far; the run's last event carries them. The same as
    // atomics for getCountsCutOff, with the statements started.
    RunCounts counts;
    bool endPosted = false; // guarded by `mutex`
    std::atomic<int> startedSoFar {0};
    std::atomic<int> ranSoFar {0};
    std::atomic<int> failedSoFar {0};
    void doCountRan();
    void doCountFailed();
    bool firstPageOfResult = true;
    std::atomic<bool> nextPageRequested {false};
    std::atomic<bool> allPagesRequested {false};
    // The paging of the current result is over.
    std::atomic<bool> stopRequested {false};
    // stop() was called: the run ends.
    std::atomic<bool> runStopRequested {false};
    std::atomic<bool> detached {false};
    std::atomic<bool> waitingForReceiver {false};
    // A select's result is being served; stop() came while one was.
    std::atomic<bool> servingResult {false};
    std::atomic<bool> stoppedInResult {false};
    // The stop cancelled a statement that had started (the worker's own).
    bool statementCancelled = false;
    // A select of this run has written to the export file.
    bool exportStarted = false;
    // Writing the export file failed; the run's later selects do not try again.
    bool exportFailed = false;
    // Wakes the worker while it waits for a request.
    QSemaphore requests;
    int rowsSent = 0;
    QElapsedTimer timer;
    bool toFile;
    QString fileName;
    // How the session's binary values are written (SQLValueText::BinaryForm).
    int binaryForm = 0;
    double elapsedSeconds = 0.0;
};
