#include "MYCatalogReader.h"

#include "MYCatalog.h"

#include <QMultiHash>
#include <QPair>
#include <utility>

namespace {

// A part read from one table of information_schema (with the collations for a table's character
// set): its columns, its FROM clause up to the schema's conditions (`schemaBinds` of them, each
// bound to the schema), the column of the object's name, and the order of an object's rows.
struct Part
{
    const char* columns;
    const char* from;
    int schemaBinds;
    const char* name;
    const char* order;
};

const Part parts[MYCatalogReader::partCount] = {
    {"t.engine, t.auto_increment, t.create_options, t.table_comment, t.table_collation, c.character_set_name",
        "FROM information_schema.tables t LEFT JOIN information_schema.collations c "
        "ON c.collation_name = t.table_collation WHERE t.table_schema = ?",
        1, "t.table_name", nullptr},
    {"column_name, column_type, is_nullable, column_key, column_default, extra, character_set_name, "
     "collation_name, column_comment, generation_expression, is_generated",
        "FROM information_schema.columns WHERE table_schema = ?", 1, "table_name", "ordinal_position"},
    {"constraint_name, check_clause, level",
        "FROM information_schema.check_constraints WHERE constraint_schema = ?", 1, "table_name", nullptr},
    // The keys and the foreign keys: keysOfTable and foreignKeysOfTable, or joined by readWhole.
    {nullptr, nullptr, 0, nullptr, nullptr},
    {nullptr, nullptr, 0, nullptr, nullptr},
    {"view_definition, check_option, algorithm, security_type",
        "FROM information_schema.views WHERE table_schema = ?", 1, "table_name", nullptr},
    // A trigger lives in its table's database: given that database, the server reads the triggers
    // of that database alone.
    {"action_timing, event_manipulation, event_object_schema, event_object_table, action_statement",
        "FROM information_schema.triggers WHERE trigger_schema = ? AND event_object_schema = ?", 2,
        "trigger_name", nullptr},
};

int columnCount(const char* columns)
{
    return int(QByteArray(columns).count(',')) + 1;
}

// The keys and foreign keys of one table: each table of information_schema narrowed by the table's
// schema and name, joined by the constraint.
const char* const keysOfTable
    = "SELECT c.constraint_name, u.column_name, c.constraint_type "
      "FROM information_schema.TABLE_CONSTRAINTS c, information_schema.KEY_COLUMN_USAGE u "
      "WHERE c.table_schema = ? AND c.table_name = ? "
      "AND c.constraint_type IN ('PRIMARY KEY', 'UNIQUE') "
      "AND u.table_schema = ? AND u.table_name = ? "
      "AND u.constraint_schema = c.constraint_schema AND u.constraint_name = c.constraint_name "
      "ORDER BY c.constraint_name, u.ordinal_position";

const char* const foreignKeysOfTable
    = "SELECT c.constraint_name, u.column_name, u.referenced_table_schema, "
      "u.referenced_table_name, u.referenced_column_name, r.update_rule, r.delete_rule "
      "FROM information_schema.TABLE_CONSTRAINTS c, information_schema.KEY_COLUMN_USAGE u, "
      "information_schema.REFERENTIAL_CONSTRAINTS r "
      "WHERE c.table_schema = ? AND c.table_name = ? AND c.constraint_type = 'FOREIGN KEY' "
      "AND u.table_schema = ? AND u.table_name = ? "
      "AND u.constraint_schema = c.constraint_schema AND u.constraint_name = c.constraint_name "
      "AND r.constraint_schema = ? AND r.table_name = ? AND r.constraint_name = c.constraint_name "
      "ORDER BY c.constraint_name, u.ordinal_position";

// The same tables for a whole schema, one by one; the table's name comes last. The key columns in
// the order of the keys of one table.
const char* const keyColumnsOfSchema
    = "SELECT constraint_schema, constraint_name, column_name, referenced_table_schema, "
      "referenced_table_name, "
      "referenced_column_name, table_name FROM information_schema.KEY_COLUMN_USAGE WHERE table_schema = ? "
      "ORDER BY table_name, constraint_name, ordinal_position";
const char* const constraintsOfSchema
    = "SELECT constraint_schema, constraint_name, constraint_type, table_name "
      "FROM information_schema.TABLE_CONSTRAINTS WHERE table_schema = ? "
      "AND constraint_type IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY')";
const char* const rulesOfSchema
    = "SELECT constraint_schema, constraint_name, update_rule, delete_rule, table_name "
      "FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE constraint_schema = ?";

// A constraint of a table: its table, schema and name.
QString constraintKey(const QString& table, const QString& schema, const QString& name)
{
    return table + QChar(0x1f) + schema + QChar(0x1f) + name;
}

} // namespace

MYCatalogReader::MYCatalogReader(OdixConnection* connection, bool wholeSchemas)
    : connection(connection)
    , wholeSchemas(wholeSchemas)
{ }

bool MYCatalogReader::getRows(enumPart part, const QString& schemaName, const QString& name, Rows* rows)
{
    if (part < 0 || part >= partCount)
        return false;
    if (wholeSchemas && connection) {
        Schema& schema = schemas[schemaName];
        if (!schema.read[part])
            readWhole(schema, part, schemaName);
        // An object's rows are handed out once and then go; an object asked for again is read
        // alone.
        if (!schema.failed[part] && !schema.given[part].contains(name)) {
            schema.given[part].insert(name);
            rows->append(schema.parts[part].take(name));
            return true;
        }
    }
    if (part == partKeys)
        return mycatalog::getRows(
            connection, QString::fromLatin1(keysOfTable), {schemaName, name, schemaName, name}, 3, rows);
    if (part == partForeignKeys)
        return mycatalog::getRows(connection, QString::fromLatin1(foreignKeysOfTable),
            {schemaName, name, schemaName, name, schemaName, name}, 7, rows);
    const Part& p = parts[part];
    QString sql = QStringLiteral("SELECT %1 %2 AND %3 = ?")
                      .arg(QLatin1String(p.columns), QLatin1String(p.from), QLatin1String(p.name));
    if (p.order)
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(p.order);
    QStringList values;
    for (int i = 0; i < p.schemaBinds; ++i)
        values << schemaName;
    return mycatalog::getRows(connection, sql, values << name, columnCount(p.columns), rows);
}

bool MYCatalogReader::readWhole(Schema& schema, enumPart part, const QString& schemaName)
{
    auto done = [&schema](enumPart read, bool ok) {
        schema.read[read] = true;
        schema.failed[read] = !ok;
        if (!ok)
            schema.parts[read].clear();
        return ok;
    };
    if (part == partKeys || part == partForeignKeys) {
        // The constraints and their rules first, then each key column joined with them as it is read.
        QMultiHash<QString, QString> types;
        QMultiHash<QString, QPair<QString, QString>> actions;
        const bool ok = mycatalog::forRows(connection, QString::fromLatin1(constraintsOfSchema), {schemaName}, 4,
                            [&types](QStringList& row) {
                                types.insert(constraintKey(row.at(3), row.at(0), row.at(1)), row.at(2));
                            })
            && mycatalog::forRows(connection, QString::fromLatin1(rulesOfSchema), {schemaName}, 5,
                [&actions](QStringList& row) {
                    actions.insert(constraintKey(row.at(4), row.at(0), row.at(1)), qMakePair(row.at(2), row.at(3)));
                })
            // Each key column once for each constraint of its name, as the server's join gives it.
            && mycatalog::forRows(connection, QString::fromLatin1(keyColumnsOfSchema), {schemaName}, 7,
                [&](QStringList& row) {
                    const QString& table = row.at(6);
                    const QString key = constraintKey(table, row.at(0), row.at(1));
                    for (auto type = types.constFind(key); type != types.cend() && type.key() == key; ++type) {
                        if (type.value() != QLatin1String("FOREIGN KEY")) {
                            schema.parts[partKeys][table].append({row.at(1), row.at(2), type.value()});
                            continue;
                        }
                        for (auto rule = actions.constFind(key); rule != actions.cend() && rule.key() == key;
                             ++rule)
                            schema.parts[partForeignKeys][table].append({row.at(1), row.at(2), row.at(3),
                                row.at(4), row.at(5), rule.value().first, rule.value().second});
                    }
                });
        done(partKeys, ok);
        return done(partForeignKeys, ok);
    }
    const Part& p = parts[part];
    QString sql = QStringLiteral("SELECT %1, %2 %3")
                      .arg(QLatin1String(p.columns), QLatin1String(p.name), QLatin1String(p.from));
    if (p.order)
        sql += QStringLiteral(" ORDER BY %1, %2").arg(QLatin1String(p.name), QLatin1String(p.order));
    QStringList values;
    for (int i = 0; i < p.schemaBinds; ++i)
        values << schemaName;
    // Grouped by the object's name as they come, each object's rows in the order they came.
    QHash<QString, Rows>& objects = schema.parts[part];
    const bool ok = mycatalog::forRows(connection, sql, values, columnCount(p.columns) + 1, [&objects](QStringList& row) {
        const QString object = row.takeLast();
        objects[object].append(std::move(row));
    });
    return done(part, ok);
}
