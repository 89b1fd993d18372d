// The state that an Odix connection shares with the Qt SQL access over its one ODBC connection
// handle (OdixSqlDriver and its results), which may run in other threads. The lock is held for
// reading while a result uses the handle and for writing while the connection disconnects or goes
// away, so a handle is never freed under a running call. Results register the statement handle
// that is executing or fetching, so that doCancel can cancel it from another thread.
//
// A cancel may itself wait without end (a driver that asks the server to cancel over a network
// that has stopped answering): doCancelLater cancels in a thread of its own, and nothing else
// waits for a cancel but the thread whose statement it cancels, whose handle stays valid until
// the cancel has returned.
#pragma once

#include <QHash>
#include <QMutex>
#include <QReadWriteLock>
#include <QSet>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <memory>

#include <sql.h>

class OdixConnection;
class OdixSqlResult;

class OdixSession
{
public:
    OdixSession() = default;
    OdixSession(const OdixSession&) = delete;
    OdixSession& operator=(const OdixSession&) = delete;

    // Held for reading around every use of the handle by a result; for writing by the connection
    // while it disconnects or is deleted.
    QReadWriteLock lock {QReadWriteLock::Recursive};
    // The connection, or null once it was deleted; read and written under `lock`.
    OdixConnection* pconnection = nullptr;
    // The connected product's name (SQL_DBMS_NAME): written by the connection under `lock` for
    // writing while it connects and disconnects, read by results under `lock`.
    QString stringProduct;
    // The session's transaction (OdixConnection::TransactionState), from any thread.
    std::atomic<int> transactionState {0};
    // The open transaction was begun by a typed BEGIN (doTransactionBegun); the connection
    // clears it whenever the transaction ends.
    std::atomic<bool> transactionBegun {false};

    // A statement `sql` ran on the session (from any thread), with a result set or without: the
    // connection hears what it did to the transaction for the connected product
    // (OdixStatementText::getEffect): it opened it with queries or with changes, ended it (MySQL's
    // DDL commits by itself) or left it alone. One that failed (`done` false) may have opened it.
    void doReportStatement(const QString& sql, bool resultSet, bool done);
    // A typed BEGIN began the transaction: it is open, and a next BEGIN goes to the server, as in
    // the database's own client, until the transaction ends.
    void doTransactionBegun();
    // Whether the open transaction was begun by a typed BEGIN rather than by the driver for the
    // first statement after a commit or rollback.
    bool getTransactionBegun() const;

    // Results register while they exist; the connection detaches them when it goes away.
    void doAddResult(OdixSqlResult* presult);
    void doRemoveResult(OdixSqlResult* presult);
    QSet<OdixSqlResult*> getResults();

    // A statement handle is running between these two calls. doStopped returns once no cancel of
    // the handle is under way, so that the handle can be freed.
    void doRunning(SQLHSTMT hStmt);
    void doStopped(SQLHSTMT hStmt);
    // Cancels every running statement; true when there was none or every cancel succeeded.
    bool doCancelRunning();
    // The same in a thread of its own; returns at once.
    static void doCancelLater(const std::shared_ptr<OdixSession>& session);

    // The threads of the sessions that may still wait in a driver (cancels, and the ends of the
    // work of connections given up: OdixConnection::doEndWork); for tests, which wait until none
    // is left before they end.
    static int getThreadsLeft();
    static void doThreadStarted();
    static void doThreadEnded();

private:
    QMutex mutex;
    QWaitCondition cancelled;
    QSet<OdixSqlResult*> setResults;
    QSet<SQLHSTMT> setRunning;
    // The cancels under way, per handle.
    QHash<SQLHSTMT, int> hashCancelling;
};
