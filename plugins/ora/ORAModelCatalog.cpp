// The Oracle model's side of reverse engineering: the name lists of the data dictionary and the
// foreign keys of a table, from which the shared reference loading makes the references. Every
// statement takes its values as bound parameters.
#include "ORAModel.h"

#include "ORASql.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "PMCatalogForeignKey.h"
#include "PMOdbc.h"

#include <memory>

namespace {

const char* const stringSQL
    = "SELECT                                 owner, object_name   FROM                                   s"
      "ys.all_objects      WHERE                                  object_type=:type    ORDER BY            "
      "                   1,2                  ";

// One row per column of each foreign key of the table, with the referenced column at the same
// position, ordered by constraint and position. The table name is compared exactly: a pattern
// match would take the keys of other tables whose names "_" or "%" match. Each dictionary view is
// narrowed by owner, the key's columns (c) by table too; the referenced key's columns (b) are
// found by owner and constraint name, which name one constraint.
const char* const foreignKeysSQL
    = "SELECT UNIQUE a.constraint_name AS constraint, a.owner AS fk_owner, a.table_name AS fk_table, "
      "c.column_name AS fk_column , b.owner AS r_owner, b.table_name AS r_table, "
      "b.column_name AS r_column, a.r_constraint_name AS r_constraint, a.delete_rule AS delete_rule, "
      "a.status AS status, a.deferrable AS deferrable, a.deferred AS deferred, c.position AS position "
      "FROM all_constraints a, all_cons_columns b, all_cons_columns c "
      "WHERE a.r_constraint_name=b.constraint_name AND a.constraint_name=c.constraint_name "
      "AND a.owner = c.owner AND a.owner = b.owner AND a.table_name=c.table_name AND b.position=c.position "
      "AND a.owner=UPPER(?) AND a.table_name=UPPER(?) AND c.owner=UPPER(?) AND c.table_name=UPPER(?) "
      "AND b.owner=UPPER(?) ORDER BY a.constraint_name, c.position";

} // namespace

QString ORAModel::getNamesSQL()
{
    return QString::fromLatin1(stringSQL);
}

QString ORAModel::getForeignKeysSQL()
{
    return QString::fromLatin1(foreignKeysSQL);
}

namespace {

// OWNER.NAME of every dictionary object of the type.
QStringList getNames(OdixConnection* connection, const char* type)
{
    QStringList names;
    orasql::Query query(connection);
    if (!query.run(QString::fromLatin1(stringSQL), {{QStringLiteral(":type"), QLatin1String(type)}}))
        return names;
    while (query.next())
        names << query.value(0).toString() + QLatin1Char('.') + query.value(1).toString();
    return names;
}

} // namespace

void ORAModel::doAddForeignKeyRow(const QStringList& row, QList<PMCatalogForeignKey>& keys, bool* current)
{
    const QString& childColumn = row.value(3);
    const QString& parentSchema = row.value(4);
    const QString& parentTable = row.value(5);
    const QString& parentColumn = row.value(6);
    const QString& position = row.value(12);
    // A row that cannot be read ends the key it would have continued.
    if (parentSchema.isEmpty() || parentTable.isEmpty() || parentColumn.isEmpty() || childColumn.isEmpty()
        || position.isEmpty()) {
        if (position == QLatin1String("1"))
            *current = false;
        return;
    }
    if (position == QLatin1String("1")) {
        PMCatalogForeignKey key;
        key.name = row.value(0);
        key.parentSchema = parentSchema;
        key.parentTable = parentTable;
        if (row.value(10) == QLatin1String("DEFERRABLE"))
            key.deferrable = 1;
        key.deferred = row.value(11) == QLatin1String("DEFERRED");
        if (row.value(8) != QLatin1String("NO ACTION"))
            key.onDelete = row.value(8);
        keys.append(key);
        *current = true;
    } else if (!*current)
        return;
    keys.last().columns.append(qMakePair(childColumn, parentColumn));
}

QStringList ORAModel::getProcedureNames(OdixConnection* connection)
{
    return getNames(connection, "PROCEDURE");
}

QStringList ORAModel::getFunctionNames(OdixConnection* connection)
{
    return getNames(connection, "FUNCTION");
}

QStringList ORAModel::getSequenceNames(OdixConnection* connection)
{
    return getNames(connection, "SEQUENCE");
}

QStringList ORAModel::getTriggerNames(OdixConnection* connection)
{
    return getNames(connection, "TRIGGER");
}

QStringList ORAModel::getDomainNames(OdixConnection* connection)
{
    return getNames(connection, "TYPE");
}

bool ORAModel::doLoadReferences(OdixConnection* connection, const QStringList& names)
{
    return doLoadReferencesOfTables(connection, names, tr("Loading table references..."));
}

bool ORAModel::doLoadForeignKeys(OdixConnection* connection, const QString&, const QString& schema,
    const QString& table, QList<PMCatalogForeignKey>& keys)
{
    if (!connection)
        return false;
    auto statement = std::make_unique<OdixStatement>(connection);
    const QString sql = getForeignKeysSQL();
    if (!statement->prepare(sql) || !statement->bind(1, schema) || !statement->bind(2, table)
        || !statement->bind(3, schema) || !statement->bind(4, table) || !statement->bind(5, schema)
        || !PMOdbc::getSucceeded(statement->slotExecute(sql, true)))
        return false;
    bool current = false;
    while (PMOdbc::getSucceeded(statement->getFetch())) {
        QStringList row;
        for (int column = 1; column <= 12; ++column)
            row << statement->getColumnText(column);
        bool isNull = false;
        const short position = statement->getColumnShort(13, &isNull);
        row << (isNull ? QString() : QString::number(position));
        doAddForeignKeyRow(row, keys, &current);
    }
    return true;
}
