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
// `name` split into its two parts OWNER and NAME; false, with the debug line "Given `kind` name is
// not in the form SCHEMA.`KIND`" from `file` and `line`, for a name of another form.
bool getOwnerAndName(const QString& name, const char* kind, const char* file, int line, QStringList* parts);
// A catalog text up to its first zero character.
QString text(const QVariant& value);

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
// joined (`trigger` false), or the first row's columns 0 and 1 (`trigger` true). The routine is
// then named OWNER.NAME, or with `name` as it stands for a trigger. A name of another form gives
// the debug line "Given `kind` name is not in the form SCHEMA.`KIND`" and false, and changes
// nothing; a query that fails gives false and leaves the definition as it was.
bool doLoadSource(PMRoutine* routine, OdixConnection* connection, const QString& name, const QString& sql,
    const QString& placeholder, const char* kind, bool trigger);

} // namespace orasql
