// The copying of a data import (HKImportData) in a thread of its own, so that the window answers
// while the rows go. The i-th target table receives the rows of the i-th source table, read with
// "select * from" and written with one prepared INSERT per pair that names the source's columns;
// the target is committed every `commitInterval` rows and at the end of each pair. The thread
// makes its own Qt SQL databases on the sessions of the two connections
// (OdixConnection::getDatabaseOn) and touches nothing else of the connections, which may go before
// it has ended. What it reports leaves as (severity, text) messages posted to its receiver (the
// job), which emits them in its own thread, in order.
//
// Rows go to PostgreSQL, MariaDB and SQLite several to an INSERT (getRowsPerStatement), elsewhere
// one at a time; a statement never spans a commit point. The rows since the last commit stay in
// memory (at most `commitInterval` rows) so that a failing statement of several rows can be replayed
// row by row to name its failing record. When the two ends are different sessions the source is
// fetched in a thread of its own while the target is written.
//
// Values travel whole: the source is read with QSql::HighPrecision (exact numerics, dates and
// times as their text, see OdixSqlResult), and each value goes to its target column in a form
// that column takes as it is (HKImportColumns). A value that the target column cannot hold as it
// is (more decimals than it keeps, a NUL character in a text of PostgreSQL) stops the pair at its
// record, as a failing row does: rows committed before it stay in the target and are reported, the
// rows since the last commit are rolled back, and the next pair follows.
//
// The job reads how far the copy is from its own thread: the pair, the rows handled and committed
// in it, and, for each end, how long the call that the thread is in on that end has lasted (a
// statement, a fetch, a commit), so that a session that stops answering is seen. doStop() asks the
// thread to stop at the next row and cancels what runs on both sessions (each cancel in a thread
// of its own: a cancel may wait for a server that no longer answers); the pair then ends rolled
// back to its last commit, and the pairs after it are not copied. However a pair ends, the
// source's reading of it ends (doEndReading): at once in the reader's thread when the source has a
// session of its own, also while the copy's thread waits for a target that does not answer. doDetach() cuts the thread off
// its receiver for good (the job gave it up): nothing more is reported, and the thread, once its
// call returns, rolls back what is still open on its sessions and ends.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>

class HKImportColumns;
class HKImportData;
class OdixSession;
class QSqlDatabase;
class QSqlQuery;

class HKImportWorker
{
    Q_DECLARE_TR_FUNCTIONS(HKImportWorker)

public:
    // One end of the import: the session of its connection and the product it is connected to
    // (the driver's DBMS name).
    struct End
    {
        std::shared_ptr<OdixSession> session;
        QString product;
    };
    enum Side
    {
        SideSource = 0,
        SideTarget = 1
    };

    // `receiver` (the job) emits the messages, which reach it as queued calls in its thread.
    HKImportWorker(QStringList source, QStringList target, End sourceEnd, End targetEnd, int commitInterval,
        HKImportData* receiver);
    HKImportWorker(const HKImportWorker&) = delete;
    HKImportWorker& operator=(const HKImportWorker&) = delete;

    // Runs the copy in a thread of its own that keeps the worker; false when no thread can be had
    // (run() may then be called in the caller's thread).
    static bool start(const std::shared_ptr<HKImportWorker>& worker);
    // The whole copy, in the calling thread.
    void run();

    // From any thread: asks the copy to stop and cancels what runs on the sessions.
    void doStop();
    // From any thread: no message reaches the receiver any more, and the copy stops.
    void doDetach();

    // The copy has ended; its outcome (that of the last pair, false when it was stopped).
    bool getFinished() const { return finished.load(); }
    bool getResult() const { return result.load(); }
    // The pair being copied (from 0), the rows of it handled so far and those committed.
    int getPair() const { return pairAt.load(); }
    qint64 getHandled() const { return handled.load(); }
    qint64 getCommitted() const { return committed.load(); }
    // How long the call that the copy is in on the side has lasted, in milliseconds; -1 when it
    // is in none. Whether that call is the source's select, which some drivers answer only once
    // they hold the whole result (psqlODBC, MariaDB's), so that its time tells nothing of a server
    // that stopped answering. Whether the target's call is a commit.
    qint64 getCallMilliseconds(Side side) const;
    bool getCallIsSelect(Side side) const { return callSelect[side].load(); }
    bool getCommitting() const { return committing.load(); }

    // A table name in messages: schema "." table, or "." table without a schema.
    static QString getShownName(const QString& name);
    // How many rows one INSERT into the product (the driver's DBMS name) carries: several in one
    // VALUES list where every test product reads that, within its parameter limits; one elsewhere.
    static int getRowsPerStatement(const QString& product, int columns);

private:
    struct Pair;
    struct TableName;
    class Call;
    class Inserts;
    class Reader;

    bool getStopping() const { return stopRequested.load(); }
    // Reads the source's texts as UTF-8 bytes where its session gives them so (see
    // OdixSqlDriver::getTextAsUtf8Bytes).
    void doReadTextAsBytes(QSqlDatabase& source);
    bool doImportPair(Pair& pair, int index);
    bool doCopyRows(Pair& pair, Inserts& inserts, const HKImportColumns& targetColumns, const QStringList& names,
        const TableName& from, const TableName& to, const QString& targetName);
    // Ends the source's reading of the pair (closes the query, rolls back the source's
    // transaction) where the source has a session of its own; once per pair, from whichever thread
    // reads the source (see Reader).
    void doEndReading(QSqlDatabase& source, QSqlQuery& query);
    // The stop of the copy ended the pair at `record`, `done` records committed.
    void doReportStopped(const TableName& to, const QString& targetName, qint64 record, qint64 done);
    // The pairs from `index` on are not copied: told once, as the copy was stopped.
    void doReportNotCopied(int index);
    void doMessage(const QString& severity, const QString& text);

    const QStringList listSource;
    const QStringList listTarget;
    const End sourceEnd;
    const End targetEnd;
    const int commitInterval;

    std::mutex mutexReceiver; // guards `receiver` while posting
    HKImportData* receiver;

    std::atomic<bool> stopRequested {false};
    std::atomic<bool> finished {false};
    std::atomic<bool> result {false};
    std::atomic<int> pairAt {0};
    std::atomic<qint64> handled {0};
    std::atomic<qint64> committed {0};
    // When the call on each side began (milliseconds of a steady clock), -1 outside one.
    std::atomic<qint64> callStart[2] {{-1}, {-1}};
    std::atomic<bool> callSelect[2] {{false}, {false}};
    std::atomic<bool> committing {false};
    // The reading of the pair's source has ended.
    std::atomic<bool> readingEnded {false};
};
