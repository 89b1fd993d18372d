// A QSqlQuery's result on an Odix connection's session (see OdixSqlDriver): one ODBC statement of
// that connection, used by the thread that runs the query. Results are forward only: each fetched
// row is read whole (columns in order, as every driver allows) and kept until the next fetch.
// While a statement executes or fetches, its handle is registered with the session so that
// OdixConnection::doCancel can cancel it from another thread.
//
// Every statement run is reported to the connection (OdixConnection::doStatementRan), so that it
// knows whether its transaction is open and may hold changes. A plain COMMIT or ROLLBACK in the
// text (OdixStatementText) ends the transaction through the driver (SQLEndTran) instead of going
// to the server as a statement: a driver tracks the transaction itself (psqlODBC wraps statements
// in savepoints and drops its prepared plans by it, SQLite's begins its own), and a transaction
// ended behind its back leaves it sending savepoints and plans into a session without one. A plain
// BEGIN or START TRANSACTION goes to the server (as it stands, not prepared) only when a
// transaction is open already, for the server to answer as it does; otherwise the next statement
// begins the transaction, as it always does in a session without autocommit.
//
// Values come as Qt types chosen by the column's SQL type and the numerical precision policy. The
// default (QSql::LowPrecisionDouble) gives exact numerics as doubles, dates, times and timestamps as
// QDate, QTime and QDateTime (to the millisecond; a time without its fraction; a time that is no
// time of day, as MySQL's TIME values beyond a day and negative ones, as the server's text of it),
// unsigned integers as 64-bit numbers (an unsigned BIGINT as an unsigned one). QSql::HighPrecision
// gives every value whole, as a copy between data sources needs it: exact numerics, dates, times
// and timestamps as the driver's text of them, columns that a driver reports as floating-point but
// whose type is no binary floating-point type (PostgreSQL's money) as their text too, integers as
// 64-bit numbers (unsigned ones as their text); binary floating-point numbers stay doubles, which
// hold them exactly. Under it a value that the driver cannot give fails the fetch of its row
// instead of coming as a NULL.
//
// A database whose driver gives values as the server's text (OdixSqlDriver::getValuesAsServerText,
// the SQL editor's) reads every value as the text that the data source's own client shows for it
// (psql, mariadb, sqlite3), under any policy: each column as the driver's text of it, binary
// values (MySQL's BIT too) as their bytes (QByteArray), which the caller writes in the product's
// form; MySQL's texts whole, NUL characters included, where the session gives them in UTF-8.
// Where the driver's text is not the server's, it is mended: PostgreSQL's bool as "t" and
// "f", its uuid in lower case. psqlODBC rewrites dates and timestamps in a form of its own (no
// era, four-digit years, no offset, no infinity), so on PostgreSQL a query that may stand as a
// subquery (OdixStatementText::getIsSubquery) and gives such columns runs as the subquery of a
// select that has the server cast them to text; its columns keep their names and SQL types.
#pragma once

#include "OdixStatementText.h"

#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include <sqltypes.h>

class ODBCStatement;
class OdixSession;
class OdixSqlDriver;

class OdixSqlResult : public QSqlResult
{
public:
    OdixSqlResult(const OdixSqlDriver* driver, std::shared_ptr<OdixSession> session);
    ~OdixSqlResult() override;

    // The connection is going away together with the statement, or its session is given up:
    // forget the statement and return it (its owner, the connection, deletes it). Called under
    // the session's write lock.
    ODBCStatement* doDetach();

protected:
    QVariant handle() const override;
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool reset(const QString& query) override;
    bool savePrepare(const QString& query) override;
    bool prepare(const QString& query) override;
    void bindValue(const QString& placeholder, const QVariant& value, QSql::ParamType type) override;
    using QSqlResult::bindValue;
    bool exec() override;
    bool fetch(int i) override;
    bool fetchNext() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    // The statement's next result (a procedure's further select); false when there is none or
    // the driver could not move to it (the error then set).
    bool nextResult() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;

private:
    // One bound parameter's buffer; it lives until the statement has run.
    struct Parameter
    {
        std::vector<char> buffer;
        SQLLEN nIndicator = 0;
    };

    // How a text read for a column is mended to the server's text (see above).
    enum TextForm : char
    {
        AsRead = 0,
        PostgresBool = 1,
        LowerCase = 2
    };

    bool doStatement(); // a statement with a handle, or false with the error set
    // Values are read as the server's text (see above).
    bool getIsServerText() const;
    // The connected product is PostgreSQL, respectively MySQL or MariaDB; under the session's lock.
    bool getIsPostgres() const;
    bool getIsMySql() const;
    // The session gives texts in UTF-8, by its connection's collation; under the session's lock.
    bool getIsSessionUtf8() const;
    // The data source's name of a column's type, lower case; empty when the driver gives none.
    QString getTypeName(int nColumn);
    // On PostgreSQL, with values read as the server's text: prepares the query as a subquery
    // whose dates and timestamps the server casts to text, when it gives such columns (see
    // above); the parameters are bound again then. False, with the error set, when the
    // parameters cannot be bound.
    bool doPrepareServerText();
    // Runs the text directly; under the session's lock.
    bool doExecDirect(const QString& text);
    // A plain BEGIN, COMMIT or ROLLBACK (see above); under the session's lock.
    bool doTransactionStatement();
    // Commits (kind Commit) or rolls back the session's transaction through the driver; false,
    // with the driver's reason as the last error, when it refuses.
    bool doEndTransaction(OdixStatementText::Kind kind);
    bool doAfterExecution(SQLRETURN nReturn);
    // Tells the connection that the text ran (or was tried); under the session's lock.
    void doReportStatement(const QString& text, bool done);
    OdixStatementText::Kind getKind(const QString& text) const;
    bool doBindParameters();
    bool doReadRow();
    // Whether an integer column holds no negative values (MySQL's UNSIGNED).
    bool getIsUnsigned(int nColumn, SQLSMALLINT nType);
    // Whether the column's values are read as their text (see the header).
    bool getIsReadAsText(int nColumn, SQLSMALLINT nType, bool bUnsigned);
    QVariant getValue(int nColumn);
    // A value's bytes, read whole in parts; *pbNull for NULL.
    QByteArray getBytes(int nColumn, bool* pbNull);
    void doError(const QString& text, int type);
    void doCloseCursor();

    std::shared_ptr<OdixSession> session;
    ODBCStatement* pstatement = nullptr;
    QStringList listHolders; // the placeholder of each "?", empty for a plain "?"
    QSqlRecord recordColumns;
    std::vector<SQLSMALLINT> vecTypes; // the SQL type of each column
    std::vector<bool> vecText; // whether each column is read as its text
    std::vector<bool> vecUnsigned; // whether each column is an unsigned integer
    std::vector<TextForm> vecForms; // how each column's text is mended
    // The result's character columns are read as UTF-8 bytes: MariaDB's driver cuts a text at its
    // first NUL character when it makes wide characters of it (see
    // OdixSqlDriver::getTextAsUtf8Bytes); with values as the server's text on a UTF-8 session.
    bool bTextAsBytes = false;
    QString stringPrepared; // the text prepared, placeholders as "?"
    // The prepared query was looked at for the server's text, and it runs as a subquery then:
    // the names and SQL types of its own columns.
    bool bServerTextChecked = false;
    bool bWrapped = false;
    QStringList listWrappedNames;
    std::vector<SQLSMALLINT> vecWrappedTypes;
    QVariantList listRow;
    std::vector<Parameter> vecParameters;
    int nRowsAffected = -1;
    bool bValueFailed = false; // a value of the row being read could not be read
    bool bPrepared = false;
    // nextResult moved on to a result without rows: the statement may hold more results, which
    // closing the cursor discards.
    bool bResultsPending = false;
    // The prepared text is a plain transaction statement, run by exec() without the server's
    // prepare.
    OdixStatementText::Kind nPreparedKind = OdixStatementText::Other;
};
