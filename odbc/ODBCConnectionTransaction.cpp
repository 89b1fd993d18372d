// ODBCConnection: what the server did to the open transaction (a rollback after a failed statement,
// a session that the driver replaced), read from the server itself with statements of the
// connection's own.
#include "ODBCConnection.h"

#include "utf8.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cctype>
#include <cstring>
#include <vector>

namespace {

// The longest statement text kept for the messages, in characters.
constexpr size_t nCutCharacters = 60;

// The text with every run of white space made one blank, without blanks at its ends, cut to
// nCutCharacters characters (UTF-8, never inside a character) with "..." after a cut.
std::string getCutText(const std::string& string)
{
    std::string stringOut;
    size_t nCharacters = 0;
    bool bBlank = false;
    for (const char c : string) {
        const unsigned char n = static_cast<unsigned char>(c);
        if (isspace(n)) {
            bBlank = !stringOut.empty();
            continue;
        }
        const bool bStart = (n & 0xC0) != 0x80; // not the continuation of a character
        if (bStart && nCharacters + (bBlank ? 1 : 0) >= nCutCharacters) {
            stringOut += "...";
            return stringOut;
        }
        if (bBlank) {
            stringOut += ' ';
            ++nCharacters;
            bBlank = false;
        }
        stringOut += c;
        nCharacters += bStart ? 1 : 0;
    }
    return stringOut;
}

bool containsNoCase(const std::string& string, const char* pszWord)
{
    std::string lower = string;
    for (char& c : lower)
        c = char(tolower(static_cast<unsigned char>(c)));
    return lower.find(pszWord) != std::string::npos;
}

} // namespace

std::string ODBCConnection::getProductName()
{
    if (!hDbc || !bConnected)
        return std::string();
    SQLWCHAR szName[256] = {};
    SQLSMALLINT nBytes = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(hDbc, SQL_DBMS_NAME, szName, SQLSMALLINT(sizeof szName), &nBytes)))
        return std::string();
    const int nUnits = nBytes / int(sizeof(SQLWCHAR));
    return str_convertFromSQLTCHAR(szName, nUnits < 255 ? nUnits : 255);
}

bool ODBCConnection::getIsAutocommitOff()
{
    SQLULEN nValue = SQL_AUTOCOMMIT_ON;
    return SQL_SUCCEEDED(SQLGetConnectAttrW(hDbc, SQL_ATTR_AUTOCOMMIT, &nValue, SQL_IS_UINTEGER, nullptr))
        && nValue == SQL_AUTOCOMMIT_OFF;
}

bool ODBCConnection::doOwnQuery(const char* pszSQL, std::string* pstringValue, std::string* pstringState)
{
    if (pstringState)
        pstringState->clear();
    SQLHSTMT hStmt = SQL_NULL_HSTMT;
    if (!hDbc || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &hStmt)))
        return false;
    // Prepared and executed, as the programs run their statements: MariaDB's driver does not
    // survive a direct execution on a session it has just reconnected.
    std::vector<SQLWCHAR> vectorSQL = u8_toSQLTCHAR(pszSQL);
    SQLRETURN nReturn = SQLPrepareW(hStmt, vectorSQL.data(), SQL_NTS);
    if (SQL_SUCCEEDED(nReturn))
        nReturn = SQLExecute(hStmt);
    bool bDone = SQL_SUCCEEDED(nReturn);
    if (bDone && pstringValue) {
        pstringValue->clear();
        SQLWCHAR szValue[64] = {};
        SQLLEN nIndicator = 0;
        bDone = SQL_SUCCEEDED(SQLFetch(hStmt))
            && SQL_SUCCEEDED(SQLGetData(hStmt, 1, SQL_C_WCHAR, szValue, sizeof szValue, &nIndicator));
        if (bDone && nIndicator > 0) {
            const int nUnits = int(nIndicator / SQLLEN(sizeof(SQLWCHAR)));
            *pstringValue = str_convertFromSQLTCHAR(szValue, nUnits < 63 ? nUnits : 63);
        }
    }
    if (!bDone && pstringState) {
        SQLWCHAR szState[6] = {};
        SQLINTEGER nNative = 0;
        SQLWCHAR szText[2] = {};
        SQLSMALLINT nLength = 0;
        const SQLRETURN nDiag
            = SQLGetDiagRecW(SQL_HANDLE_STMT, hStmt, 1, szState, &nNative, szText, 2, &nLength);
        if (nDiag == SQL_SUCCESS || nDiag == SQL_SUCCESS_WITH_INFO)
            *pstringState = str_convertFromSQLTCHAR(szState, 5);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hStmt);
    return bDone;
}

void ODBCConnection::doStatementStarting()
{
    if (!hDbc || !bConnected || bLost)
        return;
    {
        std::lock_guard<std::mutex> lock(mutexTransaction);
        if (bSessionKnown)
            return;
    }
    const std::string stringProduct = getProductName();
    if (!containsNoCase(stringProduct, "mysql") && !containsNoCase(stringProduct, "mariadb"))
        return;
    // A session that ended before the transaction did anything loses nothing: the first statement
    // after it fails (and the driver may reconnect), so the question is asked again once.
    std::string stringId;
    if (!doOwnQuery("SELECT CONNECTION_ID()", &stringId, nullptr)
        && !doOwnQuery("SELECT CONNECTION_ID()", &stringId, nullptr))
        return;
    std::lock_guard<std::mutex> lock(mutexTransaction);
    bSessionKnown = true;
    stringSession = stringId;
}

bool ODBCConnection::doCheckSession()
{
    std::string stringRecorded;
    {
        std::lock_guard<std::mutex> lock(mutexTransaction);
        if (!bSessionKnown)
            return true;
        stringRecorded = stringSession;
    }
    std::string stringId;
    if (doOwnQuery("SELECT CONNECTION_ID()", &stringId, nullptr) && stringId == stringRecorded)
        return true;
    // The session that held the transaction is gone: the server has rolled it back.
    setLost();
    return false;
}

void ODBCConnection::doStatementDone(const std::string& stringSQL, bool bSucceeded)
{
    if (!hDbc || !bConnected || bLost)
        return;
    if (bSucceeded && !bRolledBack) {
        std::lock_guard<std::mutex> lock(mutexTransaction);
        ++nStatementsDone;
        return;
    }
    if (!bSucceeded && bRolledBack)
        return;
    if (!getIsAutocommitOff() || !containsNoCase(getProductName(), "postgresql"))
        return;
    // Any statement tells whether the transaction is aborted: it then answers 25P02.
    std::string stringState;
    const bool bHeld = doOwnQuery("SELECT 1", nullptr, &stringState) || stringState != "25P02";
    std::lock_guard<std::mutex> lock(mutexTransaction);
    if (bSucceeded) {
        // A statement that succeeded in an aborted transaction ended it or took it back to a
        // savepoint: the server holds a transaction again.
        if (bHeld) {
            bRolledBack = false;
            stringRolledBackStatement.clear();
        }
        return;
    }
    if (!bHeld) {
        bRolledBack = true;
        stringRolledBackStatement = getCutText(stringSQL);
        nStatementsBeforeRollback = nStatementsDone;
    }
}

std::string ODBCConnection::getRolledBackStatement() const
{
    std::lock_guard<std::mutex> lock(mutexTransaction);
    return stringRolledBackStatement;
}

long ODBCConnection::getStatementsBeforeRollback() const
{
    std::lock_guard<std::mutex> lock(mutexTransaction);
    return bRolledBack && stringRolledBackStatement.empty() ? nStatementsDone : nStatementsBeforeRollback;
}

void ODBCConnection::doForgetTransaction()
{
    std::lock_guard<std::mutex> lock(mutexTransaction);
    bRolledBack = false;
    nStatementsDone = 0;
    nStatementsBeforeRollback = 0;
    stringRolledBackStatement.clear();
    bSessionKnown = false;
    stringSession.clear();
}
