// Small helpers that the PostgreSQL classes share for their scripts and catalog reads: names
// through the model's quoting, flags read from catalog texts and the split of a catalog type text
// into name and arguments. What every dialect shares is in PMScriptText, PMSqlQuoting and PMOdbc.
#pragma once

#include <QString>
#include <QStringList>

class PMModel;

namespace pgsql {

// `name` as the script writes it, SCHEMA.NAME part by part (PGModel::getScriptName).
QString name(PMModel* model, const QString& name);
// A catalog boolean: a decimal integer other than 0, or PostgreSQL's own "t"/"true".
bool flag(const QString& text);
// A catalog type text ("numeric(10,2)", "timestamp(3) with time zone", "integer[]") split into
// the grammar's type name, its arguments and its array suffix: the name keeps the words after the
// parenthesis ("timestamp with time zone"), the array suffix the brackets' content ("" for
// "integer[]", marked by `isArray`).
void splitType(const QString& text, QString* typeName, QStringList* arguments, bool* isArray);

} // namespace pgsql
