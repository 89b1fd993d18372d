// Small helpers that the PostgreSQL classes share for their scripts and catalog reads: names
// through the model's quoting, flags read from catalog texts and the split of a catalog type text
// into name and arguments. What every dialect shares is in PMScriptText, PMSqlQuoting and PMOdbc.
#pragma once

#include <QString>
#include <QStringList>

class PMModel;

// In catalog queries: a name as the model keeps it (PMScriptText::getCatalogName): a part that holds a point
// or begins with a double quote between double quotes, its double quotes doubled.
#define PG_MODEL_PART(part)                                                                                  \
    "(CASE WHEN pg_catalog.strpos(" part ", '.') > 0 OR pg_catalog.left(" part ", 1) = '\"' THEN '\"' || "   \
    "pg_catalog.replace(" part ", '\"', '\"\"') || '\"' ELSE CAST(" part " AS text) END)"
#define PG_MODEL_NAME(schema, name) PG_MODEL_PART(schema) " || '.' || " PG_MODEL_PART(name)

namespace pgsql {

// `name` as the script writes it, SCHEMA.NAME part by part (PGModel::getScriptName).
QString name(PMModel* model, const QString& name);
// A name without a schema (a column, key, index or check) as the script writes it: one identifier
// (PGModel::getBareName).
QString bareName(PMModel* model, const QString& name);
// A catalog boolean: a decimal integer other than 0, or PostgreSQL's own "t"/"true".
bool flag(const QString& text);
// A catalog type text ("numeric(10,2)", "timestamp(3) with time zone", "integer[]") split into
// the grammar's type name, its arguments and its array suffix: the name keeps the words after the
// parenthesis ("timestamp with time zone"), the array suffix the brackets' content ("" for
// "integer[]", marked by `isArray`).
void splitType(const QString& text, QString* typeName, QStringList* arguments, bool* isArray);
// The options of a sequence of `type` ("smallint", "integer" or "bigint") that differ from those
// that CREATE SEQUENCE gives it by default, in the words of the sequence options ("START WITH 100
// INCREMENT BY 5 MINVALUE 1 MAXVALUE 999 CACHE 10 CYCLE"); empty when all are the defaults.
QString sequenceOptions(const QString& type, const QString& increment, const QString& minimum,
    const QString& maximum, const QString& start, const QString& cache, bool cycle);
// The storage parameters that can go into a script (WITH (...) of an index or a key): each
// "name=value" with a plain name and a plain value (a number, a word), joined by ", "; anything
// else is left out rather than pasted into the statement.
QString storageParameters(const QString& text);
// A collation or operator class name as the catalog gives it (a plain or quoted identifier,
// qualified or not) when it is one, else `text` quoted as one identifier: nothing else goes into a
// statement.
QString identifierText(const QString& text);

// A column's array brackets from its vector: written as they stand where it holds them ("[]",
// "[][]"), else around it (a size, "3"); nothing for an empty vector.
QString arrayBrackets(const QString& vector);

} // namespace pgsql
