// The Qt-aware ODBC connection: an ODBCConnection on an OdixEnvironment that is also a QObject. It
// connects after asking, as its prompt flags say, for the data source, user ID and password
// (through the modal seam), announces its state with signalConnected and signalDisconnected, and
// tells the connected product and its version.
//
// The driver's connect runs in a thread of its own (OdixConnectWait): the window goes on meanwhile,
// and a connect that takes its time shows a progress dialog with Cancel. The login time-out is
// the preference "/Farrowgate/Odix/Defaults/LoginTimeout" (getLoginTimeout).
//
// The connection owns one ODBC connection handle and so one session. After a connect the session
// runs in transactions (autocommit off): what it changes is seen by others once doCommit ends the
// transaction. Qt SQL access goes over the same session: getDatabase and getNewDatabase hand out
// QSqlDatabase objects whose driver (OdixSqlDriver) works on this handle, also from a worker
// thread, so that catalog calls, queries and commit or rollback act on one session.
//
// Diagnostics go through the environment's getNewMessage and so leave as its signalMessage.
//
// The window never waits without bound for a call into the session (OdixConnectionEnd.cpp): a
// statement that another thread runs is cancelled in a thread of its own (doCancelLater), and the
// end of the work (commit, rollback, disconnect) runs in a thread of its own that holds the
// session for itself while the caller waits at most getEndWaitMilliseconds (doEndWork). When the
// wait ends first, or a query thread never lets the session go, the connection gives the session
// up (doGiveUp): from then on nothing of the window's calls the driver on it; the connection is
// not connected, its transaction is left to the server (which rolls it back when the session
// ends), and a connect waits until the session is released. A thread of its own releases it
// (rolls back, disconnects and frees the handle) once the driver lets it go, perhaps never. A
// connection that may have been given up is deleted with doDelete, which leaves it to that thread
// while the session is not released.
#pragma once

#include "ODBCConnection.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>

class OdixEnvironment;
class OdixSession;
class OdixStatement;
class QWidget;
struct OdixEndWork;

class OdixConnection : public QObject, public ODBCConnection
{
    Q_OBJECT
public:
    explicit OdixConnection(OdixEnvironment* penvironment);
    // Disconnects (see doDisconnect) and detaches the Qt SQL databases still open on it.
    ~OdixConnection() override;

    OdixEnvironment* getOdixEnvironment() const { return podixenvironment; }

    // Connects to *dsn as *uid with *pwd. When a prompt flag is set (or `askPassword`) the user is
    // asked first under `parent`, in one dialog through the modal seam, for what the flags name,
    // and the values given are written back. The driver is called in a thread of its own with the
    // login time-out (getLoginTimeout) while the event loop runs on (OdixConnectWait: a progress
    // dialog under `parent` with Cancel). False when the user cancels (nothing happens then), the
    // connect fails or the data source does not answer in time (the reasons are messages), and
    // while another connect of the connection is under way. True at once when already connected.
    virtual bool doConnect(
        QWidget* parent, QString* dsn, QString* uid, QString* pwd, bool askPassword = false);
    using ODBCConnection::doConnect;
    // Cancels what other threads run on the session, waits for them (at most a few seconds;
    // failing with a message when they do not stop), frees the statements' handles, rolls back
    // what is left of the transaction (callers that keep the work commit it first) and
    // disconnects; emits signalDisconnected when the connection was connected. A driver that
    // refuses leaves the connection connected and usable, with its reasons as messages.
    SQLRETURN doDisconnect() override;

    // The login time-out of a connect, in seconds (0: none): the setting
    // "/Farrowgate/Odix/Defaults/LoginTimeout", else defaultLoginTimeout; at most maxLoginTimeout.
    static unsigned long getLoginTimeout();
    static constexpr unsigned long defaultLoginTimeout = 30;
    static constexpr unsigned long maxLoginTimeout = 3600;
    // Whether a connect is under way (its progress dialog may show).
    bool getConnecting() const { return bConnecting; }

    bool getPromptDataSourceName() const { return bPromptDataSourceName; }
    bool getPromptUserID() const { return bPromptUserID; }
    bool getPromptPassword() const { return bPromptPassword; }
    virtual void setPromptDataSourceName(bool b) { bPromptDataSourceName = b; }
    virtual void setPromptUserID(bool b) { bPromptUserID = b; }
    virtual void setPromptPassword(bool b) { bPromptPassword = b; }

    // The data source the connection is connected to; empty while disconnected.
    QString getDataSourceName() const { return stringConnectedDSN; }
    // The connected product's name and version as the driver tells them ("PostgreSQL",
    // "15.04.0000"); empty while disconnected.
    virtual QString getDBMSName();
    virtual QString getDBMSVersion();
    // The major version of the connected server (15 for "15.04.0000"), 0 when unknown.
    virtual int getServerVersion();
    int getServerMajorVersion() { return getServerVersion(); }
    // The driver's escape for "_" and "%" in catalog search patterns, empty when it has none.
    QString getSearchPatternEscape();
    // The character that quotes identifiers in the connected product's SQL as the driver tells it
    // ("\"", "`"); empty while disconnected, a blank when the driver names none.
    QString getIdentifierQuote() const { return bConnected && !bGivenUp ? stringIdentifierQuote : QString(); }

    // Transactions of the session. Commit and rollback end the open transaction (the session
    // stays in transactions); doBeginTransaction, which both are followed by, makes sure the next
    // statement opens a new one. With a parent a failure is also shown in a warning box there. A
    // commit on a session that has ended (getIsLost) fails with getLostText, whatever the driver
    // answers, and ends the transaction: the failure tells its loss, and nothing is left open. A
    // commit of a transaction that the server rolled back after a statement failed in it
    // (getIsRolledBack) rolls back, ends the transaction and fails with getRolledBackText.
    virtual bool doCommit(QWidget* parent = nullptr);
    virtual bool doRollback(QWidget* parent = nullptr);
    virtual bool doBeginTransaction(QWidget* parent = nullptr);

    // The session's transaction as the statements run on it tell: none since the connect or the
    // last commit or rollback; open with queries only (selects and the like, which a rollback
    // loses nothing of); or open with statements that may have changed something (any other,
    // DDL included). The Qt SQL access reports every statement it runs (OdixSqlResult), typed
    // COMMIT and ROLLBACK included; commit, rollback, connect and disconnect end it. Each change
    // is told by signalTransactionChanged, in the thread of this connection.
    enum TransactionState
    {
        TransactionNone = 0,
        TransactionQueries = 1,
        TransactionChanges = 2
    };
    TransactionState getTransactionState() const;
    // What a commit on a lost session says: the transaction was not committed, its changes lost.
    QString getLostText() const;
    // What a commit of a transaction that the server rolled back says: which statement failed,
    // and that what ran before it is lost.
    QString getRolledBackText() const;
    bool getTransactionOpen() const { return getTransactionState() != TransactionNone; }
    // A statement ran on the session (from any thread): the transaction is open, and may hold
    // changes unless the statement only read.
    void doStatementRan(bool changes);
    // The transaction ended (from any thread).
    void doTransactionEnded();

    // Cancels the statements that other threads run on the session (a query thread's); true when
    // nothing runs or every cancel was accepted.
    virtual bool doCancel();
    // The same in a thread of its own (a driver's cancel may wait for the server without end);
    // returns at once.
    void doCancelLater();

    // Connected (and the session not given up).
    bool getIsConnected() override;
    // The handle; none once the session is given up, until it is released.
    SQLHDBC getDbc() override;

    // How long a window waits for the work on a connection to end (a stopped query thread, and at
    // the end of the work a commit, a rollback or the disconnect) before it gives the session up:
    // 60 s. Tests shorten it.
    static int getEndWaitMilliseconds();
    static void setEndWaitMilliseconds(int milliseconds);
    static constexpr int defaultEndWaitMilliseconds = 60000;

    // Another thread is in a call on the session now (a query thread's statement that runs, or
    // one that was stopped and has not returned): a call from this thread would wait for it.
    bool getIsBusy();
    // The session was given up and is not released yet.
    bool getGivenUp() const { return bGivenUp.load(); }

    // The end of the connection's work, run in a thread of its own that holds the session.
    enum EndWork
    {
        EndNothing, // nothing: the session is given up at once (see doGiveUp)
        EndCommit,
        EndRollback,
        EndDisconnect
    };
    // How an end went: done (its result is the call's), or given up when the wait ended first.
    enum EndOutcome
    {
        EndDone,
        EndGivenUp
    };
    // Runs `work` (commit and rollback as doCommit and doRollback, with their box under `parent`
    // on a failure; disconnect as doDisconnect) and waits at most getEndWaitMilliseconds: with the
    // event loop running and a progress dialog under `parent` (OdixWait) when `events` is set,
    // else blocked. When the wait ends first (or the user stops waiting) the session is given up
    // (doGiveUp); *pstarted then tells whether the call had reached the driver (a commit that
    // may have been done). *pdone is the call's result when it ended.
    EndOutcome doEndWork(
        EndWork work, QWidget* parent, bool events, bool* pdone = nullptr, bool* pstarted = nullptr);
    // Gives the session up (see above): a thread of its own releases it once no call holds it.
    // Emits signalTransactionChanged and signalDisconnected as a disconnect does.
    void doGiveUp();
    // Deletes the connection and its environment (the connection's parent), or leaves both to the
    // thread that releases the session given up, which deletes them once it has.
    static void doDelete(OdixConnection* connection, OdixEnvironment* environment);
    // What did not end in time, for getGivenUpText.
    enum GivenUpWhat
    {
        GivenUpStatement,
        GivenUpCommit,
        GivenUpRollback,
        GivenUpDisconnect
    };
    // A text that says what did not end on the data source, that the session was given up, and
    // what became of its transaction; `mayBeDone` for a commit that may have been done.
    QString getGivenUpText(GivenUpWhat what, bool mayBeDone = false) const;

    // The statements of this connection used by the window register here (OdixStatement), so that
    // a session given up takes their handles from them.
    void doAddStatement(OdixStatement* pstatement);
    void doRemoveStatement(OdixStatement* pstatement);
    // A call on the session may be made from this thread now: the session is not given up and no
    // other thread is in a call on it.
    bool getMayCall();

    // A Qt SQL database on this session, not registered by name, usable in the calling thread
    // (also a worker thread) for as long as the caller keeps it; open when `open` is set and the
    // connection is connected. With a connection name: the database registered under that name
    // (getNewDatabase), which QSqlDatabase hands out in the thread that registered it only.
    virtual QSqlDatabase getDatabase(bool open, const QString& connectionName);
    // A new Qt SQL database on this session registered under `connectionName` (replacing one of
    // that name). Its open() uses the session when the connection is connected to the database
    // name given (or none is given), and otherwise connects the connection with the database
    // name as data source, the user name and the password. close() leaves the session connected.
    virtual QSqlDatabase getNewDatabase(const QString& connectionName);

    // A Qt SQL database on `session` for the calling thread (see getDatabase), made without the
    // connection: for a query thread that may outlive it.
    static QSqlDatabase getDatabaseOn(const std::shared_ptr<OdixSession>& session, bool open);

    // Runs `sql` directly on a new statement and returns it positioned before its first row; null
    // when it cannot run. The caller deletes the statement.
    virtual OdixStatement* getNewQuery(const QString& sql);

    // Messages are made by the environment, which emits them.
    ODBCMessage* getNewMessage(ODBCMessage::MessageTypes nType, const char* pszSqlState, const char* pszText,
        long nNativeCode) override;

    // The state shared with the Qt SQL driver; for OdixSqlDriver.
    std::shared_ptr<OdixSession> getSession() const { return session; }

signals:
    void signalConnected();
    void signalDisconnected();
    void signalTransactionChanged();

private:
    friend struct OdixEndWork;

    QString getInfoText(SQLUSMALLINT nInfoType);
    bool doTransactionResult(bool bDone, QWidget* parent, const QString& text);
    // Ends the transaction; on a failure *ptext (when given) is what its box says.
    bool doEndTransaction(SQLSMALLINT nCompletion, const char* pszName, QWidget* parent, const QString& text,
        QString* ptext = nullptr);
    void doReadProduct();
    void setTransactionState(TransactionState state);
    // The two halves of doDisconnect: what calls the driver (under the session's lock, in any
    // thread), and what the connection and the window hear of it (in the connection's thread).
    SQLRETURN doCloseSession(bool* pbWasConnected);
    void doAfterDisconnect(bool bWasConnected);
    // Emits the messages appended to the connection's list after `pafter` (null: all), which a
    // thread of its own made without emitting them.
    void doEmitMessagesAfter(ODBCObject* pafter);
    // What the window hears of a session given up.
    void doAfterGiveUp();

    OdixEnvironment* podixenvironment;
    std::shared_ptr<OdixSession> session;
    bool bConnecting = false;
    bool bPromptDataSourceName = false;
    bool bPromptUserID = false;
    bool bPromptPassword = false;
    QString stringConnectedDSN;
    QString stringDBMSName;
    QString stringDBMSVersion;
    QString stringIdentifierQuote;
    QString stringSearchPatternEscape;
    bool bSearchPatternEscapeRead = false;
    // The session is given up and not released yet (set in this connection's thread, cleared by the
    // thread that releases it).
    std::atomic<bool> bGivenUp {false};
    // The release of the last session given up: shared with the thread that releases it.
    std::shared_ptr<OdixEndWork> pendwork;
    std::mutex mutexStatements; // guards setStatements
    std::set<OdixStatement*> setStatements;
};
