// A connect of an ODBC connection that runs in a thread of its own, so that whoever asks for it
// goes on meanwhile (a window keeps answering, a shell keeps its own time): it can wait for the
// call a bounded time, and give it up when the data source does not answer (a server that takes
// the connection and never speaks, packets that are dropped, a driver that ignores the login
// time-out).
//
// The connection lends its handle to the call (made with the cached attributes, the login
// time-out among them) and is without one while the call runs: it is not connected, and nothing
// of it touches the handle. A call that returns gives the handle back (finish), as a connect of
// the connection itself would have left it. A call given up (abandon) never gives it back: when
// the driver returns at last, the call's thread disconnects the handle (when it connected) and
// frees it, whatever became of the connection meanwhile.
#pragma once

#include <sql.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class ODBCConnection;

class ODBCConnectCall
{
public:
    // The driver call, made on the lent handle in the call's thread.
    typedef std::function<SQLRETURN(SQLHDBC)> Call;

    // How long past the login time-out a caller waits for a driver that does not end the call
    // itself, in seconds.
    static constexpr unsigned long nGraceSeconds = 5;
    // The bounded wait for a login time-out of `nLoginTimeout` seconds, in milliseconds: the
    // time-out and the grace; -1 (no bound) for 0, which ODBC reads as no time-out.
    static long getWaitMilliseconds(unsigned long nLoginTimeout);

    // SQLConnect with the data source, user and password (wide texts, terminated). An empty text
    // goes as none; the password's copy is overwritten once the call has returned.
    static Call getConnect(const SQLWCHAR* pszDSN, const SQLWCHAR* pszUID, const SQLWCHAR* pszPWD);
    // SQLDriverConnect with the connection string, without prompting; the string's copy (which
    // may hold the password) is overwritten once the call has returned.
    static Call getDriverConnect(const SQLWCHAR* pszConnection);
    // The connect of a user to a data source as a shell or a window makes it: getConnect, or for a
    // data source of psqlODBC that does not set its own cursor fetching, getDriverConnect with a
    // connection string that connects as SQLConnect would and has the driver fetch a select's rows
    // through a cursor, 4096 at a time. The driver otherwise reads a whole result into memory when
    // the select executes: a large select's first rows would wait for its last, and memory would
    // grow with the result instead of the rows fetched. getConnect too when the data source's name
    // or the user cannot be written into a connection string unchanged; the password goes between
    // braces, a closing brace doubled.
    static Call getFetchingConnect(const SQLWCHAR* pszDSN, const SQLWCHAR* pszUID, const SQLWCHAR* pszPWD);
    // The connection string of getFetchingConnect (terminated), or an empty vector when the
    // connect goes through SQLConnect.
    static std::vector<SQLWCHAR> getCursorFetchConnection(
        const SQLWCHAR* pszDSN, const SQLWCHAR* pszUID, const SQLWCHAR* pszPWD);

    // Lends the connection's handle to `call`, run in a thread of its own. `done` runs in that
    // thread once the call has returned, unless it was given up before (a caller that waits in an
    // event loop posts itself an event there). Null when the connection is connected or no handle
    // can be made (its messages say why).
    static std::shared_ptr<ODBCConnectCall> start(
        ODBCConnection* pconnection, Call call, std::function<void()> done = {});

    ~ODBCConnectCall();
    ODBCConnectCall(const ODBCConnectCall&) = delete;
    ODBCConnectCall& operator=(const ODBCConnectCall&) = delete;

    // Waits at most `nMilliseconds` (without bound when negative) for the call; true when it has
    // returned.
    bool waitFor(long nMilliseconds);
    bool getFinished();
    // Once the call has returned: gives the handle back to the connection with the call's result,
    // as its own connect would end (connected on success, the driver's diagnostics as messages;
    // after a failure the handle is freed). SQL_ERROR, with nothing done, while the call still
    // runs, after abandon and after an earlier finish.
    SQLRETURN finish(ODBCConnection* pconnection);
    // Gives the call up: the handle never goes back; it is disconnected (when the call connected
    // it) and freed in a thread of its own once the call has returned.
    void abandon();

private:
    ODBCConnectCall() = default;
    static void run(std::shared_ptr<ODBCConnectCall> self);
    // Disconnects (after a connect that succeeded) and frees a handle that nobody takes back.
    static void release(SQLHDBC hDbc, SQLRETURN nReturn);

    std::mutex mutex;
    std::condition_variable condition;
    Call call;
    std::function<void()> done;
    SQLHDBC hDbc = SQL_NULL_HDBC;
    SQLRETURN nReturn = SQL_ERROR;
    bool bFinished = false;
    bool bAbandoned = false;
    bool bTaken = false;
};
