// What the dialects' scripts share beside the quoting of names (PMSqlQuoting): texts kept inside
// comment lines, an object's manual create or drop text in place of the generated one, and the
// key constraints of a CREATE TABLE
// statement, sorted by the model's create option into the clauses inside the statement and the
// statements of their own after it, and the parts of a SCHEMA.NAME catalog name.
#pragma once

#include <QString>
#include <QStringList>

class MVCModel;
class PMTableBase;

namespace PMScriptText {

// `name` split at "." with empty parts dropped: the parts of a SCHEMA.NAME catalog name.
QStringList getParts(const QString& name);

// A catalog name of its parts (SCHEMA and NAME) in the form the model keeps it: the parts joined
// by "."; a part that holds a "." or begins with the quote stands between quotes with its quotes
// doubled (public."a.b", "s.x"."t.y"); any other part stands as it is, so that such names read as
// they always have. `quote` is the dialect's: a double quote, or MySQL's backquote (shop.`a.b`).
QString getCatalogName(const QStringList& parts, QChar quote = QLatin1Char('"'));
// The parts of a name in that form, quoted parts without their quotes; a name not in that form
// (a quote that does not close before a "." or the end) splits as getParts splits it.
QStringList getCatalogParts(const QString& name, QChar quote = QLatin1Char('"'));

// `text` for the rest of a "--" comment line of a script: every line break in it (a line feed, a
// carriage return, both, and the Unicode line and paragraph separators and next-line character)
// becomes a line feed followed by `continuation` (a comment's opening), so that each of its lines
// stays inside a comment and none is read as SQL.
QString getCommentText(const QString& text, const QString& continuation = QStringLiteral("-- "));

// The manual create (`create`) or drop text of `object` when that switch is on, else `generated`.
QString getManualOr(MVCModel* object, bool create, const QString& generated);

// A table's drop text, or nothing for a table without columns that has no manual text: a database
// that makes no such table (MySQL, Oracle, SQL Server) leaves it out of the script, and then drops
// nothing of its name either.
QString getDropUnlessColumnless(PMTableBase* table, const QString& generated);

// The key texts of `table`, its keys in child order: a key whose kind the create option puts
// inside the statement (bits 1 primary, 2 unique, 4 foreign) adds ",\n" and its inline form
// (getSQLCreate(true)) to `inlineKeys`, any other its statement form (getSQLCreate(false)) to
// `separateKeys`; a key whose text is empty adds nothing. A foreign key is written only where
// the model says the table writes it (PMModel::getForeignKeyInTable: never in the whole script
// with "Include FK outside table definition", and without it only once its parent table stands
// before), and the model notes it as written; the references write the others. A key of no kind
// is left out with the diagnostic "Wrong key type", naming `source`.
void getKeyTexts(PMTableBase* table, QString* inlineKeys, QString* separateKeys, const char* source);

} // namespace PMScriptText
