// The catalog services of the physical model for reverse engineering: the lists of names of the
// selection dialog and the loading of foreign keys as references, through the standard ODBC
// catalog functions. The dialects replace any of them with their own catalog reads.
#include "PMModel.h"

#include "OdixConnection.h"
#include "OdixStatement.h"
#include "PMCatalogForeignKey.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProgressDialog>
#include <QSet>
#include <QtDebug>
#include <algorithm>
#include <memory>

namespace {

// A new statement whose catalog calls take names, not patterns.
std::unique_ptr<OdixStatement> newStatement(OdixConnection* connection)
{
    auto statement = std::make_unique<OdixStatement>(connection);
    statement->setPatternSearch(false);
    return statement;
}

// The qualified names of the rows of a tables or procedures catalog result, after `call`.
QStringList readNames(OdixStatement* statement, SQLRETURN call)
{
    QStringList names;
    if (!ODBCSucceeded(call))
        return names;
    while (ODBCSucceeded(statement->getFetch())) {
        const QString catalog = statement->getColumnText(1);
        const QString schema = statement->getColumnText(2);
        const QString name = statement->getColumnText(3);
        if (!name.isEmpty())
            names.append(PMModel::getQualifiedName(catalog, schema, name));
    }
    return names;
}

QStringList readTableNames(OdixConnection* connection, const QString& type)
{
    if (!connection)
        return QStringList();
    auto statement = newStatement(connection);
    return readNames(statement.get(), statement->getTables(QString(), QString(), QString(), type));
}

// MySQL writes names in backquotes: such a name stands for the text between its first two.
QString withoutBackquotes(const QString& name)
{
    if (!name.startsWith(QLatin1Char('`')))
        return name;
    const int close = name.indexOf(QLatin1Char('`'), 1);
    return close < 0 ? name.mid(1) : name.mid(1, close - 1);
}

// One row of the foreign-keys catalog.
struct ForeignKeyRow
{
    QString parentSchema;
    QString parentTable;
    QString parentColumn;
    QString childColumn;
    int sequence = 0;
    QString name;
};

// Reads the foreign-key rows of the statement's result and groups them by key: named keys by
// their name, unnamed ones by their parent table and the order of their sequence numbers (the
// n-th row with sequence k of a parent belongs to its n-th key). Catalogs order the rows by
// sequence, so two multi-column keys of a table would otherwise interleave.
QList<PMCatalogForeignKey> readForeignKeys(OdixStatement* statement)
{
    QList<QList<ForeignKeyRow>> groups;
    QHash<QString, int> groupOf;
    QHash<QString, int> seen; // parent table and sequence: rows met so far
    while (ODBCSucceeded(statement->getFetch())) {
        ForeignKeyRow row;
        row.parentSchema = statement->getColumnText(2);
        row.parentTable = withoutBackquotes(statement->getColumnText(3));
        if (row.parentTable.isEmpty())
            continue;
        row.parentColumn = withoutBackquotes(statement->getColumnText(4));
        if (row.parentColumn.isEmpty())
            continue;
        row.childColumn = withoutBackquotes(statement->getColumnText(8));
        if (row.childColumn.isEmpty())
            continue;
        bool isNull = false;
        row.sequence = statement->getColumnInteger(9, &isNull);
        if (isNull)
            continue;
        row.name = statement->getColumnText(12);
        QString group;
        const QString parent = row.parentSchema + QLatin1Char('.') + row.parentTable;
        if (!row.name.isEmpty() && row.name != QLatin1String("NULL")) {
            group = QStringLiteral("n:") + row.name + QLatin1Char('\n') + parent;
        } else {
            const QString counter = parent + QLatin1Char('\n') + QString::number(row.sequence);
            group = QStringLiteral("p:") + parent + QLatin1Char('\n') + QString::number(seen[counter]++);
        }
        auto found = groupOf.constFind(group);
        int index = found == groupOf.constEnd() ? -1 : *found;
        if (index < 0) {
            index = int(groups.size());
            groupOf.insert(group, index);
            groups.append(QList<ForeignKeyRow>());
        }
        groups[index].append(row);
    }
    QList<PMCatalogForeignKey> keys;
    for (QList<ForeignKeyRow>& rows : groups) {
        std::stable_sort(rows.begin(), rows.end(),
            [](const ForeignKeyRow& a, const ForeignKeyRow& b) { return a.sequence < b.sequence; });
        PMCatalogForeignKey key;
        key.name = rows.first().name;
        key.parentSchema = rows.first().parentSchema;
        key.parentTable = rows.first().parentTable;
        for (const ForeignKeyRow& row : rows)
            key.columns.append(qMakePair(row.childColumn, row.parentColumn));
        keys.append(key);
    }
    return keys;
}

// Gives the key the options that the catalog gave.
void setOptions(PMKey* key, const PMCatalogForeignKey& read)
{
    if (read.deferrable >= 0)
        key->setDeferrable(read.deferrable != 0);
    if (read.deferred)
        key->setDeferred(true);
    if (!read.match.isEmpty())
        key->setMatch(read.match);
    if (!read.onUpdate.isEmpty())
        key->setOnUpdate(read.onUpdate);
    if (!read.onDelete.isEmpty())
        key->setOnDelete(read.onDelete);
}

// The tables of the model, normal and derived, by every name getModels finds them by (name, and
// schema.name).
QHash<QString, QList<PMTableBase*>> tablesByName(const PMModel* model)
{
    QHash<QString, QList<PMTableBase*>> tables;
    for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        auto* table = static_cast<PMTableBase*>(object);
        tables[table->getName()].append(table);
        const QString schema = table->MVCModel::getSchema();
        if (!schema.isEmpty())
            tables[schema + QLatin1Char('.') + table->getName()].append(table);
    }
    return tables;
}

// The names of the foreign keys that `table` holds.
QSet<QString> foreignKeyNames(PMTableBase* table)
{
    QSet<QString> names;
    for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
        if (static_cast<PMKey*>(object)->getForeign())
            names.insert(object->getName());
    }
    return names;
}

// Binds the pair's side to the column of `table` named `name`; writes a diagnostic when the
// table has no such column.
void bindColumn(PMRefExpression* pair, unsigned char side, PMTableBase* table, const QString& name)
{
    if (PMColumn* column = table->getColumn(name))
        pair->doBind(side, column);
    else
        qDebug("[%s][%d] Could not find column %s in table %s", "PMModelCatalog", __LINE__, qPrintable(name),
            qPrintable(table->getName()));
}

} // namespace

QString PMModel::getQualifiedName(const QString& catalog, const QString& schema, const QString& name)
{
    if (catalog.isEmpty())
        return schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
    return catalog + QLatin1Char('.') + schema + QLatin1Char('.') + name;
}

void PMModel::getCatalogNameParts(const QString& name, QString* catalog, QString* schema, QString* object)
{
    OdixStatement::getParsedFilter(OdixFilter(name), catalog, schema, object);
}

QString PMModel::getCatalogTableName(const QString& schema, const QString& name)
{
    return schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
}

QStringList PMModel::getTableNames(OdixConnection* connection)
{
    return readTableNames(connection, QStringLiteral("TABLE"));
}

QStringList PMModel::getViewNames(OdixConnection* connection)
{
    return readTableNames(connection, QStringLiteral("VIEW"));
}

QStringList PMModel::getProcedureNames(OdixConnection* connection)
{
    if (!connection)
        return QStringList();
    auto statement = newStatement(connection);
    return readNames(statement.get(), statement->getProcedures(QString(), QString(), QString()));
}

QStringList PMModel::getFunctionNames(OdixConnection*)
{
    return QStringList();
}

QStringList PMModel::getSequenceNames(OdixConnection*)
{
    return QStringList();
}

QStringList PMModel::getTriggerNames(OdixConnection*)
{
    return QStringList();
}

QStringList PMModel::getDomainNames(OdixConnection*)
{
    return QStringList();
}

bool PMModel::getIsSystemName(const QString&)
{
    return false;
}

bool PMModel::doLoadReferences(OdixConnection* connection, const QStringList& names)
{
    doLoadReferencesOfTables(connection, names, tr("Loading table references..."));
    return true;
}

bool PMModel::doLoadForeignKeys(OdixConnection* connection, const QString& catalog, const QString& schema,
    const QString& table, QList<PMCatalogForeignKey>& keys)
{
    if (!connection)
        return false;
    auto statement = newStatement(connection);
    if (!ODBCSucceeded(statement->getForeignKeys(QString(), QString(), QString(), catalog, schema, table)))
        return false;
    keys.append(readForeignKeys(statement.get()));
    return true;
}

bool PMModel::doLoadReferencesOfTables(OdixConnection* connection, const QStringList& names, const QString& progressLabel)
{
    if (!connection)
        return false;
    // Created tables carry only schema and name: catalog prefixes go when every name has one.
    QStringList filter;
    for (const QString& name : names) {
        QString catalog, schema, object;
        getCatalogNameParts(name, &catalog, &schema, &object);
        if (catalog.isEmpty()) {
            filter = names;
            break;
        }
        filter.append(getCatalogTableName(schema, object));
    }
    // Derived tables have foreign keys of their own, as normal tables have.
    std::list<MVCModel*> tables = getModels(filter, QString(), QStringLiteral("PMTableBase"), -1);
    const int count = int(tables.size());
    // The model's other tables follow: of their foreign keys, those to a table read now.
    const QSet<MVCModel*> readNow(tables.begin(), tables.end());
    for (MVCModel* other : getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
        if (!readNow.contains(other))
            tables.push_back(other);
    }
    const int total = int(tables.size());
    const QHash<QString, QList<PMTableBase*>> parents = tablesByName(this);
    const QString defaultSchema = getDefaultSchema();

    QProgressDialog dialog(progressLabel, tr("Cancel"), 0, total, getEditor());
    dialog.setWindowModality(Qt::WindowModal);
    bool complete = true;
    int done = 0;
    // The dialog and the window are brought up to date (which repaints the diagram, and the
    // dialog takes a Cancel) before the first table and then at most every 50 ms, not once per
    // table: a repaint walks every object of the diagram.
    QElapsedTimer sinceEvents;
    for (MVCModel* object : tables) {
        auto* child = static_cast<PMTableBase*>(object);
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= 50) {
            dialog.setValue(done + 1);
            QCoreApplication::processEvents();
            sinceEvents.start();
        }
        if (dialog.wasCanceled()) {
            const QString halted = tr("Reverse engineer halted before complete");
            doMessageGeneral(QStringLiteral("WARNING"), halted);
            emit signalMessageReverse(QStringLiteral("WARNING"), halted);
            doMessageGeneral(QStringLiteral("INFO"),
                tr("Processed %1 of %2 tables for references").arg(qMin(done, count)).arg(count));
            return false;
        }
        ++done;
        QString catalog, schema, table;
        getCatalogNameParts(child->getName(), &catalog, &schema, &table);
        if (table.isEmpty())
            continue;
        const bool ownRead = readNow.contains(child);
        // The keys the table held before: a table read again in place keeps its foreign keys.
        const QSet<QString> held = foreignKeyNames(child);
        QList<PMCatalogForeignKey> keys;
        if (!doLoadForeignKeys(connection, QString(), schema, table, keys)) {
            // A table the run did not read may be one the catalog does not have.
            if (!ownRead)
                continue;
            emit signalMessageReverse(QStringLiteral("ERROR"),
                tr("Could not read the foreign keys of %1 from the catalog.").arg(child->getName()));
            complete = false;
            continue;
        }
        for (const PMCatalogForeignKey& read : keys) {
            if (read.columns.isEmpty())
                continue;
            QString parentSchema = read.parentSchema;
            if (parentSchema.isEmpty() && !defaultSchema.isEmpty())
                parentSchema = defaultSchema;
            const QList<PMTableBase*> found
                = parents.value(getCatalogTableName(parentSchema, read.parentTable));
            // A parent the model does not hold, or holds twice, drops the key; so does a key of a
            // table the run did not read to a table it did not read either, and a key that the
            // table held by that name before.
            if (found.size() != 1 || (!ownRead && !readNow.contains(found.first())))
                continue;
            PMTableBase* parent = found.first();
            QString parentTable = read.parentTable;
            QString name = read.name;
            if (name == QLatin1String("NULL"))
                name = table + QLatin1Char('_') + read.columns.first().first + QStringLiteral("_fk");
            if (!name.isEmpty() && held.contains(name))
                continue;
            PMReference* reference = getNewReference(QPoint(0, 0));
            PMKey* foreignKey = reference ? child->getNewKey() : nullptr;
            if (!foreignKey)
                break;
            reference->setName(name);
            foreignKey->setName(name);
            foreignKey->doUsesAdd(reference);
            reference->doUsedByAdd(foreignKey);
            reference->doSetUp(child, parent);
            for (const QPair<QString, QString>& columns : read.columns) {
                PMRefExpression* pair = foreignKey->getNewRefExpression();
                pair->setChildColumn(columns.first);
                pair->setParentColumn(columns.second);
                bindColumn(pair, 0, child, columns.first);
                bindColumn(pair, 1, parent, columns.second);
                // Marking the key foreign marks the child columns of its pairs.
                foreignKey->setForeign(true);
                doLoadReferencesOptions(connection, reference, schema, table, parentSchema, parentTable);
            }
            setOptions(foreignKey, read);
        }
    }
    emit signalMessageReverse(QStringLiteral("INFO"), tr("Processed %1 tables for references").arg(count));
    return complete;
}

bool PMModel::doLoadReferencesOptions(OdixConnection*, PMReference*, QString&, QString&, QString&, QString&)
{
    return false;
}
