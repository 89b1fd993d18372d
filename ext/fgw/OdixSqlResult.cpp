/*
 * Runs SQL for Qt's SQL classes on an ODBC statement and hands its rows back as QVariants. A text
 * comes in through savePrepare(), bindValue() and exec(), or straight through reset(); on both
 * ways a transaction statement is told apart first and goes to doTransactionStatement() instead of
 * being prepared or run like the rest. After a run doAfterExecution() notes the columns in vectors
 * that run in parallel, and fetchNext() reads a row whole by them into listRow, from which data()
 * and isNull() answer. Rows are read forward only. The methods that prepare, run, fetch or move on
 * hold the session's lock for reading, and the helpers they call count on that.
 */
#include "OdixSqlResult.h"

#include "ODBCStatement.h"
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixSession.h"
#include "OdixSqlDriver.h"

#include <QDateTime>
#include <QReadLocker>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QStringDecoder>

#include <charconv>
#include <cstring>
#include <sqlext.h>
#include <sqlucode.h>

namespace {

// Wide texts up to this many characters go as SQL_WVARCHAR, longer ones as SQL_WLONGVARCHAR;
// the same in bytes for binary values.
const int kLongText = 4000;

// The Qt type of a column's values; `bUnsigned` for an integer column without negative values.
QMetaType metaTypeOf(SQLSMALLINT nType, QSql::NumericalPrecisionPolicy policy, bool bUnsigned)
{
    // HighPrecision gives up Qt's own number and date types where they could lose something:
    // integers widen to 64 bits, decimals and dates become text. Character types and types unknown
    // here end in the default, as text.
    switch (nType) {
    case SQL_BIT:
        return QMetaType(QMetaType::Bool);
    case SQL_TINYINT:
    case SQL_SMALLINT:
        return QMetaType(policy == QSql::HighPrecision ? QMetaType::LongLong : QMetaType::Int);
    case SQL_INTEGER:
        // An unsigned integer's largest values are beyond an int.
        return QMetaType(policy == QSql::HighPrecision || bUnsigned ? QMetaType::LongLong : QMetaType::Int);
    case SQL_BIGINT:
        return QMetaType(bUnsigned ? QMetaType::ULongLong : QMetaType::LongLong);
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType(QMetaType::Double);
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        // HighPrecision has no case of its own and ends in the default, so that a decimal keeps
        // its digits as text: 0.10 stays "0.10".
        switch (policy) {
        case QSql::LowPrecisionInt32:
            return QMetaType(QMetaType::Int);
        case QSql::LowPrecisionInt64:
            return QMetaType(QMetaType::LongLong);
        case QSql::LowPrecisionDouble:
            return QMetaType(QMetaType::Double);
        default:
            return QMetaType(QMetaType::QString);
        }
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return QMetaType(policy == QSql::HighPrecision ? QMetaType::QString : QMetaType::QDate);
    case SQL_TYPE_TIME:
    case SQL_TIME:
        // A time beyond a day (MySQL's TIME is an interval) comes as its text.
        return QMetaType(policy == QSql::HighPrecision ? QMetaType::QString : QMetaType::QTime);
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return QMetaType(policy == QSql::HighPrecision ? QMetaType::QString : QMetaType::QDateTime);
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// A decimal number as drivers write one ("-12.50", "1E+3"), read into the nearest double as
// QString::toDouble reads it; false for any other text, which is left to QString::toDouble.
bool getDecimal(const SQLWCHAR* text, size_t nUnits, double* value)
{
    char digits[64];
    // A text of 64 characters or more does not fit and is left to the caller's slower way, as is
    // an empty one.
    if (nUnits == 0 || nUnits >= sizeof(digits))
        return false;
    for (size_t i = 0; i < nUnits; ++i) {
        const SQLWCHAR c = text[i];
        // This keeps the cast to char below free of loss, and keeps out "inf" and "nan", which
        // std::from_chars would take for numbers.
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
        digits[i] = char(c);
    }
    if (digits[0] == '+')
        return false;
    const std::from_chars_result result = std::from_chars(digits, digits + nUnits, *value);
    // The number must reach to the end of the text: in "12-3" the reading stops after 12, and the
    // text is refused. A value out of a double's range is refused too.
    return result.ec == std::errc() && result.ptr == digits + nUnits;
}

// The time of day (without its fraction) of a time as drivers write one ("12:34:56", "12:34:56.5",
// "12:34"): hours below 24, no sign; invalid for any other text (MySQL's "838:59:59", "-00:00:01").
QTime getTimeOfDay(const QString& text)
{
    // Three digits of hours or a sign fail the pattern. "25:00:00" matches it and is turned down
    // by QTime, which is invalid for an hour of 25.
    static const QRegularExpression kTime(
        QStringLiteral("^(\\d{1,2}):(\\d\\d)(?::(\\d\\d)(?:\\.\\d*)?)?$"));
    const QRegularExpressionMatch match = kTime.match(text);
    if (!match.hasMatch())
        return QTime();
    // Seconds that are left out are captured as an empty text, which toInt() reads as 0: "12:34"
    // becomes 12:34:00.
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

// A result column as the driver describes it.
struct Column
{
    // False when the driver failed to describe the column; doPrepareServerText() then leaves the
    // query as it is.
    bool bDescribed = false;
    QString name;
    SQLSMALLINT nType = 0;
    SQLULEN nSize = 0;
    SQLSMALLINT nDigits = 0;
    SQLSMALLINT nNullable = SQL_NULLABLE_UNKNOWN;
};

Column getColumn(SQLHSTMT hStmt, SQLSMALLINT n)
{
    Column column;
    SQLWCHAR szName[256] = {};
    SQLSMALLINT nNameLength = 0;
    column.bDescribed = SQL_SUCCEEDED(SQLDescribeColW(hStmt, SQLUSMALLINT(n), szName, 256, &nNameLength,
        &column.nType, &column.nSize, &column.nDigits, &column.nNullable));
    // The driver reports the full length of the name even when it had to cut it to fit the buffer,
    // so the length is limited here: of a name of 300 characters the first 255 are taken.
    column.name = ConvFromSQLTCHAR(szName, nNameLength < 255 ? nNameLength : 255);
    return column;
}

// Keeps a value's bytes in the parameter's own buffer, because the driver is given an address at
// binding and reads it only at execution, when a local variable would be gone.
template<typename T> void copyInto(std::vector<char>& buffer, const T& value)
{
    buffer.resize(sizeof(T));
    memcpy(buffer.data(), &value, sizeof(T));
}

} // namespace

OdixSqlResult::OdixSqlResult(const OdixSqlDriver* driver, std::shared_ptr<OdixSession> session)
    : QSqlResult(driver)
    , session(std::move(session))
{
    // The member is named through `this` because the parameter of the same name hides it, and that
    // one is empty after the move.
    this->session->doAddResult(this);
}

OdixSqlResult::~OdixSqlResult()
{
    // The statement is freed and the result taken off the session's list under one lock. After
    // doDetach() there is no statement left to delete, and deleting a null pointer does nothing.
    QReadLocker locker(&session->lock);
    delete pstatement;
    pstatement = nullptr;
    session->doRemoveResult(this);
}

// Hands the statement over to the caller, who owns it from then on. This result stays usable as an
// object: handle() gives null, fetchNext() reports an error, and exec() fails until a text is
// prepared again.
ODBCStatement* OdixSqlResult::doDetach()
{
    ODBCStatement* detached = pstatement;
    pstatement = nullptr;
    bPrepared = false;
    return detached;
}

QVariant OdixSqlResult::handle() const
{
    return QVariant::fromValue<void*>(pstatement ? pstatement->getStmt() : nullptr);
}

// Sets the last error from the messages gathered on the statement, or from `text` when there are
// none. The driver text joins the error messages line by line; the database text is the first one
// only, as SQL state, native code and message with tabs between them.
void OdixSqlResult::doError(const QString& text, int type)
{
    QString database;
    QStringList texts;
    if (pstatement) {
        for (ODBCObject* p = pstatement->listMessages.pFirst; p; p = p->pNext) {
            auto* pmessage = static_cast<ODBCMessage*>(p);
            if (pmessage->nType != ODBCMessage::Error)
                continue;
            const QString message = QString::fromUtf8(pmessage->pszMessage ? pmessage->pszMessage : "");
            texts.append(message);
            if (database.isEmpty())
                database = QString::fromLatin1(pmessage->szSqlState) + QLatin1Char('\t')
                    + QString::number(pmessage->nNativeCode) + QLatin1Char('\t') + message;
        }
        // Emptied once told, so that a later error does not repeat these messages.
        pstatement->listMessages.doClear();
    }
    if (texts.isEmpty())
        texts.append(text);
    setLastError(QSqlError(
        texts.join(QLatin1Char('\n')), database.isEmpty() ? text : database, QSqlError::ErrorType(type)));
}

// Makes sure of a connected session and a statement with a handle, and sets the error itself when
// it returns false. The statement is made at its first use and kept for later texts.
bool OdixSqlResult::doStatement()
{
    OdixConnection* pconnection = session->pconnection;
    if (!pconnection || !pconnection->getIsConnected()) {
        doError(QStringLiteral("The ODBC connection is not connected."), QSqlError::ConnectionError);
        return false;
    }
    if (!pstatement)
        pstatement = new ODBCStatement(pconnection);
    // This covers a new statement as well as one that is there without a handle. If the allocation
    // fails the object stays, and the next call tries again.
    if (!pstatement->getStmt() && !ODBCSucceeded(pstatement->doAlloc())) {
        doError(QStringLiteral("Unable to allocate a statement."), QSqlError::StatementError);
        return false;
    }
    pstatement->listMessages.doClear();
    return true;
}

void OdixSqlResult::doCloseCursor()
{
    // Without a statement or an open cursor there is nothing to close, so callers need not ask
    // first.
    if (pstatement && pstatement->getStmt() && pstatement->getHaveCursor())
        pstatement->doCloseCursor();
    // A statement moved on to a result without rows may hold further results: they go too.
    if (bResultsPending && pstatement && pstatement->getStmt())
        SQLFreeStmt(pstatement->getStmt(), SQL_CLOSE);
    bResultsPending = false;
}

// Takes the lock itself, so savePrepare() and reset() call it before the lock is taken for the
// work proper. A second read lock on the same thread could wait for a writer that in turn waits
// for the first one.
OdixStatementText::Kind OdixSqlResult::getKind(const QString& text) const
{
    QReadLocker locker(&session->lock);
    return OdixStatementText::getKind(text, session->stringProduct);
}

// Passes on isSelect(), which doAfterExecution() sets for a statement that ran, so after a run it
// must be called later than that.
void OdixSqlResult::doReportStatement(const QString& text, bool done)
{
    session->doReportStatement(text, isSelect(), done);
}

// Takes the text with its placeholders. A transaction statement is only remembered by its kind;
// any other text is rewritten with positional placeholders and prepared at the server's driver by
// prepare().
bool OdixSqlResult::savePrepare(const QString& query)
{
    clear();
    setQuery(query);
    listHolders.clear();
    if (const OdixStatementText::Kind kind = getKind(query); kind != OdixStatementText::Other) {
        // Run by exec() through the driver; nothing goes to the server now.
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        bPrepared = true;
        nPreparedKind = kind;
        return true;
    }
    // listHolders gets the placeholder names in the order of their positions, which is what
    // bindValue() by name searches.
    const QString text = OdixSqlDriver::getPositionalText(query, &listHolders);
    // Gives boundValues() an entry for each placeholder from the start. doBindParameters() goes by
    // that list, so a placeholder to which no value is bound later is sent as NULL instead of
    // being left out.
    for (int i = 0; i < listHolders.size(); ++i)
        QSqlResult::bindValue(i, QVariant(), QSql::In);
    return prepare(text);
}

bool OdixSqlResult::prepare(const QString& query)
{
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    // Stays false until the driver has taken the text, so that exec() after a failed preparation
    // reports an error and does not run an older statement.
    bPrepared = false;
    // What doPrepareServerText() found out belonged to the previous text; the first exec() looks
    // at the new one.
    bServerTextChecked = false;
    bWrapped = false;
    nPreparedKind = OdixStatementText::Other;
    QReadLocker locker(&session->lock);
    if (!doStatement())
        return false;
    // A cursor still open from the statement's last run would stand in the way of preparing
    // another text on the same handle.
    doCloseCursor();
    OdixSQLTCHAR text = ConvToSQLTCHAR(query);
    // The converted text counts its closing NUL, which is not part of the length given to the
    // driver.
    if (!ODBCSucceeded(pstatement->doPrepare(text.data(), SQLINTEGER(text.size() - 1)))) {
        doError(QStringLiteral("Unable to prepare the statement."), QSqlError::StatementError);
        // A driver may have begun the transaction for it all the same.
        doReportStatement(query, false);
        return false;
    }
    bPrepared = true;
    stringPrepared = query;
    return true;
}

void OdixSqlResult::bindValue(const QString& placeholder, const QVariant& value, QSql::ParamType type)
{
    // A name may stand at several positions and its value goes to each of them: with the holders
    // ":a", ":b", ":a", a value for ":a" is bound at 0 and 2. A name that is not in the list binds
    // nothing.
    for (int i = 0; i < listHolders.size(); ++i) {
        if (listHolders.at(i) == placeholder)
            QSqlResult::bindValue(i, value, type);
    }
}

// Binds the values of boundValues() in their order. The C type, SQL type and size follow from the
// QVariant's type, since the driver is not asked what the statement expects. The driver reads the
// buffers at execution, so vecParameters must stay untouched until then.
bool OdixSqlResult::doBindParameters()
{
    SQLHSTMT hStmt = pstatement->getStmt();
    // The bindings of the run before point into vecParameters, so they are dropped before the
    // vector is cleared.
    SQLFreeStmt(hStmt, SQL_RESET_PARAMS);
    const QList<QVariant>& values = boundValues();
    vecParameters.clear();
    // Sized once for the whole loop: the driver keeps the address of each nIndicator, and a vector
    // that grew while binding would move them.
    vecParameters.resize(size_t(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        Parameter& parameter = vecParameters[size_t(i)];
        SQLSMALLINT nCType = SQL_C_WCHAR;
        SQLSMALLINT nSqlType = SQL_WVARCHAR;
        SQLULEN nColumnSize = 1;
        SQLSMALLINT nDigits = 0;
        const int typeId = value.metaType().id();
        if (typeId == QMetaType::Bool) {
            nCType = SQL_C_BIT;
            nSqlType = SQL_BIT;
            copyInto(parameter.buffer, static_cast<unsigned char>(value.toBool() ? 1 : 0));
        } else if (typeId == QMetaType::Int || typeId == QMetaType::Short || typeId == QMetaType::UShort
            || typeId == QMetaType::Char || typeId == QMetaType::SChar || typeId == QMetaType::UChar) {
            // These types fit into 32 signed bits. An unsigned int does not, as 3000000000 shows,
            // and goes as 64 bits in the next branch.
            nCType = SQL_C_SLONG;
            nSqlType = SQL_INTEGER;
            copyInto(parameter.buffer, static_cast<SQLINTEGER>(value.toInt()));
        } else if (typeId == QMetaType::UInt || typeId == QMetaType::LongLong
            || typeId == QMetaType::ULongLong || typeId == QMetaType::Long || typeId == QMetaType::ULong) {
            nCType = SQL_C_SBIGINT;
            nSqlType = SQL_BIGINT;
            copyInto(parameter.buffer, static_cast<SQLBIGINT>(value.toLongLong()));
        } else if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
            nCType = SQL_C_DOUBLE;
            nSqlType = SQL_DOUBLE;
            copyInto(parameter.buffer, value.toDouble());
        } else if (typeId == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            nCType = SQL_C_BINARY;
            // 4000 bytes still go as SQL_VARBINARY, 4001 as SQL_LONGVARBINARY.
            nSqlType = bytes.size() > kLongText ? SQL_LONGVARBINARY : SQL_VARBINARY;
            // An empty value is given a size of 1, as a driver may refuse a column size of 0. Its
            // true length, 0, is in the indicator.
            nColumnSize = SQLULEN(bytes.size() > 0 ? bytes.size() : 1);
            parameter.buffer.assign(bytes.constData(), bytes.constData() + bytes.size());
            parameter.nIndicator = SQLLEN(bytes.size());
        } else if (typeId == QMetaType::QDate) {
            const QDate date = value.toDate();
            DATE_STRUCT s {SQLSMALLINT(date.year()), SQLUSMALLINT(date.month()), SQLUSMALLINT(date.day())};
            nCType = SQL_C_TYPE_DATE;
            nSqlType = SQL_TYPE_DATE;
            // The length of a date written as "yyyy-mm-dd".
            nColumnSize = 10;
            copyInto(parameter.buffer, s);
        } else if (typeId == QMetaType::QTime) {
            const QTime time = value.toTime();
            // The structure has no field for a fraction: 12:34:56.789 is sent as 12:34:56. The
            // column size of 8 below is the length of "hh:mm:ss".
            TIME_STRUCT s {
                SQLUSMALLINT(time.hour()), SQLUSMALLINT(time.minute()), SQLUSMALLINT(time.second())};
            nCType = SQL_C_TYPE_TIME;
            nSqlType = SQL_TYPE_TIME;
            nColumnSize = 8;
            copyInto(parameter.buffer, s);
        } else if (typeId == QMetaType::QDateTime) {
            const QDateTime dateTime = value.toDateTime();
            const QDate date = dateTime.date();
            const QTime time = dateTime.time();
            // The fraction is counted in nanoseconds: 250 milliseconds become 250000000.
            TIMESTAMP_STRUCT s {SQLSMALLINT(date.year()), SQLUSMALLINT(date.month()),
                SQLUSMALLINT(date.day()), SQLUSMALLINT(time.hour()), SQLUSMALLINT(time.minute()),
                SQLUSMALLINT(time.second()), SQLUINTEGER(time.msec()) * 1000000u};
            nCType = SQL_C_TYPE_TIMESTAMP;
            nSqlType = SQL_TYPE_TIMESTAMP;
            // The length of "yyyy-mm-dd hh:mm:ss.fff", which goes with the three digits of the
            // fraction.
            nColumnSize = 23;
            nDigits = 3;
            copyInto(parameter.buffer, s);
        } else {
            const QString text = value.toString();
            nSqlType = text.size() > kLongText ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            nColumnSize = SQLULEN(text.size() > 0 ? text.size() : 1);
            const OdixSQLTCHAR wide = ConvToSQLTCHAR(text);
            const char* p = reinterpret_cast<const char*>(wide.data());
            // The buffer takes the closing NUL along while the indicator leaves it out. With units
            // of two bytes, "abc" fills 8 bytes and has an indicator of 6.
            parameter.buffer.assign(p, p + wide.size() * qsizetype(sizeof(SQLWCHAR)));
            parameter.nIndicator = SQLLEN(text.size() * qsizetype(sizeof(SQLWCHAR)));
        }
        // Comes after the branches because it overrules the length that the text and binary ones
        // have set. A null value still has the SQL type chosen above. For types of a fixed size
        // the length is not needed, and the indicator only has to differ from SQL_NULL_DATA.
        if (value.isNull())
            parameter.nIndicator = SQL_NULL_DATA;
        else if (nCType != SQL_C_WCHAR && nCType != SQL_C_BINARY)
            parameter.nIndicator = 0;
        // An empty byte array leaves the buffer without storage, and its data() may then be a null
        // pointer. A few bytes give the driver a real address; the indicator still says 0.
        if (parameter.buffer.empty())
            parameter.buffer.resize(sizeof(SQLWCHAR));
        const SQLRETURN nReturn
            = pstatement->doBindParameter(SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, nCType, nSqlType, nColumnSize,
                nDigits, parameter.buffer.data(), SQLLEN(parameter.buffer.size()), &parameter.nIndicator);
        if (!ODBCSucceeded(nReturn)) {
            doError(QStringLiteral("Unable to bind a value."), QSqlError::StatementError);
            return false;
        }
    }
    return true;
}

bool OdixSqlResult::exec()
{
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    QReadLocker locker(&session->lock);
    // Such a statement has no prepared text at the driver and no parameters, so it branches off
    // before either is asked for.
    if (bPrepared && nPreparedKind != OdixStatementText::Other)
        return doTransactionStatement();
    // doStatement() sets its own error; only the missing preparation has to be told here.
    if (!bPrepared || !doStatement()) {
        if (!bPrepared)
            doError(QStringLiteral("No statement was prepared."), QSqlError::StatementError);
        return false;
    }
    // A statement that is run again may still have the cursor of its last run open, and the driver
    // would refuse to execute it.
    doCloseCursor();
    if (!doBindParameters())
        return false;
    // Looks once at each prepared text, at its first run. It may put another text in place of the
    // prepared one and then binds the values again itself.
    if (!bServerTextChecked && getIsServerText() && !doPrepareServerText())
        return false;
    SQLHSTMT hStmt = pstatement->getStmt();
    // doRunning() and doStopped() enclose just the driver's call, so each way on from it, failure
    // included, finds the session told that the call is over.
    session->doRunning(hStmt);
    const SQLRETURN nReturn = pstatement->getExecute();
    session->doStopped(hStmt);
    const bool bDone = doAfterExecution(nReturn);
    // Reports the query as the caller gave it, with its named placeholders, not the rewritten or
    // wrapped text that ran.
    doReportStatement(lastQuery(), bDone);
    return bDone;
}

// Runs a text at once, without preparation. The prepared state is given up first: a later exec()
// without a new preparation fails, and the column names of a wrapped query are not put on this
// one's result.
bool OdixSqlResult::reset(const QString& query)
{
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    bPrepared = false;
    bWrapped = false;
    listHolders.clear();
    nPreparedKind = getKind(query);
    QReadLocker locker(&session->lock);
    if (nPreparedKind != OdixStatementText::Other)
        return doTransactionStatement();
    return doExecDirect(query);
}

// Sends a text as it stands, for reset() and for a BEGIN that the server has to see. The caller
// holds the lock.
bool OdixSqlResult::doExecDirect(const QString& query)
{
    if (!doStatement())
        return false;
    doCloseCursor();
    // Values bound for an earlier prepared statement would otherwise still be attached to the
    // handle.
    SQLFreeStmt(pstatement->getStmt(), SQL_RESET_PARAMS);
    OdixSQLTCHAR text = ConvToSQLTCHAR(query);
    SQLHSTMT hStmt = pstatement->getStmt();
    session->doRunning(hStmt);
    const SQLRETURN nReturn = pstatement->getExecDirect(text.data(), SQLINTEGER(text.size() - 1));
    session->doStopped(hStmt);
    const bool bDone = doAfterExecution(nReturn);
    doReportStatement(query, bDone);
    return bDone;
}

// Carries out BEGIN, COMMIT or ROLLBACK and leaves an active result without rows. With no
// transaction open, a BEGIN sends nothing: it is only noted in the session. An open one of queries
// only is committed first, and one with changes gets the BEGIN sent to the server.
bool OdixSqlResult::doTransactionStatement()
{
    const OdixStatementText::Kind kind = nPreparedKind;
    OdixConnection* pconnection = session->pconnection;
    if (!pconnection || !pconnection->getIsConnected()) {
        doError(QStringLiteral("The ODBC connection is not connected."), QSqlError::ConnectionError);
        return false;
    }
    if (kind == OdixStatementText::Begin) {
        // A transaction that holds changes or that a typed BEGIN began hears of it from the
        // server, as the database's own client would send it there. One of queries only is the
        // driver's (a client that commits each statement would have none open): it ends, and
        // the next statement begins the transaction.
        const OdixConnection::TransactionState state = pconnection->getTransactionState();
        if (state == OdixConnection::TransactionChanges || session->getTransactionBegun()) {
            // doExecDirect() has already set up the result's state from the server's answer, which
            // is why this way returns early and does not go on to the clearing below.
            if (!doExecDirect(lastQuery()))
                return false;
            session->doTransactionBegun();
            return true;
        }
        if (state == OdixConnection::TransactionQueries && !doEndTransaction(OdixStatementText::Commit))
            return false;
        session->doTransactionBegun();
    } else if (!doEndTransaction(kind)) {
        return false;
    }
    // The columns and row of an earlier query must not show through. A row count of -1 says that
    // there is none to tell.
    recordColumns.clear();
    vecTypes.clear();
    vecText.clear();
    vecUnsigned.clear();
    vecForms.clear();
    listRow.clear();
    nRowsAffected = -1;
    setSelect(false);
    setActive(true);
    return true;
}

// Ends the transaction through SQLEndTran() on the connection. Errors are set here directly, not
// by doError(), because their messages belong to the connection and not to the statement.
bool OdixSqlResult::doEndTransaction(OdixStatementText::Kind kind)
{
    OdixConnection* pconnection = session->pconnection;
    // This result's own cursor is closed before the transaction under it ends.
    doCloseCursor();
    SQLHDBC hDbc = pconnection->getDbc();
    const bool bCommit = kind == OdixStatementText::Commit;
    // A commit on a session that has ended commits nothing, whatever the driver answers.
    if (bCommit && pconnection->getIsLost()) {
        const QString text = pconnection->getLostText();
        setLastError(QSqlError(text, text, QSqlError::TransactionError));
        // Told as the loss of the transaction: none is left open.
        pconnection->doTransactionEnded();
        return false;
    }
    // Nor does one of a transaction that the server rolled back: it ends as what it is.
    if (bCommit && pconnection->getIsRolledBack()) {
        const QString text = pconnection->getRolledBackText();
        SQLEndTran(SQL_HANDLE_DBC, hDbc, SQL_ROLLBACK);
        pconnection->doTransactionEnded();
        setLastError(QSqlError(text, text, QSqlError::TransactionError));
        return false;
    }
    const SQLRETURN nReturn = SQLEndTran(SQL_HANDLE_DBC, hDbc, bCommit ? SQL_COMMIT : SQL_ROLLBACK);
    // The loss may come to light only through the commit itself, while the driver still answers
    // with success, so the connection is asked a second time.
    if (SQL_SUCCEEDED(nReturn) && bCommit && pconnection->getIsLost()) {
        const QString text = pconnection->getLostText();
        setLastError(QSqlError(text, text, QSqlError::TransactionError));
        // Told as the loss of the transaction: none is left open.
        pconnection->doTransactionEnded();
        return false;
    }
    if (!SQL_SUCCEEDED(nReturn)) {
        const QString diagnostics = OdixSqlDriver::getDiagnostics(SQL_HANDLE_DBC, hDbc);
        // A line holds the state, the native code and the message with tabs between them. Taking
        // it from the third field on leaves the message alone, with any tabs of its own.
        QStringList texts;
        for (const QString& line : diagnostics.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            texts.append(line.section(QLatin1Char('\t'), 2));
        const QString what = kind == OdixStatementText::Commit
            ? QStringLiteral("Unable to commit the transaction.")
            : QStringLiteral("Unable to roll back the transaction.");
        // The driver text has the messages of all lines, the database text the first line with its
        // state and code, the same split that doError() makes.
        setLastError(QSqlError(texts.isEmpty() ? what : texts.join(QLatin1Char('\n')),
            diagnostics.isEmpty() ? what : diagnostics.section(QLatin1Char('\n'), 0, 0),
            QSqlError::TransactionError));
        // doTransactionEnded() is not called here: after a refused commit or rollback the
        // transaction is not noted as ended.
        return false;
    }
    pconnection->doTransactionEnded();
    return true;
}

// Turns the outcome of an execution or of a step to the next result into the result's state:
// columns for a query, a row count for any other statement. getValue() depends on the vectors
// filled here, which have one entry for each column.
bool OdixSqlResult::doAfterExecution(SQLRETURN nReturn)
{
    // SQL_NO_DATA is no failure: it is how ODBC reports an UPDATE or DELETE that touched no row.
    if (!ODBCSucceeded(nReturn) && nReturn != SQL_NO_DATA) {
        doError(QStringLiteral("Unable to execute the statement."), QSqlError::StatementError);
        return false;
    }
    recordColumns.clear();
    vecTypes.clear();
    vecText.clear();
    vecUnsigned.clear();
    vecForms.clear();
    listRow.clear();
    SQLHSTMT hStmt = pstatement->getStmt();
    SQLSMALLINT nColumns = 0;
    if (nReturn != SQL_NO_DATA && !SQL_SUCCEEDED(SQLNumResultCols(hStmt, &nColumns)))
        nColumns = 0;
    // The session's character set is asked for last, since that takes a call to the driver, and
    // only for a result with columns.
    bTextAsBytes = nColumns > 0 && getIsServerText() && getIsMySql() && getIsSessionUtf8();
    if (nColumns > 0) {
        for (SQLSMALLINT n = 1; n <= nColumns; ++n) {
            const Column column = getColumn(hStmt, n);
            QString name = column.name;
            SQLSMALLINT nType = column.nType;
            const SQLULEN nSize = column.nSize;
            const SQLSMALLINT nDigits = column.nDigits;
            const SQLSMALLINT nNullable = column.nNullable;
            // A wrapped query names its columns c1, c2 and so on and gives dates as text. The name
            // and type noted before the wrapping are put back, so that record() shows the caller's
            // own query.
            if (bWrapped && size_t(n) <= vecWrappedTypes.size()) {
                // The query's own column, which the server gave as text.
                name = listWrappedNames.value(n - 1);
                nType = vecWrappedTypes[size_t(n - 1)];
            }
            const bool bUnsigned = getIsUnsigned(n, nType);
            const bool bText = getIsReadAsText(n, nType, bUnsigned);
            TextForm form = AsRead;
            if (bText && getIsServerText() && getIsPostgres()) {
                // getTypeName() gives lower case, so the comparisons below need no care for how
                // the driver writes the name.
                const QString typeName = getTypeName(n);
                if (typeName == QLatin1String("bool"))
                    form = PostgresBool;
                else if (typeName == QLatin1String("uuid"))
                    form = LowerCase;
            }
            QMetaType type = metaTypeOf(nType, numericalPrecisionPolicy(), bUnsigned);
            // getValue() makes the same choice for the value itself; the two must change together,
            // or a field's type and its values would differ.
            if (bText)
                type = QMetaType(QMetaType::QString);
            else if (getIsServerText())
                type = QMetaType(QMetaType::QByteArray);
            QSqlField field(name, type);
            // A size beyond an int, such as 4294967295 for a text without a limit, is given as
            // unknown.
            field.setLength(nSize > 0x7FFFFFFF ? -1 : int(nSize));
            field.setPrecision(nDigits);
            // When the driver does not know, the field is left as unknown too and not marked as
            // optional.
            if (nNullable != SQL_NULLABLE_UNKNOWN)
                field.setRequired(nNullable == SQL_NO_NULLS);
            field.setSqlType(nType);
            recordColumns.append(field);
            vecTypes.push_back(nType);
            vecText.push_back(bText);
            vecUnsigned.push_back(bUnsigned);
            vecForms.push_back(form);
        }
        nRowsAffected = -1;
        setSelect(true);
    } else {
        // Three outcomes: SQL_NO_DATA means 0 rows, a count that the driver gives is taken, and a
        // failed call leaves -1 for unknown.
        SQLLEN nRows = -1;
        if (nReturn == SQL_NO_DATA)
            nRows = 0;
        else if (!SQL_SUCCEEDED(SQLRowCount(hStmt, &nRows)))
            nRows = -1;
        nRowsAffected = int(nRows);
        setSelect(false);
    }
    // Messages that came with a success are dropped, so that they do not turn up in a later error.
    pstatement->listMessages.doClear();
    setActive(true);
    return true;
}

bool OdixSqlResult::fetchNext()
{
    if (!isActive() || !isSelect())
        return false;
    QReadLocker locker(&session->lock);
    // The statement is gone after doDetach(), even though the result may still be marked as an
    // active query.
    if (!pstatement || !pstatement->getStmt()) {
        doError(QStringLiteral("The ODBC connection is not connected."), QSqlError::ConnectionError);
        return false;
    }
    SQLHSTMT hStmt = pstatement->getStmt();
    session->doRunning(hStmt);
    const SQLRETURN nReturn = pstatement->getFetch();
    session->doStopped(hStmt);
    // The end of the rows is no error. The position and listRow stay as they are, on which
    // fetchLast() relies.
    if (nReturn == SQL_NO_DATA)
        return false;
    if (!ODBCSucceeded(nReturn)) {
        doError(QStringLiteral("Unable to fetch the next row."), QSqlError::StatementError);
        return false;
    }
    if (!doReadRow())
        return false;
    // From before the first row (-1) the position goes to 0, from then on up by one. It moves only
    // after the row has been read.
    setAt(at() < 0 ? 0 : at() + 1);
    return true;
}

bool OdixSqlResult::doReadRow()
{
    listRow.clear();
    bValueFailed = false;
    // Reads the columns once each and from left to right, as many drivers demand of SQLGetData().
    // From listRow they can then be had in any order and more than once.
    for (int n = 0; n < int(vecTypes.size()); ++n)
        listRow.append(getValue(n + 1));
    // getValue() and getBytes() raise the flag. Under the other policies the row is kept, with
    // whatever getValue() returned for that column.
    if (bValueFailed && numericalPrecisionPolicy() == QSql::HighPrecision) {
        // A value that the driver could not give is not to be taken for a NULL.
        doError(QStringLiteral("Unable to read a value of the row."), QSqlError::StatementError);
        return false;
    }
    pstatement->listMessages.doClear();
    return true;
}

bool OdixSqlResult::getIsServerText() const
{
    // The cast holds because the constructor accepts no driver but an OdixSqlDriver.
    return static_cast<const OdixSqlDriver*>(driver())->getValuesAsServerText();
}

bool OdixSqlResult::getIsPostgres() const
{
    return session->stringProduct.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
}

bool OdixSqlResult::getIsMySql() const
{
    return session->stringProduct.contains(QLatin1String("MySQL"), Qt::CaseInsensitive)
        || session->stringProduct.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive);
}

bool OdixSqlResult::getIsSessionUtf8() const
{
    // The connection's collation names its character set ("utf8mb4_general_ci").
    OdixConnection* pconnection = session->pconnection;
    SQLCHAR szCollation[128] = {};
    SQLSMALLINT nLength = 0;
    // "utf8mb3" and "utf8mb4" both pass by their beginning, "latin1_swedish_ci" does not. If the
    // driver gives no answer the result is false, and texts are read as wide characters.
    return pconnection && pconnection->getDbc()
        && SQL_SUCCEEDED(SQLGetInfo(pconnection->getDbc(), SQL_COLLATION_SEQ, szCollation,
            SQLSMALLINT(sizeof(szCollation) - 1), &nLength))
        && qstrnicmp(reinterpret_cast<const char*>(szCollation), "utf8", 4) == 0;
}

// The column's type by the server's name for it, trimmed and in lower case; empty when the driver
// does not tell.
QString OdixSqlResult::getTypeName(int nColumn)
{
    SQLWCHAR szTypeName[128] = {};
    SQLSMALLINT nBytes = 0;
    if (!SQL_SUCCEEDED(SQLColAttributeW(pstatement->getStmt(), SQLUSMALLINT(nColumn), SQL_DESC_TYPE_NAME, szTypeName,
            SQLSMALLINT(sizeof(szTypeName) - sizeof(SQLWCHAR)), &nBytes, nullptr)))
        return QString();
    // The driver counts in bytes: with units of two bytes, 8 stand for the four characters of
    // "int4". The bounds keep a length reported for a longer name within the buffer.
    const int nUnits = qBound(0, int(nBytes / SQLSMALLINT(sizeof(SQLWCHAR))), 127);
    return ConvFromSQLTCHAR(szTypeName, nUnits).trimmed().toLower();
}

// Has PostgreSQL write dates and timestamps itself, by wrapping the prepared query. For an integer
// and a date column it becomes SELECT c1, c2::text FROM ( the query ) AS vt_text (c1, c2). The
// parts are put in by one arg() call, which does not look into what it inserts, so a "%1" inside
// the query stays. True with nothing changed means that the query runs as prepared.
bool OdixSqlResult::doPrepareServerText()
{
    // Set before the first way out, so that a query found unfit for wrapping is not looked at
    // again at its next run.
    bServerTextChecked = true;
    bWrapped = false;
    if (!getIsPostgres() || !OdixStatementText::getIsSubquery(stringPrepared, session->stringProduct))
        return true;
    // The query's columns, as the server describes them before it runs (nothing runs yet).
    SQLHSTMT hStmt = pstatement->getStmt();
    SQLSMALLINT nColumns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(hStmt, &nColumns)) || nColumns <= 0)
        return true;
    QStringList names;
    std::vector<SQLSMALLINT> types;
    QStringList columns;
    QStringList aliases;
    bool bAny = false;
    for (SQLSMALLINT n = 1; n <= nColumns; ++n) {
        const Column column = getColumn(hStmt, n);
        // One column without a description is enough to give up the wrapping, as its type could
        // not be put back afterwards.
        if (!column.bDescribed)
            return true;
        const SQLSMALLINT nType = column.nType;
        names.append(column.name);
        types.push_back(nType);
        // Aliases by position are unique, while the query's own column names may be missing or
        // occur twice.
        const QString alias = QStringLiteral("c%1").arg(n);
        aliases.append(alias);
        switch (nType) {
        case SQL_TYPE_DATE:
        case SQL_DATE:
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            columns.append(alias + QStringLiteral("::text"));
            bAny = true;
            break;
        default:
            columns.append(alias);
            break;
        }
    }
    // Without a date or timestamp the wrapping would change nothing.
    if (!bAny)
        return true;
    // The query goes on lines of its own, so that nothing it ends with closes the subquery.
    const QString text = QStringLiteral("SELECT %1 FROM (\n%2\n) AS vt_text (%3)")
                             .arg(columns.join(QStringLiteral(", ")), stringPrepared,
                                 aliases.join(QStringLiteral(", ")));
    OdixSQLTCHAR wide = ConvToSQLTCHAR(text);
    if (!ODBCSucceeded(pstatement->doPrepare(wide.data(), SQLINTEGER(wide.size() - 1)))) {
        // The query runs as it stands.
        pstatement->listMessages.doClear();
        // The failed attempt has replaced the prepared text on the handle, so the original must be
        // prepared again before it can run.
        OdixSQLTCHAR original = ConvToSQLTCHAR(stringPrepared);
        if (!ODBCSucceeded(pstatement->doPrepare(original.data(), SQLINTEGER(original.size() - 1)))) {
            doError(QStringLiteral("Unable to prepare the statement."), QSqlError::StatementError);
            return false;
        }
        return doBindParameters();
    }
    // Set only when the wrapped text was taken. It then stays prepared for later runs, and
    // doAfterExecution() puts the names and types kept here back each time. The values are bound
    // anew for the new text.
    bWrapped = true;
    listWrappedNames = names;
    vecWrappedTypes = std::move(types);
    return doBindParameters();
}

// Only integer types are asked about, because ODBC answers SQL_TRUE for types that are not numbers
// as well. A driver that gives no answer leaves the column signed.
bool OdixSqlResult::getIsUnsigned(int nColumn, SQLSMALLINT nType)
{
    switch (nType) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: {
        SQLLEN nUnsigned = SQL_FALSE;
        return SQL_SUCCEEDED(SQLColAttributeW(pstatement->getStmt(), SQLUSMALLINT(nColumn), SQL_DESC_UNSIGNED,
                   nullptr, 0, nullptr, &nUnsigned))
            && nUnsigned == SQL_TRUE;
    }
    default:
        return false;
    }
}

// Decides whether a column is read as text. For the server's text that is so for all but binary
// columns and MySQL's bits; otherwise only under HighPrecision, for types whose values Qt's own
// types could cut short.
bool OdixSqlResult::getIsReadAsText(int nColumn, SQLSMALLINT nType, bool bUnsigned)
{
    if (getIsServerText()) {
        switch (nType) {
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return false;
        case SQL_BIT:
            // MySQL's BIT(n) holds bits, which its client shows as bytes; elsewhere a bit is a
            // truth value or a number (SQLite's BOOLEAN holds any).
            return !getIsMySql();
        default:
            return true;
        }
    }
    if (numericalPrecisionPolicy() != QSql::HighPrecision)
        return false;
    switch (nType) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        // An unsigned column's largest values are beyond the signed integer read for it.
        return bUnsigned;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_TYPE_DATE:
    case SQL_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return true;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        // A column that is reported as floating point but whose type name is not that of a binary
        // float is read as text, to keep its decimal digits. If the name is unknown it is read as
        // a double.
        const QString typeName = getTypeName(nColumn);
        return !typeName.isEmpty() && !OdixSqlDriver::getIsBinaryFloatType(typeName);
    }
    default:
        return false;
    }
}

// Reads one column of the current row, counted from 1 as ODBC does, while the vectors count from
// 0. A NULL and a failed read may both come back as a null value; bValueFailed tells doReadRow()
// which it was.
QVariant OdixSqlResult::getValue(int nColumn)
{
    const SQLSMALLINT nType = vecTypes[size_t(nColumn - 1)];
    const bool bText = vecText[size_t(nColumn - 1)];
    const bool bUnsigned = vecUnsigned[size_t(nColumn - 1)];
    QMetaType type = metaTypeOf(nType, numericalPrecisionPolicy(), bUnsigned);
    if (bText)
        type = QMetaType(QMetaType::QString);
    else if (getIsServerText())
        type = QMetaType(QMetaType::QByteArray); // a binary value (see above)
    SQLHSTMT hStmt = pstatement->getStmt();
    SQLLEN nIndicator = 0;
    // A fixed-size value converted by `make`, or a null value of the column's type.
    auto fixed = [&](SQLSMALLINT nCType, auto value, auto make) {
        // The value's type gives the size of the target, so it must be the structure that belongs
        // to nCType.
        const SQLRETURN nReturn = SQLGetData(hStmt, SQLUSMALLINT(nColumn), nCType, &value, sizeof(value), &nIndicator);
        if (SQL_SUCCEEDED(nReturn) && nIndicator != SQL_NULL_DATA)
            return make(value);
        // A NULL comes with a successful call and does not raise the flag.
        bValueFailed = bValueFailed || !SQL_SUCCEEDED(nReturn);
        return QVariant(type);
    };
    if (!bText && getIsServerText()) {
        // A binary value (MySQL's BIT too) as its bytes.
        bool bNull = false;
        const QByteArray bytes = getBytes(nColumn, &bNull);
        return bNull ? QVariant(type) : QVariant(bytes);
    }
    // A number or date wanted as text is treated like a character column: an integer goes to the
    // SQL_WVARCHAR case, and from there to bytes or to wide characters by bTextAsBytes.
    switch (bText && !ODBCStatement::getIsCharacterType(nType) ? SQL_WVARCHAR : nType) {
    case SQL_BIT:
        return fixed(SQL_C_BIT, (unsigned char)0, [](unsigned char v) { return QVariant(v != 0); });
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
        // Whole values read as 64 bits: sqliteodbc reports SQLite's 64-bit integers as SQL_INTEGER;
        // an unsigned integer's largest values are beyond 32 signed bits.
        if (numericalPrecisionPolicy() == QSql::HighPrecision || type.id() == QMetaType::LongLong)
            return fixed(SQL_C_SBIGINT, SQLBIGINT(0), [](SQLBIGINT v) { return QVariant(qlonglong(v)); });
        return fixed(SQL_C_SLONG, SQLINTEGER(0), [](SQLINTEGER v) { return QVariant(int(v)); });
    case SQL_BIGINT:
        if (bUnsigned)
            return fixed(SQL_C_UBIGINT, SQLUBIGINT(0), [](SQLUBIGINT v) { return QVariant(qulonglong(v)); });
        return fixed(SQL_C_SBIGINT, SQLBIGINT(0), [](SQLBIGINT v) { return QVariant(qlonglong(v)); });
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return fixed(SQL_C_DOUBLE, 0.0, [](double v) { return QVariant(v); });
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return fixed(SQL_C_TYPE_DATE, DATE_STRUCT {},
            [](const DATE_STRUCT& v) { return QVariant(QDate(v.year, v.month, v.day)); });
    case SQL_TYPE_TIME:
    case SQL_TIME:
        // Read as text below: a time of day becomes a QTime, any other (beyond a day, negative)
        // stays the text that the server gave.
        break;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        // The fraction counts nanoseconds and QTime milliseconds: 123456789 becomes 123, the rest
        // is cut off.
        return fixed(SQL_C_TYPE_TIMESTAMP, TIMESTAMP_STRUCT {}, [](const TIMESTAMP_STRUCT& v) {
            return QVariant(QDateTime(
                QDate(v.year, v.month, v.day), QTime(v.hour, v.minute, v.second, int(v.fraction / 1000000))));
        });
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR: {
        // (Character columns are read as text only when values are the server's text.)
        if (!bTextAsBytes && !static_cast<const OdixSqlDriver*>(driver())->getTextAsUtf8Bytes())
            break;
        // The text's bytes, NUL characters and all (see OdixSqlDriver::getTextAsUtf8Bytes).
        bool bNull = false;
        const QByteArray bytes = getBytes(nColumn, &bNull);
        if (bNull)
            return QVariant(type);
        // The value is decoded in one piece, so a character cut off at its end counts as an error
        // and is not kept for a next part. The decoding happens when the result is turned into a
        // QString, so hasError() must be asked after that line.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        if (decoder.hasError()) {
            bValueFailed = true;
            return QVariant(type);
        }
        return QVariant(text);
    }
    // Comes here only when values are not the server's text; in that mode the branch before the
    // switch has already returned the bytes.
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: {
        bool bNull = false;
        const QByteArray bytes = getBytes(nColumn, &bNull);
        if (bNull)
            return QVariant(type);
        return QVariant(bytes);
    }
    default:
        break;
    }
    bool bNull = false;
    size_t nUnits = 0;
    // A NULL is told by bNull; a null pointer without it is a failed read.
    const SQLWCHAR* pText = pstatement->getWideData(nColumn, -1, &bNull, &nUnits);
    if (bNull)
        return QVariant(type);
    bValueFailed = bValueFailed || !pText;
    if ((nType == SQL_NUMERIC || nType == SQL_DECIMAL)
        && numericalPrecisionPolicy() == QSql::LowPrecisionDouble) {
        double value = 0;
        if (pText && getDecimal(pText, nUnits, &value))
            return QVariant(value);
    }
    // An empty text takes the place of a failed read, which bValueFailed has already marked.
    const QString text = pText ? ConvFromSQLTCHAR(pText, int(nUnits)) : QStringLiteral("");
    switch (vecForms.empty() ? AsRead : vecForms[size_t(nColumn - 1)]) {
    case PostgresBool:
        // psqlODBC gives "1" (or "-1") and "0" for the server's "t" and "f".
        return QVariant(text == QLatin1String("0") ? QStringLiteral("f") : QStringLiteral("t"));
    case LowerCase:
        return QVariant(text.toLower());
    case AsRead:
        break;
    }
    // "12:34:56" becomes a QTime, "838:59:59" stays text, so the type of the value can differ from
    // row to row.
    if (!bText && (nType == SQL_TYPE_TIME || nType == SQL_TIME)) {
        const QTime time = getTimeOfDay(text);
        return time.isValid() ? QVariant(time) : QVariant(text);
    }
    if (!bText && (nType == SQL_NUMERIC || nType == SQL_DECIMAL)) {
        switch (numericalPrecisionPolicy()) {
        case QSql::LowPrecisionInt32:
            return QVariant(text.toInt());
        case QSql::LowPrecisionInt64:
            return QVariant(text.toLongLong());
        case QSql::LowPrecisionDouble:
            return QVariant(text.toDouble());
        default:
            break;
        }
    }
    return QVariant(text);
}

// Collects a binary value in parts of up to 8192 bytes. Failures raise bValueFailed, and what was
// read until then is returned.
QByteArray OdixSqlResult::getBytes(int nColumn, bool* pbNull)
{
    *pbNull = false;
    SQLHSTMT hStmt = pstatement->getStmt();
    QByteArray bytes;
    char buffer[8192];
    for (;;) {
        SQLLEN nIndicator = 0;
        const SQLRETURN nReturn
            = SQLGetData(hStmt, SQLUSMALLINT(nColumn), SQL_C_BINARY, buffer, sizeof(buffer), &nIndicator);
        if (!SQL_SUCCEEDED(nReturn)) {
            // SQL_NO_DATA ends a value read whole in the parts before.
            bValueFailed = bValueFailed || nReturn != SQL_NO_DATA;
            break;
        }
        if (nIndicator == SQL_NULL_DATA) {
            *pbNull = true;
            return QByteArray();
        }
        // The indicator gives what was left before this call, not what was delivered. For 20000
        // bytes it says 20000, 11808 and 3616, and the parts taken are 8192, 8192 and 3616. If the
        // driver does not know the total, the buffer is taken as full.
        const SQLLEN nPart = (nIndicator == SQL_NO_TOTAL || nIndicator > SQLLEN(sizeof(buffer)))
            ? SQLLEN(sizeof(buffer))
            : nIndicator;
        bytes.append(buffer, qsizetype(nPart));
        // A part that was cut comes with SQL_SUCCESS_WITH_INFO; plain success means that it was
        // the last one.
        if (nReturn == SQL_SUCCESS)
            break;
    }
    return bytes;
}

// Goes forward only: from row 0, fetch(2) reads two rows, and a row already passed cannot be had
// again. If the rows end too early, the position stays at the last one read.
bool OdixSqlResult::fetch(int i)
{
    if (i < at() || i < 0)
        return false;
    if (i == at())
        return true;
    while (at() < i) {
        if (!fetchNext())
            return false;
    }
    return true;
}

// The first row can be reached only from before it; once the position is further on, there is no
// way back.
bool OdixSqlResult::fetchFirst()
{
    if (at() == 0)
        return true;
    if (at() != QSql::BeforeFirstRow)
        return false;
    return fetchNext();
}

// Runs through the remaining rows, as the end cannot be found otherwise. At the end fetchNext()
// leaves position and values alone, so the last row stays the current one. True also when a row
// was current before and none followed.
bool OdixSqlResult::fetchLast()
{
    bool bAny = at() >= 0;
    while (fetchNext())
        bAny = true;
    return bAny;
}

bool OdixSqlResult::nextResult()
{
    setLastError(QSqlError());
    if (!isActive())
        return false;
    QReadLocker locker(&session->lock);
    if (!pstatement || !pstatement->getStmt())
        return false;
    SQLHSTMT hStmt = pstatement->getStmt();
    session->doRunning(hStmt);
    const SQLRETURN nReturn = pstatement->getMoreResults();
    session->doStopped(hStmt);
    // After the last result nothing of the earlier columns and rows remains. The result stays
    // active but is no longer a query, so fetchNext() and record() give nothing.
    if (nReturn == SQL_NO_DATA) {
        bResultsPending = false;
        recordColumns.clear();
        vecTypes.clear();
        vecText.clear();
        vecUnsigned.clear();
        vecForms.clear();
        listRow.clear();
        setSelect(false);
        return false;
    }
    setAt(QSql::BeforeFirstRow);
    const bool bDone = doAfterExecution(nReturn);
    // A result without rows opens no cursor, so this flag is what makes doCloseCursor() drop the
    // results that may still follow.
    bResultsPending = bDone && !isSelect();
    return bDone;
}

QVariant OdixSqlResult::data(int i)
{
    // An index beyond the row gives an invalid QVariant, for which isNull() answers true.
    return listRow.value(i);
}

bool OdixSqlResult::isNull(int i)
{
    return listRow.value(i).isNull();
}

int OdixSqlResult::size()
{
    // Tells Qt that the number of rows is not known: they are only counted by fetching them.
    return -1;
}

int OdixSqlResult::numRowsAffected()
{
    // -1 after a query, or when the driver gave no count.
    return nRowsAffected;
}

QSqlRecord OdixSqlResult::record() const
{
    if (!isActive() || !isSelect())
        return QSqlRecord();
    // The fields carry names and types but no values; those are in listRow.
    return recordColumns;
}

void OdixSqlResult::detachFromResultSet()
{
    // Closes the cursor and any further results but leaves the statement prepared, so that exec()
    // can run it again.
    QReadLocker locker(&session->lock);
    doCloseCursor();
}
