/*
 * Runs SQL text and ODBC catalog calls on one statement handle and reads back columns, rows and
 * values. The handle is made late, by the first call that needs it, and attributes set before that
 * are held and replayed on it. Executions and catalog calls pass through doWait, which polls while
 * the driver is still busy, and then through doResult, which reports the outcome and notes whether
 * a cursor is open and how many columns it has. bHaveCursor makes the next prepare or run close
 * the old result first. Column sizes are remembered per result, and one buffer is shared by the
 * value reads.
 */
#include "ODBCStatement.h"

#include "Diagnostics.h"
#include "ODBCConnection.h"
#include "utf8.h"

#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

namespace {

// Bytes of the buffer that getStringData starts from, before it knows the value's length.
size_t firstBufferBytes(long nColumnSize, bool bWide)
{
    // Covers a driver that gives no size as well as getColumnSize's 0 after a failed description;
    // doReadData grows the buffer from here.
    if (nColumnSize <= 0)
        return 256;
    // Very long columns start with 64 KB instead of their declared maximum, which a value seldom
    // reaches.
    if (nColumnSize > 65536)
        return 65536;
    // One extra unit holds the terminator: a size of 50 gives 51 bytes narrow, or 102 bytes wide
    // with a two-byte SQLWCHAR.
    return size_t(nColumnSize + 1) * (bWide ? sizeof(SQLWCHAR) : 1);
}

// A kept buffer larger than this is released after use.
const size_t keptBufferBytes = 1 << 20;

} // namespace

// Makes no driver call. The connection is only referenced, not owned, and is not looked at until
// doAlloc.
ODBCStatement::ODBCStatement(ODBCConnection* pconnection)
    : ODBCOperation(pconnection)
    , pconnection(pconnection)
{ }

// The free is forced, so the members are cleared even when the driver refuses. ODBC drops a
// connection's statements on disconnect, so a statement that outlives its session must have gone
// through doForgetHandle, or a dead handle would be freed here.
ODBCStatement::~ODBCStatement()
{
    if (hStmt)
        doFree(true, nullptr, 0);
}

// Serves the attribute setters in both states of the handle. The cache and its flag change only
// when the value was deferred or the driver accepted it, so a refused value is not replayed on a
// later handle.
SQLRETURN ODBCStatement::setStmtAttr(
    SQLINTEGER nAttribute, unsigned long nValue, const char* pszName, bool& bSet, unsigned long& nCached)
{
    if (!hStmt) {
        // This flag is what makes doAlloc apply the value; the cached number alone would not be
        // sent.
        bSet = true;
        nCached = nValue;
        const std::string text
            = std::string("[Varnix++] set") + pszName + "(): Call deferred until handle allocated";
        doMessage(ODBCMessage::Info, text.c_str());
        return SQL_SUCCESS;
    }
    // An integer attribute travels in the pointer argument itself, so the value is widened to
    // pointer size and cast, not passed by address.
    const SQLRETURN nReturn = SQLSetStmtAttrW(
        hStmt, nAttribute, reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(nValue)), SQL_IS_UINTEGER);
    if (nReturn == SQL_SUCCESS_WITH_INFO)
        doErrors(ODBCMessage::Info);
    else if (nReturn != SQL_SUCCESS) {
        const std::string text = std::string("[Varnix++] SQLSetConnectAttr(): Failed to set ") + pszName;
        doMessage(ODBCMessage::Error, text.c_str());
        doErrors(ODBCMessage::Error);
        return nReturn;
    }
    // Kept after a direct set too, so that a handle allocated after doFree gets the same setting.
    bSet = true;
    nCached = nValue;
    return nReturn;
}

// Answers from the cache while there is no handle and from the driver afterwards. It refreshes the
// cached number but not the "set" flag, so merely reading an attribute does not cause it to be
// replayed.
SQLRETURN ODBCStatement::getStmtAttr(
    SQLINTEGER nAttribute, unsigned long* pnValue, const char* pszName, unsigned long& nCached)
{
    if (!pnValue) {
        const std::string text = std::string("[Varnix++] get") + pszName + "(): Invalid pointer";
        doMessage(ODBCMessage::Error, text.c_str());
        return SQL_ERROR;
    }
    if (!hStmt) {
        *pnValue = nCached;
        const std::string text
            = std::string("[Varnix++] get") + pszName + "(): Call deferred until handle allocated";
        doMessage(ODBCMessage::Info, text.c_str());
        return SQL_SUCCESS;
    }
    // Starts at 0 and has the full SQLULEN width, since a driver may write more than 32 bits here.
    SQLULEN nValue = 0;
    const SQLRETURN nReturn = SQLGetStmtAttrW(hStmt, nAttribute, &nValue, SQL_IS_UINTEGER, nullptr);
    if (nReturn == SQL_SUCCESS_WITH_INFO)
        doErrors(ODBCMessage::Info);
    else if (nReturn != SQL_SUCCESS) {
        const std::string text = std::string("[Varnix++] SQLGetConnectAttr(): Failed to get ") + pszName;
        doMessage(ODBCMessage::Error, text.c_str());
        doErrors(ODBCMessage::Error);
        return nReturn;
    }
    nCached = static_cast<unsigned long>(nValue);
    *pnValue = nCached;
    return nReturn;
}

SQLRETURN ODBCStatement::setSQL_ATTR_ASYNC_ENABLE(unsigned long nValue)
{
    // The attribute is a switch, 0 for off and 1 for on. It is checked here because a deferred
    // value would otherwise be refused only much later, in doAlloc.
    if (nValue > 1) {
        doMessage(ODBCMessage::Error, "[Varnix++] setSQL_ATTR_ASYNC_ENABLE(): Invalid argument");
        return SQL_ERROR;
    }
    return setStmtAttr(SQL_ATTR_ASYNC_ENABLE, nValue, "SQL_ATTR_ASYNC_ENABLE", bSQL_ATTR_ASYNC_ENABLE,
        nSQL_ATTR_ASYNC_ENABLE);
}

SQLRETURN ODBCStatement::setSQL_ATTR_CONCURRENCY(unsigned long nValue)
{
    return setStmtAttr(
        SQL_ATTR_CONCURRENCY, nValue, "SQL_ATTR_CONCURRENCY", bSQL_ATTR_CONCURRENCY, nSQL_ATTR_CONCURRENCY);
}

SQLRETURN ODBCStatement::getSQL_ATTR_ASYNC_ENABLE(unsigned long* pnValue)
{
    return getStmtAttr(SQL_ATTR_ASYNC_ENABLE, pnValue, "SQL_ATTR_ASYNC_ENABLE", nSQL_ATTR_ASYNC_ENABLE);
}

SQLRETURN ODBCStatement::getSQL_ATTR_CONCURRENCY(unsigned long* pnValue)
{
    return getStmtAttr(SQL_ATTR_CONCURRENCY, pnValue, "SQL_ATTR_CONCURRENCY", nSQL_ATTR_CONCURRENCY);
}

// Polls by making the identical call again, as ODBC asks for asynchronous execution; a synchronous
// driver leaves after the first call. The lambdas may capture the caller's arguments by reference
// because the loop ends before the caller returns.
template<typename Call> SQLRETURN ODBCStatement::doWait(Call call, bool& bCancelRequested)
{
    bCancelRequested = false;
    SQLRETURN nReturn = call();
    while (nReturn == SQL_STILL_EXECUTING) {
        // A cancel is only a request, so polling goes on until the call itself returns. If
        // doCancel fails, the flag stays false and doWaiting is asked again in the next round;
        // once it succeeds, neither is called again.
        if (!bCancelRequested && !doWaiting() && ODBCSucceeded(doCancel()))
            bCancelRequested = true;
        nReturn = call();
    }
    return nReturn;
}

// Common end of the driver calls. Plain calls are only reported; a successful execution or catalog
// call also renews the cursor state, the column sizes and the elapsed time. tStart is read only in
// that second case, which is why Plain callers pass 0.
SQLRETURN ODBCStatement::doResult(SQLRETURN nReturn, Handling nHandling, bool bCancelRequested, time_t tStart)
{
    // An execution may end without rows or ask for parameter data; that is for the caller.
    if ((nReturn == SQL_NEED_DATA || nReturn == SQL_NO_DATA) && nHandling == Handling::Execution)
        return nReturn;
    const SQLRETURN nResult = doReturn(nReturn, nullptr);
    if (!ODBCSucceeded(nResult) || nHandling == Handling::Plain)
        return nResult;

    // Finishing steps of a successful execution or catalog call.
    doResetColumns();
    // After a cancel the columns are not asked for, so bHaveCursor keeps the value the caller
    // left.
    if (!bCancelRequested) {
        SQLSMALLINT nColumns = 0;
        // getNumResultCols comes back into doResult as Plain and returns before this point, so the
        // recursion ends there. An update has 0 columns and therefore opens no cursor.
        if (getNumResultCols(&nColumns) == SQL_SUCCESS && nColumns > 0) {
            bHaveCursor = true;
            // One entry per column, each marked as not yet described; getColumnSize fills them on
            // demand.
            vecColumnSize.assign(size_t(nColumns), -2);
        }
    }
    // Taken from time(), so a call shorter than a second may count as 0 or 1. A failed call leaves
    // the earlier figure.
    dElapsedSeconds = difftime(time(nullptr), tStart);
    return nReturn;
}

// Brings the handle to a state in which a statement can be prepared or run: allocated and without
// an open cursor, since ODBC refuses both with a cursor open. The cursor is closed only when
// bHaveCursor says so, because SQLCloseCursor fails when none is open.
SQLRETURN ODBCStatement::doPrepareHandle()
{
    if (!hStmt) {
        const SQLRETURN nReturn = doAlloc();
        if (!ODBCSucceeded(nReturn))
            return nReturn;
    }
    if (bHaveCursor) {
        const SQLRETURN nReturn = doCloseCursor();
        if (!ODBCSucceeded(nReturn))
            return nReturn;
    }
    return SQL_SUCCESS;
}

// Shared path of the catalog functions. Their lambdas reach hStmt through this, so they see the
// handle that doPrepareHandle may just have allocated. The clock starts after that step, so
// allocation and closing are not counted.
template<typename Call> SQLRETURN ODBCStatement::doCatalog(Call call)
{
    const SQLRETURN nReady = doPrepareHandle();
    if (!ODBCSucceeded(nReady))
        return nReady;
    const time_t tStart = time(nullptr);
    bool bCancelRequested = false;
    const SQLRETURN nReturn = doWait(call, bCancelRequested);
    return doResult(nReturn, Handling::Catalog, bCancelRequested, tStart);
}

// Expects doPrepare to have succeeded on this handle. Unlike getExecDirect it neither allocates
// nor closes, so to run the statement again after a select the caller must first call
// doCloseCursor.
SQLRETURN ODBCStatement::getExecute()
{
    const time_t tStart = time(nullptr);
    bool bCancelRequested = false;
    const SQLRETURN nReturn = doWait([this] { return SQLExecute(hStmt); }, bCancelRequested);
    return doResult(nReturn, Handling::Execution, bCancelRequested, tStart);
}

// The text buffer must stay unchanged until this returns, because each poll passes it to the
// driver again.
SQLRETURN ODBCStatement::getExecDirect(SQLWCHAR* pszStatement, SQLINTEGER nLength)
{
    const SQLRETURN nReady = doPrepareHandle();
    if (!ODBCSucceeded(nReady))
        return nReady;
    const time_t tStart = time(nullptr);
    bool bCancelRequested = false;
    const SQLRETURN nReturn
        = doWait([&] { return SQLExecDirectW(hStmt, pszStatement, nLength); }, bCancelRequested);
    return doResult(nReturn, Handling::Execution, bCancelRequested, tStart);
}

SQLRETURN ODBCStatement::getTables(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
    SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3, SQLWCHAR* pszTableType,
    SQLSMALLINT nLength4)
{
    return doCatalog([&] {
        return SQLTablesW(hStmt, pszCatalogName, nLength1, pszSchemaName, nLength2, pszTableName, nLength3,
            pszTableType, nLength4);
    });
}

SQLRETURN ODBCStatement::getColumns(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
    SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3, SQLWCHAR* pszColumnName,
    SQLSMALLINT nLength4)
{
    return doCatalog([&] {
        return SQLColumnsW(hStmt, pszCatalogName, nLength1, pszSchemaName, nLength2, pszTableName, nLength3,
            pszColumnName, nLength4);
    });
}

SQLRETURN ODBCStatement::getStatistics(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1,
    SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3,
    SQLUSMALLINT nUnique, SQLUSMALLINT nReserved)
{
    return doCatalog([&] {
        return SQLStatisticsW(hStmt, pszCatalogName, nLength1, pszSchemaName, nLength2, pszTableName,
            nLength3, nUnique, nReserved);
    });
}

// The interface takes signed numbers while SQLSpecialColumnsW wants unsigned ones, hence the
// casts.
SQLRETURN ODBCStatement::getSpecialColumns(SQLSMALLINT nIdentifierType, SQLWCHAR* pszCatalogName,
    SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszTableName,
    SQLSMALLINT nLength3, SQLSMALLINT nScope, SQLSMALLINT nNullable)
{
    return doCatalog([&] {
        return SQLSpecialColumnsW(hStmt, SQLUSMALLINT(nIdentifierType), pszCatalogName, nLength1,
            pszSchemaName, nLength2, pszTableName, nLength3, SQLUSMALLINT(nScope), SQLUSMALLINT(nNullable));
    });
}

SQLRETURN ODBCStatement::getPrimaryKeys(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1,
    SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3)
{
    return doCatalog([&] {
        return SQLPrimaryKeysW(
            hStmt, pszCatalogName, nLength1, pszSchemaName, nLength2, pszTableName, nLength3);
    });
}

SQLRETURN ODBCStatement::getForeignKeys(SQLWCHAR* pszPKCatalogName, SQLSMALLINT nLength1,
    SQLWCHAR* pszPKSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszPKTableName, SQLSMALLINT nLength3,
    SQLWCHAR* pszFKCatalogName, SQLSMALLINT nLength4, SQLWCHAR* pszFKSchemaName, SQLSMALLINT nLength5,
    SQLWCHAR* pszFKTableName, SQLSMALLINT nLength6)
{
    return doCatalog([&] {
        return SQLForeignKeysW(hStmt, pszPKCatalogName, nLength1, pszPKSchemaName, nLength2, pszPKTableName,
            nLength3, pszFKCatalogName, nLength4, pszFKSchemaName, nLength5, pszFKTableName, nLength6);
    });
}

SQLRETURN ODBCStatement::getProcedures(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1,
    SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszProcName, SQLSMALLINT nLength3)
{
    return doCatalog([&] {
        return SQLProceduresW(
            hStmt, pszCatalogName, nLength1, pszSchemaName, nLength2, pszProcName, nLength3);
    });
}

SQLRETURN ODBCStatement::getProcedureColumns(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1,
    SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszProcName, SQLSMALLINT nLength3,
    SQLWCHAR* pszColumnName, SQLSMALLINT nLength4)
{
    return doCatalog([&] {
        return SQLProcedureColumnsW(hStmt, pszCatalogName, nLength1, pszSchemaName, nLength2, pszProcName,
            nLength3, pszColumnName, nLength4);
    });
}

SQLRETURN ODBCStatement::getTypeInfo(SQLSMALLINT nDataType)
{
    return doCatalog([&] { return SQLGetTypeInfoW(hStmt, nDataType); });
}

// Plain success and the end of the rows return at once, without the reporting step. Success with
// information and errors go through doResult.
SQLRETURN ODBCStatement::getFetch()
{
    bool bCancelRequested = false;
    const SQLRETURN nReturn = doWait([this] { return SQLFetch(hStmt); }, bCancelRequested);
    if (nReturn == SQL_SUCCESS || nReturn == SQL_NO_DATA)
        return nReturn;
    return doResult(nReturn, Handling::Plain, bCancelRequested, 0);
}

// Since doResult is skipped, the driver's messages stay on the handle, and the next ODBC call on
// it discards them. A caller that wants them must call doErrors first.
SQLRETURN ODBCStatement::getFetchScroll(SQLSMALLINT nOrientation, SQLLEN nOffset)
{
    bool bCancelRequested = false;
    return doWait([&] { return SQLFetchScroll(hStmt, nOrientation, nOffset); }, bCancelRequested);
}

// Each result has its own columns, so the sizes remembered for the previous one must go. If a
// select is followed by an update, doResult finds 0 columns, and bHaveCursor stays false with no
// sizes kept.
SQLRETURN ODBCStatement::getMoreResults()
{
    bool bCancelRequested = false;
    const time_t tStart = time(nullptr);
    const SQLRETURN nReturn = doWait([this] { return SQLMoreResults(hStmt); }, bCancelRequested);
    if (nReturn == SQL_NO_DATA) {
        // The results are over: the driver has closed the cursor.
        bHaveCursor = false;
        doResetColumns();
        return nReturn;
    }
    // Cleared only on success: after a failure the old cursor may still be open and
    // doPrepareHandle has to close it.
    if (ODBCSucceeded(nReturn))
        bHaveCursor = false; // set again below when the new result has columns
    return doResult(nReturn, Handling::Execution, bCancelRequested, tStart);
}

SQLRETURN ODBCStatement::getColAttribute(SQLUSMALLINT nColumnNumber, SQLUSMALLINT nFieldIdentifier,
    SQLPOINTER pCharacterAttribute, SQLSMALLINT nBufferLength, SQLSMALLINT* pnStringLength,
    SQLLEN* pnNumericAttribute)
{
    bool bCancelRequested = false;
    const SQLRETURN nReturn = doWait(
        [&] {
            return SQLColAttributeW(hStmt, nColumnNumber, nFieldIdentifier, pCharacterAttribute,
                nBufferLength, pnStringLength, pnNumericAttribute);
        },
        bCancelRequested);
    return doResult(nReturn, Handling::Plain, bCancelRequested, 0);
}

// Also used by doResult to detect a cursor, so it must keep Plain handling; Execution here would
// recurse without end.
SQLRETURN ODBCStatement::getNumResultCols(SQLSMALLINT* pnColumnCount)
{
    bool bCancelRequested = false;
    const SQLRETURN nReturn
        = doWait([&] { return SQLNumResultCols(hStmt, pnColumnCount); }, bCancelRequested);
    return doResult(nReturn, Handling::Plain, bCancelRequested, 0);
}

// Called without doWait, as SQLRowCount is not among the functions ODBC runs asynchronously.
SQLRETURN ODBCStatement::getRowCount(SQLLEN* pnRowCount)
{
    return doResult(SQLRowCount(hStmt, pnRowCount), Handling::Plain, false, 0);
}

bool ODBCStatement::getHaveCursor() const
{
    return bHaveCursor;
}

ODBCConnection* ODBCStatement::getConnection()
{
    return pconnection;
}

SQLHSTMT ODBCStatement::getStmt()
{
    return hStmt;
}

double ODBCStatement::getElapsedSeconds()
{
    return dElapsedSeconds;
}

// Takes SQLLEN because that is the width in which getColAttribute delivers a numeric attribute
// such as the column type.
bool ODBCStatement::getIsCharacterType(SQLLEN nType)
{
    switch (nType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return true;
    default:
        return false;
    }
}

// Returns the column's described size, asking the driver once per column and result. Columns count
// from 1, so column 3 is kept at index 2. Without a noted result the vector is empty and the
// driver is asked each time.
long ODBCStatement::getColumnSize(int nColumn)
{
    // Descriptions stay the same while the result is open.
    const bool bCached = nColumn >= 1 && size_t(nColumn) <= vecColumnSize.size();
    if (bCached && vecColumnSize[size_t(nColumn - 1)] != -2)
        return vecColumnSize[size_t(nColumn - 1)];
    SQLWCHAR szName[256];
    SQLSMALLINT nNameLength = 0;
    SQLSMALLINT nDataType = 0;
    SQLULEN nSize = 0;
    SQLSMALLINT nDigits = 0;
    SQLSMALLINT nNullable = 0;
    const SQLRETURN nReturn = SQLDescribeColW(
        hStmt, SQLUSMALLINT(nColumn), szName, 256, &nNameLength, &nDataType, &nSize, &nDigits, &nNullable);
    // The failure is not remembered, so the next read tries again; the returned 0 makes
    // firstBufferBytes choose its 256 bytes.
    if (!ODBCSucceeded(nReturn)) {
        vtDiag(DiagChannel::Error, nullptr, 0, "ODBCStatement::getStringData: Unable to describe column %d",
            nColumn);
        return 0;
    }
    // Long types can report sizes beyond what a 32-bit long holds, so the size is capped before
    // the conversion.
    const long nResult = nSize > 0x7FFFFFFF ? 0x7FFFFFFF : long(nSize);
    if (bCached)
        vecColumnSize[size_t(nColumn - 1)] = nResult;
    return nResult;
}

// Collects one value with repeated SQLGetData calls, each part starting over the previous part's
// terminator. For a narrow value of 1000 bytes and a 256-byte buffer, the first call yields 255
// bytes and reports 1000. The buffer grows to 255 + 745 + 1 = 1001, rounded to 1002, and the
// second call reports the remaining 745, which fits.
bool ODBCStatement::doReadData(int nColumn, int nColumnSize, bool bWide, bool* pbNull, size_t* pnBytes)
{
    *pnBytes = 0;
    if (pbNull)
        *pbNull = false;
    // An oversized buffer is dropped at the next read, not right after its own, because
    // getWideData has handed out a pointer into it.
    if (vecBuffer.size() > keptBufferBytes) {
        vecBuffer.clear();
        vecBuffer.shrink_to_fit();
    }
    const long nSize = nColumnSize == -1 ? getColumnSize(nColumn) : nColumnSize;
    const SQLSMALLINT nType = bWide ? SQL_C_WCHAR : SQL_C_CHAR;
    const size_t nUnit = bWide ? sizeof(SQLWCHAR) : 1;

    // The value is read into one growing buffer: in one part whenever it fits, otherwise in as
    // many parts as the driver needs, growing to the remaining length when the driver tells it.
    const size_t nFirst = firstBufferBytes(nSize, bWide);
    // The buffer only grows here, so a larger one left from an earlier value gives the first part
    // more room.
    if (vecBuffer.size() < nFirst)
        vecBuffer.resize(nFirst);
    size_t nOffset = 0; // bytes of the value read so far
    for (;;) {
        const size_t nRoom = vecBuffer.size() - nOffset;
        // A mark where a full part ends in its terminator: a driver that fills the part leaves 0
        // there, one that stops short of it (at the end of a character) leaves the mark.
        char* pEnd = vecBuffer.data() + nOffset + nRoom - nUnit;
        // The mark only has to differ from 0, so that zeros found there later were written by the
        // driver.
        memset(pEnd, 0x5A, nUnit);
        SQLLEN nIndicator = 0;
        const SQLRETURN nReturn = SQLGetData(
            hStmt, SQLUSMALLINT(nColumn), nType, vecBuffer.data() + nOffset, SQLLEN(nRoom), &nIndicator);
        if (!ODBCSucceeded(nReturn)) {
            // Nothing is left to read: what was collected so far is the value, and it may be
            // empty.
            if (nReturn == SQL_NO_DATA)
                break;
            doErrors(ODBCMessage::Error);
            return false;
        }
        // NULL and failure both return false; only NULL sets *pbNull, which is how a caller tells
        // them apart.
        if (nIndicator == SQL_NULL_DATA) {
            if (pbNull)
                *pbNull = true;
            return false;
        }
        const size_t nPart = nRoom - nUnit; // what a full part holds before its terminator
        // The indicator tells the length that remained before this call, not the total. When it
        // fits beside the terminator, this was the last part.
        if (nIndicator != SQL_NO_TOTAL && size_t(nIndicator) <= nPart) {
            nOffset += size_t(nIndicator);
            break;
        }
        // Bytes that this part holds: all of it when the driver filled it (a value may hold NUL
        // characters of its own), else up to its terminator.
        size_t nGot = 0;
        // A driver that will not split a multi-byte character may put only 254 bytes in a part for
        // 255. Its terminator then lies one byte earlier, the mark survives, and the length is
        // found by searching for that terminator.
        if (std::all_of(pEnd, pEnd + nUnit, [](char c) { return c == 0; })) {
            nGot = nPart;
        } else if (bWide) {
            const SQLWCHAR* p = reinterpret_cast<const SQLWCHAR*>(vecBuffer.data() + nOffset);
            // The scan counts characters, while offsets are in bytes, so the count is multiplied
            // by the unit size afterwards.
            const size_t nMax = nPart / nUnit;
            while (nGot < nMax && p[nGot])
                ++nGot;
            nGot *= nUnit;
        } else {
            nGot = strnlen(vecBuffer.data() + nOffset, nPart);
        }
        nOffset += nGot;
        if (nReturn == SQL_SUCCESS)
            break; // the last part, of a length the driver did not tell
        // A full part: more follows.
        size_t nNeeded = vecBuffer.size() * 2;
        // With a known remainder the next part can be the last: bytes so far, the rest and a
        // terminator. With SQL_NO_TOTAL the doubled size stands, for example 512 after 256.
        if (nIndicator != SQL_NO_TOTAL && size_t(nIndicator) > nGot)
            nNeeded = nOffset + (size_t(nIndicator) - nGot) + nUnit;
        // Guarantees at least 256 bytes of room for the next part, whatever length was reported.
        if (nNeeded < nOffset + 256)
            nNeeded = nOffset + 256;
        // resize keeps the bytes already read. The size is rounded up to an even number so that
        // two-byte characters fit without a remainder.
        vecBuffer.resize(nNeeded + nNeeded % 2);
    }
    *pnBytes = nOffset;
    return true;
}

// An empty value gives a non-null pointer with *pnUnits at 0, so a null pointer means NULL or a
// failed read. Callers must use the count, and must copy the text before the next value read on
// this statement.
const SQLWCHAR* ODBCStatement::getWideData(int nColumn, int nColumnSize, bool* pbNull, size_t* pnUnits)
{
    size_t nBytes = 0;
    *pnUnits = 0;
    if (!doReadData(nColumn, nColumnSize, true, pbNull, &nBytes))
        return nullptr;
    // The whole value, NUL characters of its own included.
    *pnUnits = nBytes / sizeof(SQLWCHAR);
    return reinterpret_cast<const SQLWCHAR*>(vecBuffer.data());
}

// Returns a copy, so unlike the pointer from getWideData it survives further reads. A failed read
// also gives the empty text, with *pbNull left false.
std::string ODBCStatement::getStringData(int nColumn, int nColumnSize, bool bWide, bool* pbNull)
{
    std::string result;
    if (bWide) {
        size_t nUnits = 0;
        if (const SQLWCHAR* p = getWideData(nColumn, nColumnSize, pbNull, &nUnits))
            str_appendFromSQLTCHAR(result, p, nUnits);
        return result;
    }
    size_t nBytes = 0;
    // Narrow text ends at its first NUL: the four bytes "ab", NUL, "c" give "ab". The bytes are
    // taken as the driver delivers them, whereas the wide path converts the whole length.
    if (doReadData(nColumn, nColumnSize, false, pbNull, &nBytes))
        result.assign(vecBuffer.data(), strnlen(vecBuffer.data(), nBytes));
    return result;
}

// Allocates the handle on a connected session and brings the held attributes onto it. The null
// check on pconnection has to come first, as the later checks use it. An existing handle is
// refused, since overwriting it would leak it.
SQLRETURN ODBCStatement::doAlloc()
{
    if (!pconnection) {
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): pconnection is NULL");
        return SQL_ERROR;
    }
    if (!pconnection->getDbc()) {
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): hDbc not allocated");
        return SQL_ERROR;
    }
    if (hStmt) {
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): hStmt already allocated");
        return SQL_ERROR;
    }
    if (!pconnection->getIsConnected()) {
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): Not connected");
        return SQL_ERROR;
    }
    const SQLRETURN nReturn = SQLAllocHandle(SQL_HANDLE_STMT, pconnection->getDbc(), &hStmt);
    switch (nReturn) {
    case SQL_SUCCESS:
    case SQL_SUCCESS_WITH_INFO:
        if (nReturn == SQL_SUCCESS_WITH_INFO)
            doErrors(ODBCMessage::Info);
        // hStmt is set by now, so these calls reach the driver instead of being deferred again.
        // Their results are not looked at: a refused attribute is reported by setStmtAttr, but the
        // new handle stays in use.
        if (bSQL_ATTR_ASYNC_ENABLE)
            setSQL_ATTR_ASYNC_ENABLE(nSQL_ATTR_ASYNC_ENABLE);
        if (bSQL_ATTR_CONCURRENCY)
            setSQL_ATTR_CONCURRENCY(nSQL_ATTR_CONCURRENCY);
        return nReturn;
    case SQL_ERROR:
        // Cleared so that the tests on hStmt elsewhere see no handle and a later call can try
        // again.
        hStmt = SQL_NULL_HSTMT;
        // The reasons are recorded on the connection handle.
        ODBCOperation::doErrors(ODBCMessage::Error, SQL_HANDLE_DBC, pconnection->getDbc());
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): SQL_ERROR");
        return SQL_ERROR;
    case SQL_INVALID_HANDLE:
        hStmt = SQL_NULL_HSTMT;
        ODBCOperation::doErrors(ODBCMessage::Error, SQL_HANDLE_DBC, pconnection->getDbc());
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): SQL_INVALID_HANDLE");
        return SQL_INVALID_HANDLE;
    default:
        hStmt = SQL_NULL_HSTMT;
        ODBCOperation::doErrors(ODBCMessage::Error, SQL_HANDLE_DBC, pconnection->getDbc());
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): Unknown error");
        return SQL_ERROR;
    }
}

// Afterwards the destructor has nothing to free. The attribute flags are kept, so a later doAlloc
// sets up the new handle in the same way.
void ODBCStatement::doForgetHandle()
{
    hStmt = SQL_NULL_HSTMT;
    bHaveCursor = false;
    doResetColumns();
}

// Without bForce a failed free keeps the handle and its state, so the caller can try again; with
// it the members are cleared regardless, and the driver's code is still returned. No cursor needs
// closing first, because freeing a statement handle closes it.
SQLRETURN ODBCStatement::doFree(bool bForce, const char* pszFile, int nLine)
{
    if (!hStmt) {
        std::string text = "[ODBCStatement] doFree(): hStmt not allocated ";
        // The destructor passes no file name, and a std::string must not be built from a null
        // pointer.
        if (pszFile)
            text += std::string(pszFile) + std::to_string(nLine);
        doMessage(ODBCMessage::Error, text.c_str());
        return SQL_ERROR;
    }
    const SQLRETURN nReturn = SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
    // Reported before hStmt is cleared, because doErrors of this class reads from that handle.
    doReport(nReturn);
    if (!ODBCSucceeded(nReturn) && !bForce)
        return nReturn;
    hStmt = SQL_NULL_HSTMT;
    bHaveCursor = false;
    doResetColumns();
    return nReturn;
}

SQLRETURN ODBCStatement::doCloseCursor()
{
    const SQLRETURN nReturn = doResult(SQLCloseCursor(hStmt), Handling::Plain, false, 0);
    // After a failure the flag stays set, so doPrepareHandle tries to close again and does not run
    // a new statement until that succeeds.
    if (ODBCSucceeded(nReturn)) {
        bHaveCursor = false;
        doResetColumns();
    }
    return nReturn;
}

// Only prepares: Plain handling leaves the cursor flag and elapsed time alone, and getExecute sets
// them when the statement runs.
SQLRETURN ODBCStatement::doPrepare(SQLWCHAR* pszStatement, SQLINTEGER nLength)
{
    const SQLRETURN nReady = doPrepareHandle();
    if (!ODBCSucceeded(nReady))
        return nReady;
    bool bCancelRequested = false;
    const SQLRETURN nReturn
        = doWait([&] { return SQLPrepareW(hStmt, pszStatement, nLength); }, bCancelRequested);
    return doResult(nReturn, Handling::Plain, bCancelRequested, 0);
}

// Needs an allocated handle. The driver keeps the addresses and writes to them at each fetch, so
// they must stay valid as long as the column is bound.
SQLRETURN ODBCStatement::doBindCol(SQLUSMALLINT nColumnNumber, SQLSMALLINT nTargetType,
    SQLPOINTER pTargetValue, SQLLEN nBufferLength, SQLLEN* pnStrLen_or_Ind)
{
    return doResult(
        SQLBindCol(hStmt, nColumnNumber, nTargetType, pTargetValue, nBufferLength, pnStrLen_or_Ind),
        Handling::Plain, false, 0);
}

SQLRETURN ODBCStatement::doBindParameter(SQLUSMALLINT nParameterNumber, SQLSMALLINT nInputOutputType,
    SQLSMALLINT nValueType, SQLSMALLINT nParameterType, SQLULEN nColumnSize, SQLSMALLINT nDecimalDigits,
    SQLPOINTER pParameterValue, SQLLEN nBufferLength, SQLLEN* pnStrLen_or_Ind)
{
    // Parameters may be bound before the statement is prepared, so this can be the first call that
    // needs a handle. An open cursor is left alone.
    if (!hStmt) {
        const SQLRETURN nReturn = doAlloc();
        if (!ODBCSucceeded(nReturn))
            return nReturn;
    }
    return doResult(SQLBindParameter(hStmt, nParameterNumber, nInputOutputType, nValueType, nParameterType,
                        nColumnSize, nDecimalDigits, pParameterValue, nBufferLength, pnStrLen_or_Ind),
        Handling::Plain, false, 0);
}

SQLRETURN ODBCStatement::doCancel()
{
    return doResult(SQLCancel(hStmt), Handling::Plain, false, 0);
}

// Sets the polling interval: a call that finishes after 2.5 seconds is noticed at about 3. This
// version always returns true, so doWait cancels only when a derived class overrides it and
// returns false.
bool ODBCStatement::doWaiting()
{
    // Shortens the path to the file name; without a slash in it the whole text is used.
    const char* pszFile = strrchr(__FILE__, '/');
    vtDiag(DiagChannel::Output, pszFile ? pszFile + 1 : __FILE__, __LINE__,
        "Looks like asynch option supported by this driver.\n");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return true;
}

void ODBCStatement::doErrors(ODBCMessage::MessageTypes nType)
{
    ODBCOperation::doErrors(nType, SQL_HANDLE_STMT, hStmt);
}

// Only addresses are bound, and the driver reads them at execution. The indicator is therefore a
// member, since a local variable would be gone by then.
bool ODBCStatement::doInputBind(SQLUSMALLINT nParameterNumber, SQLINTEGER* pnValue)
{
    return ODBCSucceeded(doBindParameter(
        nParameterNumber, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, pnValue, 0, &nZeroIndicator));
}

// Declared as SQL_NUMERIC because values above 2147483647 do not fit the signed SQL_INTEGER.
bool ODBCStatement::doInputBind(SQLUSMALLINT nParameterNumber, SQLUINTEGER* pnValue)
{
    return ODBCSucceeded(doBindParameter(
        nParameterNumber, SQL_PARAM_INPUT, SQL_C_ULONG, SQL_NUMERIC, 0, 0, pnValue, 0, &nZeroIndicator));
}

bool ODBCStatement::doInputBind(
    SQLUSMALLINT nParameterNumber, SQLCHAR* pBuffer, int nLength, SQLLEN* pnIndicator)
{
    // A caller binds NULL by storing SQL_NULL_DATA beforehand, so that value must not be
    // overwritten. Without an indicator, ODBC takes the text as NUL-terminated.
    if (pnIndicator && *pnIndicator != SQL_NULL_DATA)
        *pnIndicator = nLength;
    // The column size counts characters; the buffer length bytes.
    const SQLULEN nColumnSize = nLength > 0 ? SQLULEN(nLength) / sizeof(SQLWCHAR) : 1;
    // The limit is compared in bytes: 254 bytes, 127 two-byte characters, is still SQL_WVARCHAR.
    // For 20 bytes the column size is 10; lengths of 0 and 1 are both raised to a size of 1.
    const SQLSMALLINT nSqlType = nLength < 255 ? SQL_WVARCHAR : SQL_WLONGVARCHAR;
    return ODBCSucceeded(doBindParameter(nParameterNumber, SQL_PARAM_INPUT, SQL_C_WCHAR, nSqlType,
        nColumnSize ? nColumnSize : 1, 0, pBuffer, nLength, pnIndicator));
}

// Reads into the caller's buffer, so a long value is taken by calling this repeatedly. The final
// SQL_NO_DATA is the normal end of that loop and skips the reporting in doResult.
SQLRETURN ODBCStatement::getData(SQLUSMALLINT nColumnNumber, SQLSMALLINT nTargetType, SQLPOINTER pTargetValue,
    SQLLEN nBufferLength, SQLLEN* pnStrLen_or_Ind)
{
    bool bCancelRequested = false;
    const SQLRETURN nReturn = doWait(
        [&] {
            return SQLGetData(
                hStmt, nColumnNumber, nTargetType, pTargetValue, nBufferLength, pnStrLen_or_Ind);
        },
        bCancelRequested);
    if (nReturn == SQL_NO_DATA)
        return nReturn;
    return doResult(nReturn, Handling::Plain, bCancelRequested, 0);
}

// Must run whenever the result changes or closes, or getColumnSize would return sizes of the
// previous result's columns.
void ODBCStatement::doResetColumns()
{
    vecColumnSize.clear();
}
