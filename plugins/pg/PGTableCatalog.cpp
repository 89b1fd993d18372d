// Reading PostgreSQL tables from the catalog: the normal table's four readers (columns, indexes,
// primary and unique keys, check constraints), keyed by the table's oid, and the derived table's
// one-pass reader. Every name and identifier goes in as a bound parameter.
#include "PGTable.h"
#include "PGTableDerived.h"

#include "OdixStatement.h"
#include "PGIndex.h"
#include "PGSql.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMRefExpression.h"

#include <QVariant>
#include <QtDebug>
#include <memory>

namespace {

// The relation of a schema and name; the owner through pg_get_userbyid, so that a role that
// cannot log in does not hide its tables.
const char* const tableQuery =
    "SELECT c.oid, pg_catalog.pg_get_userbyid(c.relowner), pg_catalog.obj_description(c.oid, 'pg_class') "
    "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind IN ('r', 'p') AND n.nspname = ? AND c.relname = ?";

// The same for a bare name in any schema (the derived table's reader).
const char* const tableQueryAnySchema =
    "SELECT c.oid, pg_catalog.pg_get_userbyid(c.relowner), pg_catalog.obj_description(c.oid, 'pg_class') "
    "FROM pg_catalog.pg_class c WHERE c.relkind IN ('r', 'p') AND c.relname = ? ORDER BY c.oid";

const char* const columnQuery =
    "SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), a.attnotnull, a.atthasdef, "
    "pg_catalog.pg_get_expr(d.adbin, d.adrelid), pg_catalog.col_description(a.attrelid, a.attnum), a.attndims "
    "FROM pg_catalog.pg_attribute a LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid "
    "AND d.adnum = a.attnum WHERE a.attnum > 0 AND NOT a.attisdropped AND a.attrelid = CAST(? AS oid) ORDER BY a.attnum";

// Indexes with their columns in key order; an expression position gives an empty column name.
// Without the primary key's index when the parameter 2 is 1.
const char* const indexQuery =
    "SELECT c.oid, c.relname, i.indisunique, am.amname, pg_catalog.obj_description(c.oid, 'pg_class'), "
    "a.attname FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class c ON c.oid = i.indexrelid "
    "JOIN pg_catalog.pg_am am ON am.oid = c.relam "
    "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, position) "
    "LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum AND k.attnum > 0 "
    "WHERE i.indrelid = CAST(? AS oid) AND NOT (i.indisprimary AND CAST(? AS integer) = 1) AND k.position <= i.indnkeyatts "
    "ORDER BY c.relname, k.position";

// Primary key and unique constraints with their columns in key order.
const char* const keyQuery =
    "SELECT con.conname, a.attname, con.contype FROM pg_catalog.pg_constraint con "
    "CROSS JOIN LATERAL unnest(con.conkey) WITH ORDINALITY AS k(attnum, position) "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.attnum "
    "WHERE con.contype IN ('p', 'u') AND con.conrelid = CAST(? AS oid) "
    "ORDER BY CASE con.contype WHEN 'p' THEN 0 ELSE 1 END, con.conname, k.position";

// Check constraints with the first column of their key; a table check has none.
const char* const checkQuery =
    "SELECT a.attname, r.conname, pg_catalog.pg_get_constraintdef(r.oid, false) "
    "FROM pg_catalog.pg_constraint r LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = r.conrelid "
    "AND a.attnum = r.conkey[1] WHERE r.contype = 'c' AND r.conrelid = CAST(? AS oid) AND r.conislocal ORDER BY r.conname";

enum class Run
{
    notPrepared,
    failed,
    done
};

// Runs `sql` prepared with the texts and numbers bound in order.
Run run(OdixStatement* statement, const char* sql, const QList<QVariant>& values)
{
    const QString text = QString::fromLatin1(sql);
    if (!statement->prepare(text))
        return Run::notPrepared;
    int position = 0;
    for (const QVariant& value : values) {
        ++position;
        if (value.typeId() == QMetaType::UInt)
            statement->bind(position, value.toUInt());
        else if (value.typeId() == QMetaType::Int)
            statement->bind(position, value.toInt());
        else
            statement->bind(position, value.toString());
    }
    return pgsql::succeeded(statement->slotExecute(text, true)) ? Run::done : Run::failed;
}

// Reads the columns of the relation `oid` into `table`.
void readColumns(OdixStatement* statement, PMTableBase* table)
{
    PMModel* model = table->getModel();
    while (pgsql::succeeded(statement->getFetch())) {
        PMColumn* column = table->getNewColumn();
        const QString type = statement->getColumnText(2);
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
            // A type the grammar does not know (uuid, an enumeration ...) keeps its whole text.
            if (model && !model->getDataType(name)) {
                name = type;
                if (isArray)
                    name.chop(2);
            }
            column->setDataType(name);
            if (isArray)
                column->setVector(QStringLiteral("1"));
        }
        const QString mandatory = statement->getColumnText(3);
        if (!mandatory.isEmpty())
            column->setMandatory(pgsql::flag(mandatory));
        const QString defaultText = statement->getColumnText(5);
        if (!defaultText.isEmpty())
            column->setDefault(defaultText);
        const QString comment = statement->getColumnText(6);
        if (!comment.isEmpty())
            column->setComment(comment);
        const QString name = statement->getColumnText(1);
        if (!name.isEmpty())
            column->setName(name);
        column->setDataTypeWithArgs();
    }
}

// Reads the indexes of the relation into `table`, one index per index name.
void readIndexes(OdixStatement* statement, PMTableBase* table)
{
    PGIndex* index = nullptr;
    QString current;
    bool columnsEnded = false;
    while (pgsql::succeeded(statement->getFetch())) {
        const QString oid = statement->getColumnText(1);
        if (!index || oid != current) {
            current = oid;
            columnsEnded = false;
            index = static_cast<PGIndex*>(table->getNewIndex());
            index->setUnique(pgsql::flag(statement->getColumnText(3)));
            const QString method = statement->getColumnText(4);
            if (!method.isEmpty())
                index->setAccessMethod(method);
            const QString comment = statement->getColumnText(5);
            if (!comment.isEmpty())
                index->setComment(comment);
            const QString name = statement->getColumnText(2);
            if (!name.isEmpty())
                index->setName(name);
        }
        // An expression ends the columns that an index statement can name.
        const QString columnName = statement->getColumnText(6);
        if (columnName.isEmpty())
            columnsEnded = true;
        if (!columnsEnded)
            index->getNewIndexColumn()->setName(columnName);
    }
}

} // namespace

bool PGTable::doLoadColumns(OdixConnection* connection, const QString&, const QString& schema, const QString& table)
{
    auto statement = std::make_unique<OdixStatement>(connection);
    const Run found = run(statement.get(), tableQuery, {schema, table});
    if (found != Run::done)
        return found == Run::failed;
    if (!pgsql::succeeded(statement->getFetch()))
        return true;
    nCatalogId = statement->getColumnText(1).toUInt();
    const QString comment = statement->getColumnText(3);
    if (!comment.isEmpty())
        setComment(comment);
    statement->doCloseCursor();
    const Run columns = run(statement.get(), columnQuery, {QVariant(nCatalogId)});
    if (columns != Run::done)
        return columns == Run::failed;
    readColumns(statement.get(), this);
    return true;
}

bool PGTable::doLoadIndexs(OdixConnection* connection, const QString&, const QString&, const QString&)
{
    auto statement = std::make_unique<OdixStatement>(connection);
    const Run indexes = run(statement.get(), indexQuery, {QVariant(nCatalogId), QVariant(0)});
    if (indexes != Run::done)
        return indexes == Run::failed;
    readIndexes(statement.get(), this);
    return true;
}

bool PGTable::doLoadPrimaryKeys(OdixConnection* connection, const QString&, const QString&, const QString&)
{
    auto statement = std::make_unique<OdixStatement>(connection);
    if (run(statement.get(), keyQuery, {QVariant(nCatalogId)}) != Run::done)
        return true;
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
    while (pgsql::succeeded(statement->getFetch())) {
        const QString name = statement->getColumnText(1);
        const QString kind = statement->getColumnText(3);
        if (!key || name + QLatin1Char('\x01') + kind != current) {
            finish();
            current = name + QLatin1Char('\x01') + kind;
            key = getNewKey();
            key->setName(name);
            if (PMIndex* index = getIndex(name)) {
                key->doUsesAdd(index);
                index->doUsedByAdd(key);
            }
        }
        const QString columnName = statement->getColumnText(2);
        PMRefExpression* pair = key->getNewRefExpression();
        pair->setChildColumn(columnName);
        if (PMColumn* column = getColumn(columnName))
            pair->doBind(0, column);
        else
            qDebug("[%s][%d] Could not find column %s in table %s", "PGTableCatalog.cpp", __LINE__,
                qPrintable(columnName), qPrintable(getName()));
    }
    finish();
    return true;
}

bool PGTable::doLoadCheckConstraints(OdixConnection* connection, const QString&, const QString&, const QString&)
{
    auto statement = std::make_unique<OdixStatement>(connection);
    if (run(statement.get(), checkQuery, {QVariant(nCatalogId)}) != Run::done)
        return false;
    QStringList tableChecks;
    QStringList tableCheckNames;
    while (pgsql::succeeded(statement->getFetch())) {
        const QString name = statement->getColumnText(2);
        const QString definition = statement->getColumnText(3);
        PMColumn* column = getColumn(statement->getColumnText(1));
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
        setServerCheckName(tableCheckNames.join(QLatin1Char('\n')));
        setServerCheck(tableChecks.join(QLatin1Char('\n')));
    }
    return true;
}

bool PGTableDerived::doLoad(OdixConnection* connection, const QString& name)
{
    const QRect box = getGeometry();
    setGeometry(QRect(box.topLeft(), QSize(50, 50)));
    const QStringList parts = pgsql::parts(name);
    auto statement = std::make_unique<OdixStatement>(connection);
    const bool qualified = parts.size() == 2;
    if ((qualified ? run(statement.get(), tableQuery, {parts.at(0), parts.at(1)})
                   : run(statement.get(), tableQueryAnySchema, {name}))
        != Run::done)
        return true;
    unsigned int oid = 0;
    if (pgsql::succeeded(statement->getFetch())) {
        oid = statement->getColumnText(1).toUInt();
        const QString comment = statement->getColumnText(3);
        if (!comment.isEmpty())
            setComment(comment);
    }
    statement->doCloseCursor();
    if (run(statement.get(), columnQuery, {QVariant(oid)}) != Run::done)
        return true;
    readColumns(statement.get(), this);
    statement->doCloseCursor();
    if (run(statement.get(), keyQuery, {QVariant(oid)}) == Run::done) {
        while (pgsql::succeeded(statement->getFetch())) {
            if (statement->getColumnText(3) != QLatin1String("p"))
                continue;
            if (PMColumn* column = getColumn(statement->getColumnText(2)))
                column->setPrimaryKey(true);
        }
        statement->doCloseCursor();
    }
    if (run(statement.get(), indexQuery, {QVariant(oid), QVariant(1)}) != Run::done)
        return true;
    readIndexes(statement.get(), this);
    setName(name);
    return true;
}
