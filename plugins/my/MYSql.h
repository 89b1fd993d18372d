// Small helpers that the MySQL classes share for their scripts and catalog reads: names through
// the model's quoting (backquotes, a qualified SCHEMA.NAME part by part), texts between single
// quotes, the ODBC success rule, flags read from catalog and file texts and the manual texts.
#pragma once

#include <QString>
#include <QStringList>
#include <sql.h>

class MVCModel;
class PMModel;

namespace mysqlsql {

// `name` as the script writes it (MYModel::getScriptName).
QString name(PMModel* model, const QString& name);
// The text between single quotes with its quotes (and backslashes, which MySQL reads as escapes
// inside string literals) doubled.
QString literal(const QString& text);
// `name` split at "." with empty parts dropped.
QStringList parts(const QString& name);
// An ODBC return code that counts as success.
inline bool succeeded(SQLRETURN code)
{
    return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO;
}
// A flag text: true when it reads as a decimal integer other than 0.
bool flag(const QString& text);
// The manual create (`create`) or drop text of `object` when that switch is on, else `generated`.
QString manualOr(MVCModel* object, bool create, const QString& generated);
// The eleven numeric type names that take UNSIGNED, ZEROFILL and AUTO_INCREMENT, and whose
// catalog defaults stay unquoted.
bool isNumeric(const QString& typeName);

} // namespace mysqlsql
