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

// Widest column of the padded output.
constexpr int nMaxDisplayWidth = 300;
// Wide characters read from a column value at a time.
constexpr size_t nDataUnits = 4096;

} // namespace

// Each row loop calls this before its next fetch, so an interruption takes effect between two rows
// and a row is written whole or not at all. Closing the cursor gives up the rows still held for
// the statement; a caller must not fetch again after a true.
bool ISQL::getIsOutputStopped()
{
    if (!interrupt.getIsRequested())
        return false;
    // Ctrl+C: the rows not written yet are not fetched.
    interrupt.doTake();
    // doTake has just cleared the request, so this flag is what remains of the interruption for
    // code that runs after the row loop.
    bInterrupted = true;
    fflush(stdout);
    doError("[hksql]INFO: Interrupted: the rest of the rows was not fetched\n");
    pstatement->doCloseCursor();
    return true;
}

namespace {

bool isBinaryType(SQLLEN nType)
{
    return nType == SQL_BINARY || nType == SQL_VARBINARY || nType == SQL_LONGVARBINARY;
}

bool isRealType(SQLLEN nType)
{
    return nType == SQL_FLOAT || nType == SQL_REAL || nType == SQL_DOUBLE;
}

// Decides bNumeric, and with it which values the INSERT writer checks with getIsNumber. SQL_BIT is
// not in the list, so a bit column read as text is written without that check.
bool isNumberType(SQLLEN nType)
{
    switch (nType) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
        return true;
    default:
        return isRealType(nType);
    }
}

} // namespace

// nField chooses the descriptor field: SQL_DESC_TYPE gives one common code for dates, times and
// timestamps, SQL_DESC_CONCISE_TYPE tells them apart. On failure the result is 0
// (SQL_UNKNOWN_TYPE), which none of the type tests here matches, so such a column is handled as
// plain text.
SQLLEN ISQL::getColumnType(int nColumn, SQLUSMALLINT nField)
{
    SQLLEN nType = 0;
    if (!ODBCSucceeded(pstatement->getColAttribute(SQLUSMALLINT(nColumn), nField, nullptr, 0, nullptr, &nType)))
        return 0;
    return nType;
}

// Depends on the product held in `values`, so doReadProduct has to run before a result is
// described.
bool ISQL::getIsBytesColumn(int nColumn)
{
    // SQL_DESC_TYPE is the concise type for binary columns, and the SQLite driver gives every
    // column SQL_CHAR as its concise type.
    const SQLLEN nType = getColumnType(nColumn, SQL_DESC_TYPE);
    // For a product that is not known there is no binary literal to choose, so its binary columns
    // are read as text through the driver's own conversion.
    if (values.getProduct() == ISQLValueText::Product::Other)
        return false;
    return isBinaryType(nType) || (nType == SQL_BIT && values.getProduct() == ISQLValueText::Product::MySQL);
}

// Fills vectorColumns for the result about to be written; column numbers count from 1 as in ODBC,
// so entry 0 stays unused. When doPrepareTextQuery has put a rewritten query in place, bDescribed
// keeps the labels and widths taken from the statement as typed, since the rewritten columns would
// be described as text.
bool ISQL::doDescribeResult()
{
    SQLSMALLINT nCount = 0;
    if (!ODBCSucceeded(pstatement->getNumResultCols(&nCount)))
        nCount = 0;
    // The kept description is used while its column count matches the result; otherwise labels and
    // widths are read again, so that no index below runs past the vector.
    if (!bDescribed || nCount != nColumns) {
        nColumns = nCount;
        vectorColumns.assign(size_t(std::max(nColumns, 0)) + 1, Column());
        for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
            vectorColumns[size_t(nColumn)].stringLabel = getColumnLabel(nColumn);
            vectorColumns[size_t(nColumn)].nWidth = getOptimalDisplayWidth(nColumn);
        }
    }
    // The kept description serves one result. Without this reset, a later result with the same
    // number of columns would be shown under the old labels.
    bDescribed = false;
    // Form and number flags come from the result that really runs, even when labels and widths
    // were kept: a timestamp rewritten as text must be read as text. The bytes test goes first, so
    // a binary column does not end up as TextBytes.
    for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
        Column& column = vectorColumns[size_t(nColumn)];
        const SQLLEN nType = getColumnType(nColumn, SQL_DESC_TYPE);
        if (getIsBytesColumn(nColumn))
            column.form = ValueForm::Bytes;
        else if (bTextAsBytes && ODBCStatement::getIsCharacterType(nType))
            column.form = ValueForm::TextBytes;
        else
            column.form = ValueForm::Text;
        column.bNumeric = isNumberType(nType);
        column.bReal = isRealType(nType);
    }
    return nColumns > 0;
}

std::string ISQL::getColumnLabel(int nColumn)
{
    // The driver is told the size of this buffer in bytes, while fromWide gets it in units, less
    // the last one, which is left for the terminating zero. A label that cannot be read comes back
    // empty.
    SQLWCHAR szLabel[1028 / sizeof(SQLWCHAR)] = {};
    SQLSMALLINT nLength = 0;
    if (!ODBCSucceeded(pstatement->getColAttribute(
            SQLUSMALLINT(nColumn), SQL_DESC_LABEL, szLabel, SQLSMALLINT(sizeof szLabel), &nLength, nullptr)))
        return std::string();
    return fromWide(szLabel, sizeof szLabel / sizeof(SQLWCHAR) - 1);
}

// Width in characters for the padded output. It starts from the driver's display size, or 10 when
// that cannot be read, then grows by what the shown text needs beyond it, then by the label, and
// is cut last by nMaxWidth (0 sets no limit) and by nMaxDisplayWidth. A size of 0 or less gets no
// additions, so the label decides.
int ISQL::getOptimalDisplayWidth(int nColumn, int nExtra)
{
    int nWidth = 10;
    SQLLEN nDisplay = 0;
    // A huge size, as long text columns report, is brought down to 301 before the conversion to
    // int, which it could overflow. The last check then makes it 300.
    if (ODBCSucceeded(pstatement->getColAttribute(
            SQLUSMALLINT(nColumn), SQL_DESC_DISPLAY_SIZE, nullptr, 0, nullptr, &nDisplay)))
        nWidth = nDisplay > SQLLEN(nMaxDisplayWidth) ? nMaxDisplayWidth + 1 : int(nDisplay);
    // A time of MySQL and MariaDB is an interval ("-838:59:59"): a sign and a third digit of
    // hours beyond the time of day that drivers give the size of.
    const SQLLEN nType = getColumnType(nColumn, SQL_DESC_CONCISE_TYPE);
    // A driver that reports 8 for "23:59:59" gets 10, just enough for "-838:59:59".
    if ((nType == SQL_TYPE_TIME || nType == SQL_TIME) && nWidth > 0)
        nWidth += 2;
    // Bytes are shown in two digits each, which drivers give the size of, after the product's
    // prefix ("\x", "0x", "X'" and "'").
    if (nWidth > 0 && getIsBytesColumn(nColumn)) {
        // Formatting an empty value yields exactly what surrounds the digits, so the width follows
        // appendBytes without a table of its own: X'' adds 3.
        std::string stringPrefix;
        values.appendBytes(&stringPrefix, std::string());
        nWidth += int(stringPrefix.size());
    }
    if (nWidth > 0)
        nWidth += nExtra;
    nWidth = std::max(nWidth, displayWidth(getColumnLabel(nColumn)));
    if (nMaxWidth > 0 && nWidth >= nMaxWidth)
        nWidth = nMaxWidth;
    if (nWidth > nMaxDisplayWidth || nWidth < 0)
        nWidth = nMaxDisplayWidth;
    return nWidth;
}

// Reads one value with as many SQLGetData calls as it takes. The parts are joined as wide units
// and converted to UTF-8 at the end, because a surrogate pair may be split between two parts and
// neither half converts alone. After an error the value is empty and not NULL, and the messages
// stay on the statement.
void ISQL::getColumnText(int nColumn, std::string* pstringValue, bool* pbNull)
{
    *pbNull = false;
    pstringValue->clear();
    if (vectorData.empty())
        vectorData.resize(nDataUnits + 1);
    // The size covers the extra unit for the terminating NUL. With two-byte units it is 8194
    // bytes, of which 8192 hold text.
    const SQLLEN nBufferBytes = SQLLEN(vectorData.size() * sizeof(SQLWCHAR));
    const SQLHSTMT hstmt = pstatement->getStmt();
    vectorLong.clear();
    bool bFirst = true;
    for (;;) {
        SQLLEN nIndicator = 0;
        const SQLRETURN nReturn = SQLGetData(
            hstmt, SQLUSMALLINT(nColumn), SQL_C_WCHAR, vectorData.data(), nBufferBytes, &nIndicator);
        // The previous part had already brought the end of the value: what was gathered so far is
        // the result.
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
        // Of a value of 10000 bytes in two-byte units, the first call reports 10000 and fills 4096
        // units; the second reports the 1808 bytes left, which is 904 units, 5000 in all. The
        // outer minimum keeps a larger indicator from reading past the buffer, and a negative one
        // counts as no text.
        const size_t nUnits = std::min(vectorData.size() - 1,
            bMore ? vectorData.size() - 1 : size_t(std::max<SQLLEN>(nIndicator, 0)) / sizeof(SQLWCHAR));
        // The usual short value is converted straight from the read buffer, without the copy
        // through vectorLong.
        if (bFirst && !bMore) {
            str_appendFromSQLTCHAR(*pstringValue, vectorData.data(), nUnits);
            return;
        }
        bFirst = false;
        vectorLong.insert(vectorLong.end(), vectorData.begin(), vectorData.begin() + std::ptrdiff_t(nUnits));
        if (!bMore)
            break;
    }
    str_appendFromSQLTCHAR(*pstringValue, vectorLong.data(), vectorLong.size());
}

// Works as getColumnText does, but binary data has no terminating NUL, so a part may use the whole
// buffer: 10000 bytes arrive as 8192 and 1808. Parts are appended as they come, since no
// conversion could split a character. After an error, the parts read before it stay in the value.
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

// Gives the text that the padded and HTML writers show; a NULL leaves the value empty, so its cell
// is blank. The INSERT writer does not come through here for bytes, because it needs them raw to
// build a literal.
void ISQL::getColumnValue(int nColumn, std::string* pstringValue, bool* pbNull)
{
    switch (vectorColumns[size_t(nColumn)].form) {
    case ValueForm::Text:
        getColumnText(nColumn, pstringValue, pbNull);
        return;
    // These bytes are UTF-8 already, the encoding that the writers work in, so they are used as
    // they are.
    case ValueForm::TextBytes:
        getColumnBytes(nColumn, pstringValue, pbNull);
        return;
    case ValueForm::Bytes: {
        std::string stringBytes;
        getColumnBytes(nColumn, &stringBytes, pbNull);
        pstringValue->clear();
        if (!*pbNull)
            values.appendBytes(pstringValue, stringBytes);
        return;
    }
    }
}

// Replaces `values` as a whole, which also drops the backslash rule set on it, so
// doReadStringRules has to come after this.
void ISQL::doReadProduct()
{
    values = ISQLValueText(ISQLValueText::getProduct(pconnection->getProductName()));
    bTextAsBytes = false;
    std::string stringValue;
    // Text is taken as bytes when the server sends it in UTF-8. Comparing four characters accepts
    // "utf8", "utf8mb3" and "utf8mb4"; if the query fails, text goes through the driver's
    // conversion.
    if (values.getProduct() == ISQLValueText::Product::MySQL
        && pconnection->doOwnQuery("SELECT @@character_set_results", &stringValue, nullptr))
        bTextAsBytes = stringValue.compare(0, 4, "utf8") == 0;
}

// Asks the session whether a backslash in a string literal is an escape, which appendStringLiteral
// must know. MySQL's LIKE gives 0 when NO_BACKSLASH_ESCAPES is absent, and then backslashes do
// escape; in PostgreSQL they do when standard_conforming_strings is off. When the query fails, the
// rule stays as it was.
void ISQL::doReadStringRules()
{
    std::string stringValue;
    switch (values.getProduct()) {
    case ISQLValueText::Product::MySQL:
        if (pconnection->doOwnQuery(
                "SELECT @@SESSION.sql_mode LIKE '%NO_BACKSLASH_ESCAPES%'", &stringValue, nullptr))
            values.setBackslashEscapes(stringValue == "0");
        break;
    case ISQLValueText::Product::PostgreSQL:
        if (pconnection->doOwnQuery("SHOW standard_conforming_strings", &stringValue, nullptr))
            values.setBackslashEscapes(stringValue == "off");
        break;
    default:
        break;
    }
}

// Expects stringSQL to be prepared on pstatement already, since it begins by describing its
// columns. It may replace the prepared statement by a query that has the server make the text of
// some columns. False means that neither that query nor the statement itself could be prepared
// again; the messages then tell why.
bool ISQL::doPrepareTextQuery(const std::string& stringSQL)
{
    // Other statements are not described before they run.
    if (!ISQLValueText::getIsPlainQuery(stringSQL))
        return true;
    SQLSMALLINT nCount = 0;
    if (!ODBCSucceeded(pstatement->getNumResultCols(&nCount)) || nCount <= 0) {
        // Failing to describe the statement is not reported here: it stays prepared, and running
        // it brings its own errors.
        pstatement->getMessages()->doClear();
        return true;
    }
    // The columns whose text psqlODBC makes itself: dates and timestamps (which lose an era, a
    // year beyond 9999, infinity and a time zone), times, truth values (0 and 1) and UUIDs (upper
    // case). A date or a timestamp may take " BC" more than its size, a timestamp with time zone
    // its offset too.
    std::vector<bool> vectorAsText(size_t(nCount), false);
    std::vector<int> vectorExtra(size_t(nCount), 0);
    bool bAny = false;
    for (int nColumn = 1; nColumn <= nCount; ++nColumn) {
        const SQLLEN nType = getColumnType(nColumn, SQL_DESC_CONCISE_TYPE);
        SQLWCHAR szName[64] = {};
        SQLSMALLINT nLength = 0;
        std::string stringName;
        if (ODBCSucceeded(pstatement->getColAttribute(SQLUSMALLINT(nColumn), SQL_DESC_TYPE_NAME, szName,
                SQLSMALLINT(sizeof szName), &nLength, nullptr)))
            stringName = fromWide(szName, sizeof szName / sizeof(SQLWCHAR) - 1);
        bool bAsText = true;
        int nExtra = 0;
        switch (nType) {
        case SQL_TYPE_DATE:
        case SQL_DATE:
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            // 3 is the length of " BC"; 9 adds six for an offset such as "+05:30".
            nExtra = stringName == "timestamptz" ? 9 : 3;
            break;
        case SQL_TYPE_TIME:
        case SQL_TIME:
        case SQL_GUID:
        case SQL_BIT:
            break;
        default:
            // The type's name also finds truth values that the driver reports under another SQL
            // type than SQL_BIT.
            bAsText = stringName == "bool";
            break;
        }
        // These two vectors count columns from 0, unlike vectorColumns, hence the shift by one
        // here and below.
        vectorAsText[size_t(nColumn - 1)] = bAsText;
        vectorExtra[size_t(nColumn - 1)] = nExtra;
        bAny = bAny || bAsText;
    }
    pstatement->getMessages()->doClear();
    // An empty query means that nothing needs rewriting or that it cannot be done; the statement
    // then stays prepared as typed.
    const std::string stringQuery = bAny ? ISQLValueText::getTextQuery(stringSQL, vectorAsText) : std::string();
    if (stringQuery.empty())
        return true;

    // The columns as the statement gives them.
    nColumns = nCount;
    // Labels and widths must be read before doPrepare below, which replaces the description they
    // come from.
    vectorColumns.assign(size_t(nColumns) + 1, Column());
    for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
        vectorColumns[size_t(nColumn)].stringLabel = getColumnLabel(nColumn);
        vectorColumns[size_t(nColumn)].nWidth = getOptimalDisplayWidth(nColumn, vectorExtra[size_t(nColumn - 1)]);
    }
    pstatement->getMessages()->doClear();
    std::vector<SQLWCHAR> vectorQuery = u8_toSQLTCHAR(stringQuery);
    if (ODBCSucceeded(pstatement->doPrepare(vectorQuery.data(), SQL_NTS))) {
        bDescribed = true;
        return true;
    }
    // The statement as it stands, then.
    pstatement->getMessages()->doClear();
    // The failed attempt has displaced the first statement on the handle, so that has to be
    // prepared again before it can run. bDescribed is not set on this path, so doDescribeResult
    // reads the columns afresh.
    std::vector<SQLWCHAR> vectorSQL = u8_toSQLTCHAR(stringSQL);
    return ODBCSucceeded(pstatement->doPrepare(vectorSQL.data(), SQL_NTS));
}

void ISQL::doWriteHeaderNormal()
{
    doDescribeResult();
    std::string stringLabels;
    std::string stringSeparator;
    for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
        const Column& column = vectorColumns[size_t(nColumn)];
        stringLabels += "  ";
        appendField(&stringLabels, column.stringLabel, column.nWidth);
        stringSeparator += ' ';
        // One blank and nWidth + 1 dashes are as long as the two blanks and the field above them:
        // for a width of 10, both take 12 characters.
        stringSeparator.append(size_t(column.nWidth) + 1, '-');
    }
    doWrite("\n", 1);
    doWrite(stringLabels + '\n');
    doWrite(stringSeparator + '\n');
}

// Returns the number of rows for the footer, or 0 when messages were left, even if rows were
// written: the footer then gives no count of rows returned.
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
        // Columns are read from left to right and once each, as SQLGetData requires of drivers
        // without extensions.
        for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
            stringRow += "  ";
            getColumnValue(nColumn, &stringValue, &bNull);
            appendCell(&stringRow, stringValue, vectorColumns[size_t(nColumn)].nWidth, nMaxWidth);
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
    // Without rows to count, this is for statements that change data. A driver that does not know
    // the count leaves or returns -1, and neither that nor 0 prints a line.
    SQLLEN nCount = -1;
    pstatement->getRowCount(&nCount);
    if (nCount >= 1)
        doPrint("%ld rows affected\n", long(nCount));
}

// Opens the table that doWriteFooterHTMLTable closes, so the footer belongs after the body even
// when the rows were cut short.
void ISQL::doWriteHeaderHTMLTable()
{
    doDescribeResult();
    std::string stringOut = "<table BORDER>\n<tr BGCOLOR=#000099>\n";
    for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
        stringOut += "<td>\n<font face=Arial,Helvetica><font color=#FFFFFF>\n";
        appendHTML(&stringOut, vectorColumns[size_t(nColumn)].stringLabel);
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
            getColumnValue(nColumn, &stringValue, &bNull);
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
    // stringQuoteColumns numbers the columns from 0, while this vector follows ODBC and counts
    // from 1: "0,2" marks entries 1 and 3.
    std::vector<bool> vectorQuoted(size_t(nColumns) + 1, false);
    size_t nFrom = 0;
    // The end position itself is still visited, for a last item that is empty; the step past it
    // then ends the loop. An empty list makes one pass and marks nothing.
    while (nFrom <= stringQuoteColumns.size()) {
        size_t nComma = stringQuoteColumns.find(',', nFrom);
        if (nComma == std::string::npos)
            nComma = stringQuoteColumns.size();
        const std::string stringNumber
            = stringQuoteColumns.substr(nFrom, std::min<size_t>(nComma - nFrom, 99));
        if (!stringNumber.empty()) {
            const int n = atoi(stringNumber.c_str());
            // Numbers beyond the result's columns are ignored, so they cannot write outside the
            // vector.
            if (n >= 0 && n < nColumns)
                vectorQuoted[size_t(n) + 1] = true;
        }
        nFrom = nComma + 1;
    }

    // Each value is written as the connected product reads it back: NULL as NULL; binary values
    // (and MySQL's bits) as literals of the product's own, whatever the quoting asked for; the
    // columns asked for as string literals of the product (the quote text doubled, and
    // backslashes where the session takes them as escapes); a value of a number column that is no
    // number (NaN, Infinity, a text that SQLite holds there) as a string literal too; any other
    // value as it stands.
    const bool bSQLite = values.getProduct() == ISQLValueText::Product::SQLite;
    const std::string stringStart = "INSERT INTO " + stringTable + " VALUES ( ";
    const std::string stringEnd = " )" + stringTerminator + "\n";
    std::string stringRow;
    std::string stringValue;
    bool bNull = false;
    while (!getIsOutputStopped() && ODBCSucceeded(pstatement->getFetch())) {
        stringRow = stringStart;
        for (int nColumn = 1; nColumn <= nColumns; ++nColumn) {
            const Column& column = vectorColumns[size_t(nColumn)];
            if (nColumn > 1)
                stringRow += ", ";
            if (column.form == ValueForm::Bytes) {
                getColumnBytes(nColumn, &stringValue, &bNull);
                if (bNull)
                    stringRow += "NULL";
                else
                    values.appendBinaryLiteral(&stringRow, stringValue);
                // Binary columns end here, before the quoting list is looked at.
                continue;
            }
            if (column.form == ValueForm::TextBytes)
                getColumnBytes(nColumn, &stringValue, &bNull);
            else
                getColumnText(nColumn, &stringValue, &bNull);
            // NULL is settled before quoting, so a quoted column gets the keyword and not the
            // string 'NULL'.
            if (bNull) {
                stringRow += "NULL";
                continue;
            }
            if (bSQLite && column.bReal)
                stringValue = ISQLValueText::getSQLiteReal(stringValue);
            // The user's choice of quoting comes before the number check, so a quoted number
            // column uses stringQuote. In a column not listed, "NaN" becomes 'NaN' while 1.5 stays
            // bare.
            if (vectorQuoted[size_t(nColumn)])
                values.appendStringLiteral(&stringRow, stringValue, stringQuote);
            else if (column.bNumeric && !ISQLValueText::getIsNumber(stringValue))
                values.appendStringLiteral(&stringRow, stringValue, "'");
            else
                stringRow += stringValue;
        }
        stringRow += stringEnd;
        doWrite(stringRow);
    }
}

// Takes UTF-8. In a UTF-8 locale the bytes go out unchanged; otherwise each character is decoded
// and converted by wcrtomb to the locale's encoding.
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
        // The zeroed copy holds one sequence of up to four bytes and a NUL, so decoding a sequence
        // cut off by the end of the text stops there instead of reading past it.
        char szOne[5] = {};
        const int nSequence = std::min<int>(u8_seqlen(psz + n), int(nLength - n));
        memcpy(szOne, psz + n, size_t(std::max(nSequence, 1)));
        nChar = u8_nextchar(szOne, &nIndex);
        // At least one byte is consumed in each round, so the loop ends on malformed text too.
        n += size_t(std::max(nSequence, 1));
        char szMultibyte[MB_LEN_MAX];
        const size_t nBytes = wcrtomb(szMultibyte, wchar_t(nChar), &state);
        if (nBytes == size_t(-1)) {
            stringOut += '?';
            // After a failed conversion the state is unspecified by the C standard, so the next
            // character starts from a fresh one.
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
    // vsnprintf returns the full length without the NUL, so up to 511 bytes fit here. A text of
    // 600 is formatted again into 601 bytes, with the arguments restarted because the first pass
    // used them up.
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

// Standard output is flushed first so that the message appears after the rows written before it
// when both go to the same terminal. The text goes to standard error as it stands, without
// doWrite's conversion.
void ISQL::doError(const char* pszFormat, ...)
{
    fflush(stdout);
    va_list args;
    va_start(args, pszFormat);
    vfprintf(stderr, pszFormat, args);
    va_end(args);
    fflush(stderr);
}
