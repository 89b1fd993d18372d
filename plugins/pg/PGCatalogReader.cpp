/*
 * Reads tables, their columns, indexes, keys and checks, foreign keys and views from the
 * PostgreSQL catalog and hands them out as rows of text. Each request is answered by a query of
 * its own or, when whole schemas are read, from one ordered query per schema and kind that stays
 * open as a stream. The list of a schema's tables or views, read first, gives each name a
 * position, and the streams are followed by these positions. Requests made in that order take rows
 * as they arrive; what a stream can't answer falls back to a single query. The chosen tables and
 * views must be set before their schema is first asked for.
 */
#include "PGCatalogReader.h"

#include "OdixRowBlock.h"
#include "OdixStatement.h"
#include "PGSql.h"
#include "PMOdbc.h"

#include <QVariant>
#include <utility>

namespace {

// The tables of a schema with their names, joined to a part that reads the whole schema.
const char* const tablesOfSchema = "JOIN (SELECT c.oid, c.relname FROM pg_catalog.pg_class c "
                                   "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE c.relkind IN ('r', 'p') AND n.nspname = ?) sr ON sr.oid = %1 ";
// Completes the relation condition of a part query, as in "a.attrelid = CAST(? AS oid)".
const char* const oneTable = "= CAST(? AS oid)";

// Tables with their owner through pg_get_userbyid, so that a role that cannot log in does not hide
// its tables; %1 narrows the schema's tables to one name. The last column is the table's name.
const char* const tableQuery =
    "SELECT c.oid, pg_catalog.pg_get_userbyid(c.relowner), ds.description, "
    "c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_catalog.pg_description ds ON ds.objoid = c.oid "
    "AND ds.classoid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AND ds.objsubid = 0 "
    "WHERE c.relkind IN ('r', 'p') AND n.nspname = ?%1";

// Has the same four columns as tableQuery but no schema condition, so tables of one name in
// several schemas come as several rows, lowest oid first.
const char* const tableQueryAnySchema =
    "SELECT c.oid, pg_catalog.pg_get_userbyid(c.relowner), ds.description, "
    "c.relname FROM pg_catalog.pg_class c LEFT JOIN pg_catalog.pg_description ds ON ds.objoid = c.oid "
    "AND ds.classoid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AND ds.objsubid = 0 WHERE c.relkind IN ('r', 'p') AND c.relname = ? ORDER BY c.oid";

// The parts, each with the relation's oid as its last column; %1 is the relation condition, %2 what
// the rows are ordered by before the relation's oid (empty, or the relation's name and a comma),
// %3 the join of the schema's tables (or nothing).
const char* const partQueries[PGCatalogReader::partCount] = {
    // The comment, the type and the identity's sequence are joined rather than asked for row by
    // row (col_description, subqueries): a schema's columns are read in one query.
    "SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), a.attnotnull, a.atthasdef, "
    "pg_catalog.pg_get_expr(d.adbin, d.adrelid), ds.description, a.attndims, "
    "CASE WHEN a.attislocal THEN 1 ELSE 0 END, CAST(a.attidentity AS text), CAST(a.attgenerated AS text), "
    "s.seqincrement, s.seqmin, s.seqmax, s.seqstart, s.seqcache, CASE WHEN s.seqcycle THEN 1 ELSE 0 END, "
    "pg_catalog.format_type(s.seqtypid, NULL), "
    "CASE WHEN ty.typtype = 'd' THEN (SELECT " PG_MODEL_NAME("tn.nspname", "ty.typname") " "
    "FROM pg_catalog.pg_namespace tn WHERE tn.oid = ty.typnamespace) END, "
    // The labels of an enumeration that the column is of, directly or through a domain, in their
    // order, as a JSON array.
    "CASE WHEN ty.typtype IN ('e', 'd') THEN (SELECT CAST(pg_catalog.json_agg(e.enumlabel ORDER BY e.enumsortorder) "
    "AS text) FROM pg_catalog.pg_enum e "
    "WHERE e.enumtypid = CASE ty.typtype WHEN 'd' THEN ty.typbasetype ELSE ty.oid END) END, "
    "a.attrelid "
    "FROM pg_catalog.pg_attribute a %3LEFT JOIN pg_catalog.pg_type ty ON ty.oid = a.atttypid "
    "LEFT JOIN pg_catalog.pg_description ds ON ds.objoid = a.attrelid "
    "AND ds.classoid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AND ds.objsubid = a.attnum "
    "LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid "
    "AND d.adnum = a.attnum LEFT JOIN LATERAL (SELECT q.* FROM pg_catalog.pg_depend p "
    "JOIN pg_catalog.pg_sequence q ON q.seqrelid = p.objid "
    "WHERE p.classid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) "
    "AND p.refclassid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AND p.refobjid = a.attrelid "
    "AND p.refobjsubid = a.attnum AND p.deptype = 'i' AND a.attidentity <> '' LIMIT 1) s ON true "
    "WHERE a.attnum > 0 AND NOT a.attisdropped AND a.attrelid %1 "
    "ORDER BY %2a.attrelid, a.attnum",
    // An expression position gives an empty column name and its expression; the collation where
    // it is not the column's (or, for an expression, the database's), the operator class where it
    // is not its type's default, both as the catalog's identifiers.
    "SELECT c.oid, c.relname, i.indisunique, am.amname, ds.description, "
    "a.attname, pg_catalog.array_to_string(c.reloptions, ', '), pg_catalog.pg_get_expr(i.indpred, i.indrelid), "
    "CASE WHEN k.attnum = 0 THEN pg_catalog.pg_get_indexdef(i.indexrelid, CAST(k.position AS integer), true) "
    "ELSE '' END, "
    "CASE WHEN co.oid <> COALESCE(a.attcollation, CAST(100 AS oid)) THEN "
    "CASE WHEN cn.nspname = 'pg_catalog' THEN pg_catalog.quote_ident(co.collname) "
    "ELSE pg_catalog.quote_ident(cn.nspname) || '.' || pg_catalog.quote_ident(co.collname) END END, "
    "CASE WHEN oc.opcdefault THEN '' WHEN ocn.nspname = 'pg_catalog' THEN pg_catalog.quote_ident(oc.opcname) "
    "ELSE pg_catalog.quote_ident(ocn.nspname) || '.' || pg_catalog.quote_ident(oc.opcname) END, "
    "CASE WHEN i.indoption[CAST(k.position AS integer) - 1] & 1 = 1 THEN 'DESC' ELSE '' END, "
    "CASE i.indoption[CAST(k.position AS integer) - 1] & 3 WHEN 1 THEN 'LAST' WHEN 2 THEN 'FIRST' ELSE '' END, "
    "i.indrelid FROM pg_catalog.pg_index i %3JOIN pg_catalog.pg_class c ON c.oid = i.indexrelid "
    "JOIN pg_catalog.pg_am am ON am.oid = c.relam "
    "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, position) "
    "LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum AND k.attnum > 0 "
    "LEFT JOIN pg_catalog.pg_description ds ON ds.objoid = c.oid "
    "AND ds.classoid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AND ds.objsubid = 0 "
    "LEFT JOIN pg_catalog.pg_collation co ON co.oid = i.indcollation[CAST(k.position AS integer) - 1] "
    "LEFT JOIN pg_catalog.pg_namespace cn ON cn.oid = co.collnamespace "
    "LEFT JOIN pg_catalog.pg_opclass oc ON oc.oid = i.indclass[CAST(k.position AS integer) - 1] "
    "LEFT JOIN pg_catalog.pg_namespace ocn ON ocn.oid = oc.opcnamespace "
    "WHERE i.indrelid %1 AND NOT (i.indisprimary AND CAST(? AS integer) = 1) AND k.position <= i.indnkeyatts "
    "ORDER BY %2i.indrelid, c.relname, k.position",
    "SELECT con.conname, a.attname, con.contype, con.condeferrable, con.condeferred, con.conrelid "
    "FROM pg_catalog.pg_constraint con %3"
    "CROSS JOIN LATERAL unnest(con.conkey) WITH ORDINALITY AS k(attnum, position) "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.attnum "
    "WHERE con.contype IN ('p', 'u') AND con.conrelid %1 "
    "ORDER BY %2con.conrelid, CASE con.contype WHEN 'p' THEN 0 ELSE 1 END, con.conname, k.position",
    "SELECT a.attname, r.conname, pg_catalog.pg_get_constraintdef(r.oid, false), r.conrelid "
    "FROM pg_catalog.pg_constraint r %3LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = r.conrelid "
    "AND a.attnum = r.conkey[1] WHERE r.contype = 'c' AND r.conrelid %1 AND r.conislocal "
    "ORDER BY %2r.conrelid, r.conname",
};

// Every column pair of every foreign key of a schema's tables; %1 narrows them to one table. The
// last column is the table's name.
const char* const foreign_keys =
    "SELECT con.conname, a.attname, np.nspname, p.relname, ap.attname, con.condeferrable, con.condeferred, "
    "CASE con.confmatchtype WHEN 'f' THEN 'FULL' WHEN 'p' THEN 'PARTIAL' ELSE 'NONE' END, "
    "CASE con.confupdtype WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT' "
    "WHEN 'r' THEN 'RESTRICT' WHEN 'a' THEN 'NO ACTION' END, "
    "CASE con.confdeltype WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT' "
    "WHEN 'r' THEN 'RESTRICT' WHEN 'a' THEN 'NO ACTION' END, c.relname "
    "FROM pg_catalog.pg_constraint con JOIN pg_catalog.pg_class c ON c.oid = con.conrelid "
    "JOIN pg_catalog.pg_namespace nc ON nc.oid = c.relnamespace "
    "JOIN pg_catalog.pg_class p ON p.oid = con.confrelid JOIN pg_catalog.pg_namespace np ON np.oid = p.relnamespace "
    "CROSS JOIN LATERAL unnest(con.conkey, con.confkey) WITH ORDINALITY AS k(child, parent, position) "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.child "
    "JOIN pg_catalog.pg_attribute ap ON ap.attrelid = p.oid AND ap.attnum = k.parent "
    "WHERE con.contype = 'f' AND nc.nspname = ?%1 ORDER BY c.relname, con.conname, k.position";

// Fills %1 in the table, view and foreign key queries, where the relation has the alias c. Its
// marker follows the schema's, so the values are bound as schema, then name.
const char* const oneName = " AND c.relname = ?";

// A schema's views: definition, comment and name; %1 narrows them to one name, %2 orders them.
const char* const viewQuery =
    "SELECT pg_catalog.pg_get_viewdef(c.oid), ds.description, c.relname FROM pg_catalog.pg_class c "
    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "LEFT JOIN pg_catalog.pg_description ds ON ds.objoid = c.oid "
    "AND ds.classoid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AND ds.objsubid = 0 "
    "WHERE c.relkind = 'v' AND n.nspname = ?%1%2";
// A schema's view names, in the order of the views query.
const char* const viewNamesQuery =
    "SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind = 'v' AND n.nspname = ? ORDER BY c.relname";

// The column of each part that holds the relation's oid.
const char* const relationColumns[PGCatalogReader::partCount] = {"a.attrelid", "i.indrelid", "con.conrelid", "r.conrelid"};

// Prepares `sql` on the statement for reading in blocks and runs it with the values bound in order.
PGCatalogReader::enumResult startQuery(OdixStatement* statement, const QString& sql, const QList<QVariant>& values)
{
    // The setup for block reading comes before the prepare, and the values are bound between
    // prepare and execute.
    ODBCRowBlock::prepareStatement(statement);
    if (!statement->prepare(sql))
        return PGCatalogReader::resultNotPrepared;
    int position = 0;
    // Markers count from 1. Unsigned values keep their own case because an oid may go up to
    // 4294967295, beyond the range of int; whatever is neither UInt nor Int is bound as text.
    for (const QVariant& value : values) {
        ++position;
        if (value.typeId() == QMetaType::UInt)
            statement->bind(position, value.toUInt());
        else if (value.typeId() == QMetaType::Int)
            statement->bind(position, value.toInt());
        else
            statement->bind(position, value.toString());
    }
    if (!PMOdbc::getSucceeded(statement->slotExecute(sql, true)))
        return PGCatalogReader::resultFailed;
    return PGCatalogReader::resultDone;
}

// The current row of the block, every column as text.
QStringList getRow(const OdixRowBlock& block)
{
    const int columns = block.getColumnCount();
    QStringList row;
    row.reserve(columns);
    for (int column = 1; column <= columns; ++column)
        row << block.getText(column);
    return row;
}

// Runs `sql` prepared with the values bound in order and appends its rows, every column as text.
PGCatalogReader::enumResult runQuery(
    OdixConnection* connection, const QString& sql, const QList<QVariant>& values, PGCatalogReader::Rows* rows)
{
    // The statement is declared before the block, so the block is destroyed first, while the
    // statement it refers to still exists.
    OdixStatement statement(connection);
    const PGCatalogReader::enumResult result = startQuery(&statement, sql, values);
    if (result != PGCatalogReader::resultDone)
        return result;
    OdixRowBlock block(&statement);
    while (block.getNextRow())
        rows->append(getRow(block));
    return PGCatalogReader::resultDone;
}

// The part's query for one relation, or for the tables of a schema ordered by their names.
QString partQuery(PGCatalogReader::enumPart part, bool wholeSchema)
{
    // A single relation needs neither the join of the schema's tables nor an order by name, so
    // both places stay empty.
    if (!wholeSchema)
        return QString::fromLatin1(partQueries[part]).arg(QLatin1String(oneTable), QString(), QString());
    // For the first part this gives the join "sr.oid = a.attrelid", the condition "a.attrelid =
    // sr.oid" and the order "sr.relname, a.attrelid, a.attnum". The name has to lead the order,
    // since positions in a stream follow the names. The schema's marker lies in the join and so
    // comes before the marker in the index query's WHERE.
    return QString::fromLatin1(partQueries[part])
        .arg(QStringLiteral("= sr.oid"), QStringLiteral("sr.relname, "),
            QString::fromLatin1(tablesOfSchema).arg(QLatin1String(relationColumns[part])));
}

} // namespace

// Runs no query; a schema is read when it is first asked for.
PGCatalogReader::PGCatalogReader(OdixConnection* connection, bool wholeSchemas)
    : connection(connection)
    , wholeSchemas(wholeSchemas)
{ }

PGCatalogReader::Stream::~Stream()
{
    doClose();
}

// Ends the reading but leaves the kept rows alone, so tables already passed can still be served
// from them. It may be called again after the stream is closed.
void PGCatalogReader::Stream::doClose()
{
    // The block leaves the statement as it found it; a statement that went with its session
    // leaves nothing to undo.
    if (!statement && block)
        block->doForget();
    // The block goes before the statement, because it still restores the statement when it is
    // destroyed.
    block.reset();
    delete statement.data();
}

// Returns the schema's table list, read once and then remembered, or null when the caller has to
// use single queries. A failure is remembered too, so a schema that could not be read is not tried
// again.
PGCatalogReader::Schema* PGCatalogReader::getSchema(const QString& name)
{
    if (!wholeSchemas || !connection)
        return nullptr;
    // The reference is to the entry in the map, so filling it below is what stores the result for
    // later calls.
    std::shared_ptr<Schema>& schema = schemas[name];
    if (!schema) {
        schema = std::make_shared<Schema>();
        ++queries;
        OdixStatement statement(connection);
        schema->failed = startQuery(&statement, QString::fromLatin1(tableQuery).arg(QStringLiteral(" ORDER BY c.relname")),
                             {name})
            != resultDone;
        OdixRowBlock block(&statement);
        int position = 0;
        // A schema missing from the chosen tables gives an empty set: once a choice is given, none
        // of its tables is chosen.
        const QSet<QString> chosenHere = chosen.value(name);
        while (!schema->failed && block.getNextRow()) {
            const QStringList row = getRow(block);
            const unsigned int oid = row.first().toUInt();
            // The row's first column is the oid, its last the name. With tables a (oid 500) and b
            // (oid 420), a gets position 0 and b position 1, whatever their oids, since the query
            // orders by name.
            schema->tables[row.last()].append(row);
            schema->positionOfOid.insert(oid, position);
            schema->positionOfName.insert(row.last(), position);
            schema->chosen.push_back(!chosenGiven || chosenHere.contains(row.last()));
            ++position;
        }
        // getNextRow ends the loop both at the last row and on an error, so only this check tells
        // a complete list from a broken one.
        schema->failed = schema->failed || block.getFailed();
        if (schema->failed) {
            // A partial list would make existing tables look absent, so nothing of it is kept.
            schema->tables.clear();
            schema->positionOfOid.clear();
            schema->positionOfName.clear();
            schema->chosen.clear();
        } else {
            // Lets getRows find the schema from an oid alone. It is filled only after a complete
            // read, so oids of a failed schema stay unknown and lead to single queries.
            for (auto it = schema->positionOfOid.cbegin(); it != schema->positionOfOid.cend(); ++it)
                schemaOfTable.insert(it.key(), name);
        }
    }
    return schema->failed ? nullptr : schema.get();
}

// Appends the rows of one position from a schema-wide query and returns true, also when there are
// none; false means the caller must query for itself. The stream only moves forward, so its rows
// must come in the order of the positions. Take a, b, c, d at 0 to 3 with c not chosen: asking for
// a and then d keeps b's rows aside, drops c's and returns d's. Asking for b next is served from
// the kept rows, while asking for c returns false.
bool PGCatalogReader::getFromStream(const std::vector<bool>& chosenAt, Stream& stream,
    const std::function<QString(QList<QVariant>* values)>& query, int position,
    const std::function<int(const OdixRowBlock&)>& positionOf, Rows* rows)
{
    // A name or oid that the list does not hold has no place in the stream.
    if (position < 0)
        return false;
    // Kept rows are handed out once and then released. A second request for the same table finds
    // its position already passed and gets false.
    auto kept = stream.kept.find(position);
    if (kept != stream.kept.end()) {
        rows->append(*kept);
        stream.kept.erase(kept);
        return true;
    }
    if (!stream.opened) {
        // Set before the query runs, so a query that fails is not sent again with the next
        // request.
        stream.opened = true;
        stream.statement = new OdixStatement(connection);
        ++queries;
        // The callback returns the statement and fills in the values in the order of its markers.
        QList<QVariant> values;
        const QString sql = query(&values);
        if (startQuery(stream.statement, sql, values) != resultDone) {
            stream.failed = true;
            stream.doClose();
        } else {
            stream.block = std::make_unique<OdixRowBlock>(stream.statement.data());
        }
    }
    // Rows up to the reached position have been handed out, kept or dropped and can't be read
    // again.
    if (stream.failed || position <= stream.reached)
        return false;
    // A stream that has ended also has no statement, but by its own doClose, so the end is tested
    // first.
    if (!stream.ended && !stream.statement) {
        // The statement went with its session.
        stream.failed = true;
        stream.doClose();
        // Dropping the kept rows sends later requests to single queries instead of serving them
        // from a broken stream.
        stream.kept.clear();
        return false;
    }
    // Rows are collected here and passed on only after the reading succeeded. On a failure the
    // caller's list is untouched, so the query it then runs does not double them.
    Rows found;
    // Once the stream has ended the loop is skipped: a later position then has no rows, and the
    // empty result is a valid answer.
    while (!stream.ended) {
        // A pending row was read by an earlier call but belongs to a later position. It is still
        // the block's current row, so it is looked at again before the block moves on.
        if (!stream.pending && !stream.block->getNextRow()) {
            if (stream.block->getFailed()) {
                stream.failed = true;
                stream.doClose();
                // The last table kept may have only part of its rows, so the kept ones can't be
                // taken as complete.
                stream.kept.clear();
                return false;
            }
            stream.ended = true;
            stream.doClose();
            break;
        }
        // Gives -1 for a relation that is not in the list, for instance one created after the list
        // was read; such a row is skipped.
        const int at = positionOf(*stream.block);
        // When position 1 is wanted and the row belongs to 3, the row stays for a later call and
        // the search for 1 is over.
        stream.pending = at > position;
        if (stream.pending)
            break;
        // A row before the wanted position is kept only for a chosen table, which limits what is
        // held in memory.
        if (at == position)
            found.append(getRow(*stream.block));
        else if (at >= 0 && chosenAt[size_t(at)])
            stream.kept[at].append(getRow(*stream.block));
    }
    // The run's tables passed without rows have none.
    for (int passed = stream.reached + 1; passed < position; ++passed) {
        // An empty entry records that a passed table is known to have no rows, which saves it a
        // query of its own. Going from 0 to 3 checks 1 and 2; the contains test protects rows
        // already kept.
        if (chosenAt[size_t(passed)] && !stream.kept.contains(passed))
            stream.kept.insert(passed, Rows());
    }
    stream.reached = position;
    rows->append(found);
    return true;
}

// Has to come before the first request for a schema, because getSchema works out the chosen flags
// once, when it reads the list. Without this call all tables count as chosen; with an empty set,
// none does.
void PGCatalogReader::setChosen(const QHash<QString, QSet<QString>>& tables)
{
    chosen = tables;
    chosenGiven = true;
}

// The counterpart for views: getViews fixes its flags at the first reading of a schema, so a later
// call doesn't change them.
void PGCatalogReader::setChosenViews(const QHash<QString, QSet<QString>>& names)
{
    chosenViews = names;
    chosenViewsGiven = true;
}

// Works like getSchema, but reads names only; the definitions come through a stream of their own.
// Null again means single queries.
PGCatalogReader::Views* PGCatalogReader::getViews(const QString& name)
{
    if (!wholeSchemas || !connection)
        return nullptr;
    std::shared_ptr<Views>& schema = views[name];
    if (!schema) {
        schema = std::make_shared<Views>();
        ++queries;
        OdixStatement statement(connection);
        schema->failed = startQuery(&statement, QString::fromLatin1(viewNamesQuery), {name}) != resultDone;
        OdixRowBlock block(&statement);
        const QSet<QString> chosenHere = chosenViews.value(name);
        while (!schema->failed && block.getNextRow()) {
            const QString view = block.getText(1);
            // The size before the push is the view's position, so positionOfName and chosen stay
            // in step.
            schema->positionOfName.insert(view, int(schema->chosen.size()));
            schema->chosen.push_back(!chosenViewsGiven || chosenHere.contains(view));
        }
        schema->failed = schema->failed || block.getFailed();
        if (schema->failed) {
            schema->positionOfName.clear();
            schema->chosen.clear();
        }
    }
    return schema->failed ? nullptr : schema.get();
}

// Takes the definition from the schema's stream if it can, else asks for this one view. A view
// missing from the name list gets position -1 and so also ends in the single query.
PGCatalogReader::enumResult PGCatalogReader::getView(const QString& schema, const QString& name, Rows* rows)
{
    if (Views* whole = getViews(schema)) {
        auto query = [&schema](QList<QVariant>* values) {
            *values << schema;
            // Without a name the query covers the schema, and the order by name makes its rows
            // follow the positions given by getViews.
            return QString::fromLatin1(viewQuery).arg(QString(), QStringLiteral(" ORDER BY c.relname"));
        };
        auto positionOf = [whole](const OdixRowBlock& block) {
            // Block columns count from 1, so the column count is the number of the last column,
            // here the view's name.
            return whole->positionOfName.value(block.getText(block.getColumnCount()), -1);
        };
        if (getFromStream(whole->chosen, whole->definitions, query, whole->positionOfName.value(name, -1), positionOf, rows))
            return resultDone;
    }
    ++queries;
    return runQuery(connection, QString::fromLatin1(viewQuery).arg(QLatin1String(oneName), QString()), {schema, name}, rows);
}

// Once the schema's list is read, it is the whole answer: an unknown name gives no rows and
// resultDone without a further query.
PGCatalogReader::enumResult PGCatalogReader::getTable(const QString& schema, const QString& name, Rows* rows)
{
    if (const Schema* whole = getSchema(schema)) {
        rows->append(whole->tables.value(name));
        return resultDone;
    }
    ++queries;
    return runQuery(connection, QString::fromLatin1(tableQuery).arg(QLatin1String(oneName)), {schema, name}, rows);
}

// Goes past the schema lists, which are kept by schema name, so it sends a query each time.
PGCatalogReader::enumResult PGCatalogReader::getTableAnySchema(const QString& name, Rows* rows)
{
    ++queries;
    return runQuery(connection, QString::fromLatin1(tableQueryAnySchema), {name}, rows);
}

// Reads one part of the table with this oid. The stream serves only oids whose schema getTable or
// another call has already read; for others the lookup gives an empty name and a single query
// follows. Reading the columns of 100 tables in name order thus takes one query for the list and
// one for the columns instead of one per table.
PGCatalogReader::enumResult PGCatalogReader::getRows(enumPart part, unsigned int oid, Rows* rows, bool withoutPrimary)
{
    const QString schema = schemaOfTable.value(oid);
    // The shared index query includes primary key indexes, so a request without them can't use it.
    if (!withoutPrimary && !schema.isEmpty()) {
        if (Schema* whole = getSchema(schema)) {
            auto query = [part, &schema](QList<QVariant>* values) {
                *values << schema;
                // The index query has a second marker; 0 keeps the primary key's index in the
                // result.
                if (part == partIndexes)
                    *values << QVariant(0);
                return partQuery(part, true);
            };
            auto positionOf = [whole](const OdixRowBlock& block) {
                // The last column of each part query is the relation's oid, so parts are matched
                // by oid and not by name.
                return whole->positionOfOid.value(block.getUInt(block.getColumnCount()), -1);
            };
            if (getFromStream(whole->chosen, whole->parts[part], query, whole->positionOfOid.value(oid, -1), positionOf, rows))
                return resultDone;
        }
    }
    // The oid's marker comes before the index flag's in the text, so the values go in the same
    // order. The other parts have just the oid.
    QList<QVariant> values {QVariant(oid)};
    if (part == partIndexes)
        values << QVariant(withoutPrimary ? 1 : 0);
    ++queries;
    return runQuery(connection, partQuery(part, false), values, rows);
}

// Works like getRows, but finds the position by table name, as the last column of this query is
// the name. It needs no earlier call to make the schema known.
PGCatalogReader::enumResult PGCatalogReader::getForeignKeys(const QString& schema, const QString& name, Rows* rows)
{
    if (Schema* whole = getSchema(schema)) {
        auto positionOf = [whole](const OdixRowBlock& block) {
            return whole->positionOfName.value(block.getText(block.getColumnCount()), -1);
        };
        auto query = [&schema](QList<QVariant>* values) {
            *values << schema;
            return QString::fromLatin1(foreign_keys).arg(QString());
        };
        if (getFromStream(whole->chosen, whole->foreignKeys, query, whole->positionOfName.value(name, -1), positionOf, rows))
            return resultDone;
    }
    // Reached without a schema list, for a table not in it, or when the stream has failed or
    // already passed the table.
    ++queries;
    return runQuery(connection, QString::fromLatin1(foreign_keys).arg(QLatin1String(oneName)), {schema, name}, rows);
}
