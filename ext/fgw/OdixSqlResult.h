// A QSqlQuery's result on an Odix connection's session (see OdixSqlDriver): one ODBC statement of
// that connection, used by the thread that runs the query. Results are forward only: each fetched
// row is read whole (columns in order, as every driver allows) and kept until the next fetch.
// While a statement executes or fetches, its handle is registered with the session so that
// OdixConnection::doCancel can cancel it from another thread.
#pragma once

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

    // The connection is going away together with the statement: forget it. Called under the
    // session's write lock.
    void doDetach();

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

    bool doStatement(); // a statement with a handle, or false with the error set
    bool doRun(bool bPrepared, const QString& text);
    bool doAfterExecution(SQLRETURN nReturn);
    bool doBindParameters();
    bool doReadRow();
    QVariant getValue(int nColumn);
    void doError(const QString& text, int type);
    void doCloseCursor();

    std::shared_ptr<OdixSession> session;
    ODBCStatement* pstatement = nullptr;
    QStringList listHolders; // the placeholder of each "?", empty for a plain "?"
    QSqlRecord recordColumns;
    std::vector<SQLSMALLINT> vecTypes; // the SQL type of each column
    QVariantList listRow;
    std::vector<Parameter> vecParameters;
    int nRowsAffected = -1;
    bool bPrepared = false;
};
