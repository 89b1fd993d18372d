// Small helpers that the MySQL classes share for their scripts and catalog reads: names through
// the model's quoting (backquotes, a qualified SCHEMA.NAME part by part), texts between single
// quotes and flags read from catalog and file texts. What every dialect shares is in
// PMScriptText, PMSqlQuoting and PMOdbc.
#pragma once

#include <QString>

class PMModel;

namespace mysqlsql {

// `name` as the script writes it (MYModel::getScriptName).
QString name(PMModel* model, const QString& name);
// The text between single quotes with its quotes (and backslashes, which MySQL reads as escapes
// inside string literals) doubled.
QString literal(const QString& text);
// A flag text: true when it reads as a decimal integer other than 0.
bool flag(const QString& text);
// The eleven numeric type names that take UNSIGNED, ZEROFILL and AUTO_INCREMENT, and whose
// catalog defaults stay unquoted.
bool isNumeric(const QString& typeName);

} // namespace mysqlsql
