#include "PGCatalogReader.h"

#include "OdixStatement.h"
#include "PGSql.h"
#include "PMOdbc.h"

#include <QVariant>
#include <utility>

namespace {

// The relations that a schema's tables are: the condition of a whole schema's parts.
const char* const tablesOfSchema = "IN (SELECT c.oid FROM pg_catalog.pg_class c "
                                   "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE c.relkind IN ('r', 'p') AND n.nspname = ?)";
const char* const oneTable = "= CAST(? AS oid)";

// Tables with their owner through pg_get_userbyid, so that a role that cannot log in does not hide
// its tables; %1 narrows the schema's tables to one name. The last column is the table's name.
const char* const tableQuery =
    "SELECT c.oid, pg_catalog.pg_get_userbyid(c.relowner), pg_catalog.obj_description(c.oid, 'pg_class'), "
    "c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind IN ('r', 'p') AND n.nspname = ?%1";

const char* const tableQueryAnySchema =
    "SELECT c.oid, pg_catalog.pg_get_userbyid(c.relowner), pg_catalog.obj_description(c.oid, 'pg_class'), "
    "c.relname FROM pg_catalog.pg_class c WHERE c.relkind IN ('r', 'p') AND c.relname = ? ORDER BY c.oid";

// The parts, each with the relation's oid as its last column; %1 is the relation condition.
const char* const partQueries[PGCatalogReader::partCount] = {
    "SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), a.attnotnull, a.atthasdef, "
    "pg_catalog.pg_get_expr(d.adbin, d.adrelid), pg_catalog.col_description(a.attrelid, a.attnum), a.attndims, "
    "CASE WHEN a.attislocal THEN 1 ELSE 0 END, CAST(a.attidentity AS text), CAST(a.attgenerated AS text), "
    "s.seqincrement, s.seqmin, s.seqmax, s.seqstart, s.seqcache, CASE WHEN s.seqcycle THEN 1 ELSE 0 END, "
    "pg_catalog.format_type(s.seqtypid, NULL), "
    "(SELECT " PG_MODEL_NAME("tn.nspname", "tt.typname") " FROM pg_catalog.pg_type tt "
    "JOIN pg_catalog.pg_namespace tn ON tn.oid = tt.typnamespace WHERE tt.oid = a.atttypid AND tt.typtype = 'd'), "
    // The labels of an enumeration that the column is of, directly or through a domain, in their
    // order, as a JSON array.
    "(SELECT CAST(pg_catalog.json_agg(e.enumlabel ORDER BY e.enumsortorder) AS text) FROM pg_catalog.pg_enum e "
    "WHERE e.enumtypid = a.atttypid OR e.enumtypid = (SELECT bt.typbasetype FROM pg_catalog.pg_type bt "
    "WHERE bt.oid = a.atttypid AND bt.typtype = 'd')), "
    "a.attrelid "
    "FROM pg_catalog.pg_attribute a LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid "
    "AND d.adnum = a.attnum LEFT JOIN LATERAL (SELECT q.* FROM pg_catalog.pg_depend p "
    "JOIN pg_catalog.pg_sequence q ON q.seqrelid = p.objid "
    "WHERE p.classid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) "
    "AND p.refclassid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AND p.refobjid = a.attrelid "
    "AND p.refobjsubid = a.attnum AND p.deptype = 'i' LIMIT 1) s ON a.attidentity <> '' "
    "WHERE a.attnum > 0 AND NOT a.attisdropped AND a.attrelid %1 "
    "ORDER BY a.attrelid, a.attnum",
    // An expression position gives an empty column name and its expression; the collation where
    // it is not the column's (or, for an expression, the database's), the operator class where it
    // is not its type's default, both as the catalog's identifiers.
    "SELECT c.oid, c.relname, i.indisunique, am.amname, pg_catalog.obj_description(c.oid, 'pg_class'), "
    "a.attname, pg_catalog.array_to_string(c.reloptions, ', '), pg_catalog.pg_get_expr(i.indpred, i.indrelid), "
    "CASE WHEN k.attnum = 0 THEN pg_catalog.pg_get_indexdef(i.indexrelid, CAST(k.position AS integer), true) "
    "ELSE '' END, "
    "(SELECT CASE WHEN cn.nspname = 'pg_catalog' THEN pg_catalog.quote_ident(co.collname) "
    "ELSE pg_catalog.quote_ident(cn.nspname) || '.' || pg_catalog.quote_ident(co.collname) END "
    "FROM pg_catalog.pg_collation co JOIN pg_catalog.pg_namespace cn ON cn.oid = co.collnamespace "
    "WHERE co.oid = i.indcollation[CAST(k.position AS integer) - 1] "
    "AND co.oid <> COALESCE(a.attcollation, CAST(100 AS oid))), "
    "(SELECT CASE WHEN oc.opcdefault THEN '' WHEN ocn.nspname = 'pg_catalog' THEN pg_catalog.quote_ident(oc.opcname) "
    "ELSE pg_catalog.quote_ident(ocn.nspname) || '.' || pg_catalog.quote_ident(oc.opcname) END "
    "FROM pg_catalog.pg_opclass oc JOIN pg_catalog.pg_namespace ocn ON ocn.oid = oc.opcnamespace "
    "WHERE oc.oid = i.indclass[CAST(k.position AS integer) - 1]), "
    "CASE WHEN i.indoption[CAST(k.position AS integer) - 1] & 1 = 1 THEN 'DESC' ELSE '' END, "
    "CASE i.indoption[CAST(k.position AS integer) - 1] & 3 WHEN 1 THEN 'LAST' WHEN 2 THEN 'FIRST' ELSE '' END, "
    "i.indrelid FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class c ON c.oid = i.indexrelid "
    "JOIN pg_catalog.pg_am am ON am.oid = c.relam "
    "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, position) "
    "LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum AND k.attnum > 0 "
    "WHERE i.indrelid %1 AND NOT (i.indisprimary AND CAST(? AS integer) = 1) AND k.position <= i.indnkeyatts "
    "ORDER BY i.indrelid, c.relname, k.position",
    "SELECT con.conname, a.attname, con.contype, con.condeferrable, con.condeferred, con.conrelid "
    "FROM pg_catalog.pg_constraint con "
    "CROSS JOIN LATERAL unnest(con.conkey) WITH ORDINALITY AS k(attnum, position) "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.attnum "
    "WHERE con.contype IN ('p', 'u') AND con.conrelid %1 "
    "ORDER BY con.conrelid, CASE con.contype WHEN 'p' THEN 0 ELSE 1 END, con.conname, k.position",
    "SELECT a.attname, r.conname, pg_catalog.pg_get_constraintdef(r.oid, false), r.conrelid "
    "FROM pg_catalog.pg_constraint r LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = r.conrelid "
    "AND a.attnum = r.conkey[1] WHERE r.contype = 'c' AND r.conrelid %1 AND r.conislocal "
    "ORDER BY r.conrelid, r.conname",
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

const char* const oneName = " AND c.relname = ?";

// Runs `sql` prepared with the values bound in order and appends its rows, every column as text.
PGCatalogReader::enumResult runQuery(
    OdixConnection* connection, const QString& sql, const QList<QVariant>& values, PGCatalogReader::Rows* rows)
{
    OdixStatement statement(connection);
    if (!statement.prepare(sql))
        return PGCatalogReader::resultNotPrepared;
    int position = 0;
    for (const QVariant& value : values) {
        ++position;
        if (value.typeId() == QMetaType::UInt)
            statement.bind(position, value.toUInt());
        else if (value.typeId() == QMetaType::Int)
            statement.bind(position, value.toInt());
        else
            statement.bind(position, value.toString());
    }
    if (!PMOdbc::getSucceeded(statement.slotExecute(sql, true)))
        return PGCatalogReader::resultFailed;
    const int columns = statement.getColumnCount();
    while (PMOdbc::getSucceeded(statement.getFetch())) {
        QStringList row;
        row.reserve(columns);
        for (int column = 1; column <= columns; ++column)
            row << statement.getColumnText(column);
        rows->append(row);
    }
    return PGCatalogReader::resultDone;
}

// The rows grouped by their last column (a name, or an oid), each group in the order of the rows.
void groupRows(const PGCatalogReader::Rows& rows, QHash<QString, PGCatalogReader::Rows>* groups)
{
    for (const QStringList& row : rows)
        (*groups)[row.last()].append(row);
}

void groupRows(const PGCatalogReader::Rows& rows, QHash<unsigned int, PGCatalogReader::Rows>* groups)
{
    for (const QStringList& row : rows)
        (*groups)[row.last().toUInt()].append(row);
}

QString partQuery(PGCatalogReader::enumPart part, const char* condition)
{
    return QString::fromLatin1(partQueries[part]).arg(QLatin1String(condition));
}

} // namespace

PGCatalogReader::PGCatalogReader(OdixConnection* connection, bool wholeSchemas)
    : connection(connection)
    , wholeSchemas(wholeSchemas)
{ }

const PGCatalogReader::Schema* PGCatalogReader::getSchema(const QString& name)
{
    if (!wholeSchemas || !connection)
        return nullptr;
    auto found = schemas.constFind(name);
    if (found == schemas.constEnd()) {
        Schema schema;
        // Each query in turn; the first that fails leaves the schema to be read table by table.
        auto read = [&](const QString& sql, const QList<QVariant>& values, auto* groups) {
            Rows rows;
            if (schema.failed || runQuery(connection, sql, values, &rows) != resultDone) {
                schema.failed = true;
                return;
            }
            groupRows(rows, groups);
        };
        read(QString::fromLatin1(tableQuery).arg(QString()), {name}, &schema.tables);
        for (int part = 0; part < partCount; ++part) {
            QList<QVariant> values {name};
            if (part == partIndexes)
                values << QVariant(0);
            read(partQuery(enumPart(part), tablesOfSchema), values, &schema.parts[part]);
        }
        read(QString::fromLatin1(foreign_keys).arg(QString()), {name}, &schema.foreignKeys);
        if (!schema.failed) {
            for (const Rows& table : std::as_const(schema.tables))
                schemaOfTable.insert(table.first().first().toUInt(), name);
        }
        found = schemas.insert(name, schema);
    }
    return found->failed ? nullptr : &*found;
}

PGCatalogReader::enumResult PGCatalogReader::getTable(const QString& schema, const QString& name, Rows* rows)
{
    if (const Schema* whole = getSchema(schema)) {
        rows->append(whole->tables.value(name));
        return resultDone;
    }
    return runQuery(connection, QString::fromLatin1(tableQuery).arg(QLatin1String(oneName)), {schema, name}, rows);
}

PGCatalogReader::enumResult PGCatalogReader::getTableAnySchema(const QString& name, Rows* rows)
{
    return runQuery(connection, QString::fromLatin1(tableQueryAnySchema), {name}, rows);
}

PGCatalogReader::enumResult PGCatalogReader::getRows(enumPart part, unsigned int oid, Rows* rows, bool withoutPrimary)
{
    const QString schema = schemaOfTable.value(oid);
    if (!withoutPrimary && !schema.isEmpty()) {
        if (const Schema* whole = getSchema(schema)) {
            rows->append(whole->parts[part].value(oid));
            return resultDone;
        }
    }
    QList<QVariant> values {QVariant(oid)};
    if (part == partIndexes)
        values << QVariant(withoutPrimary ? 1 : 0);
    return runQuery(connection, partQuery(part, oneTable), values, rows);
}

PGCatalogReader::enumResult PGCatalogReader::getForeignKeys(const QString& schema, const QString& name, Rows* rows)
{
    if (const Schema* whole = getSchema(schema)) {
        rows->append(whole->foreignKeys.value(name));
        return resultDone;
    }
    return runQuery(connection, QString::fromLatin1(foreign_keys).arg(QLatin1String(oneName)), {schema, name}, rows);
}
