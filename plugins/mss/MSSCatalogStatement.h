// One statement of the SQL Server catalog readers: prepare a text, bind texts by position, run it
// prepared or directly, fetch the rows and read their columns. The readers of the plug-in make
// every statement through getNew, which wraps an OdixStatement on the connection; a test installs
// a factory of its own (setFactory) to see the exact texts and parameters a reader sends and to
// answer with the rows a SQL Server would give, since no SQL Server runs here.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class OdixConnection;

class MSSCatalogStatement
{
public:
    using Factory = std::function<std::unique_ptr<MSSCatalogStatement>(OdixConnection*)>;

    virtual ~MSSCatalogStatement();

    // True when the text could be prepared.
    virtual bool prepare(const QString& sql) = 0;
    // Binds a text to the parameter at `position`, counted from 1.
    virtual void bind(int position, const QString& value) = 0;
    // Runs the prepared statement (`prepared`; `sql` is the prepared text) or the text directly;
    // true when the ODBC return code is a success (0 or 1).
    virtual bool execute(const QString& sql, bool prepared) = 0;
    // Moves to the next row; false when there is none or the fetch failed.
    virtual bool fetch() = 0;
    // The column of the current row (counted from 1) as text, empty for SQL NULL.
    virtual QString getText(int column) = 0;
    // The column as an integer; *isNull tells an SQL NULL.
    virtual int getInteger(int column, bool* isNull) = 0;

    // How a read of one row went.
    enum enumOutcome
    {
        outcomeNotPrepared, // the text could not be prepared
        outcomeNotExecuted, // the execution failed
        outcomeNoRow, // it ran and gave no row
        outcomeRow // the first row is current
    };
    // Prepares `sql`, binds `parameters` as texts at positions 1, 2, ..., runs it prepared and
    // fetches the first row.
    enumOutcome getFirstRow(const QString& sql, const QStringList& parameters);

    // getFirstRow on a new statement of `connection`, and the texts of `columns` of the row into
    // `texts` (as many empty texts without a row); outcomeNotPrepared without a statement.
    static enumOutcome doReadRow(OdixConnection* connection, const QString& sql, const QStringList& parameters,
        const QList<int>& columns, QStringList* texts);

    // A new statement on `connection` from the installed factory, else an Odix statement; null
    // without a connection.
    static std::unique_ptr<MSSCatalogStatement> getNew(OdixConnection* connection);
    // Installs the factory of getNew; an empty one restores the Odix statements.
    static void setFactory(Factory factory);
};
