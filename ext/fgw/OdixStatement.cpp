/*
 * Runs SQL and ODBC catalog queries through the base class ODBCStatement and tells the rest of the
 * program about them. SQL text goes through prepare, bind and getExecute, or straight through
 * doExecute; both paths first emit the result signals and then report the text and its outcome to
 * the connection's session. Catalog calls taking QString turn their names into driver arguments
 * and pass them to the wide-character overloads, which emit the signals but report nothing to the
 * session. A statement is registered with its connection for as long as it lives, and its end
 * depends on the session's lock.
 */
#include "OdixStatement.h"

#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixSession.h"

#include <sqlext.h>
#include <sqlucode.h>

namespace {

// A text argument of a catalog function: a wide text with its length, no value for an empty text
// unless an empty string is asked for.
class CatalogArgument
{
public:
    // An empty name becomes a null pointer, which a catalog function takes as no restriction,
    // whereas an empty string with length 0 is a value of its own. The object owns the buffer that
    // data() points into, so it has to outlive the driver call; the callers keep it in a local
    // variable for that reason.
    explicit CatalogArgument(const QString& text, bool emptyString = false)
        : buffer(ConvToSQLTCHAR(text))
        , bNull(text.isEmpty() && !emptyString)
    { }
    SQLWCHAR* data() { return bNull ? nullptr : buffer.data(); }
    // The buffer ends with a terminator, which the length leaves out: "abc" fills four elements
    // and gives 3.
    SQLSMALLINT length() const { return bNull ? 0 : SQLSMALLINT(buffer.size() - 1); }

private:
    OdixSQLTCHAR buffer;
    bool bNull;
};

} // namespace

// A null connection is allowed: the statement is then registered nowhere, and the methods that
// need the connection test for it.
OdixStatement::OdixStatement(OdixConnection* pconnection)
    : QObject(nullptr)
    , ODBCStatement(pconnection)
    , podixconnection(pconnection)
{
    setObjectName(QStringLiteral("OdixStatement"));
    if (podixconnection)
        podixconnection->doAddStatement(this);
}

OdixStatement::~OdixStatement()
{
    if (!podixconnection)
        return;
    // Removal comes before the test of the handle, so that a statement that never got one, or has
    // lost it, leaves the connection's list too.
    podixconnection->doRemoveStatement(this);
    if (!hStmt)
        return;
    // The handle is freed only while no other thread is in a call on the session, which would
    // hold this one up, perhaps without end; otherwise it goes with the session.
    const std::shared_ptr<OdixSession> session = podixconnection->getSession();
    // The lock is only tried, never waited for. On a session that was given up it is not even
    // tried, and the handle is forgotten as it is when the lock is taken.
    if (!podixconnection->getGivenUp() && session->lock.tryLockForWrite()) {
        doFree(true, nullptr, 0);
        session->lock.unlock();
    } else {
        doForgetHandle();
    }
}

void OdixStatement::getParsedFilter(
    const OdixFilter& filter, QString* catalog, QString* schema, QString* object)
{
    const QString name = filter.getName();
    QStringList parts;
    QString part;
    bool bQuoted = false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('"')) {
            // Inside quotes a doubled quote stands for one: in "a""b" the second quote sees the
            // third, adds one quote character and skips it, the last one closes, and the part is
            // a"b. Outside quotes the same pair opens and closes an empty quoted text.
            if (bQuoted && i + 1 < name.size() && name.at(i + 1) == QLatin1Char('"')) {
                part += c;
                ++i;
            } else {
                bQuoted = !bQuoted;
            }
        } else if (c == QLatin1Char('.') && !bQuoted) {
            parts.append(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no dot after it to end it. Adding it unconditionally also means that there
    // is at least one part, so at(0) is valid below.
    parts.append(part);
    QString stringCatalog;
    QString stringSchema;
    QString stringObject;
    if (parts.size() == 1) {
        stringObject = parts.at(0);
    } else if (parts.size() == 2) {
        stringSchema = parts.at(0);
        stringObject = parts.at(1);
    } else {
        stringCatalog = parts.at(0);
        stringSchema = parts.at(1);
        // Further dots belong to the object: a.b.c.d gives the catalog a, the schema b and the
        // object c.d.
        stringObject = parts.mid(2).join(QLatin1Char('.'));
    }
    // Each output is optional; a caller passes null for a part it does not want.
    if (catalog)
        *catalog = stringCatalog;
    if (schema)
        *schema = stringSchema;
    if (object)
        *object = stringObject;
}

bool OdixStatement::prepare(const QString& sql)
{
    // Kept because getExecute gets no text of its own and reports this one to the session. It is
    // replaced even when the driver then refuses to prepare the text.
    stringPrepared = sql;
    OdixSQLTCHAR text = ConvToSQLTCHAR(sql);
    return ODBCSucceeded(doPrepare(text.data(), SQLINTEGER(text.size() - 1)));
}

bool OdixStatement::bind(int position, int value)
{
    if (position < 1)
        return false;
    // ODBC reads a bound parameter when the statement executes, not when it is bound. The value is
    // therefore stored in the entry for its position, which outlives this call, and not left in
    // the argument. Positions start at 1; binding one again reuses its entry.
    Parameter& parameter = mapParameters[position];
    parameter.nValue = value;
    return doInputBind(SQLUSMALLINT(position), &parameter.nValue);
}

bool OdixStatement::bind(int position, unsigned int value)
{
    if (position < 1)
        return false;
    Parameter& parameter = mapParameters[position];
    parameter.nUValue = value;
    return doInputBind(SQLUSMALLINT(position), &parameter.nUValue);
}

bool OdixStatement::bind(int position, const QString& value)
{
    if (position < 1)
        return false;
    Parameter& parameter = mapParameters[position];
    const OdixSQLTCHAR wide = ConvToSQLTCHAR(value);
    // The text is copied into the entry because the converted buffer ends with this function. It
    // includes the terminator, so even an empty text has an address to bind; the length passed
    // below is in bytes and leaves the terminator out, for example 6 for "abc" with two-byte
    // characters.
    parameter.text.assign(wide.begin(), wide.end());
    parameter.nIndicator = 0;
    return doInputBind(SQLUSMALLINT(position), reinterpret_cast<SQLCHAR*>(parameter.text.data()),
        int(value.size() * qsizetype(sizeof(SQLWCHAR))), &parameter.nIndicator);
}

// Runs the text without preparing it. The signals are emitted inside getExecDirect, so a directly
// connected slot runs before the session hears of the statement.
SQLRETURN OdixStatement::doExecute(const QString& sql)
{
    OdixSQLTCHAR text = ConvToSQLTCHAR(sql);
    const SQLRETURN nReturn = getExecDirect(text.data(), SQLINTEGER(text.size() - 1));
    doReportStatement(sql, nReturn);
    return nReturn;
}

// Failed statements are reported as well, with the last argument false. The session is reached
// through the connection, so a statement without one reports nothing.
void OdixStatement::doReportStatement(const QString& sql, SQLRETURN nReturn)
{
    if (podixconnection)
        podixconnection->getSession()->doReportStatement(sql, getHaveCursor(), ODBCSucceeded(nReturn));
}

// With prepared set, sql is ignored: the text last given to prepare is what runs and what is
// reported.
SQLRETURN OdixStatement::slotExecute(const QString& sql, bool prepared)
{
    return prepared ? getExecute() : doExecute(sql);
}

// A NULL comes back as a null QString, or as an empty but non-null one when nullAsEmpty is set, so
// only the first form lets the caller tell NULL from an empty text. The bytes read are decoded as
// UTF-8.
QString OdixStatement::getColumnText(int column, bool wide, bool nullAsEmpty)
{
    bool bNull = false;
    const std::string value = getStringData(column, -1, wide, &bNull);
    if (bNull)
        return nullAsEmpty ? QStringLiteral("") : QString();
    return QString::fromStdString(value);
}

// T must be the C type that nCType names, since the driver writes straight into value; the buffer
// length is 0 because ODBC ignores it for fixed-size types. A failed read looks like a NULL to the
// caller: isNull is true and the result is 0.
template<typename T> T OdixStatement::getColumnValue(int column, SQLSMALLINT nCType, bool* isNull)
{
    T value = 0;
    SQLLEN nIndicator = 0;
    const bool bRead = ODBCSucceeded(getData(SQLUSMALLINT(column), nCType, &value, 0, &nIndicator))
        && nIndicator != SQL_NULL_DATA;
    if (isNull)
        *isNull = !bRead;
    return bRead ? value : T(0);
}

short OdixStatement::getColumnShort(int column, bool* isNull)
{
    return getColumnValue<SQLSMALLINT>(column, SQL_C_SSHORT, isNull);
}

int OdixStatement::getColumnInteger(int column, bool* isNull)
{
    // SQL_C_SLONG writes an SQLINTEGER, whichever C type the platform's headers make of it, so the
    // value is read as that and converted afterwards.
    return int(getColumnValue<SQLINTEGER>(column, SQL_C_SLONG, isNull));
}

unsigned int OdixStatement::getColumnUInteger(int column, bool* isNull)
{
    return (unsigned int)getColumnValue<SQLUINTEGER>(column, SQL_C_ULONG, isNull);
}

// 0 stands for a statement without a result set as well as for a missing handle or a failed call.
int OdixStatement::getColumnCount()
{
    if (!hStmt)
        return 0;
    SQLSMALLINT nColumns = 0;
    return ODBCSucceeded(getNumResultCols(&nColumns)) ? nColumns : 0;
}

QString OdixStatement::getColumnName(int column)
{
    if (!hStmt)
        return QString();
    SQLWCHAR szName[256] = {};
    SQLSMALLINT nBytes = 0;
    if (!ODBCSucceeded(getColAttribute(
            SQLUSMALLINT(column), SQL_DESC_LABEL, szName, SQLSMALLINT(sizeof(szName)), &nBytes, nullptr)))
        return QString();
    // The driver gives the length in bytes, and for a label that did not fit it can be the full
    // length. The cap keeps the conversion inside the buffer: with two-byte characters a label of
    // 300 gives 600 bytes, and 255 characters are taken, leaving out the terminator.
    const int nChars = nBytes / int(sizeof(SQLWCHAR));
    return ConvFromSQLTCHAR(szName, nChars > 255 ? 255 : nChars);
}

QString OdixStatement::getPattern(const QString& text)
{
    if (bPatternSearch || text.isEmpty() || !podixconnection)
        return text;
    const QString escape = podixconnection->getSearchPatternEscape();
    if (escape.isEmpty())
        return text;
    QString result;
    result.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('_') || c == QLatin1Char('%') || escape.contains(c))
            result += escape;
        result += c;
    }
    return result;
}

SQLRETURN OdixStatement::getTables(
    const QString& catalog, const QString& schema, const QString& table, const QString& type)
{
    const QString all = QStringLiteral("%");
    // With "%" for one argument and empty strings for the others, SQLTables lists the catalogs,
    // schemas or table types instead of tables. The others must be real empty strings here, as
    // null pointers would make it an ordinary search. The type is not looked at in the first two
    // cases.
    if (catalog == all && schema.isEmpty() && table.isEmpty()) {
        CatalogArgument c(all), s(QString(), true), t(QString(), true);
        return getTables(c.data(), c.length(), s.data(), s.length(), t.data(), t.length(), nullptr, 0);
    }
    if (schema == all && catalog.isEmpty() && table.isEmpty()) {
        CatalogArgument c(QString(), true), s(all), t(QString(), true);
        return getTables(c.data(), c.length(), s.data(), s.length(), t.data(), t.length(), nullptr, 0);
    }
    if (type == all && catalog.isEmpty() && schema.isEmpty() && table.isEmpty()) {
        CatalogArgument c(QString(), true), s(QString(), true), t(QString(), true), y(all);
        return getTables(
            c.data(), c.length(), s.data(), s.length(), t.data(), t.length(), y.data(), y.length());
    }
    // An ordinary search. The type is a list of values and no pattern, so it is not escaped; a "%"
    // that reaches this point as a name is, unless bPatternSearch is set.
    CatalogArgument c(getPattern(catalog)), s(getPattern(schema)), t(getPattern(table)), y(type);
    return getTables(c.data(), c.length(), s.data(), s.length(), t.data(), t.length(), y.data(), y.length());
}

SQLRETURN OdixStatement::getColumns(
    const QString& catalog, const QString& schema, const QString& table, const QString& column)
{
    // SQLColumns takes the catalog as a plain name and only the other three as patterns. Escaping
    // the catalog would put the escape character into the name and find nothing. The two procedure
    // functions below follow the same rule.
    CatalogArgument c(catalog), s(getPattern(schema)), t(getPattern(table)), n(getPattern(column));
    return getColumns(c.data(), c.length(), s.data(), s.length(), t.data(), t.length(), n.data(), n.length());
}

SQLRETURN OdixStatement::getStatistics(const QString& catalog, const QString& schema, const QString& table,
    SQLUSMALLINT unique, SQLUSMALLINT reserved)
{
    // These arguments are plain names and no patterns, so an underscore needs no escape. The same
    // holds for special columns, primary keys and foreign keys.
    CatalogArgument c(catalog), s(schema), t(table);
    return getStatistics(c.data(), c.length(), s.data(), s.length(), t.data(), t.length(), unique, reserved);
}

SQLRETURN OdixStatement::getSpecialColumns(SQLSMALLINT identifierType, const QString& catalog,
    const QString& schema, const QString& table, SQLSMALLINT scope, SQLSMALLINT nullable)
{
    CatalogArgument c(catalog), s(schema), t(table);
    return getSpecialColumns(
        identifierType, c.data(), c.length(), s.data(), s.length(), t.data(), t.length(), scope, nullable);
}

SQLRETURN OdixStatement::getPrimaryKeys(const QString& catalog, const QString& schema, const QString& table)
{
    CatalogArgument c(catalog), s(schema), t(table);
    return getPrimaryKeys(c.data(), c.length(), s.data(), s.length(), t.data(), t.length());
}

SQLRETURN OdixStatement::getForeignKeys(const QString& pkCatalog, const QString& pkSchema,
    const QString& pkTable, const QString& fkCatalog, const QString& fkSchema, const QString& fkTable)
{
    // Either side may be left empty: with only the primary key table the driver lists the foreign
    // keys that refer to it, with only the foreign key table the keys which that table holds.
    CatalogArgument pc(pkCatalog), ps(pkSchema), pt(pkTable), fc(fkCatalog), fs(fkSchema), ft(fkTable);
    return getForeignKeys(pc.data(), pc.length(), ps.data(), ps.length(), pt.data(), pt.length(), fc.data(),
        fc.length(), fs.data(), fs.length(), ft.data(), ft.length());
}

SQLRETURN OdixStatement::getProcedures(
    const QString& catalog, const QString& schema, const QString& procedure)
{
    CatalogArgument c(catalog), s(getPattern(schema)), p(getPattern(procedure));
    return getProcedures(c.data(), c.length(), s.data(), s.length(), p.data(), p.length());
}

SQLRETURN OdixStatement::getProcedureColumns(
    const QString& catalog, const QString& schema, const QString& procedure, const QString& column)
{
    CatalogArgument c(catalog), s(getPattern(schema)), p(getPattern(procedure)), n(getPattern(column));
    return getProcedureColumns(
        c.data(), c.length(), s.data(), s.length(), p.data(), p.length(), n.data(), n.length());
}

// Every execution and catalog call passes its return code through here and gets it back unchanged.
// On success signalResults is emitted only if there is a cursor, the elapsed time in either case;
// a failure emits nothing. A directly connected slot must not delete the statement, which is still
// used after the signals, here and by the callers that report.
SQLRETURN OdixStatement::doAnnounce(SQLRETURN nReturn)
{
    if (ODBCSucceeded(nReturn)) {
        if (getHaveCursor())
            emit signalResults(this);
        emit signalElapsedSeconds(getElapsedSeconds());
    }
    return nReturn;
}

SQLRETURN OdixStatement::getExecute()
{
    if (!hStmt) {
        doMessage(ODBCMessage::Error, "[Odix++] getExecute(): No statement was prepared");
        return SQL_ERROR;
    }
    // ODBC refuses to execute a statement whose cursor is still open, so the previous result is
    // closed first; its unread rows are lost.
    if (bHaveCursor)
        doCloseCursor();
    const SQLRETURN nReturn = doAnnounce(ODBCStatement::getExecute());
    doReportStatement(stringPrepared, nReturn);
    return nReturn;
}

// Only announces the result. The report to the session is made by doExecute, so a caller of this
// overload has to make it itself.
SQLRETURN OdixStatement::getExecDirect(SQLWCHAR* pszStatement, SQLINTEGER nLength)
{
    return doAnnounce(ODBCStatement::getExecDirect(pszStatement, nLength));
}

// The QString overload ends here too, so the signals are emitted once whichever of the two is
// called. The other catalog functions below work the same way.
SQLRETURN OdixStatement::getTables(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
    SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3, SQLWCHAR* pszTableType,
    SQLSMALLINT nLength4)
{
    return doAnnounce(ODBCStatement::getTables(
        pszCatalogName, nLength1, pszSchemaName, nLength2, pszTableName, nLength3, pszTableType, nLength4));
}

SQLRETURN OdixStatement::getColumns(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
    SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3, SQLWCHAR* pszColumnName,
    SQLSMALLINT nLength4)
{
    return doAnnounce(ODBCStatement::getColumns(
        pszCatalogName, nLength1, pszSchemaName, nLength2, pszTableName, nLength3, pszColumnName, nLength4));
}

SQLRETURN OdixStatement::getStatistics(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1,
    SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3,
    SQLUSMALLINT nUnique, SQLUSMALLINT nReserved)
{
    return doAnnounce(ODBCStatement::getStatistics(
        pszCatalogName, nLength1, pszSchemaName, nLength2, pszTableName, nLength3, nUnique, nReserved));
}

SQLRETURN OdixStatement::getSpecialColumns(SQLSMALLINT nIdentifierType, SQLWCHAR* pszCatalogName,
    SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszTableName,
    SQLSMALLINT nLength3, SQLSMALLINT nScope, SQLSMALLINT nNullable)
{
    return doAnnounce(ODBCStatement::getSpecialColumns(nIdentifierType, pszCatalogName, nLength1,
        pszSchemaName, nLength2, pszTableName, nLength3, nScope, nNullable));
}

SQLRETURN OdixStatement::getPrimaryKeys(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1,
    SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3)
{
    return doAnnounce(ODBCStatement::getPrimaryKeys(
        pszCatalogName, nLength1, pszSchemaName, nLength2, pszTableName, nLength3));
}

SQLRETURN OdixStatement::getForeignKeys(SQLWCHAR* pszPKCatalogName, SQLSMALLINT nLength1,
    SQLWCHAR* pszPKSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszPKTableName, SQLSMALLINT nLength3,
    SQLWCHAR* pszFKCatalogName, SQLSMALLINT nLength4, SQLWCHAR* pszFKSchemaName, SQLSMALLINT nLength5,
    SQLWCHAR* pszFKTableName, SQLSMALLINT nLength6)
{
    return doAnnounce(
        ODBCStatement::getForeignKeys(pszPKCatalogName, nLength1, pszPKSchemaName, nLength2, pszPKTableName,
            nLength3, pszFKCatalogName, nLength4, pszFKSchemaName, nLength5, pszFKTableName, nLength6));
}

SQLRETURN OdixStatement::getProcedures(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1,
    SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszProcName, SQLSMALLINT nLength3)
{
    return doAnnounce(ODBCStatement::getProcedures(
        pszCatalogName, nLength1, pszSchemaName, nLength2, pszProcName, nLength3));
}

SQLRETURN OdixStatement::getProcedureColumns(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1,
    SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszProcName, SQLSMALLINT nLength3,
    SQLWCHAR* pszColumnName, SQLSMALLINT nLength4)
{
    return doAnnounce(ODBCStatement::getProcedureColumns(
        pszCatalogName, nLength1, pszSchemaName, nLength2, pszProcName, nLength3, pszColumnName, nLength4));
}

SQLRETURN OdixStatement::getTypeInfo(SQLSMALLINT nDataType)
{
    return doAnnounce(ODBCStatement::getTypeInfo(nDataType));
}

// Lets the environment create the message when the connection leads to one; otherwise the base
// class does. The call is qualified because an unqualified one would come back to this function
// without end.
ODBCMessage* OdixStatement::getNewMessage(
    ODBCMessage::MessageTypes nType, const char* pszSqlState, const char* pszText, long nNativeCode)
{
    OdixEnvironment* penvironment = podixconnection ? podixconnection->getOdixEnvironment() : nullptr;
    if (penvironment)
        return penvironment->getNewMessage(nType, pszSqlState, pszText, nNativeCode);
    return ODBCStatement::getNewMessage(nType, pszSqlState, pszText, nNativeCode);
}
