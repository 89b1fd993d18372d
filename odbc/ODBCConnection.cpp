/*
 * Wraps one ODBC connection handle: attributes, transactions, the ways to connect, disconnecting
 * and diagnostics. Attributes can be set before a handle exists: the setters then fill a cache,
 * which doAlloc sends to each new handle and setPostConnectAttributes partly repeats after a
 * connect. The connect methods allocate on demand and pass their result to doConnectResult, which
 * sets the connected state. Disconnecting frees the handle too, so the next connect starts on a
 * fresh one. For a connect in another thread, doLendHandle gives the handle away and
 * doTakeConnectHandle takes it back.
 */
#include "ODBCConnection.h"

#include "ODBCEnvironment.h"
#include "ODBCStatement.h"
#include "utf8.h"

#include <sqlext.h>
#include <sqlucode.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The copy is made with new[], so the cached texts it fills must go with delete[]. Null stays
// null, which keeps "no text" apart from an empty text; the n + 1 bytes include the terminator.
char* copyText(const char* psz)
{
    if (!psz)
        return nullptr;
    const size_t n = strlen(psz);
    char* p = new char[n + 1];
    memcpy(p, psz, n + 1);
    return p;
}

// ODBC takes an integer attribute in the pointer argument itself: a time-out of 30 travels as a
// pointer whose value is 30, not as the address of a 30.
SQLPOINTER integerValue(unsigned long n)
{
    return reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(n));
}

} // namespace

ODBCConnection::ODBCConnection(ODBCEnvironment* penvironment)
    : ODBCOperation(penvironment)
    , penvironment(penvironment)
{ }

ODBCConnection::~ODBCConnection()
{
    // doFree reports an error when there is no handle, hence the test. Forced, it goes on past a
    // failing disconnect or free, since nobody can try again after the destructor.
    if (hDbc)
        doFree(true);
    delete[] pszSQL_ATTR_CURRENT_CATALOG;
    pszSQL_ATTR_CURRENT_CATALOG = nullptr;
    delete[] pszSQL_ATTR_TRACEFILE;
    pszSQL_ATTR_TRACEFILE = nullptr;
}

// The driver is asked first and the cache changes only when it accepts, so a refused value is not
// sent again to a later handle. Without a handle the value is just cached and bSet marks it for
// doAlloc. nMax is inclusive: with 1, the values 0 and 1 pass and 2 is rejected.
SQLRETURN ODBCConnection::setIntegerAttr(const char* pszName, SQLINTEGER nAttribute, unsigned long nValue,
    unsigned long nMax, bool& bSet, unsigned long& nCached)
{
    if (nValue > nMax) {
        const std::string text = std::string("[Varnix++] ") + pszName + "(): Invalid argument";
        doMessage(ODBCMessage::Error, text.c_str());
        return SQL_ERROR;
    }
    SQLRETURN nReturn = SQL_SUCCESS;
    if (hDbc) {
        nReturn = setConnectAttr(nAttribute, integerValue(nValue), SQL_IS_UINTEGER);
        if (!ODBCSucceeded(nReturn))
            return nReturn;
    }
    bSet = true;
    nCached = nValue;
    return nReturn;
}

// Null goes to the driver as an empty text. SQL_NTS makes the length depend on the terminator, and
// the vector has to live until the call returns.
SQLRETURN ODBCConnection::setTextConnectAttr(SQLINTEGER nAttribute, const char* pszValue)
{
    std::vector<SQLWCHAR> value = u8_toSQLTCHAR(pszValue ? pszValue : "");
    return setConnectAttr(nAttribute, value.data(), SQL_NTS);
}

// Same order as setIntegerAttr: driver first, cache after. A null value leaves the cached pointer
// null but still sets bSet, so doAlloc later sends an empty text for it.
SQLRETURN ODBCConnection::setTextAttr(
    SQLINTEGER nAttribute, const char* pszValue, bool& bSet, char*& pszCached)
{
    SQLRETURN nReturn = SQL_SUCCESS;
    if (hDbc) {
        nReturn = setTextConnectAttr(nAttribute, pszValue);
        if (!ODBCSucceeded(nReturn))
            return nReturn;
    }
    bSet = true;
    delete[] pszCached;
    pszCached = copyText(pszValue);
    return nReturn;
}

// With a handle the driver answers and the cache follows it; without one the cache answers, marked
// by SQL_SUCCESS_WITH_INFO and a message. No handle is allocated just to read a value.
SQLRETURN ODBCConnection::getIntegerAttr(
    const char* pszName, SQLINTEGER nAttribute, unsigned long* pnValue, unsigned long& nCached)
{
    if (!pnValue) {
        const std::string text = std::string("[Varnix++] ") + pszName + "(): Invalid pointer";
        doMessage(ODBCMessage::Error, text.c_str());
        return SQL_ERROR;
    }
    if (hDbc) {
        // Drivers write 32 or 64 bits here; a cleared 64-bit value takes either.
        SQLULEN nValue = 0;
        const SQLRETURN nReturn = getConnectAttr(nAttribute, &nValue, SQL_IS_UINTEGER, nullptr);
        if (ODBCSucceeded(nReturn)) {
            // bSet is left alone: a value that was only read is not sent to the next handle, while
            // one that was set before is replayed with what the driver reported last.
            nCached = static_cast<unsigned long>(nValue);
            *pnValue = nCached;
        }
        return nReturn;
    }
    *pnValue = nCached;
    const std::string text = std::string("[Varnix++] ") + pszName + "(): Using cached value";
    doMessage(ODBCMessage::Info, text.c_str());
    return SQL_SUCCESS_WITH_INFO;
}

// Copies at most nLength - 1 bytes and always terminates on success, while pnRetSize receives the
// full length, so a caller can detect a cut. For "abcdef" and nLength 4 the caller gets "abc" and
// 6.
SQLRETURN ODBCConnection::getTextAttr(const char* pszName, SQLINTEGER nAttribute, char* pszValue,
    long nLength, long* pnRetSize, char*& pszCached)
{
    if (!pszValue) {
        const std::string text = std::string("[Varnix++] ") + pszName + "(): Invalid pointer";
        doMessage(ODBCMessage::Error, text.c_str());
        return SQL_ERROR;
    }
    if (nLength <= 0) {
        const std::string text = std::string("[Varnix++] ") + pszName + "(): Invalid nLength";
        doMessage(ODBCMessage::Error, text.c_str());
        return SQL_ERROR;
    }
    if (hDbc) {
        delete[] pszCached;
        pszCached = nullptr;
        std::vector<SQLWCHAR> buffer(1024, 0);
        SQLINTEGER nBytes = 0;
        SQLRETURN nReturn = getConnectAttr(
            nAttribute, buffer.data(), SQLINTEGER(buffer.size() * sizeof(SQLWCHAR)), &nBytes);
        // The driver counts bytes without the terminator. With 2-byte units the first buffer holds
        // 2048 bytes; if 3000 are reported, the second has 3000 / 2 + 1 = 1501 units, the extra
        // one for the terminator, and the attribute is read again in full.
        if (nReturn == SQL_SUCCESS_WITH_INFO && nBytes >= SQLINTEGER(buffer.size() * sizeof(SQLWCHAR))) {
            buffer.assign(size_t(nBytes) / sizeof(SQLWCHAR) + 1, 0);
            nReturn = getConnectAttr(
                nAttribute, buffer.data(), SQLINTEGER(buffer.size() * sizeof(SQLWCHAR)), &nBytes);
        }
        if (ODBCSucceeded(nReturn)) {
            const std::string value = str_convertFromSQLTCHAR(buffer.data(), int(buffer.size()));
            const size_t n = value.size() < size_t(nLength) ? value.size() : size_t(nLength) - 1;
            memcpy(pszValue, value.data(), n);
            pszValue[n] = '\0';
            if (pnRetSize)
                *pnRetSize = long(value.size());
            pszCached = copyText(value.c_str());
        }
        return nReturn;
    }
    pszValue[0] = '\0';
    if (pszCached) {
        // strncpy writes no terminator when the cached text fills the buffer, so the last byte is
        // set by hand.
        strncpy(pszValue, pszCached, size_t(nLength));
        pszValue[nLength - 1] = '\0';
        if (pnRetSize)
            *pnRetSize = long(strlen(pszCached));
    } else if (pnRetSize) {
        *pnRetSize = 0;
    }
    const std::string text = std::string("[Varnix++] ") + pszName + "(): Using cached value";
    doMessage(ODBCMessage::Info, text.c_str());
    return SQL_SUCCESS_WITH_INFO;
}

SQLRETURN ODBCConnection::setSQL_ATTR_ACCESS_MODE(unsigned long nValue)
{
    // The limit of 1 admits just the two values 0 and 1; the other two-valued attributes,
    // asynchronous mode and trace, are limited the same way.
    return setIntegerAttr("setSQL_ATTR_ACCESS_MODE", SQL_ATTR_ACCESS_MODE, nValue, 1, bSQL_ATTR_ACCESS_MODE,
        nSQL_ATTR_ACCESS_MODE);
}

SQLRETURN ODBCConnection::setSQL_ATTR_ASYNC_ENABLE(unsigned long nValue)
{
    return setIntegerAttr("setSQL_ATTR_ASYNC_ENABLE", SQL_ATTR_ASYNC_ENABLE, nValue, 1,
        bSQL_ATTR_ASYNC_ENABLE, nSQL_ATTR_ASYNC_ENABLE);
}

SQLRETURN ODBCConnection::setSQL_ATTR_CONNECTION_TIMEOUT(unsigned long nValue)
{
    // ~0UL is the largest unsigned long, so the range test lets every value through and the driver
    // alone decides.
    return setIntegerAttr("setSQL_ATTR_CONNECTION_TIMEOUT", SQL_ATTR_CONNECTION_TIMEOUT, nValue, ~0UL,
        bSQL_ATTR_CONNECTION_TIMEOUT, nSQL_ATTR_CONNECTION_TIMEOUT);
}

SQLRETURN ODBCConnection::setSQL_ATTR_CURRENT_CATALOG(const char* pszValue)
{
    return setTextAttr(
        SQL_ATTR_CURRENT_CATALOG, pszValue, bSQL_ATTR_CURRENT_CATALOG, pszSQL_ATTR_CURRENT_CATALOG);
}

SQLRETURN ODBCConnection::setSQL_ATTR_LOGIN_TIMEOUT(unsigned long nValue)
{
    return setIntegerAttr("setSQL_ATTR_LOGIN_TIMEOUT", SQL_ATTR_LOGIN_TIMEOUT, nValue, ~0UL,
        bSQL_ATTR_LOGIN_TIMEOUT, nSQL_ATTR_LOGIN_TIMEOUT);
}

SQLRETURN ODBCConnection::setSQL_ATTR_PACKET_SIZE(unsigned long nValue)
{
    return setIntegerAttr("setSQL_ATTR_PACKET_SIZE", SQL_ATTR_PACKET_SIZE, nValue, ~0UL,
        bSQL_ATTR_PACKET_SIZE, nSQL_ATTR_PACKET_SIZE);
}

SQLRETURN ODBCConnection::setSQL_ATTR_TRACE(unsigned long nValue)
{
    return setIntegerAttr("setSQL_ATTR_TRACE", SQL_ATTR_TRACE, nValue, 1, bSQL_ATTR_TRACE, nSQL_ATTR_TRACE);
}

SQLRETURN ODBCConnection::setSQL_ATTR_TRACEFILE(const char* pszValue)
{
    return setTextAttr(SQL_ATTR_TRACEFILE, pszValue, bSQL_ATTR_TRACEFILE, pszSQL_ATTR_TRACEFILE);
}

// Nothing is sent as a BEGIN here: with autocommit off, the statements that follow belong to one
// transaction until doEndTran. setConnectAttr does not allocate, so a handle must exist already.
bool ODBCConnection::beginTransaction()
{
    return ODBCSucceeded(
        setConnectAttr(SQL_ATTR_AUTOCOMMIT, integerValue(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER));
}

// ODBC commits an open transaction when autocommit is switched back on. Calling this with work
// pending therefore keeps that work; doEndTran calls it only once the transaction has been ended.
bool ODBCConnection::endTransaction()
{
    return ODBCSucceeded(
        setConnectAttr(SQL_ATTR_AUTOCOMMIT, integerValue(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER));
}

bool ODBCConnection::doEndTran(SQLSMALLINT nCompletionType, const char* pszInvalid)
{
    // The order and the && matter: if a rollback fails, switching autocommit on would commit the
    // very work that was to be undone. After a failure the connection therefore stays in manual
    // commit mode, and the caller can try again.
    return ODBCSucceeded(doReturn(SQLEndTran(SQL_HANDLE_DBC, hDbc, nCompletionType), pszInvalid))
        && endTransaction();
}

// True only when the commit went through and autocommit is on again. Before SQLEndTran, the
// session is tested for loss and for a transaction the server has already rolled back; each of
// these ends in a message and false.
bool ODBCConnection::commitTransaction()
{
    const char* const pszLost
        = "[Varnix++] commitTransaction(): The connection has been lost: the transaction was not committed.";
    if (getIsLost() || !doCheckSession()) {
        doMessage(ODBCMessage::Error, pszLost);
        return false;
    }
    if (getIsRolledBack()) {
        // The server's COMMIT would roll back: the transaction ends as what it is.
        doEndTran(
            SQL_ROLLBACK, "[Varnix++] commitTransaction(): SQLEndTran() produced an invalid return value.");
        // The transaction's state is dropped whatever the rollback returned. The result is false
        // even if the rollback succeeded, because the caller asked for a commit.
        doForgetTransaction();
        doMessage(ODBCMessage::Error,
            "[Varnix++] commitTransaction(): The server rolled back the transaction after a statement failed "
            "in it: nothing was committed.");
        return false;
    }
    const bool bDone = doEndTran(
        SQL_COMMIT, "[Varnix++] commitTransaction(): SQLEndTran() produced an invalid return value.");
    // The session can also drop during the commit itself, after the first test passed, so it is
    // tested again before bDone counts.
    if (getIsLost()) {
        doMessage(ODBCMessage::Error, pszLost);
        return false;
    }
    if (bDone)
        doForgetTransaction();
    return bDone;
}

// A connection that was never made, or was closed, is not lost. Once found, a loss sticks in bLost
// until a new connect, doDisconnect or doDropSession clears it, and the driver is not asked again.
bool ODBCConnection::getIsLost()
{
    if (!hDbc || !bConnected)
        return false;
    if (bLost)
        return true;
    SQLUINTEGER nDead = SQL_CD_FALSE;
    // Called directly instead of through getConnectAttr, so a driver that does not know the
    // attribute causes no error message; its failure just leaves bLost as it was.
    const SQLRETURN nReturn
        = SQLGetConnectAttrW(hDbc, SQL_ATTR_CONNECTION_DEAD, &nDead, SQL_IS_UINTEGER, nullptr);
    if (SQL_SUCCEEDED(nReturn) && nDead == SQL_CD_TRUE)
        bLost = true;
    return bLost;
}

bool ODBCConnection::isLostState(const char* pszSqlState)
{
    if (!pszSqlState)
        return false;
    // Class 08 holds the connection exceptions, such as 08S01. The second character is read only
    // if the first is '0', so an empty text is not read past its end.
    if (pszSqlState[0] == '0' && pszSqlState[1] == '8')
        return true;
    // PostgreSQL's codes for a session the server ended: administrator shutdown, crash shutdown
    // and idle session time-out. Class 57 is not taken as a whole, because 57014, a cancelled
    // query, leaves the session usable.
    for (const char* psz : {"57P01", "57P02", "57P05"}) {
        if (strncmp(pszSqlState, psz, 5) == 0)
            return true;
    }
    return false;
}

bool ODBCConnection::rollbackTransaction()
{
    // After a failure the transaction's state is kept, because the transaction may still be open
    // and doEndTran has left autocommit off.
    const bool bDone = doEndTran(
        SQL_ROLLBACK, "[Varnix++] rollbackTransaction(): SQLEndTran() produced an invalid return value.");
    if (bDone)
        doForgetTransaction();
    return bDone;
}

SQLRETURN ODBCConnection::getSQL_ATTR_ACCESS_MODE(unsigned long* pnValue)
{
    return getIntegerAttr("getSQL_ATTR_ACCESS_MODE", SQL_ATTR_ACCESS_MODE, pnValue, nSQL_ATTR_ACCESS_MODE);
}

SQLRETURN ODBCConnection::getSQL_ATTR_ASYNC_ENABLE(unsigned long* pnValue)
{
    return getIntegerAttr("getSQL_ATTR_ASYNC_ENABLE", SQL_ATTR_ASYNC_ENABLE, pnValue, nSQL_ATTR_ASYNC_ENABLE);
}

SQLRETURN ODBCConnection::getSQL_ATTR_CONNECTION_TIMEOUT(unsigned long* pnValue)
{
    return getIntegerAttr(
        "getSQL_ATTR_CONNECTION_TIMEOUT", SQL_ATTR_CONNECTION_TIMEOUT, pnValue, nSQL_ATTR_CONNECTION_TIMEOUT);
}

SQLRETURN ODBCConnection::getSQL_ATTR_CURRENT_CATALOG(char* pszValue, long nLength, long* pnRetSize)
{
    return getTextAttr("getSQL_ATTR_CURRENT_CATALOG", SQL_ATTR_CURRENT_CATALOG, pszValue, nLength, pnRetSize,
        pszSQL_ATTR_CURRENT_CATALOG);
}

SQLRETURN ODBCConnection::getSQL_ATTR_LOGIN_TIMEOUT(unsigned long* pnValue)
{
    return getIntegerAttr(
        "getSQL_ATTR_LOGIN_TIMEOUT", SQL_ATTR_LOGIN_TIMEOUT, pnValue, nSQL_ATTR_LOGIN_TIMEOUT);
}

SQLRETURN ODBCConnection::getSQL_ATTR_PACKET_SIZE(unsigned long* pnValue)
{
    return getIntegerAttr("getSQL_ATTR_PACKET_SIZE", SQL_ATTR_PACKET_SIZE, pnValue, nSQL_ATTR_PACKET_SIZE);
}

SQLRETURN ODBCConnection::getSQL_ATTR_TRACE(unsigned long* pnValue)
{
    return getIntegerAttr("getSQL_ATTR_TRACE", SQL_ATTR_TRACE, pnValue, nSQL_ATTR_TRACE);
}

SQLRETURN ODBCConnection::getSQL_ATTR_TRACEFILE(char* pszValue, long nLength, long* pnRetSize)
{
    return getTextAttr(
        "getSQL_ATTR_TRACEFILE", SQL_ATTR_TRACEFILE, pszValue, nLength, pnRetSize, pszSQL_ATTR_TRACEFILE);
}

bool ODBCConnection::getIsConnected()
{
    return bConnected;
}

ODBCEnvironment* ODBCConnection::getEnvironment()
{
    return penvironment;
}

SQLHDBC ODBCConnection::getDbc()
{
    return hDbc;
}

// Makes the handle, and the environment's first if that has none. An existing handle is an error
// here; callers that can use one go through doAllocIfNeeded.
SQLRETURN ODBCConnection::doAlloc()
{
    if (!penvironment) {
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): penvironment is NULL");
        return SQL_ERROR;
    }
    if (!penvironment->getEnv() && !penvironment->doAlloc()) {
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): hEnv not allocated");
        return SQL_ERROR;
    }
    if (hDbc) {
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): hDbc already allocated");
        return SQL_ERROR;
    }
    SQLHDBC hNew = SQL_NULL_HDBC;
    const SQLRETURN nReturn = SQLAllocHandle(SQL_HANDLE_DBC, penvironment->getEnv(), &hNew);
    // The member is set before anything else runs, because doErrors and setConnectAttr below work
    // on hDbc, not on the local handle.
    hDbc = hNew;
    if (!ODBCSucceeded(nReturn)) {
        hDbc = SQL_NULL_HDBC;
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): Failed to allocate connection");
        // The reasons are recorded on the environment handle.
        ODBCOperation::doErrors(ODBCMessage::Error, SQL_HANDLE_ENV, penvironment->getEnv());
        return nReturn;
    }
    if (nReturn == SQL_SUCCESS_WITH_INFO)
        doErrors(ODBCMessage::Info);

    // The cached attributes go out before the connect since some, like the login time-out and the
    // packet size, count only while connecting. A refused attribute does not change the return
    // value, which is that of the allocation.
    if (bSQL_ATTR_ACCESS_MODE)
        setConnectAttr(SQL_ATTR_ACCESS_MODE, integerValue(nSQL_ATTR_ACCESS_MODE), SQL_IS_UINTEGER);
    if (bSQL_ATTR_ASYNC_ENABLE)
        setConnectAttr(SQL_ATTR_ASYNC_ENABLE, integerValue(nSQL_ATTR_ASYNC_ENABLE), SQL_IS_UINTEGER);
    if (bSQL_ATTR_CONNECTION_TIMEOUT)
        setConnectAttr(
            SQL_ATTR_CONNECTION_TIMEOUT, integerValue(nSQL_ATTR_CONNECTION_TIMEOUT), SQL_IS_UINTEGER);
    if (bSQL_ATTR_CURRENT_CATALOG)
        setTextConnectAttr(SQL_ATTR_CURRENT_CATALOG, pszSQL_ATTR_CURRENT_CATALOG);
    if (bSQL_ATTR_LOGIN_TIMEOUT)
        setConnectAttr(SQL_ATTR_LOGIN_TIMEOUT, integerValue(nSQL_ATTR_LOGIN_TIMEOUT), SQL_IS_UINTEGER);
    if (bSQL_ATTR_PACKET_SIZE)
        setConnectAttr(SQL_ATTR_PACKET_SIZE, integerValue(nSQL_ATTR_PACKET_SIZE), SQL_IS_UINTEGER);
    if (bSQL_ATTR_TRACE)
        setConnectAttr(SQL_ATTR_TRACE, integerValue(nSQL_ATTR_TRACE), SQL_IS_UINTEGER);
    if (bSQL_ATTR_TRACEFILE)
        setTextConnectAttr(SQL_ATTR_TRACEFILE, pszSQL_ATTR_TRACEFILE);
    return nReturn;
}

SQLRETURN ODBCConnection::doAllocIfNeeded()
{
    return hDbc ? SQL_SUCCESS : doAlloc();
}

// Works together with doDisconnect, which calls back here: it clears bConnected first, so the
// nested call skips the disconnect and only frees. Without bForce the first failure stops and the
// handle is kept; with it the member is cleared in any case.
SQLRETURN ODBCConnection::doFree(bool bForce)
{
    if (!hDbc) {
        doMessage(ODBCMessage::Error, "[Varnix++] doFree(): hDbc not allocated");
        return SQL_ERROR;
    }
    SQLRETURN nReturn = SQL_SUCCESS;
    if (bConnected) {
        // Disconnecting releases the handle as well.
        nReturn = doDisconnect();
        if (!ODBCSucceeded(nReturn) && !bForce)
            return nReturn;
    }
    if (hDbc) {
        nReturn = SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
        // Reported while hDbc still holds the handle, because doErrors reads the diagnostics from
        // it.
        doReport(nReturn);
        if (!ODBCSucceeded(nReturn) && !bForce)
            return nReturn;
    }
    hDbc = SQL_NULL_HDBC;
    return nReturn;
}

// Common end of all connects. With bFreeOnError false, SQL_NEED_DATA goes back untouched and the
// handle stays, so that a browsing connect can continue on it.
SQLRETURN ODBCConnection::doConnectResult(SQLRETURN nReturn, const char* pszInvalid, bool bFreeOnError)
{
    // Browsing and prompting connections may ask for more.
    if (nReturn == SQL_NEED_DATA && !bFreeOnError)
        return nReturn;
    // Must come before the handle is freed below, as the driver's diagnostics go with the handle.
    const SQLRETURN nResult = doReturn(nReturn, pszInvalid);
    if (ODBCSucceeded(nResult)) {
        bConnected = true;
        bLost = false;
        setPostConnectAttributes();
    } else if (bFreeOnError && (nReturn == SQL_ERROR || nReturn == SQL_INVALID_HANDLE)) {
        // A failed connect gives up its handle, so the next attempt allocates a new one and gets
        // the cached attributes again. The member is cleared even if the free fails.
        doFree(false);
        hDbc = SQL_NULL_HDBC;
    }
    return nResult;
}

// Blocks the calling thread until the driver returns; ODBCConnectCall does the same connect in a
// thread of its own. On failure the handle is freed.
SQLRETURN ODBCConnection::doConnect(SQLWCHAR* pszDSN, SQLSMALLINT nLength1, SQLWCHAR* pszUID,
    SQLSMALLINT nLength2, SQLWCHAR* pszPWD, SQLSMALLINT nLength3)
{
    if (const SQLRETURN nReady = doAllocIfNeeded(); !ODBCSucceeded(nReady))
        return nReady;
    // An empty text goes as none, and a terminated text with its length: the driver manager's
    // conversion of a text given as SQL_NTS reads past its end.
    auto measured = [](SQLWCHAR*& psz, SQLSMALLINT& nLength) {
        // The parameters are this method's own copies, so changing pointer and length here does
        // not touch the caller's. "abc" with SQL_NTS becomes length 3; an empty text becomes a
        // null pointer with length 0.
        if (psz && nLength == SQL_NTS) {
            nLength = 0;
            while (psz[nLength])
                ++nLength;
        }
        if (psz && nLength == 0)
            psz = nullptr;
    };
    measured(pszDSN, nLength1);
    measured(pszUID, nLength2);
    measured(pszPWD, nLength3);
    const SQLRETURN nReturn = SQLConnectW(hDbc, pszDSN, nLength1, pszUID, nLength2, pszPWD, nLength3);
    return doConnectResult(
        nReturn, "[Varnix++] doConnect(): SQLConnect() produced an invalid return value.", true);
}

// The handle already carries the cached attributes when it leaves. Ownership goes with it:
// clearing hDbc makes the attribute setters and getters fall back to the cache, so they cannot
// touch the handle while another thread connects on it.
SQLHDBC ODBCConnection::doLendHandle()
{
    if (bConnected) {
        doMessage(ODBCMessage::Error, "[Varnix++] doLendHandle(): Connected already");
        return SQL_NULL_HDBC;
    }
    if (!ODBCSucceeded(doAllocIfNeeded()))
        return SQL_NULL_HDBC;
    const SQLHDBC hLent = hDbc;
    hDbc = SQL_NULL_HDBC;
    return hLent;
}

SQLRETURN ODBCConnection::doTakeConnectHandle(SQLHDBC hHandle, SQLRETURN nReturn, const char* pszInvalid)
{
    // Possible because methods such as getInfo allocate a handle on demand while the first one is
    // lent. The returned handle is disconnected only if its connect succeeded, then freed.
    if (hDbc || bConnected) {
        // A connection that meanwhile has a handle of its own keeps it; the lent one goes.
        if (SQL_SUCCEEDED(nReturn))
            SQLDisconnect(hHandle);
        SQLFreeHandle(SQL_HANDLE_DBC, hHandle);
        doMessage(
            ODBCMessage::Error, "[Varnix++] doTakeConnectHandle(): The connection has a handle already");
        return SQL_ERROR;
    }
    // Set before doConnectResult, which reads the diagnostics from hDbc and, on SQL_ERROR, frees
    // the handle through it.
    hDbc = hHandle;
    return doConnectResult(nReturn, pszInvalid, true);
}

SQLRETURN ODBCConnection::doDriverConnect(void* hWnd, SQLWCHAR* pszConnStrIn, SQLSMALLINT nLength1,
    SQLWCHAR* pszConnStrOut, SQLSMALLINT nBufferLength, SQLSMALLINT* pnStringLength2Ptr,
    SQLUSMALLINT nDriverCompletion)
{
    if (const SQLRETURN nReady = doAllocIfNeeded(); !ODBCSucceeded(nReady))
        return nReady;
    const SQLRETURN nReturn = SQLDriverConnectW(hDbc, static_cast<SQLHWND>(hWnd), pszConnStrIn, nLength1,
        pszConnStrOut, nBufferLength, pnStringLength2Ptr, nDriverCompletion);
    // Unlike doConnect, a failure keeps the handle, so the caller can call again on it with
    // another connection string.
    return doConnectResult(
        nReturn, "[Varnix++] doDriverConnect(): SQLDriverConnect() produced an invalid return value.", false);
}

SQLRETURN ODBCConnection::doBrowseConnect(SQLWCHAR* pszConnStrIn, SQLSMALLINT nLength1,
    SQLWCHAR* pszConnStrOut, SQLSMALLINT nBufferLength, SQLSMALLINT* pnStringLength2Ptr)
{
    if (const SQLRETURN nReady = doAllocIfNeeded(); !ODBCSucceeded(nReady))
        return nReady;
    const SQLRETURN nReturn
        = SQLBrowseConnectW(hDbc, pszConnStrIn, nLength1, pszConnStrOut, nBufferLength, pnStringLength2Ptr);
    return doConnectResult(
        nReturn, "[Varnix++] doBrowseConnect(): SQLBrowseConnect() produced an invalid return value.", false);
}

// Frees the statement handles, not the statement objects: the loop reads pNext after doFree and
// needs the object still in the list. It stops at the first failure, and doDisconnect then leaves
// the session open.
SQLRETURN ODBCConnection::doFreeStatements()
{
    for (ODBCObject* p = listChildren.pFirst; p; p = p->pNext) {
        ODBCStatement* pStatement = dynamic_cast<ODBCStatement*>(p);
        if (pStatement && pStatement->getStmt()) {
            const SQLRETURN nReturn = pStatement->doFree(false, nullptr, 0);
            if (!ODBCSucceeded(nReturn))
                return nReturn;
        }
    }
    return SQL_SUCCESS;
}

SQLRETURN ODBCConnection::doDisconnect()
{
    if (!hDbc)
        return SQL_ERROR;
    if (const SQLRETURN nFreed = doFreeStatements(); !ODBCSucceeded(nFreed))
        return nFreed;
    const SQLRETURN nReturn = SQLDisconnect(hDbc);
    // A handle that was allocated but never connected makes SQLDisconnect fail too. With
    // bConnected false the code goes on and frees it, yet still returns that failure.
    doReport(nReturn);
    // A driver that refuses to disconnect (a transaction still open, say) keeps the session: the
    // connection stays connected on its handle, which can be used and disconnected again. Freeing
    // the handle would fail as well and leave one that can neither connect nor disconnect.
    if (!ODBCSucceeded(nReturn) && bConnected)
        return nReturn;
    // Cleared before doFree, which would otherwise call doDisconnect again.
    bConnected = false;
    bLost = false;
    doForgetTransaction();
    doFree(false);
    return nReturn;
}

// Ends the session unconditionally: results are ignored, no messages are made, and the object is
// left without a handle whatever the driver answers. doDisconnect, in contrast, can refuse and
// keep the session.
void ODBCConnection::doDropSession()
{
    const SQLHDBC hHandle = hDbc;
    if (hHandle) {
        if (bConnected) {
            // ODBC refuses to disconnect while a transaction is open, so the rollback comes first.
            SQLEndTran(SQL_HANDLE_DBC, hHandle, SQL_ROLLBACK);
            SQLDisconnect(hHandle);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, hHandle);
    }
    hDbc = SQL_NULL_HDBC;
    bConnected = false;
    bLost = false;
    doForgetTransaction();
}

// Supplies the connection handle as the source of diagnostics. A failed allocation has no such
// handle, so doAlloc reads them from the environment instead.
void ODBCConnection::doErrors(ODBCMessage::MessageTypes nType)
{
    ODBCOperation::doErrors(nType, SQL_HANDLE_DBC, hDbc);
}

// Repeats four of the cached attributes on the open session. The login time-out and the packet
// size are not among them, as they apply only while connecting.
void ODBCConnection::setPostConnectAttributes()
{
    if (bSQL_ATTR_ASYNC_ENABLE)
        setConnectAttr(SQL_ATTR_ASYNC_ENABLE, integerValue(nSQL_ATTR_ASYNC_ENABLE), SQL_IS_UINTEGER);
    if (bSQL_ATTR_CONNECTION_TIMEOUT)
        setConnectAttr(
            SQL_ATTR_CONNECTION_TIMEOUT, integerValue(nSQL_ATTR_CONNECTION_TIMEOUT), SQL_IS_UINTEGER);
    if (bSQL_ATTR_TRACE)
        setConnectAttr(SQL_ATTR_TRACE, integerValue(nSQL_ATTR_TRACE), SQL_IS_UINTEGER);
    if (bSQL_ATTR_TRACEFILE)
        setTextConnectAttr(SQL_ATTR_TRACEFILE, pszSQL_ATTR_TRACEFILE);
}

// nBufferLength counts bytes, also for texts, since the wide call is used. A missing handle is
// allocated, but most information types need an open connection and then end in the driver
// manager's error.
SQLRETURN ODBCConnection::getInfo(
    SQLUSMALLINT nInfoType, SQLPOINTER pInfoValue, SQLSMALLINT nBufferLength, SQLSMALLINT* pnStringLength)
{
    if (const SQLRETURN nReady = doAllocIfNeeded(); !ODBCSucceeded(nReady))
        return nReady;
    const SQLRETURN nReturn = SQLGetInfoW(hDbc, nInfoType, pInfoValue, nBufferLength, pnStringLength);
    doReport(nReturn);
    return nReturn;
}

// Works on the handle as it is and allocates none, unlike getConnectAttr; the attribute setters
// test hDbc before they come here, and doAlloc has just set it.
SQLRETURN ODBCConnection::setConnectAttr(SQLINTEGER nAttribute, SQLPOINTER pValue, SQLINTEGER nStringLength)
{
    return doReturn(SQLSetConnectAttrW(hDbc, nAttribute, pValue, nStringLength),
        "[Varnix++] setConnectAttr(): SQLSetConnectAttr() produced an invalid return value.");
}

SQLRETURN ODBCConnection::getConnectAttr(
    SQLINTEGER nAttribute, SQLPOINTER pValue, SQLINTEGER nBufferLength, SQLINTEGER* pnStringLength)
{
    if (const SQLRETURN nReady = doAllocIfNeeded(); !ODBCSucceeded(nReady))
        return nReady;
    return doReturn(SQLGetConnectAttrW(hDbc, nAttribute, pValue, nBufferLength, pnStringLength),
        "[Varnix++] getConnectAttr(): SQLGetConnectAttr() produced an invalid return value.", true);
}
