// The PostgreSQL model's side of reverse engineering: the name lists of the catalog and the
// foreign keys of a table, from which the shared reference loading makes the references. Every
// query takes its names as bound parameters; the lists leave out the system schemas.
#include "PGModel.h"

#include "OdixConnection.h"
#include "OdixStatement.h"
#include "PGCatalogReader.h"
#include "PGSql.h"
#include "PMCatalogForeignKey.h"
#include "PMOdbc.h"

#include <memory>

namespace {

#define PG_USER_SCHEMA(column) \
    column " NOT IN ('pg_catalog', 'information_schema') AND " column " !~ '^pg_toast' AND " column " !~ '^pg_temp_'"

const char* const tableNames = "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
                               "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE c.relkind = 'r' AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA("n.nspname")
                               " ORDER BY 1, 2";

const char* const viewNames = "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
                              "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE c.relkind = 'v' AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA("n.nspname")
                              " ORDER BY 1, 2";

const char* const stringSQLSequenceNames = "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
                                           "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                           "WHERE c.relkind = 'S' AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA(
                                               "n.nspname") " ORDER BY 1, 2";

// The third column is the signature of a function whose name is overloaded in its schema.
const char* const functionNames =
    "SELECT n.nspname, p.proname, CASE WHEN count(*) OVER (PARTITION BY p.pronamespace, p.proname) > 1 "
    "THEN pg_catalog.pg_get_function_identity_arguments(p.oid) ELSE '' END "
    "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
    "WHERE p.prokind = 'f' AND p.prorettype <> 'pg_catalog.cstring'::pg_catalog.regtype "
    "AND p.proargtypes[0] IS DISTINCT FROM 'pg_catalog.cstring'::pg_catalog.regtype AND " PG_USER_SCHEMA(
        "n.nspname") " ORDER BY 1, 2, 3";

// The third column is the table of a trigger whose name its schema has on several tables.
const char* const stringSQLTriggerNames =
    "SELECT n.nspname, t.tgname, CASE WHEN count(*) OVER (PARTITION BY n.nspname, t.tgname) > 1 "
    "THEN c.relname ELSE '' END FROM pg_catalog.pg_trigger t "
    "JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE NOT t.tgisinternal AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA("n.nspname") " ORDER BY 1, 2, 3";

const char* const domainNames = "SELECT n.nspname, t.typname FROM pg_catalog.pg_type t "
                                "LEFT JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace "
                                "WHERE t.typtype = 'd' AND (n.nspname IS NULL OR " PG_USER_SCHEMA("n.nspname")
                                ") ORDER BY 1, 2";

// The rows of a query without parameters as names: the first two columns joined by "."; a third
// column, when not empty, goes between them (trigger tables) or after them in parentheses
// (function signatures).
QStringList getNames(OdixConnection* connection, const char* sql, bool signature)
{
    QStringList names;
    std::unique_ptr<OdixStatement> statement(connection ? connection->getNewQuery(QString::fromLatin1(sql)) : nullptr);
    if (!statement)
        return names;
    while (PMOdbc::getSucceeded(statement->getFetch())) {
        const QString first = statement->getColumnText(1);
        const QString second = statement->getColumnText(2);
        const QString third = statement->getColumnCount() > 2 ? statement->getColumnText(3) : QString();
        if (second.isEmpty())
            continue;
        if (third.isEmpty())
            names << (first.isEmpty() ? second : first + QLatin1Char('.') + second);
        else if (signature)
            names << first + QLatin1Char('.') + second + QLatin1Char('(') + third + QLatin1Char(')');
        else
            names << first + QLatin1Char('.') + third + QLatin1Char('.') + second;
    }
    return names;
}

} // namespace

QStringList PGModel::getTableNames(OdixConnection* connection)
{
    return getNames(connection, tableNames, false);
}

QStringList PGModel::getViewNames(OdixConnection* connection)
{
    return getNames(connection, viewNames, false);
}

QStringList PGModel::getFunctionNames(OdixConnection* connection)
{
    return getNames(connection, functionNames, true);
}

QStringList PGModel::getSequenceNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLSequenceNames, false);
}

QStringList PGModel::getTriggerNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLTriggerNames, false);
}

QStringList PGModel::getDomainNames(OdixConnection* connection)
{
    return getNames(connection, domainNames, false);
}

bool PGModel::doLoadReferences(OdixConnection* connection, const QStringList& names)
{
    emit signalMessageReverse(QStringLiteral("INFO"), tr("References..."));
    return doLoadReferencesOfTables(connection, names, tr("Loading Reference information..."));
}

bool PGModel::doLoadForeignKeys(OdixConnection* connection, const QString&, const QString& schema,
    const QString& table, QList<PMCatalogForeignKey>& keys)
{
    PGCatalogReader::Rows rows;
    if (!connection || getCatalogReader(connection)->getForeignKeys(schema, table, &rows) != PGCatalogReader::resultDone)
        return false;
    for (const QStringList& row : rows) {
        const QString& constraint = row.at(0);
        if (keys.isEmpty() || keys.last().name != constraint) {
            PMCatalogForeignKey key;
            key.name = constraint;
            key.parentSchema = row.at(2);
            key.parentTable = row.at(3);
            if (!row.at(5).isEmpty())
                key.deferrable = pgsql::flag(row.at(5)) ? 1 : 0;
            key.deferred = pgsql::flag(row.at(6));
            if (row.at(7) != QLatin1String("NONE"))
                key.match = row.at(7);
            key.onUpdate = row.at(8);
            key.onDelete = row.at(9);
            keys.append(key);
        }
        keys.last().columns.append(qMakePair(row.at(1), row.at(4)));
    }
    return true;
}

std::shared_ptr<PGCatalogReader> PGModel::getCatalogReader(OdixConnection* connection)
{
    if (reverseReader && reverseReader->getConnection() == connection)
        return reverseReader;
    return std::make_shared<PGCatalogReader>(connection, false);
}

void PGModel::doReverseBegin(OdixConnection* connection)
{
    reverseReader = std::make_shared<PGCatalogReader>(connection, true);
}

void PGModel::doReverseEnd()
{
    reverseReader.reset();
}
