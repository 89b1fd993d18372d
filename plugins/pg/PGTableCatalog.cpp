// Reading PostgreSQL tables from the catalog: the normal table's four readers (columns, indexes,
// primary and unique keys, check constraints), keyed by the table's oid, and the derived table's
// one-pass reader. The rows come from a PGCatalogReader: during reverse engineering the run's,
// which reads whole schemas at once.
#include "PGTable.h"
#include "PGTableDerived.h"

#include "PGCatalogReader.h"
#include "PGColumn.h"
#include "PGIndex.h"
#include "PGKey.h"
#include "PGModel.h"
#include "PGSql.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMScriptText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QtDebug>
#include <algorithm>
#include <memory>

namespace {

typedef PGCatalogReader::Rows Rows;

// The catalog reader for a table of `model`: the run's, or one for this table alone.
std::shared_ptr<PGCatalogReader> readerFor(PMModel* model, OdixConnection* connection)
{
    if (auto* pg = qobject_cast<PGModel*>(model))
        return pg->getCatalogReader(connection);
    return std::make_shared<PGCatalogReader>(connection, false);
}

// Reads the columns of the relation into `table`; with `localOnly`, those the table does not only
// inherit.
void readColumns(const Rows& rows, PMTableBase* table, bool localOnly = false)
{
    PMModel* model = table->getModel();
    for (const QStringList& row : rows) {
        if (localOnly && !pgsql::flag(row.at(7)))
            continue;
        PMColumn* column = table->getNewColumn();
        const QString type = row.at(1);
        if (!type.isEmpty()) {
            QString name;
            QStringList arguments;
            bool isArray = false;
            pgsql::splitType(type, &name, &arguments, &isArray);
            if (!arguments.isEmpty()) {
                column->setLength(arguments.at(0));
                column->setPrecision1(arguments.at(0));
            }
            if (arguments.size() > 1)
                column->setScale(arguments.at(1));
            // A type the grammar does not know (uuid, an enumeration ...) keeps its whole text; a
            // domain is the model's domain of the catalog's name for it, which the type names
            // without its schema where the schema is on the search path.
            if (model && !model->getDataType(name)) {
                name = type;
                if (isArray)
                    name.chop(2);
            }
            PMDomain* domain = model && !row.at(17).isEmpty() ? model->getDomain(row.at(17), true) : nullptr;
            if (domain)
                column->setDomain(domain);
            else
                column->setDataTypeAsRead(name);
            // An array's brackets, one pair for each dimension it was declared with.
            if (isArray)
                column->setVector(QStringLiteral("[]").repeated(std::max(1, row.at(6).toInt())));
            // An enumeration's labels are the values the column takes.
            const QJsonArray labels = QJsonDocument::fromJson(row.at(18).toUtf8()).array();
            if (!isArray && !labels.isEmpty()) {
                QStringList values;
                for (const QJsonValue& label : labels)
                    values << label.toString();
                column->setValues(values);
            }
        }
        const QString mandatory = row.at(2);
        if (!mandatory.isEmpty())
            column->setMandatory(pgsql::flag(mandatory));
        const QString defaultText = row.at(4);
        auto* pgColumn = qobject_cast<PGColumn*>(column);
        const QString generated = row.at(9);
        if (pgColumn && !generated.isEmpty()) {
            // The default of a generated column is its expression.
            pgColumn->setGenerated(defaultText);
            pgColumn->setStored(generated == QLatin1String("s"));
        } else if (!defaultText.isEmpty())
            column->setDefault(defaultText);
        const QString identity = row.at(8);
        if (pgColumn && !identity.isEmpty()) {
            pgColumn->setIdentity(identity == QLatin1String("a") ? QStringLiteral("ALWAYS") : QStringLiteral("BY DEFAULT"));
            pgColumn->setIdentityOptions(pgsql::sequenceOptions(
                row.at(16), row.at(10), row.at(11), row.at(12), row.at(13), row.at(14), pgsql::flag(row.at(15))));
        }
        const QString comment = row.at(5);
        if (!comment.isEmpty())
            column->setComment(comment);
        const QString name = row.at(0);
        if (!name.isEmpty())
            column->setName(name);
        if (!column->getDomain())
            column->setDataTypeAsRead(column->getDataType());
    }
}

// Reads the indexes of the relation into `table`, one index per index, with each of its elements:
// a column or an expression, with its collation, operator class and order.
void readIndexes(const Rows& rows, PMTableBase* table)
{
    PGIndex* index = nullptr;
    QString current;
    for (const QStringList& row : rows) {
        const QString oid = row.at(0);
        if (!index || oid != current) {
            current = oid;
            index = static_cast<PGIndex*>(table->getNewIndex());
            index->setUnique(pgsql::flag(row.at(2)));
            const QString method = row.at(3);
            if (!method.isEmpty())
                index->setAccessMethod(method);
            const QString comment = row.at(4);
            if (!comment.isEmpty())
                index->setComment(comment);
            index->setStorageParameters(row.at(6));
            index->setPredicate(row.at(7));
            const QString name = row.at(1);
            if (!name.isEmpty())
                index->setName(name);
        }
        const QString columnName = row.at(5);
        const QString expression = row.at(8);
        if (columnName.isEmpty() && expression.isEmpty())
            continue;
        auto* element = static_cast<PGIndexColumn*>(index->getNewIndexColumn());
        element->setExpression(columnName.isEmpty());
        element->setCollation(row.at(9));
        element->setOperatorClass(row.at(10));
        if (!row.at(11).isEmpty())
            element->setOrder(row.at(11));
        element->setNulls(row.at(12));
        element->setName(columnName.isEmpty() ? expression : columnName);
    }
}

// Reads the primary and unique keys of the relation into `table`, each with whether it is
// deferrable and initially deferred, bound to its columns and to the table's index of its name,
// whose storage parameters it takes.
void readKeys(const Rows& keys, PMTableBase* table)
{
    PMKey* key = nullptr;
    QString current;
    // The kind is set once the key holds all its pairs, so that it marks all its columns.
    auto finish = [&]() {
        if (!key)
            return;
        if (current.endsWith(QLatin1String("\x01p")))
            key->setPrimary(true);
        else
            key->setUnique(true);
    };
    for (const QStringList& row : keys) {
        const QString name = row.at(0);
        const QString kind = row.at(2);
        if (!key || name + QLatin1Char('\x01') + kind != current) {
            finish();
            current = name + QLatin1Char('\x01') + kind;
            key = table->getNewKey();
            key->setName(name);
            key->setDeferrable(pgsql::flag(row.at(3)));
            key->setDeferred(pgsql::flag(row.at(4)));
            if (PMIndex* index = table->getIndex(name)) {
                key->doUsesAdd(index);
                index->doUsedByAdd(key);
                auto* pgIndex = qobject_cast<PGIndex*>(index);
                auto* pgKey = qobject_cast<PGKey*>(key);
                if (pgIndex && pgKey)
                    pgKey->setStorageParameters(pgIndex->getStorageParameters());
            }
        }
        const QString columnName = row.at(1);
        PMRefExpression* pair = key->getNewRefExpression();
        pair->setChildColumn(columnName);
        if (PMColumn* column = table->getColumn(columnName))
            pair->doBind(0, column);
        else
            qDebug("[%s][%d] Could not find column %s in table %s", "PGTableCatalog.cpp", __LINE__,
                qPrintable(columnName), qPrintable(table->getName()));
    }
    finish();
}

// Reads the table's own check constraints into its columns and itself.
void readChecks(const Rows& checks, PMTableBase* table)
{
    QStringList tableChecks;
    QStringList tableCheckNames;
    for (const QStringList& row : checks) {
        const QString name = row.at(1);
        const QString definition = row.at(2);
        PMColumn* column = table->getColumn(row.at(0));
        // A column holds one check: a second check of the same column, or a check of no
        // column, goes to the table's checks so that none is lost.
        if (column && column->getServerCheckName().isEmpty()) {
            column->setServerCheckName(name);
            column->setServerCheck(definition);
        } else {
            tableCheckNames << name;
            tableChecks << definition;
        }
    }
    if (!tableChecks.isEmpty()) {
        table->setServerCheckName(tableCheckNames.join(QLatin1Char('\n')));
        table->setServerCheck(tableChecks.join(QLatin1Char('\n')));
    }
}

// The oid of the first table row, with the table's comment; 0 when there is none.
unsigned int readTable(const Rows& rows, PMTableBase* table)
{
    if (rows.isEmpty())
        return 0;
    const QString comment = rows.first().at(2);
    if (!comment.isEmpty())
        table->setComment(comment);
    return rows.first().at(0).toUInt();
}

} // namespace

bool PGTable::doLoad(OdixConnection* connection, const QString& name)
{
    const QStringList parts = PMScriptText::getCatalogParts(name);
    const QString schema = parts.size() == 2 ? parts.at(0) : QString();
    const QString table = parts.size() == 2 ? parts.at(1) : parts.value(0);
    setName(name);
    const QRect box = boundingRect();
    setGeometry(QRect(box.topLeft(), QSize(50, 50)));
    nCatalogId = 0;
    if (!doLoadColumns(connection, QString(), schema, table))
        return false;
    // A table the catalog does not have by that name has nothing more to read.
    if (!nCatalogId)
        return true;
    return doLoadIndexs(connection, QString(), schema, table)
        && doLoadPrimaryKeys(connection, QString(), schema, table)
        && doLoadCheckConstraints(connection, QString(), schema, table);
}

bool PGTable::doLoadColumns(OdixConnection* connection, const QString&, const QString& schema, const QString& table)
{
    const std::shared_ptr<PGCatalogReader> reader = readerFor(getModel(), connection);
    Rows tables;
    const PGCatalogReader::enumResult found = reader->getTable(schema, table, &tables);
    if (found != PGCatalogReader::resultDone)
        return found == PGCatalogReader::resultFailed;
    nCatalogId = readTable(tables, this);
    if (!nCatalogId)
        return true;
    Rows columns;
    const PGCatalogReader::enumResult read = reader->getRows(PGCatalogReader::partColumns, nCatalogId, &columns);
    if (read != PGCatalogReader::resultDone)
        return read == PGCatalogReader::resultFailed;
    readColumns(columns, this);
    return true;
}

bool PGTable::doLoadIndexs(OdixConnection* connection, const QString&, const QString&, const QString&)
{
    // Oid 0 would take the rows of no table (the domains' checks among them).
    if (!nCatalogId)
        return true;
    Rows indexes;
    const PGCatalogReader::enumResult read
        = readerFor(getModel(), connection)->getRows(PGCatalogReader::partIndexes, nCatalogId, &indexes);
    if (read != PGCatalogReader::resultDone)
        return read == PGCatalogReader::resultFailed;
    readIndexes(indexes, this);
    return true;
}

bool PGTable::doLoadPrimaryKeys(OdixConnection* connection, const QString&, const QString&, const QString&)
{
    // Oid 0 would take the rows of no table (the domains' checks among them).
    if (!nCatalogId)
        return true;
    Rows keys;
    if (readerFor(getModel(), connection)->getRows(PGCatalogReader::partKeys, nCatalogId, &keys)
        != PGCatalogReader::resultDone)
        return true;
    readKeys(keys, this);
    return true;
}

bool PGTable::doLoadCheckConstraints(OdixConnection* connection, const QString&, const QString&, const QString&)
{
    // Oid 0 would take the rows of no table (the domains' checks among them).
    if (!nCatalogId)
        return true;
    Rows checks;
    if (readerFor(getModel(), connection)->getRows(PGCatalogReader::partChecks, nCatalogId, &checks)
        != PGCatalogReader::resultDone)
        return false;
    readChecks(checks, this);
    return true;
}

bool PGTableDerived::doLoad(OdixConnection* connection, const QString& name)
{
    const QRect box = getGeometry();
    setGeometry(QRect(box.topLeft(), QSize(50, 50)));
    const QStringList parts = PMScriptText::getCatalogParts(name);
    const std::shared_ptr<PGCatalogReader> reader = readerFor(getModel(), connection);
    Rows tables;
    if ((parts.size() == 2 ? reader->getTable(parts.at(0), parts.at(1), &tables)
                           : reader->getTableAnySchema(name, &tables))
        != PGCatalogReader::resultDone)
        return true;
    const unsigned int oid = readTable(tables, this);
    setName(name);
    if (!oid)
        return true;
    Rows columns;
    if (reader->getRows(PGCatalogReader::partColumns, oid, &columns) != PGCatalogReader::resultDone)
        return true;
    readColumns(columns, this, true);
    Rows checks;
    if (reader->getRows(PGCatalogReader::partChecks, oid, &checks) == PGCatalogReader::resultDone)
        readChecks(checks, this);
    // The indexes first: each key of the table's own takes the index of its name.
    Rows indexes;
    if (reader->getRows(PGCatalogReader::partIndexes, oid, &indexes) != PGCatalogReader::resultDone)
        return true;
    readIndexes(indexes, this);
    Rows keys;
    if (reader->getRows(PGCatalogReader::partKeys, oid, &keys) == PGCatalogReader::resultDone)
        readKeys(keys, this);
    setName(name);
    return true;
}
