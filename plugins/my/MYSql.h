// Small helpers that the MySQL classes share for their scripts and catalog reads: names through
// the model's quoting (backquotes, a qualified SCHEMA.NAME part by part), the parts of the names
// the catalog name lists give, texts between single quotes and flags read from catalog and file
// texts. What every dialect shares is in
// PMScriptText, PMSqlQuoting and PMOdbc.
#pragma once

#include <QString>
#include <QStringList>

class PMModel;

namespace mysqlsql {

// `name` of a table, view, routine or trigger as the script writes it (MYModel::getScriptName).
QString name(PMModel* model, const QString& name);
// A name of one part (a column, key, index or check) as the script writes it: as it stands when
// it is a plain identifier, else between backquotes (a "." in it included).
QString identifier(const QString& name);
// The parts of a name of the catalog name lists (SCHEMA.NAME, a part that holds a "." or begins
// with a backquote between backquotes: shop.`a.b`), split by the backquotes.
QStringList parts(const QString& name);
// The name of the lists made of its parts.
QString catalogName(const QStringList& parts);
// SCHEMA.NAME (or NAME without a schema) for a catalog read that takes no parameters (SHOW ...):
// each part between backquotes whatever it holds.
QString catalogTarget(const QString& schema, const QString& name);
// The text between single quotes with its quotes (and backslashes, which MySQL reads as escapes
// inside string literals) doubled.
QString literal(const QString& text);
// A flag text: true when it reads as a decimal integer other than 0.
bool flag(const QString& text);
// The eleven numeric type names that take UNSIGNED, ZEROFILL and AUTO_INCREMENT, and whose
// catalog defaults stay unquoted.
bool isNumeric(const QString& typeName);
// A statement as a script unit that the mysql and mariadb clients run as it stands: a statement
// without ";" inside ends with ";\n"; one whose text holds ";" (a routine or trigger body)
// stands between "DELIMITER" lines with a delimiter that the text does not hold, and the ";"
// delimiter is restored after it.
QString unit(const QString& statement);
// A CREATE statement of a routine or trigger as the server shows it, without its DEFINER clause
// and with the object's name replaced by `name` (already written as the script writes names).
// A text that does not begin with CREATE comes back unchanged.
QString withoutDefiner(const QString& statement, const QString& name);
// A view, routine or trigger text with the qualifier of `database` taken off the names it
// qualifies, as the server's dump tool writes the objects of the dumped database: `db`.`t` and
// db.t become `t` and t, `db`.`t`.`c` becomes `t`.`c` (spaces around the dots included). Names of
// other databases, string literals, quoted names standing alone, user variables and comments stay
// as they are. A name of two parts whose first part may just as well be a table, an alias or the
// row of a trigger (the name is NEW or OLD, or one of `tables`, compared without case) stays too:
// only a third part tells it for a database.
QString withoutDatabase(const QString& text, const QString& database, const QStringList& tables);

} // namespace mysqlsql
