// MYTable: the reading of a table from a MySQL catalog. Servers above major version 4 are read
// through information_schema with bound parameters, by the model's MYCatalogReader (which reads
// whole schemas during a reverse-engineering run); names that must go into a SHOW statement are
// quoted in MySQL's way (a LIKE pattern has its wild cards escaped), so that no name can change
// what the statement does.
#include "MYTable.h"

#include "MYCatalog.h"
#include "MYCatalogReader.h"
#include "MYColumn.h"
#include "MYIndex.h"
#include "MYModel.h"
#include "MYSql.h"
#include "OdixConnection.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"

#include <QRegularExpression>
#include <QtDebug>

namespace {

// `schema`.`table`, or `table` without a schema.
QString target(const QString& schema, const QString& table)
{
    return mysqlsql::catalogTarget(schema, table);
}

// MySQL names the primary index and constraint "PRIMARY"; the model calls them TABLE_pk.
QString keyName(const QString& name, const QString& table)
{
    return name == QLatin1String("PRIMARY") ? table + QStringLiteral("_pk") : name;
}

// A column pair of `key` for the table's column `name`, linked to the column when there is one.
void addPair(MYTable* table, PMKey* key, const QString& name)
{
    // The pair keeps the name even when the table has no such column; only the link is then
    // missing. A link is entered on both sides, uses on the pair and used-by on the column, so a
    // change here must keep the two calls together.
    PMRefExpression* pair = key->getNewRefExpression();
    pair->setChildColumn(name);
    if (PMColumn* column = table->getColumn(name)) {
        pair->doUsesAdd(column);
        column->doUsedByAdd(pair);
    } else
        qDebug("[%s][%d] Could not find column %s in table %s", "MYTableCatalog.cpp", __LINE__,
            qPrintable(name), qPrintable(table->getName()));
}

// A default of the catalog as a script writes it: numbers and the current time of a time
// stamp as they stand, any other text between single quotes.
QString getDefault(const QString& type, const QString& value)
{
    // Matches the whole text only, in upper or lower case: current_timestamp, current_timestamp()
    // and current_timestamp(6) stay bare for a TIMESTAMP or DATETIME, while the same word as the
    // default of a VARCHAR becomes a quoted text.
    static const QRegularExpression now(
        QStringLiteral("^current_timestamp(\\(\\d*\\))?$"), QRegularExpression::CaseInsensitiveOption);
    if (mysqlsql::isNumeric(type)
        || ((type == QLatin1String("TIMESTAMP") || type == QLatin1String("DATETIME"))
            && now.match(value).hasMatch()))
        return value;
    return mysqlsql::literal(value);
}

// The rows of `part` for the table, through its model's reader.
bool readPart(MYTable* table, OdixConnection* connection, MYCatalogReader::enumPart part,
    const QString& schema, const QString& name, QList<QStringList>* rows)
{
    // Without a MYModel the table gets a reader of its own that lives for this one call; otherwise
    // the model's reader is used, which may already serve other tables of the same run.
    auto* model = qobject_cast<MYModel*>(table->getModel());
    std::shared_ptr<MYCatalogReader> reader
        = model ? model->getCatalogReader(connection) : std::make_shared<MYCatalogReader>(connection, false);
    return reader->getRows(part, schema, name, rows);
}

} // namespace

// Works in two steps: the table's own row first, by SHOW TABLE STATUS or information_schema, then
// the children. The name is set between them because the readers of the children use it.
bool MYTable::doLoad(OdixConnection* connection, const QString& name)
{
    if (!connection)
        return false;
    // The name's parts as the name lists write them: a part that holds a "." between backquotes.
    const QStringList parts = mysqlsql::parts(name);
    // Old servers take the SHOW form whatever the name looks like, and a bare name takes it on
    // every server, since information_schema is asked by schema and table.
    bool showForm = connection->getServerMajorVersion() <= 4;
    QString schema;
    QString table = parts.value(0);
    if (parts.size() == 2) {
        schema = parts.at(0);
        table = parts.at(1);
    } else {
        qDebug("[%s][%d] Given table name is not in the form SCHEMA.TABLE", "MYTableCatalog.cpp", __LINE__);
        showForm = true;
    }
    // The old options and checks go before the query runs, so they are gone even when it fails.
    doClearOptions();
    QList<QStringList> rows;
    bool read;
    QStringList status;
    if (!showForm) {
        // The catalog's row format and average row length describe the table as it is; the
        // create options name what its creator set, and only those are taken.
        read = readPart(this, connection, MYCatalogReader::partTable, schema, table, &rows);
        // A query that works but finds no row leaves the options empty and still counts as read.
        if (read && !rows.isEmpty()) {
            const QStringList& row = rows.first();
            stringType = row.at(0);
            // The counter's start only when it is past its first value, as SHOW CREATE TABLE says.
            bool number = false;
            // A text that is no number gives 0 and is left out, and so is "1"; "57" is kept. The
            // call on the left fills the flag before the right side of && tests it, so the two
            // sides cannot change places.
            if (row.at(1).toLongLong(&number) > 1 && number)
                stringAutoInc = row.at(1);
            if (!row.at(3).isEmpty())
                setComment(row.at(3));
            stringCollation = row.at(4);
            stringCharset = row.at(5);
            // Parsed after the fields above, so an option that the text names replaces the value
            // taken from its own field.
            if (!row.at(2).isEmpty())
                doParseCreateOptions(row.at(2));
        }
    } else {
        // The backslash must be doubled first, or the ones added for % and _ would be doubled too.
        // A table my_table is asked for as my\_table, which does not match myXtable.
        QString pattern = table;
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        pattern.replace(QLatin1Char('%'), QStringLiteral("\\%"));
        pattern.replace(QLatin1Char('_'), QStringLiteral("\\_"));
        read = mycatalog::getRows(connection,
            QStringLiteral("SHOW TABLE STATUS LIKE ") + mysqlsql::literal(pattern), {}, 18, &rows);
        if (read && !rows.isEmpty()) {
            const QStringList& row = rows.first();
            // The fields picked from the 18 of SHOW TABLE STATUS are engine, row format, average
            // row length, next auto-increment value, create options and comment, and the code
            // below reads them by their place in this shorter list.
            status = {row.at(1), row.at(3), row.at(5), row.at(10), row.at(16), row.at(17)};
        }
    }
    if (read) {
        // Only the SHOW form fills this list; the information_schema branch has set its options
        // already and passes by here.
        if (!status.isEmpty()) {
            stringType = status.at(0);
            stringRowFormat = status.at(1);
            stringAvgRowLength = status.at(2);
            stringAutoInc = status.at(3);
            if (!status.at(5).isEmpty())
                setComment(status.at(5));
            if (!status.at(4).isEmpty())
                doParseCreateOptions(status.at(4));
        }
        // The parts go to the reads as they are: a name is never taken apart again.
        const QString owner = showForm ? QString() : schema;
        // Set before the children are read, because on old servers the primary key takes its name
        // from the table's. In the SHOW form the owner is empty, which also tells the column and
        // check readers which form to use.
        setName(mysqlsql::catalogName(owner.isEmpty() ? QStringList {table} : QStringList {owner, table}));
        const QRect box = boundingRect();
        setGeometry(QRect(box.topLeft(), QSize(50, 50)));
        // The order matters: keys look up the columns and the indexes made before them, and a
        // column-level check needs its column. A step that fails skips those after it, but the
        // result of the load still tells only whether the status was read.
        doLoadColumns(connection, QString(), owner, table)
            && doLoadIndexs(connection, QString(), owner, table)
            && doLoadPrimaryKeys(connection, QString(), owner, table)
            && doLoadCheckConstraints(connection, QString(), owner, table);
    }
    // Reached after a failed read too, so the table carries the requested name in either case.
    setName(mysqlsql::catalogName(showForm ? QStringList {table} : QStringList {schema, table}));
    return read;
}

void MYTable::doParseCreateOptions(const QString& text)
{
    // Splits at spaces, then at "=": "max_rows=100 pack_keys=1" gives max_rows the text "100" and
    // turns pack_keys on. A word without "=" has an empty value, and a key that is not listed,
    // such as "partitioned", is passed over. Keys are compared in lower case only.
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QStringList pair = word.split(QLatin1Char('='));
        const QString key = pair.at(0);
        const QString value = pair.value(1);
        if (key == QLatin1String("type"))
            stringType = value;
        else if (key == QLatin1String("row_format"))
            stringRowFormat = value;
        else if (key == QLatin1String("avg_row_length"))
            stringAvgRowLength = value;
        else if (key == QLatin1String("auto_increment"))
            stringAutoInc = value;
        else if (key == QLatin1String("checksum"))
            bChecksum = mysqlsql::flag(value);
        else if (key == QLatin1String("max_rows"))
            stringMaxRows = value;
        else if (key == QLatin1String("min_rows"))
            stringMinRows = value;
        else if (key == QLatin1String("pack_keys"))
            bPackKeys = mysqlsql::flag(value);
        else if (key == QLatin1String("password"))
            stringPassword = value;
        else if (key == QLatin1String("delay_key_write"))
            bDelayKeyWrite = mysqlsql::flag(value);
        else if (key == QLatin1String("raid_type"))
            stringRaidType = value;
        else if (key == QLatin1String("raid_chunks"))
            stringRaidChunks = value;
        else if (key == QLatin1String("raid_chunksize"))
            stringRaidChunkSize = value;
        else if (key == QLatin1String("comment"))
            setComment(value);
    }
}

QString MYTable::doParseType(MYColumn* column, const QString& text)
{
    static const QRegularExpression word(QStringLiteral("(\\w+)"));
    // The first run of word characters is the type, so "int(10) unsigned" gives "INT"; a text
    // without one gives an empty type, which the callers do not set.
    const QString type = word.match(text).captured(1).toUpper();
    if (type == QLatin1String("ENUM") || type == QLatin1String("SET")) {
        // Taken from the first opening to the last closing parenthesis, so that a parenthesis
        // inside a value stays part of it, as in enum('a)','b').
        const int open = text.indexOf(QLatin1Char('('));
        const int close = text.lastIndexOf(QLatin1Char(')'));
        const QString list = open >= 0 && close > open ? text.mid(open + 1, close - open - 1) : QString();
        // The values between single quotes, each quote inside doubled.
        QStringList values;
        QString value;
        bool inside = false;
        // Outside quotes everything but an opening quote is skipped, commas included. Inside, two
        // quotes in a row stand for one and a single quote ends the value: 'it''s','b' gives it's
        // and b, and '' gives one empty value.
        for (int i = 0; i < list.size(); ++i) {
            const QChar c = list.at(i);
            if (!inside) {
                if (c == QLatin1Char('\''))
                    inside = true;
            } else if (c == QLatin1Char('\'')) {
                if (i + 1 < list.size() && list.at(i + 1) == QLatin1Char('\'')) {
                    value += c;
                    ++i;
                } else {
                    values << value;
                    value.clear();
                    inside = false;
                }
            } else
                value += c;
        }
        column->setValues(values);
        // Returns here so that the value list is not taken for a length and scale below.
        return type;
    }
    static const QRegularExpression arguments(QStringLiteral("\\(([^)]+)"));
    const QRegularExpressionMatch match = arguments.match(text);
    // For "decimal(10,2)" the first argument, 10, goes to both length and precision, and 2 to the
    // scale. "int" has no parentheses and leaves all three as they are.
    if (match.hasMatch()) {
        const QStringList list = match.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!list.isEmpty()) {
            column->setLength(list.at(0));
            column->setPrecision1(list.at(0));
        }
        if (list.size() > 1)
            column->setScale(list.at(1));
    }
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Starts after the type word, so a column of type "binary" does not get the binary flag, while
    // "char(5) binary" does.
    for (int i = 1; i < words.size(); ++i) {
        const QString& w = words.at(i);
        if (w == QLatin1String(")"))
            break;
        if (w == QLatin1String("binary"))
            column->setBinary(true);
        else if (w == QLatin1String("zerofill"))
            column->setZeroFill(true);
        else if (w == QLatin1String("unsigned"))
            column->setUnsigned(true);
    }
    return type;
}

bool MYTable::doLoadColumns(
    OdixConnection* connection, const QString&, const QString& schema, const QString& table)
{
    if (!connection)
        return false;
    QList<QStringList> rows;
    // An empty schema means the SHOW form, as doLoad passes it on old servers and for bare names.
    // The six fields are name, type, null, key, default and extra.
    if (connection->getServerMajorVersion() <= 4 || schema.isEmpty()) {
        if (!mycatalog::getRows(
                connection, QStringLiteral("SHOW COLUMNS FROM ") + target(schema, table), {}, 6, &rows))
            return false;
        for (const QStringList& row : rows) {
            auto* column = static_cast<MYColumn*>(getNewColumn());
            const QString type = row.at(1).isEmpty() ? QString() : doParseType(column, row.at(1));
            if (!type.isEmpty())
                column->setDataType(type);
            if (row.at(2) != QLatin1String("YES"))
                column->setMandatory(true);
            // On old servers this flag is the only source of the primary key: doLoadPrimaryKeys
            // collects the columns that carry it.
            if (row.at(3) == QLatin1String("PRI"))
                column->setPrimaryKey(true);
            // SHOW COLUMNS gives the bare value, so it is quoted by type: 0 stays 0 for an INT,
            // and abc becomes 'abc' for a VARCHAR.
            if (!row.at(4).isEmpty())
                column->setDefault(getDefault(type, row.at(4)));
            if (row.at(5) == QLatin1String("auto_increment"))
                column->setAutoInc(true);
            column->setName(row.at(0));
        }
        return true;
    }
    // information_schema gives the defaults as expressions (texts quoted, an empty text as '',
    // NULL for none), the character sets, comments and generation expressions.
    if (!readPart(this, connection, MYCatalogReader::partColumns, schema, table, &rows))
        return false;
    // Captures up to the next blank, so "on update current_timestamp()" gives
    // "current_timestamp()".
    static const QRegularExpression onUpdate(
        QStringLiteral("on update (\\S+)"), QRegularExpression::CaseInsensitiveOption);
    // The fields in order: name, type, nullable, key, default, extra, character set, collation,
    // comment, generation expression and the flag that says whether the column is generated.
    for (const QStringList& row : rows) {
        auto* column = static_cast<MYColumn*>(getNewColumn());
        const QString type = row.at(1).isEmpty() ? QString() : doParseType(column, row.at(1));
        if (!type.isEmpty())
            column->setDataType(type);
        const QString extra = row.at(5);
        // Both fields must agree: an expression next to the flag NEVER still makes a plain column.
        // For a generated column the nullability, default, ON UPDATE and auto-increment of the row
        // are not taken.
        const bool generated = !row.at(9).isEmpty() && row.at(10) != QLatin1String("NEVER");
        if (generated) {
            column->setGenerated(row.at(9));
            // STORED and PERSISTENT are two words for a value kept in the table; with neither of
            // them the column is computed when read.
            column->setStored(extra.contains(QLatin1String("STORED"), Qt::CaseInsensitive)
                || extra.contains(QLatin1String("PERSISTENT"), Qt::CaseInsensitive));
        } else {
            if (row.at(2) != QLatin1String("YES"))
                column->setMandatory(true);
            // The text is already an expression, so it does not go through getDefault, which would
            // quote 'abc' a second time.
            if (!row.at(4).isEmpty() && row.at(4) != QLatin1String("NULL"))
                column->setDefault(row.at(4));
            const QRegularExpressionMatch update = onUpdate.match(extra);
            if (update.hasMatch())
                column->setOnUpdate(update.captured(1));
            if (extra.contains(QLatin1String("auto_increment"), Qt::CaseInsensitive))
                column->setAutoInc(true);
        }
        if (row.at(3) == QLatin1String("PRI"))
            column->setPrimaryKey(true);
        // A column keeps its own character set and collation only where they differ from the table's.
        if (!row.at(7).isEmpty() && row.at(7) != stringCollation) {
            // The table's collation comes from doLoad, which must have read the status before the
            // columns; with an empty one, each column that has a collation would keep its own.
            column->setCharset(row.at(6));
            column->setCollation(row.at(7));
        }
        if (!row.at(8).isEmpty())
            column->setComment(row.at(8));
        column->setName(row.at(0));
    }
    return true;
}

bool MYTable::doLoadCheckConstraints(
    OdixConnection* connection, const QString&, const QString& schema, const QString& table)
{
    if (!connection || connection->getServerMajorVersion() <= 4 || schema.isEmpty())
        return true;
    QList<QStringList> rows;
    if (!readPart(this, connection, MYCatalogReader::partChecks, schema, table, &rows))
        return true;
    // A row holds name, clause and level. For the level "Column" the name is that of the column;
    // when no such column is found, the check is kept with the table's instead of being lost.
    for (const QStringList& row : rows) {
        auto* column = row.at(2) == QLatin1String("Column") ? qobject_cast<MYColumn*>(getColumn(row.at(0)))
                                                              : nullptr;
        if (!column) {
            listChecks.append({row.at(0), row.at(1)});
            continue;
        }
        // MariaDB keeps JSON as LONGTEXT in utf8mb4_bin with this check: the model says JSON.
        if (column->getDataType() == QLatin1String("LONGTEXT")
            && row.at(1)
                == QStringLiteral("json_valid(`") + QString(row.at(0)).replace(QLatin1Char('`'), QStringLiteral("``"))
                    + QStringLiteral("`)")) {
            // Only a clause that is exactly this call is taken for JSON, with backquotes in the
            // name doubled: column a`b needs json_valid(`a``b`). A longer condition stays a check.
            // The character set and collation read with the LONGTEXT go, as they belong to the
            // alias.
            column->setDataType(QStringLiteral("JSON"));
            column->setCharset(QString());
            column->setCollation(QString());
            continue;
        }
        column->setServerCheck(row.at(1));
    }
    return true;
}

bool MYTable::doLoadIndexs(
    OdixConnection* connection, const QString&, const QString& schema, const QString& table)
{
    QList<QStringList> rows;
    if (!mycatalog::getRows(
            connection, QStringLiteral("SHOW INDEX FROM ") + target(schema, table), {}, 11, &rows))
        return false;
    // There is one row per index column. The first row of a name makes the index and the later
    // ones add to the index made last, which relies on the server listing the rows of an index
    // together and in column order.
    MYIndex* current = nullptr;
    for (const QStringList& row : rows) {
        const QString name = keyName(row.at(2), table);
        if (getModels(name, QString(), QStringLiteral("MYIndex"), -1).empty()) {
            current = static_cast<MYIndex*>(getNewIndex());
            current->setName(name);
            // The field says "not unique", so 0 makes a unique index and 1 a plain one.
            current->setUnique(row.at(1).toInt() != 1);
            if (row.at(10) == QLatin1String("FULLTEXT"))
                current->setFullText(true);
        } else if (!current)
            continue;
        auto* column = static_cast<MYIndexColumn*>(current->getNewIndexColumn());
        if (!row.at(4).isEmpty())
            column->setName(row.at(4));
        // The prefix length: 10 for an index on name(10), empty when the whole column is indexed.
        if (!row.at(7).isEmpty())
            column->setLength(row.at(7));
        if (row.at(5) == QLatin1String("D"))
            column->setOrder(QStringLiteral("DESC"));
    }
    return true;
}

bool MYTable::doLoadPrimaryKeys(
    OdixConnection* connection, const QString&, const QString& schema, const QString& table)
{
    if (!connection)
        return false;
    if (connection->getServerMajorVersion() <= 4) {
        PMKey* key = nullptr;
        for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("MYColumn"), -1)) {
            auto* column = static_cast<MYColumn*>(object);
            if (!column->getPrimaryKey())
                continue;
            // Made at the first flagged column, so a table without a primary key gets no empty
            // key. All flagged columns become pairs of this one key.
            if (!key) {
                key = getNewKey();
                key->setName(getName() + QStringLiteral("_pk"));
                key->setPrimary(true);
            }
            addPair(this, key, column->getName());
        }
        return true;
    }
    QList<QStringList> rows;
    if (!readPart(this, connection, MYCatalogReader::partKeys, schema, table, &rows))
        return false;
    // Rows hold constraint name, column and constraint type, one per key column, and are grouped
    // as in doLoadIndexs: a new name starts a key, and a known one adds a pair to the key made
    // last.
    PMKey* current = nullptr;
    for (const QStringList& row : rows) {
        const QString name = keyName(row.at(0), table);
        if (getModels(name, QString(), QStringLiteral("PMKey"), -1).empty()) {
            current = getNewKey();
            current->setName(name);
            // MySQL backs a primary or unique key with an index of the same name. Both readers
            // turn PRIMARY into the same TABLE_pk through keyName, so the two meet here, provided
            // the indexes were loaded first.
            const std::list<MVCModel*> indexes = getModels(name, QString(), QStringLiteral("PMIndex"), -1);
            if (!indexes.empty()) {
                current->doUsesAdd(indexes.front());
                indexes.front()->doUsedByAdd(current);
            }
        } else if (!current)
            continue;
        addPair(this, current, row.at(1));
        if (row.at(2) == QLatin1String("PRIMARY KEY"))
            current->setPrimary(true);
        else
            current->setUnique(true);
    }
    return true;
}
