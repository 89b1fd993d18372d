// Small helpers that the PostgreSQL classes share for their scripts and catalog reads: names
// through the model's quoting, the parts of a two-part catalog name, the ODBC success rule, flags
// read from catalog texts and the split of a catalog type text into name and arguments.
#pragma once

#include <QString>
#include <QStringList>

#include <sql.h>

class MVCModel;
class PMModel;

namespace pgsql {

// `name` as the script writes it, SCHEMA.NAME part by part (PGModel::getScriptName).
QString name(PMModel* model, const QString& name);
// The text between single quotes with its quotes doubled.
QString literal(const QString& text);
// `name` split at "." with empty parts dropped.
QStringList parts(const QString& name);
// An ODBC return code that counts as success.
inline bool succeeded(SQLRETURN code)
{
    return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO;
}
// A catalog boolean: a decimal integer other than 0, or PostgreSQL's own "t"/"true".
bool flag(const QString& text);
// A catalog type text ("numeric(10,2)", "timestamp(3) with time zone", "integer[]") split into
// the grammar's type name, its arguments and its array suffix: the name keeps the words after the
// parenthesis ("timestamp with time zone"), the array suffix the brackets' content ("" for
// "integer[]", marked by `isArray`).
void splitType(const QString& text, QString* typeName, QStringList* arguments, bool* isArray);
// The manual create (`create`) or drop text of `object` when that switch is on, else `generated`.
QString manualOr(MVCModel* object, bool create, const QString& generated);

} // namespace pgsql
