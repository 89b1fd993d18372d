// Reading Oracle tables from the data dictionary: the table's comment, its columns' comments, its
// primary and unique keys and its column checks, beside the generic columns and indexes. Owner
// and table name go in as bound parameters, unchanged in case.
#include "ORATable.h"

#include "ORASql.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMRefExpression.h"

#include <QtDebug>

namespace {

// The dictionary view also lists views, so the table_type condition keeps the answer to tables.
// The single result column is what doLoad takes as value 0.
const char* const commentSQL
    = "SELECT                                              c.comments                       FROM           "
      "                                    sys.all_tab_comments      c     WHERE                           "
      "                    c.table_type='TABLE'      AND             c.owner=:owner            AND         "
      "    c.table_name=:table_name        ";

// Column name first, comment second: doLoadColumns reads by these positions. No ORDER BY is
// needed, since each row is matched to its column by name.
const char* const columnCommentsSQL
    = "SELECT                                              c.column_name,                            c.comm"
      "ents                      FROM                                                all_col_comments c    "
      "          WHERE                                               c.owner=:owner            AND         "
      "    c.table_name=:table_name        ";

// A key's columns are those of its own table, in their order in the key. Both dictionary views
// are narrowed by owner and table.
const char* const keysSQL
    = "SELECT c.constraint_name, d.column_name, c.constraint_type "
      "FROM all_constraints c, all_cons_columns d "
      "WHERE c.constraint_name=d.constraint_name AND c.owner=d.owner AND c.table_name=d.table_name "
      "AND c.constraint_type in ( 'P', 'U') AND c.owner=:owner AND c.table_name=:table_name "
      "AND d.owner=:owner AND d.table_name=:table_name ORDER BY c.constraint_name, d.position";

// The join gives one row for each column that a check constraint refers to, so a check over two
// columns comes as two rows with the same name and condition. doLoadCheckConstraints relies on the
// order name, column, condition.
const char* const checksSQL
    = "SELECT d.constraint_name, d.column_name, c.search_condition "
      "FROM all_constraints c, all_cons_columns d "
      "WHERE c.constraint_name=d.constraint_name AND c.owner=d.owner AND c.table_name=d.table_name "
      "AND c.constraint_type='C' AND c.owner=:owner AND c.table_name=:table_name "
      "AND d.owner=:owner AND d.table_name=:table_name";

// The placeholder names must match those in the four statements, colon included. The keys and
// checks statements use each of them twice.
orasql::Binds tableBinds(const QString& schema, const QString& table)
{
    return {{QStringLiteral(":owner"), schema}, {QStringLiteral(":table_name"), table}};
}

} // namespace

QString ORATable::getCommentSQL()
{
    return QString::fromLatin1(commentSQL);
}

QString ORATable::getColumnCommentsSQL()
{
    return QString::fromLatin1(columnCommentsSQL);
}

QString ORATable::getKeysSQL()
{
    return QString::fromLatin1(keysSQL);
}

QString ORATable::getChecksSQL()
{
    return QString::fromLatin1(checksSQL);
}

// The base's steps run before the name is split, so they have already had their effect when the
// name is refused. For "SCOTT.EMP", parts holds SCOTT and EMP, which become the owner and the
// table name of the comment query.
bool ORATable::doLoad(OdixConnection* connection, const QString& name)
{
    PMTableBase::doLoad(connection, name);
    QStringList parts;
    if (!orasql::getOwnerAndName(name, "table", "ORATable", __LINE__, &parts))
        return false;
    orasql::Query query(connection);
    if (!query.run(getCommentSQL(), tableBinds(parts.at(0), parts.at(1))))
        return false;
    // Without a row the present comment stays as it is.
    if (query.next())
        setComment(query.value(0).toString());
    return true;
}

bool ORATable::doLoadColumns(
    OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table)
{
    // This must come first: the loop below only sets comments on columns that getColumn already
    // finds and creates none itself.
    PMTableBase::doLoadColumns(connection, catalog, schema, table);
    orasql::Query query(connection);
    if (!query.run(getColumnCommentsSQL(), tableBinds(schema, table)))
        return false;
    while (query.next()) {
        if (PMColumn* column = getColumn(query.value(0).toString()))
            column->setComment(query.value(1).toString());
    }
    return true;
}

// Reads unique keys as well as the primary one. A key over several columns arrives as several
// rows: for EMP_PK over DEPT and NO, the first row creates the key and adds DEPT, the second finds
// the key by its name and adds NO. The query's order by position thus becomes the column order in
// the key.
bool ORATable::doLoadPrimaryKeys(
    OdixConnection* connection, const QString&, const QString& schema, const QString& table)
{
    orasql::Query query(connection);
    if (!query.run(getKeysSQL(), tableBinds(schema, table)))
        return false;
    while (query.next()) {
        const QString constraint = query.value(0).toString();
        const QString columnName = query.value(1).toString();
        // The static_cast below relies on the class name asked for here.
        const std::list<MVCModel*> found = getModels(constraint, QString(), QStringLiteral("PMKey"), 1);
        PMKey* key = found.empty() ? nullptr : static_cast<PMKey*>(found.front());
        if (!key) {
            key = getNewKey();
            key->setName(constraint);
            // A new key is tied to the index of the same name, in both directions. The link is
            // made only if that index is already in the table, so indexes have to be loaded before
            // keys.
            const std::list<MVCModel*> indexes
                = getModels(constraint, QString(), QStringLiteral("PMIndex"), 1);
            if (!indexes.empty()) {
                key->doUsesAdd(indexes.front());
                indexes.front()->doUsedByAdd(key);
            }
        }
        // The expression keeps the column's name even when the table has no such column; then just
        // the two-way link to the column is left out and a debug message is written.
        PMRefExpression* pair = key->getNewRefExpression();
        pair->setChildColumn(columnName);
        if (PMColumn* column = getColumn(columnName)) {
            pair->doUsesAdd(column);
            column->doUsedByAdd(pair);
        } else
            qDebug("[%s][%d] Could not find column %s in table %s", "ORATable", __LINE__,
                qPrintable(columnName), qPrintable(getName()));
        // The query lets only P and U through, so the other case is a unique key. A key of several
        // columns gets the same flag again with each row.
        if (query.value(2).toString() == QLatin1String("P"))
            key->setPrimary(true);
        else
            key->setUnique(true);
    }
    return true;
}

// Stores a check's name and condition on the column that the row names. Rows whose column is not
// in the table are passed over, so the columns must be loaded before.
bool ORATable::doLoadCheckConstraints(
    OdixConnection* connection, const QString&, const QString& schema, const QString& table)
{
    orasql::Query query(connection);
    if (!query.run(getChecksSQL(), tableBinds(schema, table)))
        return false;
    while (query.next()) {
        if (PMColumn* column = getColumn(query.value(1).toString())) {
            column->setServerCheckName(query.value(0).toString());
            column->setServerCheck(query.value(2).toString());
        }
    }
    return true;
}
