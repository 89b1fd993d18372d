// The PostgreSQL model's side of reverse engineering: the name lists of the catalog and the
// foreign keys of a table, from which the shared reference loading makes the references. Every
// query takes its names as bound parameters; the lists leave out the system schemas.
#include "PGModel.h"

#include "DHandle.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "OdixRowBlock.h"
#include "PGCatalogReader.h"
#include "PGSql.h"
#include "PMCatalogForeignKey.h"
#include "PMInherit.h"
#include "PMOdbc.h"
#include "PMScriptText.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"
#include "PMTrigger.h"
#include "SQLConnection.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <memory>

namespace {

// The argument must be a string literal, since the macro works by pasting adjacent literals
// together. The result is a chain of AND terms without outer parentheses: it can be joined to
// other terms by AND and can stand after an OR, but a NOT in front would negate just the first
// term. For a NULL column the condition is NULL, so a WHERE drops the row unless the query lets
// NULL through itself.
#define PG_USER_SCHEMA(column) \
    column " NOT IN ('pg_catalog', 'information_schema') AND " column " !~ '^pg_toast' AND " column " !~ '^pg_temp_'"

// An object that belongs to an extension (pg_depend.deptype 'e') is the extension's: the lists
// leave it out (the Reverse page names the extension where the chosen objects use it).
#define PG_NOT_MEMBER(catalog, oid) \
    "NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend x WHERE x.classid = CAST('pg_catalog." catalog \
    "' AS pg_catalog.regclass) AND x.objid = " oid " AND x.deptype = 'e')"

// Normal and partitioned tables (partitions among them: each is read as a plain table).
const char* const tableNames = "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
                               "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE c.relkind IN ('r', 'p') AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA("n.nspname")
                               " AND " PG_NOT_MEMBER("pg_class", "c.oid") " ORDER BY 1, 2";

// Relkind 'v' is the plain view alone. Materialized views have relkind 'm', so they cannot be
// chosen from this list and are reported by notHeldQuery instead. As in the table list, a relation
// whose own name begins with pg_ is dropped even in a user schema.
const char* const viewNames = "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
                              "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE c.relkind = 'v' AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA("n.nspname")
                              " AND " PG_NOT_MEMBER("pg_class", "c.oid") " ORDER BY 1, 2";

// The sequence of an identity column is the column's (deptype 'i'): it is not listed.
const char* const stringSQLSequenceNames =
    "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE c.relkind = 'S' AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA("n.nspname") " AND " PG_NOT_MEMBER(
        "pg_class", "c.oid") " AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend i WHERE i.classid = "
                             "CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AND i.objid = c.oid "
                             "AND i.deptype = 'i') ORDER BY 1, 2";

// The third column is the signature of a function whose name is overloaded in its schema.
const char* const functionNames =
    "SELECT n.nspname, p.proname, CASE WHEN count(*) OVER (PARTITION BY p.pronamespace, p.proname) > 1 "
    "THEN pg_catalog.pg_get_function_identity_arguments(p.oid) ELSE '' END "
    "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
    "WHERE p.prokind = 'f' AND p.prorettype <> 'pg_catalog.cstring'::pg_catalog.regtype "
    "AND p.proargtypes[0] IS DISTINCT FROM 'pg_catalog.cstring'::pg_catalog.regtype AND " PG_USER_SCHEMA(
        "n.nspname") " AND " PG_NOT_MEMBER("pg_proc", "p.oid") " ORDER BY 1, 2, 3";

// The third column is the table of a trigger whose name its schema has on several tables.
const char* const stringSQLTriggerNames =
    "SELECT n.nspname, t.tgname, CASE WHEN count(*) OVER (PARTITION BY n.nspname, t.tgname) > 1 "
    "THEN c.relname ELSE '' END FROM pg_catalog.pg_trigger t "
    "JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
    "WHERE NOT t.tgisinternal AND c.relname !~ '^pg_' AND " PG_USER_SCHEMA("n.nspname") " ORDER BY 1, 2, 3";

// The LEFT JOIN together with the IS NULL test keeps a domain that has no matching pg_namespace
// row; with PG_USER_SCHEMA alone the comparison with NULL would drop it. Such a row has an empty
// first column, and getNames then gives the name without a schema. The parentheses around the OR
// are needed so that the extension test after them applies to both branches.
const char* const domainNames = "SELECT n.nspname, t.typname FROM pg_catalog.pg_type t "
                                "LEFT JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace "
                                "WHERE t.typtype = 'd' AND (n.nspname IS NULL OR " PG_USER_SCHEMA("n.nspname")
                                ") AND " PG_NOT_MEMBER("pg_type", "t.oid") " ORDER BY 1, 2";

// Each table that inherits (partitions aside, which the model reads as plain tables) with its base
// tables in the order of its INHERITS clause.
const char* const inheritanceQuery =
    "SELECT cn.nspname, c.relname, pn.nspname, p.relname FROM pg_catalog.pg_inherits i "
    "JOIN pg_catalog.pg_class c ON c.oid = i.inhrelid JOIN pg_catalog.pg_namespace cn ON cn.oid = c.relnamespace "
    "JOIN pg_catalog.pg_class p ON p.oid = i.inhparent JOIN pg_catalog.pg_namespace pn ON pn.oid = p.relnamespace "
    "WHERE NOT c.relispartition AND c.relkind IN ('r', 'p') ORDER BY 1, 2, i.inhseqno";

// What the chosen objects (five lists of SCHEMA.NAME, one name a line: tables, views, functions,
// sequences, domains) depend on or carry that the model does not hold: kind, name, and the chosen
// objects concerned. Types and functions that an extension brings count as that extension. The
// materialized views and procedures of the chosen objects' schemas, which the model has no kind
// for, are named too.
const char* const notHeldQuery =
    "WITH chosen AS (SELECT pg_catalog.string_to_array(CAST(? AS text), pg_catalog.chr(10)) AS tables, "
    "pg_catalog.string_to_array(CAST(? AS text), pg_catalog.chr(10)) AS views, "
    "pg_catalog.string_to_array(CAST(? AS text), pg_catalog.chr(10)) AS functions, "
    "pg_catalog.string_to_array(CAST(? AS text), pg_catalog.chr(10)) AS sequences, "
    "pg_catalog.string_to_array(CAST(? AS text), pg_catalog.chr(10)) AS domains), "
    "schemas AS (SELECT DISTINCT n.nspname FROM pg_catalog.pg_namespace n, chosen, "
    "unnest(chosen.tables || chosen.views || chosen.functions || chosen.sequences || chosen.domains) AS o "
    "WHERE pg_catalog.left(o, pg_catalog.length(" PG_MODEL_PART("n.nspname") ") + 1) = "
    PG_MODEL_PART("n.nspname") " || '.'), "
    "relations AS (SELECT c.oid, c.relkind, c.relispartition, " PG_MODEL_NAME("n.nspname", "c.relname") " AS name "
    "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace, chosen "
    "WHERE (c.relkind IN ('r', 'p') AND " PG_MODEL_NAME("n.nspname", "c.relname") " = ANY (chosen.tables)) "
    "OR (c.relkind = 'v' AND " PG_MODEL_NAME("n.nspname", "c.relname") " = ANY (chosen.views)) "
    "OR (c.relkind = 'S' AND " PG_MODEL_NAME("n.nspname", "c.relname") " = ANY (chosen.sequences))), "
    "modelled AS (SELECT CAST('pg_catalog.pg_class' AS pg_catalog.regclass) AS classid, r.oid AS objid, r.name "
    "FROM relations r UNION ALL "
    "SELECT CAST('pg_catalog.pg_rewrite' AS pg_catalog.regclass), w.oid, r.name FROM pg_catalog.pg_rewrite w "
    "JOIN relations r ON r.oid = w.ev_class WHERE w.rulename = '_RETURN' UNION ALL "
    "SELECT CAST('pg_catalog.pg_attrdef' AS pg_catalog.regclass), d.oid, r.name FROM pg_catalog.pg_attrdef d "
    "JOIN relations r ON r.oid = d.adrelid UNION ALL "
    "SELECT CAST('pg_catalog.pg_constraint' AS pg_catalog.regclass), k.oid, r.name FROM pg_catalog.pg_constraint k "
    "JOIN relations r ON r.oid = k.conrelid UNION ALL "
    "SELECT CAST('pg_catalog.pg_proc' AS pg_catalog.regclass), p.oid, " PG_MODEL_NAME("n.nspname", "p.proname") " "
    "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace, chosen "
    "WHERE " PG_MODEL_NAME("n.nspname", "p.proname") " = ANY (chosen.functions) OR "
    PG_MODEL_NAME("n.nspname", "p.proname") " || '(' "
    "|| pg_catalog.pg_get_function_identity_arguments(p.oid) || ')' = ANY (chosen.functions) UNION ALL "
    "SELECT CAST('pg_catalog.pg_type' AS pg_catalog.regclass), t.oid, " PG_MODEL_NAME("n.nspname", "t.typname") " "
    "FROM pg_catalog.pg_type t JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace, chosen "
    "WHERE t.typtype = 'd' AND " PG_MODEL_NAME("n.nspname", "t.typname") " = ANY (chosen.domains)), "
    "used AS (SELECT DISTINCT m.name AS usedby, d.refclassid, d.refobjid FROM pg_catalog.pg_depend d "
    "JOIN modelled m ON m.classid = d.classid AND m.objid = d.objid WHERE d.deptype = 'n'), "
    "types AS (SELECT u.usedby, t.oid, t.typtype, t.typrelid, " PG_MODEL_NAME("n.nspname", "t.typname") " AS name "
    "FROM used u "
    "JOIN pg_catalog.pg_type a ON u.refclassid = CAST('pg_catalog.pg_type' AS pg_catalog.regclass) "
    "AND a.oid = u.refobjid "
    "JOIN pg_catalog.pg_type t ON t.oid = CASE WHEN a.typcategory = 'A' AND a.typelem <> 0 THEN a.typelem "
    "ELSE a.oid END JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace "
    "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema')), "
    "procs AS (SELECT u.usedby, p.oid, p.prokind, " PG_MODEL_NAME("n.nspname", "p.proname") " AS name FROM used u "
    "JOIN pg_catalog.pg_proc p ON u.refclassid = CAST('pg_catalog.pg_proc' AS pg_catalog.regclass) "
    "AND p.oid = u.refobjid JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
    "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema')), "
    "objects AS (SELECT CASE WHEN x.extname IS NOT NULL THEN 'extension' WHEN t.typtype = 'e' THEN 'enum type' "
    "WHEN t.typtype = 'c' THEN 'composite type' WHEN t.typtype = 'r' THEN 'range type' "
    "WHEN t.typtype = 'm' THEN 'multirange type' ELSE 'type' END AS kind, "
    "CAST(COALESCE(x.extname, t.name) AS text) AS name, t.usedby FROM types t LEFT JOIN LATERAL "
    "(SELECT e.extname FROM pg_catalog.pg_depend x JOIN pg_catalog.pg_extension e ON e.oid = x.refobjid "
    "WHERE x.classid = CAST('pg_catalog.pg_type' AS pg_catalog.regclass) AND x.objid = t.oid "
    "AND x.refclassid = CAST('pg_catalog.pg_extension' AS pg_catalog.regclass) AND x.deptype = 'e' LIMIT 1) x ON true "
    "WHERE x.extname IS NOT NULL OR t.typtype IN ('e', 'r', 'm', 'b') OR (t.typtype = 'c' AND EXISTS "
    "(SELECT 1 FROM pg_catalog.pg_class k WHERE k.oid = t.typrelid AND k.relkind = 'c')) UNION ALL "
    "SELECT CASE WHEN x.extname IS NOT NULL THEN 'extension' ELSE 'aggregate' END, "
    "CAST(COALESCE(x.extname, p.name) AS text), p.usedby FROM procs p LEFT JOIN LATERAL "
    "(SELECT e.extname FROM pg_catalog.pg_depend x JOIN pg_catalog.pg_extension e ON e.oid = x.refobjid "
    "WHERE x.classid = CAST('pg_catalog.pg_proc' AS pg_catalog.regclass) AND x.objid = p.oid "
    "AND x.refclassid = CAST('pg_catalog.pg_extension' AS pg_catalog.regclass) AND x.deptype = 'e' LIMIT 1) x ON true "
    "WHERE x.extname IS NOT NULL OR p.prokind = 'a' UNION ALL "
    "SELECT 'rule', CAST(w.rulename AS text), r.name FROM pg_catalog.pg_rewrite w JOIN relations r ON r.oid = w.ev_class "
    "WHERE w.rulename <> '_RETURN' UNION ALL "
    "SELECT 'policy', CAST(o.polname AS text), r.name FROM pg_catalog.pg_policy o JOIN relations r ON r.oid = o.polrelid "
    "UNION ALL SELECT 'partitioned table', r.name, '' FROM relations r WHERE r.relkind = 'p' UNION ALL "
    "SELECT 'partition', r.name, " PG_MODEL_NAME("pn.nspname", "pc.relname") " FROM relations r "
    "JOIN pg_catalog.pg_inherits i ON i.inhrelid = r.oid JOIN pg_catalog.pg_class pc ON pc.oid = i.inhparent "
    "JOIN pg_catalog.pg_namespace pn ON pn.oid = pc.relnamespace WHERE r.relispartition UNION ALL "
    "SELECT 'materialized view', " PG_MODEL_NAME("n.nspname", "c.relname") ", '' FROM pg_catalog.pg_class c "
    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace JOIN schemas s ON s.nspname = n.nspname "
    "WHERE c.relkind = 'm' AND " PG_NOT_MEMBER("pg_class", "c.oid") " UNION ALL "
    "SELECT 'procedure', " PG_MODEL_NAME("n.nspname", "p.proname") " || '(' "
    "|| pg_catalog.pg_get_function_identity_arguments(p.oid) "
    "|| ')', '' FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
    "JOIN schemas s ON s.nspname = n.nspname WHERE p.prokind = 'p' AND " PG_NOT_MEMBER("pg_proc", "p.oid") ") "
    "SELECT kind, name, pg_catalog.string_agg(DISTINCT usedby, ', ' ORDER BY usedby) FROM objects "
    "GROUP BY kind, name ORDER BY CASE kind WHEN 'partitioned table' THEN 2 WHEN 'partition' THEN 3 "
    "WHEN 'rule' THEN 4 WHEN 'policy' THEN 5 WHEN 'materialized view' THEN 6 WHEN 'procedure' THEN 7 "
    "WHEN 'extension' THEN 0 ELSE 1 END, kind, name";

// The domains that the columns of the chosen tables and views (one list of SCHEMA.NAME, one name a
// line) are of, or hold arrays of, and that are not among the chosen domains (the second list),
// with the number of such columns: name, count. The system schemas' domains are the server's own.
const char* const unreadDomainsQuery =
    "WITH chosen AS (SELECT pg_catalog.string_to_array(CAST(? AS text), pg_catalog.chr(10)) AS relations, "
    "pg_catalog.string_to_array(CAST(? AS text), pg_catalog.chr(10)) AS domains) "
    "SELECT " PG_MODEL_NAME("n.nspname", "t.typname") ", count(*) FROM pg_catalog.pg_attribute a "
    "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid JOIN pg_catalog.pg_namespace cn ON cn.oid = c.relnamespace "
    "JOIN pg_catalog.pg_type e ON e.oid = a.atttypid "
    "JOIN pg_catalog.pg_type t ON t.oid = CASE WHEN e.typcategory = 'A' AND e.typelem <> 0 THEN e.typelem "
    "ELSE e.oid END JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace, chosen "
    "WHERE t.typtype = 'd' AND a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'p', 'v') "
    "AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
    "AND " PG_MODEL_NAME("cn.nspname", "c.relname") " = ANY (chosen.relations) "
    "AND NOT " PG_MODEL_NAME("n.nspname", "t.typname") " = ANY (chosen.domains) GROUP BY 1 ORDER BY 1";

// The sequences whose next values the column defaults of the chosen tables (one list of
// SCHEMA.NAME, one name a line) take, and that are not among the chosen sequences (the second
// list), with the number of such columns: name, count.
const char* const unreadSequencesQuery =
    "WITH chosen AS (SELECT pg_catalog.string_to_array(CAST(? AS text), pg_catalog.chr(10)) AS relations, "
    "pg_catalog.string_to_array(CAST(? AS text), pg_catalog.chr(10)) AS sequences) "
    "SELECT " PG_MODEL_NAME("n.nspname", "s.relname") ", count(DISTINCT d.objid) FROM pg_catalog.pg_attrdef a "
    "JOIN pg_catalog.pg_class c ON c.oid = a.adrelid JOIN pg_catalog.pg_namespace cn ON cn.oid = c.relnamespace "
    "JOIN pg_catalog.pg_depend d ON d.classid = CAST('pg_catalog.pg_attrdef' AS pg_catalog.regclass) "
    "AND d.objid = a.oid AND d.refclassid = CAST('pg_catalog.pg_class' AS pg_catalog.regclass) "
    "JOIN pg_catalog.pg_class s ON s.oid = d.refobjid JOIN pg_catalog.pg_namespace n ON n.oid = s.relnamespace, "
    "chosen WHERE s.relkind = 'S' AND c.relkind IN ('r', 'p') "
    "AND " PG_MODEL_NAME("cn.nspname", "c.relname") " = ANY (chosen.relations) "
    "AND NOT " PG_MODEL_NAME("n.nspname", "s.relname") " = ANY (chosen.sequences) GROUP BY 1 ORDER BY 1";

// The rows of a query without parameters as names: the first two columns joined by "."; a third
// column, when not empty, goes between them (trigger tables) or after them in parentheses
// (function signatures).
QStringList getNames(OdixConnection* connection, const char* sql, bool signature)
{
    // Stays empty for a null connection and for a failed query, so the callers cannot tell either
    // case from a catalog that has no such objects.
    QStringList names;
    if (!connection)
        return names;
    OdixStatement statement(connection);
    ODBCRowBlock::prepareStatement(&statement);
    if (!PMOdbc::getSucceeded(statement.doExecute(QString::fromLatin1(sql))))
        return names;
    OdixRowBlock block(&statement);
    while (block.getNextRow()) {
        const QString first = block.getText(1);
        const QString second = block.getText(2);
        // The column count is asked first because the table, view, sequence and domain queries
        // have two columns; for them the third text stays empty and the short form of the name is
        // taken.
        const QString third = block.getColumnCount() > 2 ? block.getText(3) : QString();
        if (second.isEmpty())
            continue;
        // With the rows (sales, orders), (sales, total, "a integer") and (sales, audit, orders)
        // the names are sales.orders, sales.total(a integer) when signature is true, and
        // sales.orders.audit when it is false. The signature is added after getCatalogName has
        // joined the parts, so it is not handled as a part of the name. The third column is filled
        // just for names that are not unique, so a name grows only when it has to.
        if (third.isEmpty())
            names << (first.isEmpty() ? PMScriptText::getCatalogName({second})
                                      : PMScriptText::getCatalogName({first, second}));
        else if (signature)
            names << PMScriptText::getCatalogName({first, second}) + QLatin1Char('(') + third + QLatin1Char(')');
        else
            names << PMScriptText::getCatalogName({first, third, second});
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

// Passing true puts the third column in parentheses behind the name. notHeldQuery compares the
// chosen functions with both forms, SCHEMA.NAME and SCHEMA.NAME(arguments), so a change to the
// form made here has to be made there too.
QStringList PGModel::getFunctionNames(OdixConnection* connection)
{
    return getNames(connection, functionNames, true);
}

QStringList PGModel::getSequenceNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLSequenceNames, false);
}

// Passing false puts the table between schema and trigger for a name used on several tables.
// getReverseHeld takes the same two-part and three-part names apart again, so both must agree on
// the order of the parts.
QStringList PGModel::getTriggerNames(OdixConnection* connection)
{
    return getNames(connection, stringSQLTriggerNames, false);
}

QStringList PGModel::getDomainNames(OdixConnection* connection)
{
    return getNames(connection, domainNames, false);
}

// Runs between doReverseBegin, which fills reverseInheritance, and doReverseEnd, which clears it,
// and after the tables have been made, since the inheritance lines are attached to tables found in
// the model. The result is that of the foreign key loading alone; an inheritance line that could
// not be made does not change it.
bool PGModel::doLoadReferences(OdixConnection* connection, const QStringList& names)
{
    doReverseInheritance();
    emit signalMessageReverse(QStringLiteral("INFO"), tr("References..."));
    return doLoadReferencesOfTables(connection, names, tr("Loading Reference information..."));
}

// Turns the reader's rows, one for each column of a foreign key, into one key with a list of
// column pairs. Returns false, with keys untouched, for a null connection or when the reader does
// not answer resultDone; a table without foreign keys gives true and adds nothing. The catalog
// name is ignored, as the query runs inside the connected database.
bool PGModel::doLoadForeignKeys(OdixConnection* connection, const QString&, const QString& schema,
    const QString& table, QList<PMCatalogForeignKey>& keys)
{
    PGCatalogReader::Rows rows;
    // Outside a reverse run the reader is a temporary that lives until the end of this condition.
    // The loop below can still use the rows because they are held here and not in the reader.
    if (!connection || getCatalogReader(connection)->getForeignKeys(schema, table, &rows) != PGCatalogReader::resultDone)
        return false;
    for (const QStringList& row : rows) {
        const QString& constraint = row.at(0);
        // A new key starts when the constraint name differs from that of the last key, so the rows
        // of one constraint must follow each other. Rows named fk_a, fk_a, fk_b give two keys, the
        // first with two column pairs; in the order fk_a, fk_b, fk_a they would give three. The
        // attributes of a key are taken from its first row only.
        if (keys.isEmpty() || keys.last().name != constraint) {
            PMCatalogForeignKey key;
            key.name = constraint;
            key.parentSchema = row.at(2);
            key.parentTable = row.at(3);
            // An empty field leaves deferrable at its default, which keeps "not stated" apart from
            // a stated yes (1) or no (0).
            if (!row.at(5).isEmpty())
                key.deferrable = pgsql::flag(row.at(5)) ? 1 : 0;
            key.deferred = pgsql::flag(row.at(6));
            // NONE means that the constraint has no special MATCH clause, so match keeps its
            // default and the word is not passed on as if it were a match type.
            if (row.at(7) != QLatin1String("NONE"))
                key.match = row.at(7);
            key.onUpdate = row.at(8);
            key.onDelete = row.at(9);
            keys.append(key);
        }
        // Runs for the first row of a key as well as for the later ones, so a key has at least one
        // pair, and the pairs keep the order of the rows.
        keys.last().columns.append(qMakePair(row.at(1), row.at(4)));
    }
    return true;
}

// During a reverse run the reader made by doReverseBegin is shared, provided the caller uses the
// very same connection object. Otherwise the caller gets a new reader that the model does not
// keep, so it lives only as long as the caller holds the pointer.
std::shared_ptr<PGCatalogReader> PGModel::getCatalogReader(OdixConnection* connection)
{
    if (reverseReader && reverseReader->getConnection() == connection)
        return reverseReader;
    return std::make_shared<PGCatalogReader>(connection, false);
}

// Sets up the state that a reverse run shares: the reader with the chosen tables and views, and
// the map from each derived table to its bases. It must come before tables are made, because
// getNewTableReverse decides the type of a table by that map. doReverseEnd takes the state down
// again.
void PGModel::doReverseBegin(OdixConnection* connection)
{
    reverseReader = std::make_shared<PGCatalogReader>(connection, true);
    reverseInheritance.clear();
    const QStringList chosen = getObjectsListForReverse().value(objectTypeTable);
    // SCHEMA.NAME names as their names by schema.
    const auto bySchema = [](const QStringList& names) {
        // The names sales.orders, sales.items and hr.staff become sales with {orders, items} and
        // hr with {staff}. The parts are separated by getCatalogParts rather than by a plain
        // search for a dot.
        QHash<QString, QSet<QString>> grouped;
        for (const QString& name : names) {
            const QStringList parts = PMScriptText::getCatalogParts(name);
            // A name that does not have exactly a schema and an object is left out of the groups,
            // so the reader is not told of it.
            if (parts.size() == 2)
                grouped[parts.at(0)].insert(parts.at(1));
        }
        return grouped;
    };
    reverseReader->setChosen(bySchema(chosen));
    reverseReader->setChosenViews(bySchema(getObjectsListForReverse().value(objectTypeView)));
    // The reader is already in place at this point, so a run that brings no tables still has it.
    // With the map left empty, each table of the run is a normal one and doReverseInheritance
    // returns at once.
    if (chosen.isEmpty() || !connection)
        return;
    const QSet<QString> tables(chosen.begin(), chosen.end());
    QHash<QString, QStringList> bases;
    // The query has no parameters and reads the inheritance of the whole database; the restriction
    // to the chosen tables follows in the loop below. The statement is owned here, and a null one
    // just leaves bases empty.
    std::unique_ptr<OdixStatement> statement(connection->getNewQuery(QString::fromLatin1(inheritanceQuery)));
    // Child and base names go through getCatalogName, as the names of the lists do, so that they
    // can be compared with the chosen names as plain text. Rows come sorted by inhseqno within a
    // table, so appending keeps the order of the bases.
    while (statement && PMOdbc::getSucceeded(statement->getFetch()))
        bases[PMScriptText::getCatalogName({statement->getColumnText(1), statement->getColumnText(2)})]
            << PMScriptText::getCatalogName({statement->getColumnText(3), statement->getColumnText(4)});
    // A table whose bases are not all chosen keeps the columns it inherits as its own.
    for (auto it = bases.constBegin(); it != bases.constEnd(); ++it) {
        const QStringList& parents = it.value();
        // All or nothing for each table, looking at direct bases only. If c inherits from b and b
        // from a, and just b and c are chosen, then c is recorded with the base b, while b is not
        // recorded and becomes a normal table.
        if (tables.contains(it.key())
            && std::all_of(parents.begin(), parents.end(), [&tables](const QString& name) { return tables.contains(name); }))
            reverseInheritance.insert(it.key(), parents);
    }
}

// Closes a reverse run. The report comes first because it needs the connection of the run's
// reader, and the reset comes last because both steps above test the reader. If no run was begun,
// nothing is reported or named.
void PGModel::doReverseEnd()
{
    if (reverseReader)
        doReportNotHeld(reverseReader->getConnection());
    // A model without a name takes the data source's and the schemas' it was read from.
    if (reverseReader && getName().trimmed().isEmpty()) {
        // Collects each schema once, in the order in which it is first met while going through the
        // map of chosen names by object type.
        QStringList schemas;
        for (const QStringList& names : std::as_const(getObjectsListForReverse())) {
            for (const QString& name : names) {
                // Everything from the first parenthesis on is cut away before the name is split,
                // because the argument types of a signature can contain dots of their own:
                // sales.total(a hr.grade) is split as sales.total.
                const QStringList parts = PMScriptText::getCatalogParts(name.section(QLatin1Char('('), 0, 0));
                const QString schema = parts.size() > 1 ? parts.first() : QString();
                if (!schema.isEmpty() && !schemas.contains(schema))
                    schemas << schema;
            }
        }
        // The cast gives null when the parent is not a SQLConnection; the name is then made from
        // the schemas alone.
        auto* project = qobject_cast<SQLConnection*>(parent());
        const QString source = project ? project->getDSN() : QString();
        QStringList parts;
        if (!source.isEmpty())
            parts << source;
        if (!schemas.isEmpty())
            parts << schemas.join(QLatin1Char(','));
        // A data source shop with the schemas sales and hr gives shop.sales,hr. If one half is
        // missing, the other stands without the dot, and if both are missing the model stays
        // unnamed.
        if (!parts.isEmpty())
            setName(parts.join(QLatin1Char('.')));
    }
    // From here on getCatalogReader makes a reader for each call, and getNewTableReverse makes
    // normal tables. A caller that still holds the shared pointer keeps the old reader alive.
    reverseReader.reset();
    reverseInheritance.clear();
}

// Each of the three pointers may be null when that part is not wanted. One part is an object
// without a schema, two are schema and object; for any other number, such as a three-part trigger
// name, both results are empty. The catalog is emptied in each case, as the names here carry none.
void PGModel::getCatalogNameParts(const QString& name, QString* catalog, QString* schema, QString* object)
{
    const QStringList parts = PMScriptText::getCatalogParts(name);
    if (catalog)
        catalog->clear();
    if (schema)
        *schema = parts.size() == 2 ? parts.at(0) : QString();
    if (object)
        *object = parts.size() == 2 ? parts.at(1) : parts.size() == 1 ? parts.at(0) : QString();
}

// The counterpart of getCatalogNameParts: an empty schema gives the object name alone instead of a
// name that starts with a dot. It joins the parts with getCatalogName, so the result can be
// compared with the names in the lists.
QString PGModel::getCatalogTableName(const QString& schema, const QString& name)
{
    return schema.isEmpty() ? PMScriptText::getCatalogName({name}) : PMScriptText::getCatalogName({schema, name});
}

MVCModel* PGModel::getReverseHeld(ObjectType kind, const QString& name)
{
    // A trigger is named without its schema and table: SCHEMA.TRIGGER or SCHEMA.TABLE.TRIGGER
    // finds the trigger of that name on a table of that schema (on that table).
    if (kind != objectTypeTrigger)
        return nullptr;
    const QStringList parts = PMScriptText::getCatalogParts(name);
    if (parts.size() != 2 && parts.size() != 3)
        return nullptr;
    const QString table = parts.size() == 3 ? PMScriptText::getCatalogName({parts.at(0), parts.at(1)}) : QString();
    // The dot at the end is part of the test: without it the schema sales would also match a table
    // such as sales2.orders.
    const QString schema = PMScriptText::getCatalogName({parts.at(0)}) + QLatin1Char('.');
    // The search is limited to the class PMTrigger, which is what the static_cast below relies on.
    for (MVCModel* object : getModels(parts.last(), QString(), QStringLiteral("PMTrigger"), 1)) {
        const QString on = static_cast<PMTrigger*>(object)->getTableName();
        if (table.isEmpty() ? on.startsWith(schema) : on == table)
            return object;
    }
    return nullptr;
}

// The type of the table has to be settled when it is made, because doReverseInheritance accepts
// only a PMTableDerived and does not convert a normal table. The name must be spelt as in the
// chosen list, since it is looked up as a key.
PMTableBase* PGModel::getNewTableReverse(const QPoint& pos, const QString& name)
{
    if (reverseInheritance.contains(name))
        return getNewTableDerived(pos);
    return getNewTable(pos);
}

// Draws an inheritance line from each derived table of the run to each of its bases. This is a
// separate step after the tables are made, since a base may be made later than the table that
// inherits from it.
void PGModel::doReverseInheritance()
{
    if (reverseInheritance.isEmpty())
        return;
    // An index by name, built once, so that neither the derived tables nor their bases need a
    // search through all children of the model.
    QHash<QString, PMTableBase*> tables;
    for (MVCModel* child : getChildren()) {
        if (auto* table = qobject_cast<PMTableBase*>(child))
            tables.insert(table->getName(), table);
    }
    for (auto it = reverseInheritance.constBegin(); it != reverseInheritance.constEnd(); ++it) {
        auto* derived = qobject_cast<PMTableDerived*>(tables.value(it.key()));
        // The pointer is null when the table is not in the model or is there as a normal table. A
        // derived table that already has bases is passed over, so that loading again does not draw
        // its lines a second time.
        if (!derived || !derived->getBaseTables().isEmpty())
            continue;
        for (const QString& baseName : it.value()) {
            PMTableBase* base = tables.value(baseName);
            // The line is made only once its base is known to exist; otherwise a line with a loose
            // end would stay in the model.
            PMInherit* line = base ? getNewInherit(QPoint(0, 0)) : nullptr;
            if (!line)
                continue;
            DHandle* begin = line->getHandleBegin();
            DHandle* end = line->getHandleEnd();
            // The handle is moved by a distance, not to a position, hence the subtraction: from
            // (20, 0) to a centre at (120, 80) it moves by (100, 80). The begin handle goes to the
            // derived table and the end handle to the base, and each is then glued to the table it
            // was placed on.
            line->moveHandleBy(begin, derived->boundingRect().center() - begin->getPoint());
            line->moveHandleBy(end, base->boundingRect().center() - end->getPoint());
            derived->glue(begin);
            base->glue(end);
        }
    }
}

// Warns about what the chosen objects use or carry that the model has no place for, then about
// domains and sequences that could have been chosen but were not. It only reads the catalog and
// emits messages; the model is not changed.
void PGModel::doReportNotHeld(OdixConnection* connection)
{
    if (!connection)
        return;
    QMap<ObjectType, QStringList>& chosen = getObjectsListForReverse();
    // Bound texts stay alive until the statement has run.
    const QString lists[] = {chosen.value(objectTypeTable).join(QLatin1Char('\n')),
        chosen.value(objectTypeView).join(QLatin1Char('\n')), chosen.value(objectTypeFunction).join(QLatin1Char('\n')),
        chosen.value(objectTypeSequence).join(QLatin1Char('\n')), chosen.value(objectTypeDomain).join(QLatin1Char('\n'))};
    // Declared after the texts, so it is destroyed before them and never outlives what is bound to
    // it.
    OdixStatement statement(connection);
    const QString sql = QString::fromLatin1(notHeldQuery);
    if (!statement.prepare(sql))
        return;
    int position = 0;
    // The parameters count from 1, and the order of the array must be that of the placeholders in
    // notHeldQuery: tables, views, functions, sequences, domains. All five are text, so a swap
    // would raise no error and would only give wrong rows.
    for (const QString& list : lists)
        statement.bind(++position, list);
    // A failure here also ends the method before the domain and sequence reports and the closing
    // message.
    if (!PMOdbc::getSucceeded(statement.slotExecute(sql, true))) {
        emit signalMessageReverse(QStringLiteral("WARNING"),
            tr("Could not read which objects the model does not hold from the catalog."));
        return;
    }
    int count = 0;
    while (PMOdbc::getSucceeded(statement.getFetch())) {
        // The kinds are the literal texts that notHeldQuery selects, so a text changed on one side
        // must be changed on the other. A kind without a branch of its own, such as an enum type,
        // an extension or an aggregate, falls to the last one.
        const QString kind = statement.getColumnText(1);
        const QString name = statement.getColumnText(2);
        const QString users = statement.getColumnText(3);
        // What the third column means depends on the kind: the parent table for a partition, the
        // tables or views concerned for a rule or policy, nothing for a partitioned table,
        // materialized view or procedure. Two values are given to arg in one call, so that a
        // percent sign with a digit in the first is not taken for the place of the second.
        QString line;
        if (kind == QLatin1String("partitioned table"))
            line = tr("Not held by the model: the partitioning of %1, read as a plain table").arg(name);
        else if (kind == QLatin1String("partition"))
            line = tr("Not held by the model: %1 as a partition of %2, read as a plain table").arg(name, users);
        else if (kind == QLatin1String("materialized view") || kind == QLatin1String("procedure"))
            line = tr("Not held by the model: %1 %2, left out").arg(kind, name);
        else if (kind == QLatin1String("rule") || kind == QLatin1String("policy"))
            line = tr("Not held by the model: %1 %2 on %3").arg(kind, name, users);
        else
            line = tr("Not held by the model: %1 %2, used by %3").arg(kind, name, users);
        emit signalMessageReverse(QStringLiteral("WARNING"), line);
        ++count;
    }
    // Both reports run even if the query above gave no rows, and their warnings count towards the
    // closing message.
    count += doReportUnreadDomains(connection);
    count += doReportUnreadSequences(connection);
    // Sent once and last, since its text refers to the warnings listed before it.
    if (count > 0)
        emit signalMessageReverse(QStringLiteral("WARNING"),
            tr("The script does not make what is listed above as not held by the model: make it before "
               "running the script, or add it after."));
}

// Tables and views are joined into one list because the columns of both can be of a domain. The
// last text is a pattern that doReportUnread fills with the name and the number of columns.
int PGModel::doReportUnreadDomains(OdixConnection* connection)
{
    QMap<ObjectType, QStringList>& chosen = getObjectsListForReverse();
    return doReportUnread(connection, chosen.value(objectTypeTable) + chosen.value(objectTypeView),
        chosen.value(objectTypeDomain), unreadDomainsQuery, QStringLiteral("PMDomain"),
        tr("Could not read which domains the chosen tables use from the catalog."),
        tr("%1, used by %2, was not read: choose Domains to bring it"));
}

// Passes only the tables, unlike the domain report: the query looks at the column defaults of
// relations of kind 'r' and 'p', so views would add nothing.
int PGModel::doReportUnreadSequences(OdixConnection* connection)
{
    QMap<ObjectType, QStringList>& chosen = getObjectsListForReverse();
    return doReportUnread(connection, chosen.value(objectTypeTable), chosen.value(objectTypeSequence),
        unreadSequencesQuery, QStringLiteral("PMSequence"),
        tr("Could not read which sequences the chosen tables use from the catalog."),
        tr("%1, used by %2, was not read: choose Sequences to bring it"));
}

// The common part of the two reports. The query must take two newline-separated lists, first the
// users and then the names already chosen, and must return a name and a number of columns. The
// result is the number of warnings sent for names; it is 0 when nothing could be read, and the
// failure message is not counted.
int PGModel::doReportUnread(OdixConnection* connection, const QStringList& users, const QStringList& read,
    const char* query, const QString& className, const QString& failed, const QString& line)
{
    // Without users no column can match, so the query is spared.
    if (users.isEmpty())
        return 0;
    // Bound texts stay alive until the statement has run.
    const QString lists[] = {users.join(QLatin1Char('\n')), read.join(QLatin1Char('\n'))};
    OdixStatement statement(connection);
    const QString sql = QString::fromLatin1(query);
    if (!statement.prepare(sql))
        return 0;
    statement.bind(1, lists[0]);
    statement.bind(2, lists[1]);
    if (!PMOdbc::getSucceeded(statement.slotExecute(sql, true))) {
        emit signalMessageReverse(QStringLiteral("WARNING"), failed);
        return 0;
    }
    int count = 0;
    // A fixed locale makes the number look the same on each machine: 1234 is written as 1,234
    // whatever the user's settings are.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    while (PMOdbc::getSucceeded(statement.getFetch())) {
        // The query builds this name with PG_MODEL_NAME, and it must be spelt as the model spells
        // its own names, or the search below would miss an object that is already there.
        const QString name = statement.getColumnText(1);
        // One the model holds (read by an earlier run, or made by hand) is made by the script.
        if (!getModels(name, QString(), className, 1).empty())
            continue;
        const qlonglong columns = statement.getColumnText(2).toLongLong();
        // The singular has a text of its own: a count of 1 gives "1 column", a count of 1234 gives
        // "1,234 columns".
        const QString used = columns == 1 ? tr("1 column") : tr("%1 columns").arg(english.toString(columns));
        emit signalMessageReverse(QStringLiteral("WARNING"), line.arg(name, used));
        ++count;
    }
    return count;
}
