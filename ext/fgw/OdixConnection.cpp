#include "OdixConnection.h"

#include "utf8.h"

#include <sqlext.h>

OdixConnection::OdixConnection(ODBCEnvironment* environment)
    : ODBCConnection(environment)
{ }

OdixConnection::~OdixConnection() = default;

bool OdixConnection::doConnect(QWidget*, QString* dsn, QString* uid, QString* pwd)
{
    if (!dsn)
        return false;
    std::vector<SQLWCHAR> d = u8_toSQLTCHAR(dsn->toStdString());
    std::vector<SQLWCHAR> u = u8_toSQLTCHAR(uid ? uid->toStdString() : std::string());
    std::vector<SQLWCHAR> p = u8_toSQLTCHAR(pwd ? pwd->toStdString() : std::string());
    bEscapeKnown = false;
    return ODBCSucceeded(ODBCConnection::doConnect(d.data(), SQL_NTS, u.data(), SQL_NTS, p.data(), SQL_NTS));
}

QString OdixConnection::getSearchPatternEscape()
{
    if (bEscapeKnown)
        return stringEscape;
    SQLWCHAR buffer[8] = {};
    SQLSMALLINT length = 0;
    stringEscape.clear();
    if (ODBCSucceeded(getInfo(SQL_SEARCH_PATTERN_ESCAPE, buffer, SQLSMALLINT(sizeof(buffer)), &length))) {
        const qsizetype units = qMin<qsizetype>(length / qsizetype(sizeof(SQLWCHAR)), 7);
        stringEscape = QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), units);
    }
    bEscapeKnown = true;
    return stringEscape;
}
