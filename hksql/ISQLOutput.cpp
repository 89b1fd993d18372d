// ISQL: the output of results, one writer per output mode (padded columns, an HTML table, INSERT
// statements), reading column values, and writing to standard output and standard error.
#include "ISQL.h"
#include "ISQLText.h"

#include "ODBCConnection.h"
#include "ODBCMessage.h"
#include "ODBCStatement.h"
#include "utf8.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

using namespace isqltext;

namespace {

// Longest value shown in the padded and HTML output, in bytes.
constexpr size_t nMaxValueBytes = 300;
// Widest column of the padded output.
constexpr int nMaxDisplayWidth = 300;
// Wide characters read from a column value at a time.
constexpr size_t nDataUnits = 4096;

} // namespace

bool ISQL::getIsOutputStopped()
{
    if (!interrupt.getIsRequested())
        return false;
    // Ctrl+C: the rows not written yet are not fetched.
    interrupt.doTake();
    bInterrupted = true;
    fflush(stdout);
    doError("[hksql]INFO: Interrupted: the rest of the rows was not fetched\n");
    pstatement->doCloseCursor();
    return true;
}

bool ISQL::doDescribeResult()
{
    SQLSMALLINT nCount = 0;
    if (!ODBCSucceeded(pstatement->getNumResultCols(&nCount)))
        nCount = 0;
    nColumns = nCount;
    vectorWidths.assign(size_t(nColumns) + 1, 0);
    return nColumns > 0;
}

std::string ISQL::getColumnLabel(int nColumn)
{
    SQLWCHAR szLabel[1028 / sizeof(SQLWCHAR)] = {};
    SQLSMALLINT nLength = 0;
    if (!ODBCSucceeded(pstatement->getColAttribute(
            SQLUSMALLINT(nColumn), SQL_DESC_LABEL, szLabel, SQLSMALLINT(sizeof szLabel), &nLength, nullptr)))
        return std::string();
    return fromWide(szLabel, sizeof szLabel / sizeof(SQLWCHAR) - 1);
}

int ISQL::getOptimalDisplayWidth(int nColumn)
{
    int nWidth = 10;
    SQLLEN nDisplay = 0;
    if (ODBCSucceeded(pstatement->getColAttribute(
            SQLUSMALLINT(nColumn), SQL_DESC_DISPLAY_SIZE, nullptr, 0, nullptr, &nDisplay)))
        nWidth = nDisplay > SQLLEN(nMaxDisplayWidth) ? nMaxDisplayWidth + 1 : int(nDisplay);
    // A time of MySQL and MariaDB is an interval ("-838:59:59"): a sign and a third digit of
    // hours beyond the time of day that drivers give the size of.
    SQLLEN nType = 0;
    if (ODBCSucceeded(pstatement->getColAttribute(
            SQLUSMALLINT(nColumn), SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &nType))
        && (nType == SQL_TYPE_TIME || nType == SQL_TIME) && nWidth > 0)
        nWidth += 2;
    nWidth = std::max(nWidth, displayWidth(getColumnLabel(nColumn)));
    if (nMaxWidth > 0 && nWidth >= nMaxWidth)
        nWidth = nMaxWidth;
    if (nWidth > nMaxDisplayWidth || nWidth < 0)
        nWidth = nMaxDisplayWidth;
    return nWidth;
}

void ISQL::getColumnText(int nColumn, size_t nLimit, std::string* pstringValue, bool* pbNull)
{
    *pbNull = false;
    pstringValue->clear();
    if (vectorData.empty())
        vectorData.resize(nDataUnits + 1);
    const SQLLEN nBufferBytes = SQLLEN(vectorData.size() * sizeof(SQLWCHAR));
    const SQLHSTMT hstmt = pstatement->getStmt();
    vectorLong.clear();
    bool bFirst = true;
    for (;;) {
        SQLLEN nIndicator = 0;
        const SQLRETURN nReturn = SQLGetData(
            hstmt, SQLUSMALLINT(nColumn), SQL_C_WCHAR, vectorData.data(), nBufferBytes, &nIndicator);
        if (nReturn == SQL_NO_DATA)
            break;
        if (!ODBCSucceeded(nReturn)) {
            pstatement->doErrors(ODBCMessage::Error);
            vectorLong.clear();
            break;
        }
        if (nIndicator == SQL_NULL_DATA) {
            *pbNull = true;
            vectorLong.clear();
            break;
        }
        // A part that did not fit fills the buffer but for the terminating NUL.
        const bool bMore = nReturn == SQL_SUCCESS_WITH_INFO
            && (nIndicator == SQL_NO_TOTAL || nIndicator > nBufferBytes - SQLLEN(sizeof(SQLWCHAR)));
        const size_t nUnits = std::min(vectorData.size() - 1,
            bMore ? vectorData.size() - 1 : size_t(std::max<SQLLEN>(nIndicator, 0)) / sizeof(SQLWCHAR));
        if (bFirst && !bMore) {
            str_appendFromSQLTCHAR(*pstringValue, vectorData.data(), nUnits);
            return;
        }
        bFirst = false;
        vectorLong.insert(vectorLong.end(), vectorData.begin(), vectorData.begin() + std::ptrdiff_t(nUnits));
        if (!bMore || (nLimit > 0 && vectorLong.size() >= nLimit))
            break;
    }
    str_appendFromSQLTCHAR(*pstringValue, vectorLong.data(), vectorLong.size());
}

void ISQL::getColumnBytes(int nColumn, std::string* pstringValue, bool* pbNull)
{
    *pbNull = false;
    pstringValue->clear();
    char buffer[8192];
    const SQLHSTMT hstmt = pstatement->getStmt();
    for (;;) {
        SQLLEN nIndicator = 0;
        const SQLRETURN nReturn = SQLGetData(
            hstmt, SQLUSMALLINT(nColumn), SQL_C_BINARY, buffer, SQLLEN(sizeof buffer), &nIndicator);
        if (nReturn == SQL_NO_DATA)
            return;
        if (!ODBCSucceeded(nReturn)) {
            pstatement->doErrors(ODBCMessage::Error);
            return;
        }
        if (nIndicator == SQL_NULL_DATA) {
            *pbNull = true;
            return;
        }
        // A part that did not fit fills the whole buffer.
        const bool bMore = nReturn == SQL_SUCCESS_WITH_INFO
            && (nIndicator == SQL_NO_TOTAL || nIndicator > SQLLEN(sizeof buffer));
        const size_t nBytes
            = bMore ? sizeof buffer : std::min(sizeof buffer, size_t(std::max<SQLLEN>(nIndicator, 0)));
        pstringValue->append(buffer, nBytes);
        if (!bMore)
            return;
    }
}

ISQL::BinaryForm ISQL::getBinaryForm()
{
    SQLWCHAR szName[256] = {};
    SQLSMALLINT nLength = 0;
    if (!ODBCSucceeded(pconnection->getInfo(SQL_DBMS_NAME, szName, SQLSMALLINT(sizeof szName), &nLength)))
        return BinaryForm::Text;
    std::string stringName = fromWide(szName, sizeof szName / sizeof(SQLWCHAR) - 1);
    for (char& c : stringName)
        c = char(tolower(static_cast<unsigned char>(c)));
    if (stringName.find("postgresql") != std::string::npos)
        return BinaryForm::PostgreSQL;
    for (const char* pszName : {"mariadb", "mysql", "sqlite"})
        if (stringName.find(pszName) != std::string::npos)
            return BinaryForm::HexString;
    return BinaryForm::Text;
}

void ISQL::appendBinaryLiteral(std::string* pstringOut, const std::string& stringBytes, BinaryForm form)
{
    static const char szHex[] = "0123456789ABCDEF";
    // PostgreSQL's hex form of bytea, in an escape string so that it reads the same whatever
    // standard_conforming_strings is set to; X'...' elsewhere.
    *pstringOut += form == BinaryForm::PostgreSQL ? "E'\\\\x" : "X'";
    for (char c : stringBytes) {
        const unsigned char n = static_cast<unsigned char>(c);
        pstringOut->push_back(szHex[n >> 4]);
        pstringOut->push_back(szHex[n & 0x0F]);
    }
    pstringOut->push_back('\'');
}

void ISQL::doWriteHeaderNormal()
{
    doDescribeResult();
    std::string stringLabels;
    std::string stringSeparator;
    for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
        const int nWidth = getOptimalDisplayWidth(nColumn);
        vectorWidths[size_t(nColumn)] = nWidth;
        stringLabels += "  ";
        appendField(&stringLabels, getColumnLabel(nColumn), nWidth);
        stringSeparator += ' ';
        stringSeparator.append(size_t(nWidth) + 1, '-');
    }
    doWrite("\n", 1);
    doWrite(stringLabels + '\n');
    doWrite(stringSeparator + '\n');
}

int ISQL::doWriteBodyNormal()
{
    int nRows = 0;
    std::string stringRow;
    std::string stringValue;
    bool bNull = false;
    for (;;) {
        if (getIsOutputStopped())
            break;
        const SQLRETURN nReturn = pstatement->getFetch();
        if (!ODBCSucceeded(nReturn))
            break;
        stringRow.clear();
        for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
            stringRow += "  ";
            getColumnText(nColumn, nMaxValueBytes, &stringValue, &bNull);
            appendField(&stringRow, stringValue, vectorWidths[size_t(nColumn)]);
        }
        stringRow += '\n';
        doWrite(stringRow);
        ++nRows;
    }
    if (pstatement->getMessages()->pFirst) {
        doShowMessages(pstatement);
        doError("[hksql]INFO: There were warnings or errors\n");
        return 0;
    }
    return nRows;
}

void ISQL::doWriteFooterNormal(int nRows)
{
    doWrite("\n", 1);
    if (nRows > 0) {
        doPrint("%d rows returned\n", nRows);
        return;
    }
    SQLLEN nCount = -1;
    pstatement->getRowCount(&nCount);
    if (nCount >= 1)
        doPrint("%ld rows affected\n", long(nCount));
}

void ISQL::doWriteHeaderHTMLTable()
{
    doDescribeResult();
    std::string stringOut = "<table BORDER>\n<tr BGCOLOR=#000099>\n";
    for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
        stringOut += "<td>\n<font face=Arial,Helvetica><font color=#FFFFFF>\n";
        appendHTML(&stringOut, getColumnLabel(nColumn));
        stringOut += "\n</font></font>\n</td>\n";
    }
    stringOut += "</tr>\n";
    doWrite(stringOut);
}

void ISQL::doWriteBodyHTMLTable()
{
    std::string stringRow;
    std::string stringValue;
    bool bNull = false;
    // Rows delivered with a note are rows all the same.
    while (!getIsOutputStopped() && ODBCSucceeded(pstatement->getFetch())) {
        stringRow = "<tr>\n";
        for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
            getColumnText(nColumn, nMaxValueBytes, &stringValue, &bNull);
            cutText(&stringValue, nMaxValueBytes);
            stringRow += "<td>\n<font face=Arial,Helvetica>\n";
            appendHTML(&stringRow, stringValue);
            stringRow += "</font>\n</td>\n";
        }
        stringRow += "</tr>\n";
        doWrite(stringRow);
    }
}

void ISQL::doWriteFooterHTMLTable()
{
    doWrite("</table>\n", 9);
}

void ISQL::doWriteBodyInsertTable()
{
    doDescribeResult();
    std::vector<bool> vectorQuoted(size_t(nColumns) + 1, false);
    size_t nFrom = 0;
    while (nFrom <= stringQuoteColumns.size()) {
        size_t nComma = stringQuoteColumns.find(',', nFrom);
        if (nComma == std::string::npos)
            nComma = stringQuoteColumns.size();
        const std::string stringNumber
            = stringQuoteColumns.substr(nFrom, std::min<size_t>(nComma - nFrom, 99));
        if (!stringNumber.empty()) {
            const int n = atoi(stringNumber.c_str());
            if (n >= 0 && n < nColumns)
                vectorQuoted[size_t(n) + 1] = true;
        }
        nFrom = nComma + 1;
    }

    // Binary columns are written as literals of the server's own that read back as the same bytes;
    // with a server of no known form they are written as the driver gives them as text. The type
    // is read as SQL_DESC_TYPE, which is the concise type for binary columns: the SQLite driver
    // gives every column SQL_CHAR as its concise type.
    const BinaryForm form = getBinaryForm();
    std::vector<bool> vectorBinary(size_t(nColumns) + 1, false);
    for (int nColumn = 1; form != BinaryForm::Text && nColumn <= nColumns; ++nColumn) {
        SQLLEN nType = 0;
        if (ODBCSucceeded(pstatement->getColAttribute(
                SQLUSMALLINT(nColumn), SQL_DESC_TYPE, nullptr, 0, nullptr, &nType)))
            vectorBinary[size_t(nColumn)]
                = nType == SQL_BINARY || nType == SQL_VARBINARY || nType == SQL_LONGVARBINARY;
    }

    const std::string stringStart = "INSERT INTO " + stringTable + " VALUES ( ";
    const std::string stringEnd = " )" + stringTerminator + "\n";
    std::string stringRow;
    std::string stringValue;
    bool bNull = false;
    while (!getIsOutputStopped() && ODBCSucceeded(pstatement->getFetch())) {
        stringRow = stringStart;
        for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
            if (nColumn > 1)
                stringRow += ", ";
            if (vectorBinary[size_t(nColumn)]) {
                getColumnBytes(nColumn, &stringValue, &bNull);
                if (bNull)
                    stringRow += "NULL";
                else
                    appendBinaryLiteral(&stringRow, stringValue, form);
                continue;
            }
            getColumnText(nColumn, 0, &stringValue, &bNull);
            if (bNull) {
                stringRow += "NULL";
            } else if (vectorQuoted[size_t(nColumn)]) {
                stringRow += stringQuote;
                appendQuoted(&stringRow, stringValue, stringQuote);
                stringRow += stringQuote;
            } else {
                stringRow += stringValue;
            }
        }
        stringRow += stringEnd;
        doWrite(stringRow);
    }
}

void ISQL::doWrite(const char* psz, size_t nLength)
{
    if (bLocaleUTF8) {
        fwrite(psz, 1, nLength, stdout);
        return;
    }
    // Another character set: characters it cannot hold are written as '?'.
    std::string stringOut;
    std::mbstate_t state {};
    size_t n = 0;
    while (n < nLength) {
        uint32_t nChar = 0;
        int nIndex = 0;
        char szOne[5] = {};
        const int nSequence = std::min<int>(u8_seqlen(psz + n), int(nLength - n));
        memcpy(szOne, psz + n, size_t(std::max(nSequence, 1)));
        nChar = u8_nextchar(szOne, &nIndex);
        n += size_t(std::max(nSequence, 1));
        char szMultibyte[MB_LEN_MAX];
        const size_t nBytes = wcrtomb(szMultibyte, wchar_t(nChar), &state);
        if (nBytes == size_t(-1)) {
            stringOut += '?';
            state = std::mbstate_t {};
        } else {
            stringOut.append(szMultibyte, nBytes);
        }
    }
    fwrite(stringOut.data(), 1, stringOut.size(), stdout);
}

void ISQL::doPrint(const char* pszFormat, ...)
{
    char szBuffer[512];
    va_list args;
    va_start(args, pszFormat);
    const int n = vsnprintf(szBuffer, sizeof szBuffer, pszFormat, args);
    va_end(args);
    if (n < 0)
        return;
    if (size_t(n) < sizeof szBuffer) {
        doWrite(szBuffer, size_t(n));
        return;
    }
    std::vector<char> vectorBuffer(size_t(n) + 1);
    va_start(args, pszFormat);
    vsnprintf(vectorBuffer.data(), vectorBuffer.size(), pszFormat, args);
    va_end(args);
    doWrite(vectorBuffer.data(), size_t(n));
}

void ISQL::doError(const char* pszFormat, ...)
{
    fflush(stdout);
    va_list args;
    va_start(args, pszFormat);
    vfprintf(stderr, pszFormat, args);
    va_end(args);
    fflush(stderr);
}
