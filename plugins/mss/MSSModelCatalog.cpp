// The SQL Server model's side of reverse engineering: the name lists of the catalog and the
// foreign keys of a table, from which the shared reference loading makes the references.
#include "MSSModel.h"

#include "MSSCatalogStatement.h"
#include "PMCatalogForeignKey.h"

namespace {

// The name queries select catalog, schema and name as columns 1 to 3, because getNames reads them
// by position and not by heading; another column order would swap the parts of the joined name.
const char* const stringSQLDomainNames
    = "SELECT   DOMAIN_CATALOG,   DOMAIN_SCHEMA,   DOMAIN_NAME FROM   INFORMATION_SCHEMA.DOMAINS ORDER BY   "
      "DOMAIN_CATALOG,   DOMAIN_SCHEMA,   DOMAIN_NAME ";

// sysobjects lists the objects of the current database, so db_name() supplies the catalog part.
// permissions(id) is 0 for a procedure on which the connected user has no permission, and such a
// procedure stays out of the list.
const char* const stringSQLProcedureNames
    = "SELECT   db_name()         AS THE_CATALOG,   schema_name(uid)  AS THE_SCHEMA,   name              AS "
      "THE_NAME FROM    sysobjects WHERE   permissions(id) !=  0 \tAND   xtype\t         = 'P' ORDER BY    "
      "THE_CATALOG,   THE_SCHEMA,   THE_NAME  ";

// INFORMATION_SCHEMA.TABLES holds views as well as tables, so without the TABLE_TYPE test views
// would be offered as tables.
const char* const stringSQLTableNames
    = "SELECT   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME FROM   INFORMATION_SCHEMA.TABLES WHERE   TABLE_TYPE = "
      "'BASE TABLE' ORDER BY   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME ";

const char* const stringSQLViewNames
    = "SELECT   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME FROM   INFORMATION_SCHEMA.TABLES WHERE   TABLE_TYPE = "
      "'VIEW' ORDER BY   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME ";

// Unlike the procedure and function queries, this one has no permissions test.
const char* const stringSQLTriggerNames
    = "SELECT   db_name()           as THE_CATALOG,   schema_name(s.uid)  as THE_SCHEMA,   s.name              as "
      "THE_NAME FROM   sysobjects s WHERE   s.xtype='TR' ORDER BY   THE_CATALOG,   THE_SCHEMA,   THE_NAME ";

// Scalar, inline and table-valued functions alike.
const char* const stringSQLFunctionNames
    = "SELECT   db_name()        AS THE_CATALOG,   schema_name(uid) AS THE_SCHEMA,   name             AS THE_NAME "
      "FROM   sysobjects WHERE   permissions(id) !=  0 \tAND   xtype\t        IN ( 'FN', 'IF', 'TF' ) ORDER BY    "
      "THE_CATALOG,   THE_SCHEMA,   THE_NAME ";

// The foreign keys a table declares: owner and table go in as parameters, never into the text.
const char* const stringSQLForeignKeys
    = "EXEC sp_fkeys @fktable_owner = ? ,               @fktable_name  = ?  ";

// The rows of a query without parameters, each as CATALOG.SCHEMA.NAME; empty when it cannot run.
QStringList getNames(OdixConnection* connection, const char* sql)
{
    // An empty list can mean a catalog without such objects or a query that did not run; the
    // caller cannot tell the two apart from the result.
    QStringList names;
    std::unique_ptr<MSSCatalogStatement> statement = MSSCatalogStatement::getNew(connection);
    if (!statement || !statement->execute(QString::fromLatin1(sql), false))
        return names;
    // Columns count from 1. A row Shop, dbo, Orders becomes "Shop.dbo.Orders", the form that
    // msssql::CatalogName later splits again.
    while (statement->fetch())
        names << statement->getText(1) + QLatin1Char('.') + statement->getText(2) + QLatin1Char('.')
                + statement->getText(3);
    return names;
}

} // namespace

QStringList MSSModel::getTableNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLTableNames);
}

QStringList MSSModel::getViewNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLViewNames);
}

QStringList MSSModel::getProcedureNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLProcedureNames);
}

QStringList MSSModel::getFunctionNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLFunctionNames);
}

QStringList MSSModel::getTriggerNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLTriggerNames);
}

QStringList MSSModel::getDomainNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLDomainNames);
}

bool MSSModel::doLoadReferences(OdixConnection* connection, const QStringList& names)
{
    return doLoadReferencesOfTables(connection, names, tr("Loading table references..."));
}

// The catalog argument is unnamed because it is not used: sp_fkeys runs in the connection's
// current database. Keys are appended to the caller's list, which is not cleared first, and a
// false result leaves it as it was.
bool MSSModel::doLoadForeignKeys(OdixConnection* connection, const QString&, const QString& schema,
    const QString& table, QList<PMCatalogForeignKey>& keys)
{
    std::unique_ptr<MSSCatalogStatement> statement = MSSCatalogStatement::getNew(connection);
    if (!statement)
        return false;
    // The values are bound in the order of the question marks, owner before table; swapping them
    // would look for a table named after the schema.
    const MSSCatalogStatement::enumOutcome outcome
        = statement->getFirstRow(QString::fromLatin1(stringSQLForeignKeys), {schema, table});
    // A query that runs without a row is no failure: the table has no foreign keys, the loop below
    // is skipped and the result is true.
    if (outcome == MSSCatalogStatement::outcomeNotPrepared || outcome == MSSCatalogStatement::outcomeNotExecuted)
        return false;
    // A row of key sequence 1 opens a key; the following rows of the key add its other columns.
    bool open = false;
    // getFirstRow has already fetched the first row, so the loop works on it before it fetches the
    // next; fetching first would lose the opening row of the first key. A continue in the body
    // still moves on to the next row.
    for (bool more = outcome == MSSCatalogStatement::outcomeRow; more; more = statement->fetch()) {
        // In the sp_fkeys result, columns 2 to 4 are the owner, table and column of the referenced
        // side, 8 is the column of the declaring table, 9 the key sequence and 12 the foreign
        // key's name.
        const QString parentSchema = statement->getText(2);
        const QString parentTable = statement->getText(3);
        const QString parentColumn = statement->getText(4);
        const QString childColumn = statement->getText(8);
        // A row without one of these names cannot form a column pair and is passed over.
        if (parentSchema.isEmpty() || parentTable.isEmpty() || parentColumn.isEmpty() || childColumn.isEmpty())
            continue;
        bool isNull = false;
        const int sequence = statement->getInteger(9, &isNull);
        if (isNull)
            continue;
        // The sequence restarts at 1 for the next key. Rows with the sequences 1, 2, 1 therefore
        // give two keys, the first with two column pairs and the second with one.
        if (sequence == 1) {
            PMCatalogForeignKey key;
            key.name = statement->getText(12);
            key.parentSchema = parentSchema;
            key.parentTable = parentTable;
            keys.append(key);
            // Until a key of this call is open, keys.last() would fail on an empty list or add the
            // columns to a key that the caller already had in it.
            open = true;
        } else if (!open)
            continue;
        // The pair is the declaring table's column first, the referenced column second.
        keys.last().columns.append(qMakePair(childColumn, parentColumn));
    }
    return true;
}
