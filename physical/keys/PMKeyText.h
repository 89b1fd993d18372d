// What the dialects' keys share in writing their constraints: the referential options a key holds
// and the close of a constraint, either a clause of a CREATE TABLE body or an ALTER TABLE
// statement of its own.
#pragma once

#include <QString>

class MVCModel;
class PMKey;
class PMModel;

namespace PMKeyText {

// The key's child and parent columns of its column pairs in order, each written through `name`,
// added to `children` and `parents`: a comma goes before each pair's column once the list holds
// text, and a pair without a column adds no name.
void getColumns(PMKey* key, PMModel* model, QString (*name)(PMModel*, const QString&), QString* children,
    QString* parents);

// Whether a column pair of `key` can be written: it names its child column and, in a foreign key,
// its parent column too.
bool getPairWritten(PMKey* key, MVCModel* pair);

// Why `key` is left out of the script, or an empty text when it can be written: a primary, unique
// or foreign key without a pair that getPairWritten takes ("Key k of table t has no columns and
// is left out of the script"), a foreign key without its parent table.
QString getLeftOut(PMKey* key);
// True when `key` can be written; otherwise false, after naming it with getLeftOut's reason on
// the Generation page while its model writes its script.
bool getWritable(PMKey* key);

// " MATCH m", " ON DELETE d" and " ON UPDATE u", each where the key holds that option's text.
QString getOptions(PMKey* key);

// The constraint `clause` closed: as a statement of its own (`inlineForm` false) it stands after
// "\nALTER TABLE `tableName` ADD " and ends with ";\n"; any `options` go on a line of their own
// after "\n   ".
QString getConstraint(
    const QString& clause, const QString& tableName, const QString& options, bool inlineForm);

} // namespace PMKeyText
