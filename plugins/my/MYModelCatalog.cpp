// The MySQL model's side of reverse engineering: the name lists of information_schema ("SHOW
// TABLES" on servers of major version 4 and below) and the foreign keys of a table with their
// actions, from which the shared reference loading makes the references, and which of the names
// belong to the server's own databases. A run reads the catalog through one MYCatalogReader.
#include "MYModel.h"

#include "MYCatalog.h"
#include "MYCatalogReader.h"
#include "MYSql.h"
#include "OdixConnection.h"
#include "PMCatalogForeignKey.h"

namespace {

// SCHEMA.NAME of every row of a two-column query.
QStringList getNames(OdixConnection* connection, const char* sql)
{
    QList<QStringList> rows;
    QStringList names;
    // A failed query and one without rows both give an empty list, so a caller can't tell them
    // apart.
    if (!mycatalog::getRows(connection, QString::fromLatin1(sql), {}, 2, &rows))
        return names;
    for (const QStringList& row : rows)
        names << mysqlsql::catalogName(row);
    return names;
}

} // namespace

QStringList MYModel::getTableNames(OdixConnection* connection)
{
    if (!connection)
        return QStringList();
    // information_schema came with MySQL 5.0, so older servers take the SHOW TABLES path.
    if (connection->getServerMajorVersion() <= 4)
        return getTableNamesCompat(connection);
    if (connection != listingConnection)
        return getNames(connection,
            "SELECT table_schema, table_name FROM information_schema.tables WHERE table_type='BASE TABLE' "
            "ORDER "
            "BY 1,2");
    QList<QStringList> rows;
    QStringList tables;
    // Dropped before the query, so that after a failure getViewNames asks the server itself
    // instead of returning the views of an earlier call.
    listedViews.reset();
    if (!mycatalog::getRows(connection,
            QStringLiteral("SELECT table_schema, table_name, table_type FROM information_schema.tables "
                           "WHERE table_type IN ('BASE TABLE', 'VIEW') ORDER BY 1,2"),
            {}, 3, &rows))
        return tables;
    QStringList views;
    // The type only picks the list and is cut off before the name is built: (shop, orders, BASE
    // TABLE) goes to tables as shop and orders, (shop, totals, VIEW) to views as shop and totals.
    for (const QStringList& row : std::as_const(rows))
        (row.at(2) == QLatin1String("VIEW") ? views : tables) << mysqlsql::catalogName(row.mid(0, 2));
    // Set even when there are no views: an empty list that is present tells getViewNames that the
    // answer is known and needs no second query.
    listedViews = views;
    return tables;
}

// SHOW TABLES lists the connection's current database and gives a single column, so these names
// are built without a schema part.
QStringList MYModel::getTableNamesCompat(OdixConnection* connection)
{
    QList<QStringList> rows;
    QStringList names;
    if (!mycatalog::getRows(connection, QStringLiteral("SHOW TABLES"), {}, 1, &rows))
        return names;
    for (const QStringList& row : rows) {
        if (!row.at(0).isEmpty())
            names << mysqlsql::catalogName(row);
    }
    return names;
}

QStringList MYModel::getViewNames(OdixConnection* connection)
{
    // The list kept by getTableNames serves one call: it is copied out before the reset, and a
    // further call queries the server. The test of connection keeps a null argument from matching
    // listingConnection, which doReverseListEnd sets to null.
    if (connection && connection == listingConnection && listedViews) {
        const QStringList views = *listedViews;
        listedViews.reset();
        return views;
    }
    return getNames(connection,
        "SELECT table_schema, table_name FROM information_schema.tables WHERE table_type='VIEW' ORDER BY "
        "1,2");
}

// A procedure and a function may share a name in one schema, so the routine type has to be part of
// the condition here and in getFunctionNames.
QStringList MYModel::getProcedureNames(OdixConnection* connection)
{
    return getNames(connection,
        "SELECT routine_schema, specific_name FROM information_schema.routines "
        "WHERE routine_type='PROCEDURE' ORDER BY 1,2");
}

QStringList MYModel::getFunctionNames(OdixConnection* connection)
{
    return getNames(connection,
        "SELECT routine_schema, specific_name FROM information_schema.routines "
        "WHERE routine_type='FUNCTION' ORDER BY 1,2");
}

QStringList MYModel::getTriggerNames(OdixConnection* connection)
{
    return getNames(
        connection, "SELECT trigger_schema, trigger_name FROM information_schema.triggers ORDER BY 1,2");
}

bool MYModel::getIsSystemName(const QString& name)
{
    const QStringList parts = mysqlsql::parts(name);
    // Without a database part there is nothing to judge by, so such a name counts as the user's.
    if (parts.size() < 2)
        return false;
    const QString& database = parts.first();
    // The server reads information_schema in any case.
    return database == QLatin1String("mysql") || database == QLatin1String("sys")
        || database == QLatin1String("performance_schema")
        || database.compare(QLatin1String("information_schema"), Qt::CaseInsensitive) == 0;
}

// Each output may be null and is then skipped. Two parts give schema and object, one part gives
// the object with an empty schema, and any other number leaves both empty. The catalog is cleared
// in each case, as MySQL has no level above the database.
void MYModel::getCatalogNameParts(const QString& name, QString* catalog, QString* schema, QString* object)
{
    const QStringList parts = mysqlsql::parts(name);
    if (catalog)
        catalog->clear();
    if (schema)
        *schema = parts.size() == 2 ? parts.at(0) : QString();
    if (object)
        *object = parts.size() == 2 ? parts.at(1) : parts.size() == 1 ? parts.at(0) : QString();
}

QString MYModel::getCatalogTableName(const QString& schema, const QString& name)
{
    return mysqlsql::catalogName(schema.isEmpty() ? QStringList {name} : QStringList {schema, name});
}

bool MYModel::doLoadReferences(OdixConnection* connection, const QStringList& names)
{
    emit signalMessageReverse(QStringLiteral("INFO"), tr("References..."));
    return doLoadReferencesOfTables(connection, names, tr("Loading table references..."));
}

bool MYModel::doLoadForeignKeys(OdixConnection* connection, const QString& catalog, const QString& schema,
    const QString& table, QList<PMCatalogForeignKey>& keys)
{
    if (!connection)
        return false;
    // Without information_schema the reader's query can't be used, so the generic loading takes
    // over.
    if (connection->getServerMajorVersion() <= 4)
        return PMModel::doLoadForeignKeys(connection, catalog, schema, table, keys);
    MYCatalogReader::Rows rows;
    if (!getCatalogReader(connection)->getRows(MYCatalogReader::partForeignKeys, schema, table, &rows))
        return false;
    for (const QStringList& row : rows) {
        // Rows of one key must follow each other, since only the last key is compared. Rows (fk1,
        // a, shop, orders, x, ...) and (fk1, b, shop, orders, y, ...) make one key fk1 with the
        // column pairs (a, x) and (b, y); the parent table and the actions are taken from its
        // first row.
        if (keys.isEmpty() || keys.last().name != row.at(0)) {
            PMCatalogForeignKey key;
            key.name = row.at(0);
            key.parentSchema = row.at(2).trimmed();
            key.parentTable = row.at(3).trimmed();
            key.onUpdate = row.at(5);
            key.onDelete = row.at(6);
            keys.append(key);
        }
        keys.last().columns.append(qMakePair(row.at(1), row.at(4)));
    }
    return true;
}

// Opens the span in which getTableNames on this connection also fetches the views for
// getViewNames. Views left from an earlier listing are dropped.
void MYModel::doReverseListBegin(OdixConnection* connection)
{
    listingConnection = connection;
    listedViews.reset();
}

void MYModel::doReverseListEnd()
{
    listingConnection = nullptr;
    listedViews.reset();
}

// Inside a run on the same connection the callers share one reader; otherwise each call makes a
// new one. The shared pointer keeps a reader alive for its caller even if doReverseEnd drops the
// model's own hold on it.
std::shared_ptr<MYCatalogReader> MYModel::getCatalogReader(OdixConnection* connection)
{
    if (reverseReader && reverseReader->getConnection() == connection)
        return reverseReader;
    return std::make_shared<MYCatalogReader>(connection, false);
}

void MYModel::doReverseBegin(OdixConnection* connection)
{
    reverseReader = std::make_shared<MYCatalogReader>(connection, true);
}

void MYModel::doReverseEnd()
{
    reverseReader.reset();
}
