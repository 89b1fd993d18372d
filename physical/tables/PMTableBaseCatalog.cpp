// Reading a table from an ODBC catalog with the standard catalog functions: its columns, its
// indexes and its primary key. Names go to the catalog functions as names, not as search
// patterns ("_" and "%" match only themselves), so that my_table never picks up the parts of
// myXtable. Each step is virtual: a dialect replaces any of them with its own catalog queries.
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

#include <QtDebug>
#include <memory>

namespace {

// An ODBC return code counts as success when it is SQL_SUCCESS or SQL_SUCCESS_WITH_INFO.
bool succeeded(SQLRETURN code)
{
    // SQL_SUCCESS is 0 and SQL_SUCCESS_WITH_INFO is 1, so clearing the lowest bit leaves 0 for
    // these two alone. SQL_NO_DATA (100) stays 100 and SQL_ERROR (-1) becomes -2, so both end the
    // fetch loops below.
    return (code & ~1) == 0;
}

// A new statement on the connection whose catalog calls take names, not patterns.
std::unique_ptr<OdixStatement> newStatement(OdixConnection* connection)
{
    auto statement = std::make_unique<OdixStatement>(connection);
    statement->setPatternSearch(false);
    return statement;
}

} // namespace

// Splits the name into its parts, names and places the box, then runs the four load steps until
// one fails. A failing step makes the result false, but what earlier steps added to the table
// stays in it.
bool PMTableBase::doLoad(OdixConnection* connection, const QString& name)
{
    QString catalog;
    QString schema;
    QString table;
    OdixStatement::getParsedFilter(OdixFilter(name), &catalog, &schema, &table);
    // The catalog is used for the queries but does not become part of the name: schema sales and
    // table orders give "sales.orders", and without a schema just "orders".
    setName(schema.isEmpty() ? table : schema + QLatin1Char('.') + table);
    const QRect box = boundingRect();
    // The box keeps its top left corner and starts again at 50 by 50, whatever its size was.
    setGeometry(QRect(box.topLeft(), QSize(50, 50)));
    // The order matters: the primary key step looks up columns and indexes by name, so both must
    // be loaded before it.
    return doLoadColumns(connection, catalog, schema, table) && doLoadIndexs(connection, catalog, schema, table)
        && doLoadPrimaryKeys(connection, catalog, schema, table)
        && doLoadCheckConstraints(connection, catalog, schema, table);
}

bool PMTableBase::doLoadColumns(
    OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table)
{
    if (!connection)
        return false;
    auto statement = newStatement(connection);
    if (!succeeded(statement->getColumns(catalog, schema, table, QString())))
        return false;
    while (succeeded(statement->getFetch())) {
        PMColumn* column = getNewColumn();
        if (!column)
            break;
        // The numbers are the result columns of SQLColumns, counted from 1. An empty name, length,
        // scale or remark leaves the new column's own value alone.
        const QString name = statement->getColumnText(4).trimmed();
        if (!name.isEmpty())
            column->setName(name);
        const QString length = statement->getColumnText(7).trimmed();
        if (!length.isEmpty())
            column->setLength(length);
        const QString scale = statement->getColumnText(9).trimmed();
        if (!scale.isEmpty())
            column->setScale(scale);
        column->setDataType(statement->getColumnText(6).trimmed());
        bool isNull = false;
        const int nullable = statement->getColumnInteger(11, &isNull);
        // Only 1 (SQL_NULLABLE) makes the column optional; 0 makes it mandatory, and so does 2
        // (nullability unknown). A NULL here leaves the flag as the new column has it.
        if (!isNull)
            column->setMandatory(nullable != 1);
        const QString remarks = statement->getColumnText(12).trimmed();
        if (!remarks.isEmpty())
            column->setComment(remarks);
    }
    return true;
}

bool PMTableBase::doLoadIndexs(
    OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table)
{
    if (!connection)
        return false;
    auto statement = newStatement(connection);
    if (!succeeded(statement->getStatistics(catalog, schema, table, 1, 0)))
        return false;
    // The result has one row per index column, so the current index and its name are carried from
    // row to row. Rows (ix_a, id), (ix_a, name), (ix_b, id) give two indexes, the first with two
    // columns. This relies on the rows of an index being adjacent, as SQLStatistics orders them.
    PMIndex* index = nullptr;
    QString lastName;
    while (succeeded(statement->getFetch())) {
        const QString name = statement->getColumnText(6);
        if (!name.isEmpty() && name != lastName) {
            index = getNewIndex();
            if (!index)
                break;
            index->setName(name);
            lastName = name;
            bool isNull = false;
            const int nonUnique = statement->getColumnInteger(4, &isNull);
            // The catalog reports the opposite flag: 0 gives a unique index, 1 one that allows
            // duplicates.
            if (!isNull)
                index->setUnique(nonUnique != 1);
        }
        // SQLStatistics may also return a row about the table itself, which has no index name;
        // before the first index there is nothing to add it to.
        if (!index)
            continue;
        const QString columnName = statement->getColumnText(9);
        QString order = statement->getColumnText(10);
        // ODBC gives "A" or "D"; text that starts with neither letter, empty text included, is
        // passed on unchanged.
        if (order.startsWith(QLatin1Char('D')))
            order = QStringLiteral("DESC");
        else if (order.startsWith(QLatin1Char('A')))
            order = QStringLiteral("ASC");
        // A row without a column name adds no member, but an index it has just started remains.
        if (columnName.isEmpty())
            continue;
        if (PMIndexColumn* indexColumn = index->getNewIndexColumn()) {
            indexColumn->setName(columnName);
            indexColumn->setOrder(order);
        }
    }
    return true;
}

bool PMTableBase::doLoadPrimaryKeys(
    OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table)
{
    if (!connection)
        return false;
    auto statement = newStatement(connection);
    if (!succeeded(statement->getPrimaryKeys(catalog, schema, table)))
        return false;
    PMKey* key = nullptr;
    while (succeeded(statement->getFetch())) {
        const QString columnName = statement->getColumnText(4);
        // The key is created at the first row, so a table without a primary key gets none and the
        // step still succeeds. Later rows add their columns to this same key.
        if (!key) {
            key = getNewKey();
            if (!key)
                break;
            const QString keyName = statement->getColumnText(6);
            key->setName(keyName.isEmpty() ? getName() + QStringLiteral("_pk") : keyName);
            // An index with the key's name is taken as the one behind it, and the link is entered
            // on both sides. The lookup needs the key's final name, so it follows setName.
            if (PMIndex* index = getIndex(key->getName())) {
                key->doUsesAdd(index);
                index->doUsedByAdd(key);
            }
        }
        PMRefExpression* pair = key->getNewRefExpression();
        pair->setChildColumn(columnName);
        // The pair keeps the column's name even when the table has no such column; only the
        // binding to the column object is left out.
        if (PMColumn* column = getColumn(columnName))
            pair->doBind(0, column);
        else
            qDebug("[%s][%d] Could not find column %s in table %s", "PMTableBase", __LINE__, qPrintable(columnName),
                qPrintable(getName()));
    }
    if (key)
        key->setPrimary(true);
    return true;
}
