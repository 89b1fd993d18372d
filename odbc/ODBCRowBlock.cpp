#include "ODBCRowBlock.h"

#include "ODBCStatement.h"
#include "ODBCConnection.h"

#include <sqlucode.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace {

// Units of a value's place in a block before any value was seen: from the column's described size,
// with room for a sign, a point and an exponent, and no more than a short text needs.
size_t firstWidth(SQLULEN nSize)
{
    if (nSize == 0 || nSize > 248)
        return 256;
    return std::max<size_t>(size_t(nSize) + 8, 32);
}

// A column's place in a block grows to a value's length up to this many units; a longer value is
// read in a block of its own row.
const size_t widestInBlock = 4096;

// A value longer than this many units is not read (the driver keeps saying it does not fit).
const size_t longestValue = size_t(1) << 28;

SQLPOINTER asPointer(size_t n)
{
    return reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(n));
}

} // namespace

void ODBCRowBlock::prepareStatement(ODBCStatement* pstatement)
{
    if (!pstatement)
        return;
    if (!pstatement->getStmt() && !ODBCSucceeded(pstatement->doAlloc()))
        return;
    // A driver that keeps its own cursor type says so with a warning; the reader then asks which.
    SQLSetStmtAttrW(pstatement->getStmt(), SQL_ATTR_CURSOR_TYPE, asPointer(SQL_CURSOR_STATIC), 0);
}

ODBCRowBlock::ODBCRowBlock(ODBCStatement* pstatement, size_t nRows)
    : pstatement(pstatement)
    , nRows(nRows > 0 ? nRows : 1)
{ }

ODBCRowBlock::~ODBCRowBlock()
{
    if (!bBound)
        return;
    const SQLHSTMT hStmt = pstatement->getStmt();
    if (!hStmt || hStmt != hBound)
        return;
    SQLFreeStmt(hStmt, SQL_UNBIND);
    SQLSetStmtAttrW(hStmt, SQL_ATTR_ROW_ARRAY_SIZE, asPointer(1), 0);
    SQLSetStmtAttrW(hStmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttrW(hStmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
}

bool ODBCRowBlock::setArraySize(size_t n)
{
    const SQLRETURN nReturn = SQLSetStmtAttrW(hBound, SQL_ATTR_ROW_ARRAY_SIZE, asPointer(n), 0);
    if (nReturn == SQL_SUCCESS)
        return true;
    if (nReturn != SQL_SUCCESS_WITH_INFO)
        return false;
    // The driver took another size.
    SQLULEN nTaken = 0;
    return ODBCSucceeded(SQLGetStmtAttrW(hBound, SQL_ATTR_ROW_ARRAY_SIZE, &nTaken, SQL_IS_UINTEGER, nullptr))
        && nTaken == n;
}

bool ODBCRowBlock::doBind(size_t nColumn, size_t nUnits, size_t nArray)
{
    Column& column = vecColumns[nColumn];
    if (column.vecData.size() < nUnits * nArray)
        column.vecData.resize(nUnits * nArray);
    column.nStride = nUnits;
    return ODBCSucceeded(SQLBindCol(hBound, SQLUSMALLINT(nColumn + 1), SQL_C_WCHAR, column.vecData.data(),
        SQLLEN(nUnits * sizeof(SQLWCHAR)), column.vecIndicators.data()));
}

bool ODBCRowBlock::getIsDriverCuttingBound() const
{
    ODBCConnection* pconnection = pstatement->getConnection();
    SQLHDBC hDbc = pconnection ? pconnection->getDbc() : SQL_NULL_HDBC;
    if (!hDbc)
        return false;
    SQLWCHAR szName[128] = {};
    SQLSMALLINT nLength = 0;
    if (!ODBCSucceeded(SQLGetInfoW(hDbc, SQL_DRIVER_NAME, szName, SQLSMALLINT(sizeof szName), &nLength)))
        return false;
    std::string stringName;
    for (size_t n = 0; n < sizeof szName / sizeof(SQLWCHAR) && szName[n]; ++n)
        stringName += char(std::tolower(int(szName[n] & 0x7f)));
    return stringName.find("maodbc") != std::string::npos || stringName.find("mariadb") != std::string::npos;
}

void ODBCRowBlock::doStart()
{
    nMode = Mode::Ended;
    hBound = pstatement ? pstatement->getStmt() : SQL_NULL_HSTMT;
    if (!hBound || !pstatement->getHaveCursor())
        return;
    SQLSMALLINT nColumns = 0;
    if (!ODBCSucceeded(SQLNumResultCols(hBound, &nColumns)) || nColumns <= 0)
        return;
    vecColumns.resize(size_t(nColumns));
    nMode = Mode::Single;
    vecSingle.resize(size_t(nColumns));
    vecSingleNull.assign(size_t(nColumns), false);

    // Blocks need more than one row, a statement that does not run asynchronously, and a cursor that
    // can fetch a row again.
    if (nRows < 2 || (pstatement->bSQL_ATTR_ASYNC_ENABLE && pstatement->nSQL_ATTR_ASYNC_ENABLE != 0))
        return;
    // MariaDB's driver reads past its own buffer when a wide value is longer than its bound place
    // (the length it then gives is short of the value's): its results are read value by value.
    if (getIsDriverCuttingBound())
        return;
    SQLULEN nCursor = SQL_CURSOR_FORWARD_ONLY;
    if (!ODBCSucceeded(SQLGetStmtAttrW(hBound, SQL_ATTR_CURSOR_TYPE, &nCursor, SQL_IS_UINTEGER, nullptr))
        || nCursor == SQL_CURSOR_FORWARD_ONLY)
        return;
    bBound = true;
    vecStatus.assign(nRows, SQL_ROW_SUCCESS);
    bool bReady = setArraySize(nRows)
        && ODBCSucceeded(SQLSetStmtAttrW(hBound, SQL_ATTR_ROW_BIND_TYPE, asPointer(SQL_BIND_BY_COLUMN), 0))
        && ODBCSucceeded(SQLSetStmtAttrW(hBound, SQL_ATTR_ROWS_FETCHED_PTR, &nFetched, 0))
        && ODBCSucceeded(SQLSetStmtAttrW(hBound, SQL_ATTR_ROW_STATUS_PTR, vecStatus.data(), 0));
    for (size_t c = 0; bReady && c < vecColumns.size(); ++c) {
        SQLWCHAR szName[256];
        SQLSMALLINT nNameLength = 0;
        SQLSMALLINT nDataType = 0;
        SQLULEN nSize = 0;
        SQLSMALLINT nDigits = 0;
        SQLSMALLINT nNullable = 0;
        if (!ODBCSucceeded(SQLDescribeColW(hBound, SQLUSMALLINT(c + 1), szName, 256, &nNameLength, &nDataType,
                &nSize, &nDigits, &nNullable)))
            nSize = 0;
        Column& column = vecColumns[c];
        column.nWidth = firstWidth(nSize);
        column.vecIndicators.assign(nRows, 0);
        bReady = doBind(c, column.nWidth, nRows);
    }
    if (bReady) {
        nMode = Mode::Blocks;
        bInBlocks = true;
        return;
    }
    // The driver refused a part of it: the rows one by one, with nothing bound.
    SQLFreeStmt(hBound, SQL_UNBIND);
    SQLSetStmtAttrW(hBound, SQL_ATTR_ROW_ARRAY_SIZE, asPointer(1), 0);
    SQLSetStmtAttrW(hBound, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttrW(hBound, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    bBound = false;
    for (Column& column : vecColumns)
        column = Column();
}

size_t ODBCRowBlock::getNeeded(const Column& column, size_t nAt) const
{
    const SQLLEN nIndicator = column.vecIndicators[nAt];
    if (nIndicator == SQL_NO_TOTAL)
        return column.nStride * 2;
    if (nIndicator < 0)
        return 0;
    // The value's units and its terminator.
    const size_t nUnits = (size_t(nIndicator) + sizeof(SQLWCHAR) - 1) / sizeof(SQLWCHAR);
    if (nUnits + 1 > column.nStride)
        return nUnits + 1;
    // A value that fits ends in its terminator. One that did not fit fills its place, whatever
    // length the driver gave (MariaDB's driver gives less than a cut wide value's length): its
    // length is not known.
    if (column.vecData[nAt * column.nStride + nUnits] != 0)
        return column.nStride * 2;
    return 0;
}

void ODBCRowBlock::doFail()
{
    bFailed = true;
    nMode = Mode::Ended;
}

bool ODBCRowBlock::getRowWhole(SQLLEN nPosition)
{
    if (!setArraySize(1))
        return false;
    for (;;) {
        bool bFits = true;
        for (size_t c = 0; c < vecColumns.size(); ++c) {
            const size_t nNeeded = getNeeded(vecColumns[c], 0);
            if (nNeeded == 0)
                continue;
            if (nNeeded > longestValue || !doBind(c, nNeeded, 1))
                return false;
            bFits = false;
        }
        if (bFits)
            return vecStatus[0] != SQL_ROW_ERROR;
        const SQLRETURN nReturn = pstatement->getFetchScroll(SQL_FETCH_ABSOLUTE, nPosition);
        if (nReturn == SQL_NO_DATA || nFetched != 1 || vecStatus[0] == SQL_ROW_NOROW
            || (!ODBCSucceeded(nReturn) && nReturn != SQL_ERROR))
            return false;
    }
}

bool ODBCRowBlock::getBlock()
{
    if (bRestore) {
        // Back to the block's array and widths after a shorter block or a row read alone.
        bool bReady = setArraySize(nRows);
        for (size_t c = 0; bReady && c < vecColumns.size(); ++c) {
            Column& column = vecColumns[c];
            // A value read alone may have left a buffer far larger than a block needs.
            if (column.vecData.size() > 2 * column.nWidth * nRows)
                std::vector<SQLWCHAR>(column.nWidth * nRows).swap(column.vecData);
            bReady = doBind(c, column.nWidth, nRows);
        }
        if (!bReady) {
            pstatement->doErrors(ODBCMessage::Error);
            doFail();
            return false;
        }
        bRestore = false;
    }
    const SQLRETURN nReturn = bResume ? pstatement->getFetchScroll(SQL_FETCH_ABSOLUTE, nNextPosition)
                                      : pstatement->getFetchScroll(SQL_FETCH_NEXT, 0);
    bResume = false;
    if (nReturn == SQL_NO_DATA) {
        nMode = Mode::Ended;
        return false;
    }
    // A failed fetch that still gives its rows may have failed for a value that did not fit.
    const bool bRowsOfError = nReturn == SQL_ERROR && nFetched >= 1 && nFetched <= nRows;
    if (!ODBCSucceeded(nReturn) && !bRowsOfError) {
        pstatement->doErrors(ODBCMessage::Error);
        doFail();
        return false;
    }
    size_t nGot = std::min<size_t>(size_t(nFetched), nRows);
    for (size_t r = 0; r < nGot; ++r) {
        if (vecStatus[r] == SQL_ROW_NOROW) {
            nGot = r;
            break;
        }
    }
    if (nGot == 0) {
        if (bRowsOfError) {
            pstatement->doErrors(ODBCMessage::Error);
            doFail();
        }
        nMode = Mode::Ended;
        return false;
    }
    // The first row with a value that did not fit, and how wide each column would have to be.
    size_t nFirstCut = nGot;
    for (Column& column : vecColumns) {
        size_t nWidest = 0;
        for (size_t r = 0; r < nGot; ++r) {
            const size_t nNeeded = getNeeded(column, r);
            if (nNeeded == 0)
                continue;
            nFirstCut = std::min(nFirstCut, r);
            nWidest = std::max(nWidest, nNeeded);
        }
        if (nWidest > column.nWidth) {
            column.nWidth = std::min(nWidest, widestInBlock);
            bRestore = true;
        }
    }
    // A row whose values all fit and that the driver could not give is an error; one with a value
    // that did not fit may be marked so (MariaDB's driver does) and is fetched again.
    for (size_t r = 0; r < nFirstCut; ++r) {
        if (vecStatus[r] == SQL_ROW_ERROR || (bRowsOfError && nFirstCut == nGot)) {
            pstatement->doErrors(ODBCMessage::Error);
            doFail();
            return false;
        }
    }
    nRow = 0;
    if (nFirstCut == 0) {
        // The first row does not fit: it is fetched again alone, with room for all of it.
        if (!getRowWhole(nNextPosition)) {
            pstatement->doErrors(ODBCMessage::Error);
            doFail();
            return false;
        }
        nFirstCut = 1;
        bRestore = true;
    }
    nBlockRows = nFirstCut;
    nNextPosition += SQLLEN(nFirstCut);
    // A block cut short goes on from its first row that did not fit.
    bResume = nFirstCut < nGot;
    return true;
}

bool ODBCRowBlock::getSingleRow()
{
    const SQLRETURN nReturn = pstatement->getFetch();
    if (nReturn == SQL_NO_DATA) {
        nMode = Mode::Ended;
        return false;
    }
    if (!ODBCSucceeded(nReturn)) {
        doFail();
        return false;
    }
    for (size_t c = 0; c < vecSingle.size(); ++c) {
        bool bNull = false;
        size_t nUnits = 0;
        const SQLWCHAR* p = pstatement->getWideData(int(c + 1), -1, &bNull, &nUnits);
        vecSingleNull[c] = bNull;
        if (p)
            vecSingle[c].assign(p, p + nUnits);
        else
            vecSingle[c].clear();
    }
    return true;
}

bool ODBCRowBlock::getNextRow()
{
    if (nMode == Mode::Unset)
        doStart();
    for (;;) {
        switch (nMode) {
        case Mode::Unset:
        case Mode::Ended:
            return false;
        case Mode::Single:
            return getSingleRow();
        case Mode::Blocks:
            if (nRow < nBlockRows) {
                ++nRow;
                return true;
            }
            if (!getBlock())
                return false;
            break;
        }
    }
}

const SQLWCHAR* ODBCRowBlock::getCell(int nColumn, size_t* pnUnits) const
{
    *pnUnits = 0;
    if (nColumn < 1 || size_t(nColumn) > vecColumns.size())
        return nullptr;
    const size_t c = size_t(nColumn - 1);
    if (nMode == Mode::Single) {
        if (vecSingleNull[c])
            return nullptr;
        *pnUnits = vecSingle[c].size();
        static const SQLWCHAR empty = 0;
        return vecSingle[c].empty() ? &empty : vecSingle[c].data();
    }
    if (nMode != Mode::Blocks || nRow == 0)
        return nullptr;
    const Column& column = vecColumns[c];
    const size_t r = nRow - 1;
    const SQLLEN nIndicator = column.vecIndicators[r];
    if (nIndicator < 0)
        return nullptr;
    *pnUnits = size_t(nIndicator) / sizeof(SQLWCHAR);
    return column.vecData.data() + r * column.nStride;
}
