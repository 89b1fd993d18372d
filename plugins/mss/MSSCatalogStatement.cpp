/*
 * Runs catalog queries as a chain of prepare, bind, execute and fetch, in which the first step
 * that fails decides the outcome. The callers work on the abstract statement, and getNew decides
 * what stands behind it: the product of an installed factory, or else the wrapper around an Odix
 * statement. The factory is one value shared by the whole process, so a change through setFactory
 * affects the statements made afterwards, not those already handed out.
 */
#include "MSSCatalogStatement.h"

#include "OdixStatement.h"
#include "PMOdbc.h"

namespace {

// The statement over an Odix statement of the connection.
class OdixCatalogStatement : public MSSCatalogStatement
{
public:
    explicit OdixCatalogStatement(OdixConnection* connection)
        : statement(connection)
    { }

    bool prepare(const QString& sql) override { return statement.prepare(sql); }
    void bind(int position, const QString& value) override { statement.bind(position, value); }
    bool execute(const QString& sql, bool prepared) override
    {
        // Both ways of running give an ODBC return code, which getSucceeded turns into the bool of
        // the interface.
        return PMOdbc::getSucceeded(prepared ? statement.slotExecute(sql, true) : statement.doExecute(sql));
    }
    bool fetch() override { return PMOdbc::getSucceeded(statement.getFetch()); }
    QString getText(int column) override { return statement.getColumnText(column); }
    int getInteger(int column, bool* isNull) override { return statement.getColumnInteger(column, isNull); }

private:
    OdixStatement statement;
};

MSSCatalogStatement::Factory& factory()
{
    // A local static is constructed on first use, so a factory can be installed even while other
    // static objects are still being initialised.
    static MSSCatalogStatement::Factory installed;
    return installed;
}

} // namespace

MSSCatalogStatement::~MSSCatalogStatement() = default;

MSSCatalogStatement::enumOutcome MSSCatalogStatement::getFirstRow(const QString& sql, const QStringList& parameters)
{
    if (!prepare(sql))
        return outcomeNotPrepared;
    // The list counts from 0 and the parameters from 1: parameters.at(0) goes to position 1.
    for (int i = 0; i < parameters.size(); ++i)
        bind(i + 1, parameters.at(i));
    if (!execute(sql, true))
        return outcomeNotExecuted;
    // A failed fetch also ends as outcomeNoRow, because fetch gives false for both cases.
    return fetch() ? outcomeRow : outcomeNoRow;
}

MSSCatalogStatement::enumOutcome MSSCatalogStatement::doReadRow(OdixConnection* connection, const QString& sql,
    const QStringList& parameters, const QList<int>& columns, QStringList* texts)
{
    texts->clear();
    std::unique_ptr<MSSCatalogStatement> statement = getNew(connection);
    const enumOutcome outcome = statement ? statement->getFirstRow(sql, parameters) : outcomeNotPrepared;
    // Without a row the statement is not touched, as it may be null here; the caller still finds
    // one text per requested column and can index the list without checking its size.
    for (int column : columns)
        *texts << (outcome == outcomeRow ? statement->getText(column) : QString());
    return outcome;
}

std::unique_ptr<MSSCatalogStatement> MSSCatalogStatement::getNew(OdixConnection* connection)
{
    // The factory is asked before the connection is checked, so an installed one also serves a
    // null connection.
    if (factory())
        return factory()(connection);
    if (!connection)
        return nullptr;
    return std::make_unique<OdixCatalogStatement>(connection);
}

void MSSCatalogStatement::setFactory(Factory made)
{
    factory() = std::move(made);
}
