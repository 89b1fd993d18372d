// Small helpers that the Oracle classes share for their scripts and catalog reads: names through
// the model's quoting (OWNER.NAME part by part), the parts of an OWNER.NAME catalog name, and the
// catalog queries on the Qt database of an Odix connection with their names bound as named
// parameters. What every dialect shares is in PMScriptText, PMSqlQuoting and PMOdbc.
#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

class OdixConnection;
class PMModel;
class PMRoutine;

namespace orasql {

// `name` as an Oracle script writes it: a plain name as it stands, any other name between double
// quotes; a name of two parts OWNER.NAME part by part.
QString name(PMModel* model, const QString& name);
// A name without an owner (a column, key or check) as the script writes it: one identifier, a "."
// in it included.
QString bareName(PMModel* model, const QString& name);
// `name` split into its two parts OWNER and NAME; false, with the debug line "Given `kind` name is
// not in the form SCHEMA.`KIND`" from `file` and `line`, for a name of another form.
bool getOwnerAndName(const QString& name, const char* kind, const char* file, int line, QStringList* parts);
// A catalog text up to its first zero character.
QString text(const QVariant& value);

// Oracle 19c has no DROP ... IF EXISTS: `statement` (without its ";") inside a PL/SQL block that
// runs it and ignores only the errors `codes` (the ORA numbers of "does not exist"), ended by its
// "/" line, so that a script drops what is there and goes on where nothing is.
QString drop(const QString& statement, const QList<int>& codes);
// A PL/SQL unit's text closed by a line holding only "/" (SQL*Plus ends the unit there), unless
// its last line already is one.
QString unit(const QString& text);
// A manual create text of a PL/SQL unit: closed by its "/" line when it begins with CREATE (a
// statement that a file of an older version kept without it), else as it stands.
QString manual(const QString& text);
// `definition` (a routine's or trigger's source from its kind keyword on, or from its name on
// when `keyword` is empty) with the name it begins with replaced by `name`: `definition` after
// the name goes to `rest`. False when the text does not begin that way.
bool getAfterName(const QString& definition, const QString& keyword, QString* rest);
// The create text of a stored procedure, function (`keyword` "PROCEDURE" or "FUNCTION") or
// trigger (`keyword` "TRIGGER") from its definition: "CREATE OR REPLACE ", the keyword and the
// model's name of the object in place of the name the definition begins with, so that the
// object is created and dropped under one name, then the rest of the definition and the "/"
// line. A trigger's definition that begins with its timing (BEFORE, AFTER, INSTEAD OF, or FOR of
// a compound trigger) has no name: the model's name goes before it. Any other definition that
// does not begin that way follows "CREATE OR REPLACE " (and the keyword for a trigger) as it
// stands; an empty one gives an empty text.
QString routine(PMModel* model, const QString& name, const QString& definition, const QString& keyword);
// `text` without its blank lines outside quoted texts: SQL*Plus ends an SQL statement at a blank
// line without running it.
QString withoutBlankLines(const QString& text);
// Whether `text` (blanks around it aside) is an integer of at most 28 digits with an optional
// sign: the values Oracle takes for a sequence's options.
bool getIsInteger(const QString& text);
// Such an integer in its plain form: no blanks, no "+", no leading zeros. Any other text as it
// stands.
QString integer(const QString& text);

// The named parameters of a catalog query and their values, in the order of the text.
typedef QList<QPair<QString, QString>> Binds;

// A dictionary query on the connection's open Qt database, which it keeps while it lives (none
// without a connection).
class Query
{
public:
    explicit Query(OdixConnection* connection);
    // Prepares `sql` forward-only, binds each value as an input text and runs it. False (with a
    // debug line) when it cannot be prepared or run.
    bool run(const QString& sql, const Binds& binds);
    bool next() { return query.next(); }
    QVariant value(int column) const { return query.value(column); }

private:
    QSqlDatabase database;
    QSqlQuery query;
};

// Reads the source of a stored procedure, function or trigger OWNER.NAME with `sql`, whose
// parameters are ":owner" and `placeholder`, into the routine's definition: every row's column 0
// joined (`trigger` false), or the first row's description, "WHEN (condition)" when it has one, and
// body (columns 0, 1 and 2, `trigger` true). The routine is
// then named OWNER.NAME, or with `name` as it stands for a trigger. A name of another form gives
// the debug line "Given `kind` name is not in the form SCHEMA.`KIND`" and false, and changes
// nothing; a query that fails gives false and leaves the definition as it was.
bool doLoadSource(PMRoutine* routine, OdixConnection* connection, const QString& name, const QString& sql,
    const QString& placeholder, const char* kind, bool trigger);

} // namespace orasql
