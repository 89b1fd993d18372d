// What the MySQL function and procedure share: the reading of a routine SCHEMA.NAME from the
// catalog, its body from information_schema.routines and its whole CREATE statement from
// "SHOW CREATE FUNCTION" or "SHOW CREATE PROCEDURE".
#pragma once

#include <QString>

class OdixConnection;
class PMRoutine;

namespace myroutines {

// Names the routine SCHEMA.NAME, sets its definition to the catalog's body and `createStatement`
// to the server's CREATE statement. `kind` is "FUNCTION" or "PROCEDURE". False when the name is
// not of two parts (nothing changes) or a statement fails.
bool doLoad(PMRoutine* routine, OdixConnection* connection, const QString& name, const char* kind,
    QString* createStatement);

// The create script of a routine from the server's CREATE statement: without its definer, named
// as the tables are and with the names of the model's own database in its body without their
// database (MYModel::getScriptText), as a unit that the clients run as it stands, followed by an
// empty line. Empty when there is no statement.
QString getScript(PMRoutine* routine, const QString& createStatement);

} // namespace myroutines
