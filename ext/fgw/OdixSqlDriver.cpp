/*
 * Serves Qt's SQL calls on an ODBC connection that belongs to someone else and may disappear
 * meanwhile. The calls that need the connection take the session lock for reading, then look at
 * the session's connection pointer, which can be null, and keep the lock while they use the
 * handle. Begin, commit and rollback all pass through doEndTransaction, which also tells the
 * connection when a transaction has ended. The static functions for placeholders, quoting,
 * diagnostics and type names touch no session and work on their arguments alone.
 */
#include "OdixSqlDriver.h"

#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixSession.h"
#include "OdixSqlResult.h"

#include <QSqlError>
#include <QThread>

#include <cstdint>

#include <sqlext.h>
#include <sqlucode.h>

namespace {

// Combining marks count, so that a name written with decomposed accents is not cut in the middle.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

// The last error message that the connection recorded, for a failed connect.
QString lastErrorText(OdixConnection* pconnection)
{
    // Walks from the newest message backwards, so the first error found that has a text is the
    // latest one.
    for (ODBCObject* p = pconnection->listMessages.pLast; p; p = p->pPrev) {
        auto* pmessage = static_cast<ODBCMessage*>(p);
        if (pmessage->nType == ODBCMessage::Error && pmessage->pszMessage)
            return QString::fromUtf8(pmessage->pszMessage);
    }
    return QString();
}

} // namespace

OdixSqlDriver::OdixSqlDriver(std::shared_ptr<OdixSession> session, QObject* parent)
    : QSqlDriver(parent)
    , session(std::move(session))
{ }

OdixSqlDriver::~OdixSqlDriver() = default;

bool OdixSqlDriver::hasFeature(DriverFeature feature) const
{
    // NamedPlaceholders is not among the features claimed, since ODBC itself knows only "?";
    // getPositionalText makes that form out of names.
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LowPrecisionNumbers:
    case FinishQuery:
    case CancelQuery:
        return true;
    default:
        return false;
    }
}

bool OdixSqlDriver::open(
    const QString& db, const QString& user, const QString& password, const QString&, int, const QString&)
{
    QReadLocker locker(&session->lock);
    OdixConnection* pconnection = session->pconnection;
    QString error;
    if (!pconnection) {
        error = tr("The ODBC connection no longer exists.");
    } else if (!pconnection->getIsConnected()) {
        // Only the connection's own thread may connect it; from another thread a disconnected
        // connection is an error.
        if (QThread::currentThread() != pconnection->thread()) {
            error = tr("The ODBC connection is not connected.");
        } else {
            // Connecting takes the session lock for writing when it fails and disconnects.
            locker.unlock();
            QString dsn = db;
            QString uid = user;
            QString pwd = password;
            if (!pconnection->doConnect(nullptr, &dsn, &uid, &pwd)) {
                error = lastErrorText(pconnection);
                if (error.isEmpty())
                    error = tr("Could not connect to %1.").arg(db);
            }
        }
    } else if (!db.isEmpty() && db != pconnection->getDataSourceName()) {
        // An empty name accepts whatever data source is connected; a different name is refused
        // rather than reconnected, because others share this session.
        error = tr("The ODBC connection is connected to %1, not to %2.")
                    .arg(pconnection->getDataSourceName(), db);
    }
    if (!error.isEmpty()) {
        setLastError(QSqlError(tr("Unable to connect"), error, QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void OdixSqlDriver::close()
{
    // Only Qt's flags change here; an open transaction is neither committed nor rolled back.
    setOpen(false);
    setOpenError(false);
}

QSqlResult* OdixSqlDriver::createResult() const
{
    return new OdixSqlResult(this, session);
}

// A completion of -1 means begin; it is neither SQL_COMMIT (0) nor SQL_ROLLBACK (1). `what`
// becomes the driver text of the error, in front of the reason. For a commit the state of the
// session is checked before the call and, for a loss, again after it, because success must not be
// reported for work that was not saved. A rollback skips these checks, as it has nothing to save.
bool OdixSqlDriver::doEndTransaction(SQLSMALLINT completion, const QString& what)
{
    QReadLocker locker(&session->lock);
    OdixConnection* pconnection = session->pconnection;
    if (!pconnection || !pconnection->getIsConnected()) {
        setLastError(
            QSqlError(what, tr("The ODBC connection is not connected."), QSqlError::TransactionError));
        return false;
    }
    SQLHDBC hDbc = pconnection->getDbc();
    if (completion == SQL_COMMIT && pconnection->getIsLost()) {
        setLastError(QSqlError(what, pconnection->getLostText(), QSqlError::TransactionError));
        // Told as the loss of the transaction: none is left open.
        pconnection->doTransactionEnded();
        return false;
    }
    // A transaction that the server rolled back commits nothing: it ends as what it is.
    if (completion == SQL_COMMIT && pconnection->getIsRolledBack()) {
        // The server's work is already gone, so the rollback only brings the driver's side to an
        // end; the commit is reported as failed whatever SQLEndTran returns.
        const QString text = pconnection->getRolledBackText();
        SQLEndTran(SQL_HANDLE_DBC, hDbc, SQL_ROLLBACK);
        pconnection->doTransactionEnded();
        setLastError(QSqlError(what, text, QSqlError::TransactionError));
        return false;
    }
    SQLRETURN nReturn = SQL_SUCCESS;
    // ODBC has no call to begin a transaction: with autocommit off, the next statement opens one.
    // The attribute is an integer passed in the pointer argument, hence the casts. SQLEndTran
    // leaves autocommit off, so the statement after a commit or rollback opens the next
    // transaction.
    if (completion == -1)
        nReturn = SQLSetConnectAttrW(hDbc, SQL_ATTR_AUTOCOMMIT,
            reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(SQL_AUTOCOMMIT_OFF)), SQL_IS_UINTEGER);
    else
        nReturn = SQLEndTran(SQL_HANDLE_DBC, hDbc, completion);
    // A commit that the driver answers with success on a session that has ended committed nothing.
    if (SQL_SUCCEEDED(nReturn) && completion == SQL_COMMIT && pconnection->getIsLost()) {
        setLastError(QSqlError(what, pconnection->getLostText(), QSqlError::TransactionError));
        // Told as the loss of the transaction: none is left open.
        pconnection->doTransactionEnded();
        return false;
    }
    if (SQL_SUCCEEDED(nReturn)) {
        if (completion != -1)
            pconnection->doTransactionEnded();
        return true;
    }
    // Read at once, since the next ODBC call on the same handle discards its records. The
    // connection is not told of an end here: after a failed commit the transaction may still be
    // open and can be rolled back.
    const QString diagnostics = getDiagnostics(SQL_HANDLE_DBC, hDbc);
    setLastError(QSqlError(what, diagnostics, QSqlError::TransactionError));
    return false;
}

bool OdixSqlDriver::beginTransaction()
{
    return doEndTransaction(-1, tr("Unable to begin the transaction"));
}

bool OdixSqlDriver::commitTransaction()
{
    return doEndTransaction(SQL_COMMIT, tr("Unable to commit the transaction"));
}

bool OdixSqlDriver::rollbackTransaction()
{
    return doEndTransaction(SQL_ROLLBACK, tr("Unable to roll back the transaction"));
}

QString OdixSqlDriver::escapeIdentifier(const QString& identifier, IdentifierType) const
{
    QString quote;
    {
        // The lock is needed only while the quote is fetched. Without a connection the quote stays
        // empty, which getQuoted takes as the double quote.
        QReadLocker locker(&session->lock);
        if (session->pconnection)
            quote = session->pconnection->getIdentifierQuote();
    }
    return getQuotedIdentifier(identifier, quote);
}

bool OdixSqlDriver::getIsPlainIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Compared with ASCII ranges because QChar's own letter test would let "é" through, which
        // not every dialect reads unquoted. "a1" is plain; "1a" and "a b" are not.
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        if (!letter && !(i > 0 && c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

QString OdixSqlDriver::getQuotedIdentifier(const QString& name, const QString& quote)
{
    // Keywords are not looked up: "order" counts as plain and comes back bare, so a caller that
    // needs it quoted calls getQuoted.
    return getIsPlainIdentifier(name) ? name : getQuoted(name, quote);
}

QString OdixSqlDriver::getQuoted(const QString& name, const QString& quote)
{
    // ODBC drivers give a blank as the quote character when they support no quoting, so a blank is
    // treated like an empty text.
    const QString open = quote.trimmed().isEmpty() ? QStringLiteral("\"") : quote.trimmed();
    const QString close = open == QLatin1String("[") ? QStringLiteral("]") : open;
    QString quoted = name;
    // Only the closing quote can end the name, so only it is doubled: with "[", the name a]b
    // becomes [a]]b], while an inner "[" stays single.
    quoted.replace(close, close + close);
    return open + quoted + close;
}

// One pass over the text with a state for the quote or comment it is in; only Plain text is
// searched for placeholders. "a = :id AND b = ?" gives "a = ? AND b = ?" with the names ":id" and
// an empty one. A name used twice gives two entries, since each "?" is bound by itself.
QString OdixSqlDriver::getPositionalText(const QString& sql, QStringList* names)
{
    enum class State
    {
        Plain,
        Single,
        Double,
        Backtick,
        LineComment,
        BlockComment
    };
    QString result;
    result.reserve(sql.size());
    State state = State::Plain;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        switch (state) {
        case State::Single:
        case State::Double:
        case State::Backtick: {
            const QChar close = state == State::Single ? QLatin1Char('\'')
                : state == State::Double               ? QLatin1Char('"')
                                                       : QLatin1Char('`');
            // A doubled quote needs no case of its own: in 'it''s' the second quote closes the
            // text and the third opens it again at once.
            if (c == close)
                state = State::Plain;
            result += c;
            continue;
        }
        case State::LineComment:
            if (c == QLatin1Char('\n'))
                state = State::Plain;
            result += c;
            continue;
        case State::BlockComment:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                result += c;
                result += next;
                ++i;
                state = State::Plain;
            } else {
                result += c;
            }
            continue;
        case State::Plain:
            break;
        }
        const QChar previous = i > 0 ? sql.at(i - 1) : QChar();
        if (c == QLatin1Char('\'')) {
            state = State::Single;
        } else if (c == QLatin1Char('"')) {
            state = State::Double;
        } else if (c == QLatin1Char('`')) {
            state = State::Backtick;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            state = State::LineComment;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            state = State::BlockComment;
        } else if (c == QLatin1Char('?')) {
            // The empty entry keeps the list in step with the question marks, so that entry k
            // belongs to the k-th "?".
            if (names)
                names->append(QString());
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            // Both colons are copied at once, so the second cannot start a placeholder: x::int
            // stays as it is.
            result += c;
            result += next;
            ++i;
            continue;
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('&')) && isWordChar(next)
            && !(previous.isNull() ? false : isWordChar(previous) || previous == QLatin1Char(':'))
            && !(c == QLatin1Char('&') && next.isDigit())) {
            // A prefix right after a word character is not a placeholder, so a:b and a&b stay.
            // "&1" stays too, as an operator with a number, while ":1" is replaced. For ":id" at
            // position 10, end becomes 13 and i is set to 12, so that the loop goes on at 13.
            qsizetype end = i + 1;
            while (end < n && isWordChar(sql.at(end)))
                ++end;
            if (names)
                names->append(sql.mid(i, end - i));
            result += QLatin1Char('?');
            i = end - 1;
            continue;
        }
        result += c;
    }
    return result;
}

QString OdixSqlDriver::getDiagnostics(SQLSMALLINT handleType, void* handle)
{
    QStringList records;
    // Records count from 1; the first call without success, normally SQL_NO_DATA, ends the list. A
    // handle without records gives an empty text.
    for (SQLSMALLINT nRecord = 1;; ++nRecord) {
        SQLWCHAR szState[6] = {};
        SQLINTEGER nNative = 0;
        SQLWCHAR szText[1024] = {};
        SQLSMALLINT nLength = 0;
        const SQLRETURN nReturn
            = SQLGetDiagRecW(handleType, handle, nRecord, szState, &nNative, szText, 1024, &nLength);
        if (!SQL_SUCCEEDED(nReturn))
            break;
        // The driver reports the full length of the message even when it had to cut it, so the
        // length is limited to the 1023 characters that fit before the final 0: a reported 1500
        // reads 1023.
        records.append(ConvFromSQLTCHAR(szState, 5) + QLatin1Char('\t') + QString::number(nNative)
            + QLatin1Char('\t') + ConvFromSQLTCHAR(szText, nLength < 1023 ? nLength : 1023));
    }
    return records.join(QLatin1Char('\n'));
}

bool OdixSqlDriver::getIsBinaryFloatType(const QString& typeName)
{
    // Prefixes are compared, so that sizes and additions such as "float8" or "double precision"
    // match in upper or lower case; "numeric" and "money" do not.
    const QString name = typeName.trimmed().toLower();
    return name.startsWith(QLatin1String("float")) || name.startsWith(QLatin1String("double"))
        || name.startsWith(QLatin1String("real")) || name.startsWith(QLatin1String("binary_float"))
        || name.startsWith(QLatin1String("binary_double"));
}
