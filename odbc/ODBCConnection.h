// One ODBC connection handle on an environment: allocation, connect (plain, driver, browse),
// disconnect, the cache of connection attributes set before the handle exists, and transactions.
// Its children are its statements.
#pragma once

#include "ODBCOperation.h"

#include <sql.h>

#include <atomic>
#include <mutex>
#include <string>

class ODBCEnvironment;

class ODBCConnection : public ODBCOperation
{
public:
    explicit ODBCConnection(ODBCEnvironment* penvironment);
    ~ODBCConnection() override;

    const char* getZClassName() const override { return "ODBCConnection"; }

    // Attribute setters: with a handle the value is set at once; either way it is cached and
    // applied to every new handle.
    virtual SQLRETURN setSQL_ATTR_ACCESS_MODE(unsigned long nValue);
    virtual SQLRETURN setSQL_ATTR_ASYNC_ENABLE(unsigned long nValue);
    virtual SQLRETURN setSQL_ATTR_CONNECTION_TIMEOUT(unsigned long nValue);
    virtual SQLRETURN setSQL_ATTR_CURRENT_CATALOG(const char* pszValue);
    virtual SQLRETURN setSQL_ATTR_LOGIN_TIMEOUT(unsigned long nValue);
    virtual SQLRETURN setSQL_ATTR_PACKET_SIZE(unsigned long nValue);
    virtual SQLRETURN setSQL_ATTR_TRACE(unsigned long nValue);
    virtual SQLRETURN setSQL_ATTR_TRACEFILE(const char* pszValue);

    // Autocommit off.
    virtual bool beginTransaction();
    // Autocommit on (which by the ODBC standard commits what is open).
    virtual bool endTransaction();
    // SQLEndTran, then autocommit on again. A commit on a lost session (getIsLost, before or
    // after SQLEndTran, which some drivers answer with success on a dead connection, or a session
    // that the driver replaced by a new one, doCheckSession) fails with an Error message that says
    // the transaction was not committed. A commit of a transaction that the server rolled back
    // (getIsRolledBack) rolls it back and fails with an Error message that says so.
    virtual bool commitTransaction();
    virtual bool rollbackTransaction();

    // The open transaction as the server holds it (autocommit off; ODBCConnectionTransaction.cpp).
    // A statement that fails may end the transaction on the server while the driver says nothing
    // of it: PostgreSQL aborts a transaction in which a statement fails outside a savepoint
    // (psqlODBC runs each statement in a savepoint of its own, but not one that begins with a
    // transaction's word: END, ABORT, ROLLBACK, COMMIT, SAVEPOINT, RELEASE ...), and from then on
    // every statement but ROLLBACK answers SQLSTATE 25P02 and COMMIT rolls back. A driver that
    // reconnects by itself (MariaDB's with its auto-reconnect option) goes on in a new session,
    // which does not hold the transaction.
    //
    // A statement is about to run in the transaction. On MySQL and MariaDB the first one of each
    // transaction has the server's session (CONNECTION_ID()) recorded first, for doCheckSession.
    void doStatementStarting();
    // A statement (its text in UTF-8) ran in the transaction; `bSucceeded` tells how. After a
    // failure on PostgreSQL the server is asked whether it still holds the transaction (a
    // statement answering 25P02 says that it does not); after a success while it did not, whether
    // it holds one again (ROLLBACK TO SAVEPOINT takes an aborted transaction back).
    void doStatementDone(const std::string& stringSQL, bool bSucceeded);
    // Whether the server has rolled back the open transaction after a statement failed in it (or
    // will at its commit): nothing of it can be committed.
    bool getIsRolledBack() const { return bRolledBack; }
    // The statement whose failure ended the transaction, simplified and cut to 60 characters
    // (empty when only a later statement's 25P02 told it), and how many statements had run in the
    // transaction before it.
    std::string getRolledBackStatement() const;
    long getStatementsBeforeRollback() const;
    // Notes that a statement answered 25P02 (from any thread).
    void setRolledBack() { bRolledBack = true; }
    // The open transaction ended (committed, rolled back, or its session ended): what the
    // connection knew of it is forgotten.
    void doForgetTransaction();
    // Asks the server whether its session is still the one in which the open transaction began
    // (doStatementStarting), and marks the connection lost when it is not or cannot answer. True
    // when it is, or when no session was recorded.
    bool doCheckSession();
    // The connected product's name as the driver tells it (SQL_DBMS_NAME), empty when unknown.
    std::string getProductName();
    // Runs a statement of the connection's own on a handle of its own, whose diagnostics become no
    // messages; true when it ran. The first column of its first row (up to 63 characters) goes to
    // *pstringValue and the SQLSTATE of a failure to *pstringState (when given).
    bool doOwnQuery(const char* pszSQL, std::string* pstringValue, std::string* pstringState);

    // Attribute getters: with a handle the value is read from the driver, without one the cached
    // value is given (result 1 and an Info message).
    virtual SQLRETURN getSQL_ATTR_ACCESS_MODE(unsigned long* pnValue);
    virtual SQLRETURN getSQL_ATTR_ASYNC_ENABLE(unsigned long* pnValue);
    virtual SQLRETURN getSQL_ATTR_CONNECTION_TIMEOUT(unsigned long* pnValue);
    virtual SQLRETURN getSQL_ATTR_CURRENT_CATALOG(char* pszValue, long nLength, long* pnRetSize);
    virtual SQLRETURN getSQL_ATTR_LOGIN_TIMEOUT(unsigned long* pnValue);
    virtual SQLRETURN getSQL_ATTR_PACKET_SIZE(unsigned long* pnValue);
    virtual SQLRETURN getSQL_ATTR_TRACE(unsigned long* pnValue);
    virtual SQLRETURN getSQL_ATTR_TRACEFILE(char* pszValue, long nLength, long* pnRetSize);

    virtual bool getIsConnected();
    virtual ODBCEnvironment* getEnvironment();
    virtual SQLHDBC getDbc();

    virtual SQLRETURN doAlloc();
    virtual SQLRETURN doFree(bool bForce);
    // Texts are wide, with 16-bit lengths or SQL_NTS.
    virtual SQLRETURN doConnect(SQLWCHAR* pszDSN, SQLSMALLINT nLength1, SQLWCHAR* pszUID,
        SQLSMALLINT nLength2, SQLWCHAR* pszPWD, SQLSMALLINT nLength3);
    virtual SQLRETURN doDriverConnect(void* hWnd, SQLWCHAR* pszConnStrIn, SQLSMALLINT nLength1,
        SQLWCHAR* pszConnStrOut, SQLSMALLINT nBufferLength, SQLSMALLINT* pnStringLength2Ptr,
        SQLUSMALLINT nDriverCompletion);
    virtual SQLRETURN doBrowseConnect(SQLWCHAR* pszConnStrIn, SQLSMALLINT nLength1, SQLWCHAR* pszConnStrOut,
        SQLSMALLINT nBufferLength, SQLSMALLINT* pnStringLength2Ptr);
    // A connect made on the handle elsewhere (ODBCConnectCall, in a thread of its own): the
    // handle is lent, made with the cached attributes when there is none, and the connection is
    // without one until it comes back. Null when the connection is connected or no handle can be
    // made (the reasons are messages).
    SQLHDBC doLendHandle();
    // Takes a lent handle back with what the connect returned, and ends as doConnect ends:
    // connected on success (the driver's notes as Info messages), otherwise the reasons as
    // messages and the handle freed. `pszInvalid` is the message of a result that is none of
    // ODBC's.
    SQLRETURN doTakeConnectHandle(SQLHDBC hHandle, SQLRETURN nReturn, const char* pszInvalid);
    // Frees the statements' handles, then disconnects and releases the handle. A statement that
    // cannot be freed, or a driver that refuses to disconnect, leaves the connection connected
    // (the reasons are messages) and gives the failing result.
    virtual SQLRETURN doDisconnect();
    // Frees the handle of every statement of the connection; the first failing result, else
    // SQL_SUCCESS.
    SQLRETURN doFreeStatements();
    using ODBCOperation::doErrors;
    void doErrors(ODBCMessage::MessageTypes nType) override;
    // Applies again the cached attributes that the driver may reset on connect.
    virtual void setPostConnectAttributes();
    virtual SQLRETURN getInfo(SQLUSMALLINT nInfoType, SQLPOINTER pInfoValue, SQLSMALLINT nBufferLength,
        SQLSMALLINT* pnStringLength);

    // Whether the session has ended under the connection (the server stopped or ended it, the
    // network broke): a call on it or on one of its statements failed with a state that says so
    // (isLostState), or the driver tells that the connection is dead (SQL_ATTR_CONNECTION_DEAD,
    // asked each time until it says so; a driver that does not know the attribute says no). What
    // its open transaction held is lost. Cleared by the next connect and by a disconnect.
    bool getIsLost();
    // Notes that the session has ended (from any thread).
    void setLost() { bLost = true; }
    // Whether the session is known to have ended, without asking the driver.
    bool getIsLostKnown() const { return bLost; }
    // Whether a SQLSTATE says that the session has ended: the connection exceptions (class 08,
    // "08S01" communication link failure) and the server's own ends of a session (PostgreSQL's
    // "57P01" administrator command, "57P02" crash, "57P05" idle session timeout).
    static bool isLostState(const char* pszSqlState);

    SQLRETURN setConnectAttr(SQLINTEGER nAttribute, SQLPOINTER pValue, SQLINTEGER nStringLength);
    SQLRETURN getConnectAttr(
        SQLINTEGER nAttribute, SQLPOINTER pValue, SQLINTEGER nBufferLength, SQLINTEGER* pnStringLength);

    // Drops the session without a word: a handle held by no other call any more (the caller
    // makes sure of it) is rolled back, disconnected and freed, whatever the driver answers (no
    // messages), and what the connection knew of its session is forgotten. For a session given
    // up while another thread still used it, released by that thread once it has returned.
    void doDropSession();

    ODBCEnvironment* penvironment;
    // Read by threads other than the one that connects (a query thread's statements, a thread
    // that ends the connection's work): atomic.
    std::atomic<SQLHDBC> hDbc {SQL_NULL_HDBC};
    std::atomic<bool> bConnected {false};

    // The attribute cache, in the order in which a new handle gets it.
    bool bSQL_ATTR_ACCESS_MODE = false;
    unsigned long nSQL_ATTR_ACCESS_MODE = 0;
    bool bSQL_ATTR_ASYNC_ENABLE = false;
    unsigned long nSQL_ATTR_ASYNC_ENABLE = 0;
    bool bSQL_ATTR_CONNECTION_TIMEOUT = false;
    unsigned long nSQL_ATTR_CONNECTION_TIMEOUT = 0;
    bool bSQL_ATTR_CURRENT_CATALOG = false;
    char* pszSQL_ATTR_CURRENT_CATALOG = nullptr;
    bool bSQL_ATTR_LOGIN_TIMEOUT = false;
    unsigned long nSQL_ATTR_LOGIN_TIMEOUT = 0;
    bool bSQL_ATTR_PACKET_SIZE = false;
    unsigned long nSQL_ATTR_PACKET_SIZE = 1024;
    bool bSQL_ATTR_TRACE = false;
    unsigned long nSQL_ATTR_TRACE = 0;
    bool bSQL_ATTR_TRACEFILE = false;
    char* pszSQL_ATTR_TRACEFILE = nullptr;

private:
    std::atomic<bool> bLost {false};
    // What the connection knows of the open transaction (ODBCConnectionTransaction.cpp).
    std::atomic<bool> bRolledBack {false};
    mutable std::mutex mutexTransaction; // guards the members below
    long nStatementsDone = 0; // statements that succeeded in the transaction
    long nStatementsBeforeRollback = 0;
    std::string stringRolledBackStatement;
    bool bSessionKnown = false;
    std::string stringSession; // CONNECTION_ID() where the transaction began

    bool getIsAutocommitOff();

    // Allocates the handle when there is none yet; SQL_SUCCESS when it is there already.
    SQLRETURN doAllocIfNeeded();
    SQLRETURN setIntegerAttr(const char* pszName, SQLINTEGER nAttribute, unsigned long nValue,
        unsigned long nMax, bool& bSet, unsigned long& nCached);
    SQLRETURN setTextAttr(SQLINTEGER nAttribute, const char* pszValue, bool& bSet, char*& pszCached);
    SQLRETURN getIntegerAttr(
        const char* pszName, SQLINTEGER nAttribute, unsigned long* pnValue, unsigned long& nCached);
    SQLRETURN getTextAttr(const char* pszName, SQLINTEGER nAttribute, char* pszValue, long nLength,
        long* pnRetSize, char*& pszCached);
    SQLRETURN setTextConnectAttr(SQLINTEGER nAttribute, const char* pszValue);
    bool doEndTran(SQLSMALLINT nCompletionType, const char* pszInvalid);
    SQLRETURN doConnectResult(SQLRETURN nReturn, const char* pszInvalid, bool bFreeOnError);
};
