// MSSTable: the reading of a table's columns, indexes, primary and unique keys and check
// constraints from a SQL Server catalog. Every query binds the catalog, the schema and the table
// name as parameters.
#include "MSSTable.h"

#include "MSSCatalogStatement.h"
#include "MSSColumn.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"

#include <QSet>
#include <QtDebug>

namespace {

// Gives the names alone, in the table's column order; doLoadColumns passes each name to the doLoad
// of a new column, which gets the connection to read the rest.
const char* const stringSQLColumns = "SELECT   COLUMN_NAME FROM   INFORMATION_SCHEMA.COLUMNS WHERE   "
                                     "TABLE_CATALOG   = ? AND   TABLE_SCHEMA    = ? "
                                     "AND   TABLE_NAME      = ? ORDER BY   ORDINAL_POSITION ";

// The result is read by position in doLoadIndexs: 4 is the non-unique flag, 6 the index name, 9
// the column name and 10 the sort direction.
const char* const stringSQLIndexes = "EXEC sp_statistics    @table_qualifier    = ? ,                       "
                                     "@table_owner        = ? ,          "
                                     "             @table_name         = ?  ";

// Both views are narrowed by catalog, schema and table (the three names bound twice).
const char* const stringSQLKeys
    = "SELECT   kcu.CONSTRAINT_NAME,   tc.CONSTRAINT_TYPE,   kcu.COLUMN_NAME,   kcu.ORDINAL_POSITION FROM   "
      "INFORMATION_SCHEMA.TABLE_CONSTRAINTS as tc  JOIN   INFORMATION_SCHEMA.KEY_COLUMN_USAGE as kcu  ON   "
      "kcu.CONSTRAINT_SCHEMA = tc.CONSTRAINT_SCHEMA      AND   kcu.CONSTRAINT_NAME = tc.CONSTRAINT_NAME      "
      "     "
      "AND   kcu.TABLE_SCHEMA = tc.TABLE_SCHEMA                 AND   kcu.TABLE_NAME = tc.TABLE_NAME WHERE   "
      "tc.CONSTRAINT_TYPE in ( 'PRIMARY KEY', 'UNIQUE' )  AND   kcu.CONSTRAINT_CATALOG = ?                   "
      "      "
      "AND   kcu.TABLE_SCHEMA       = ?                         AND   kcu.TABLE_NAME         = ? "
      "AND   tc.TABLE_CATALOG = ? AND   tc.TABLE_SCHEMA = ? AND   tc.TABLE_NAME = ? ORDER BY   "
      "tc.CONSTRAINT_TYPE,   kcu.CONSTRAINT_NAME,   kcu.ORDINAL_POSITION ";

// Every check constraint of the table, whole, with the column it belongs to (none for a check
// over several columns), in the order of their names.
const char* const stringSQLChecks
    = "SELECT   cc.name         AS CONSTRAINT_NAME,   cc.definition   AS CHECK_CLAUSE,   col.name        AS "
      "COLUMN_NAME FROM   sys.check_constraints cc   JOIN sys.tables t   ON t.object_id = "
      "cc.parent_object_id   "
      "LEFT JOIN sys.columns col   ON col.object_id = cc.parent_object_id  AND col.column_id = "
      "cc.parent_column_id WHERE   db_name()              = ? AND   SCHEMA_NAME (t.schema_id) = ? AND   "
      "t.name  "
      "               = ? ORDER BY   cc.name ";

// Runs `sql` with the three names bound and hands each row to `row`; false only when the text
// cannot be prepared.
template<typename Row>
bool doEachRow(OdixConnection* connection, const char* sql, const QStringList& names, Row row)
{
    std::unique_ptr<MSSCatalogStatement> statement = MSSCatalogStatement::getNew(connection);
    if (!statement)
        return false;
    MSSCatalogStatement::enumOutcome outcome = statement->getFirstRow(QString::fromLatin1(sql), names);
    if (outcome == MSSCatalogStatement::outcomeNotPrepared)
        return false;
    // The first row is already fetched, so it is handed over before the next fetch. An outcome
    // that is neither a row nor "not prepared" skips the loop and still gives true.
    for (bool more = outcome == MSSCatalogStatement::outcomeRow; more; more = statement->fetch())
        row(statement.get());
    return true;
}

} // namespace

bool MSSTable::doLoadColumns(
    OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table)
{
    QStringList names;
    // The names are gathered first and the columns made afterwards, because the statement lives
    // until doEachRow returns. The columns' own reads thus start when this result is closed; a SQL
    // Server connection without MARS cannot serve a second statement while one is open.
    if (!doEachRow(
            connection, stringSQLColumns, {catalog, schema, table}, [&names](MSSCatalogStatement* statement) {
                const QString name = statement->getText(1);
                if (!name.isEmpty())
                    names << name;
            }))
        return false;
    for (const QString& name : names)
        getNewColumn()->doLoad(connection, catalog, schema, table, name);
    return true;
}

// Builds the indexes from rows that carry one index column each, starting a new index whenever the
// name changes. Rows named IX_a, IX_a, IX_b give two indexes, the first with two columns. This
// needs the rows of an index to be adjacent: a name that came back later would start a second
// index.
bool MSSTable::doLoadIndexs(
    OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table)
{
    QString currentName;
    PMIndex* current = nullptr;
    return doEachRow(
        connection, stringSQLIndexes, {catalog, schema, table}, [&](MSSCatalogStatement* statement) {
            bool isNull = false;
            const int nonUnique = statement->getInteger(4, &isNull);
            // The server's flag says "not unique", so it is turned round: 0 makes a unique index,
            // while 1 or NULL makes a plain one.
            const bool unique = !isNull && nonUnique != 1;
            const QString name = statement->getText(6);
            if (name != currentName) {
                current = getNewIndex();
                currentName = name;
                current->setName(name);
                current->setUnique(unique);
            }
            // sp_statistics also returns a row about the table itself, without an index name. An
            // empty name equals the initial currentName, so no index has been made yet when such a
            // row comes first, and it is dropped here.
            if (!current)
                return;
            PMIndexColumn* column = current->getNewIndexColumn();
            const QString columnName = statement->getText(9);
            if (!columnName.isEmpty())
                column->setName(columnName);
            const QString order = statement->getText(10);
            if (order.contains(QLatin1Char('D')))
                column->setOrder(QStringLiteral("DESC"));
            else if (order.contains(QLatin1Char('A')))
                column->setOrder(QStringLiteral("ASC"));
        });
}

// Adds one column pair per row to the key named in that row, making the key at its first row: a
// primary key over a and b arrives as two rows and ends as one key with two pairs. Columns and
// indexes should be loaded before, since the key is linked to those already in the table.
bool MSSTable::doLoadPrimaryKeys(
    OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table)
{
    return doEachRow(connection, stringSQLKeys, {catalog, schema, table, catalog, schema, table},
        [&](MSSCatalogStatement* statement) {
            const QString constraint = statement->getText(1);
            const QString type = statement->getText(2);
            const QString columnName = statement->getText(3);
            const std::list<MVCModel*> found = getModels(constraint, QString(), QStringLiteral("PMKey"), -1);
            PMKey* key = nullptr;
            if (found.empty()) {
                key = getNewKey();
                const QString name = constraint.isEmpty() ? getName() + QStringLiteral("_pk") : constraint;
                key->setName(name);
                // SQL Server backs a primary or unique key with an index of the same name, so that
                // name finds the index doLoadIndexs has made. The link is entered on both sides,
                // as uses and as used-by; without such an index the key stays unlinked.
                const std::list<MVCModel*> indexes
                    = getModels(name, QString(), QStringLiteral("PMIndex"), -1);
                if (!indexes.empty()) {
                    key->doUsesAdd(indexes.front());
                    indexes.front()->doUsedByAdd(key);
                }
            } else
                key = static_cast<PMKey*>(found.front());
            PMRefExpression* pair = key->getNewRefExpression();
            // The pair keeps the column's name even if the table has no such column; then just the
            // link is missing and a debug line tells of it.
            pair->setChildColumn(columnName);
            if (PMColumn* column = getColumn(columnName)) {
                pair->doUsesAdd(column);
                column->doUsedByAdd(pair);
            } else
                qDebug("[%s][%d] Could not find column %s in table %s", "MSSTable", __LINE__,
                    qPrintable(columnName), qPrintable(getName()));
            // The query admits two constraint types, so whatever is not a primary key here is a
            // unique one.
            if (type == QLatin1String("PRIMARY KEY"))
                key->setPrimary(true);
            else
                key->setUnique(true);
        });
}

// Shares the checks out between columns and table. With CK_1 and CK_2 on column qty and CK_3 over
// two columns, and none held before, qty takes CK_1 and the table keeps CK_2 and CK_3. The query's
// order by name decides which check counts as a column's first. Columns must be loaded before, or
// their checks all fall to the table.
bool MSSTable::doLoadCheckConstraints(
    OdixConnection* connection, const QString& catalog, const QString& schema, const QString& table)
{
    // Names of checks that a column or the table already has; they keep a repeated read from
    // adding a check twice.
    QSet<QString> held;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
        const QString name = static_cast<PMColumn*>(object)->getServerCheckName();
        if (!name.isEmpty())
            held.insert(name);
    }
    QStringList names = getServerCheckName().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList conditions = getServerCheck().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A single check may have a condition of several lines, which the split would take for several
    // conditions. It is folded into one entry: "a > 0", line break, "AND b > 0" becomes "a > 0 AND
    // b > 0". An empty condition becomes one empty entry, so the counts match again.
    if (names.size() == 1 && conditions.size() != 1)
        conditions = QStringList(getServerCheck().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    for (const QString& name : std::as_const(names))
        held.insert(name);
    const bool read = doEachRow(
        connection, stringSQLChecks, {catalog, schema, table}, [&](MSSCatalogStatement* statement) {
            const QString name = statement->getText(1);
            if (name.isEmpty() || held.contains(name))
                return;
            held.insert(name);
            const QString condition = statement->getText(2);
            PMColumn* column = getColumn(statement->getText(3));
            // A column has room for one check, so a later one falls through to the table's lists.
            // The column's condition keeps its line breaks, as it shares its text with no other.
            if (column && column->getServerCheckName().isEmpty()) {
                column->setServerCheckName(name);
                column->setServerCheck(condition);
                return;
            }
            // Names and conditions are kept line by line: a condition's own line breaks become blanks.
            names << name;
            conditions << QString(condition)
                              .replace(QLatin1Char('\r'), QLatin1Char(' '))
                              .replace(QLatin1Char('\n'), QLatin1Char(' '));
        });
    // Line n of the names belongs to line n of the conditions, so the lists are stored only when
    // equally long. Each new check adds one entry to both, so a mismatch from before the read
    // persists, and the table's texts then stay as they were.
    if (names.size() > 0 && names.size() == conditions.size()) {
        setServerCheckName(names.join(QLatin1Char('\n')));
        setServerCheck(conditions.join(QLatin1Char('\n')));
    }
    return read;
}
