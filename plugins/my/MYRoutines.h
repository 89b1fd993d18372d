// What the MySQL function and procedure share: the reading of a routine SCHEMA.NAME from the
// catalog (its body from information_schema.routines and its whole CREATE statement from
// "SHOW CREATE FUNCTION" or "SHOW CREATE PROCEDURE"), and its create script from its definition.
//
// A routine's definition is what its dialog's Definition page shows, and its script is made from
// it: either the whole routine from its kind word on ("FUNCTION total(a INT) RETURNS INT RETURN
// a + 1", CREATE and a DEFINER before it allowed), or only its body ("RETURN a + 1", as the
// catalog gives it), which the head the routine keeps (the server's statement up to its body:
// "CREATE ... FUNCTION total(a INT) RETURNS INT\n") leads.
#pragma once

#include <QString>

class OdixConnection;
class PMRoutine;

namespace myroutines {

// Names the routine SCHEMA.NAME, sets its definition to the catalog's body and `head` to the
// server's CREATE statement up to that body (a statement that does not end with the body becomes
// the definition, and the head stays empty). `kind` is "FUNCTION" or "PROCEDURE". False when the
// name is not of two parts (nothing changes) or a statement fails.
bool doLoad(PMRoutine* routine, OdixConnection* connection, const QString& name, const char* kind,
    QString* head);

// Whether `definition` is a whole routine: it begins (after blanks and comments) with CREATE or
// with the kind word (FUNCTION, AGGREGATE FUNCTION or PROCEDURE).
bool getIsWhole(const QString& definition, const char* kind);

// The CREATE statement that the routine's definition (and `head`, for a body) makes, as the
// server would show it: empty for an empty definition, and for a body without a head, except for
// a procedure, whose body alone makes a procedure without parameters.
QString getStatement(PMRoutine* routine, const char* kind, const QString& head);

// The create script of the routine: its statement (getStatement) without its definer, named as
// the tables are and with the names of the model's own database in its body without their
// database (MYModel::getScriptText), as a unit that the clients run as it stands, followed by an
// empty line. A function whose definition is a body without a head gives a comment line that
// says it is not created, and the Generation page says so while the model writes its script.
QString getScript(PMRoutine* routine, const char* kind, const QString& head);

// The head that a CREATE statement gives the routine's definition: the statement up to the
// definition where it ends with it (blanks after either aside). A routine without a definition
// takes the whole statement as its definition; so does one whose body the statement does not end
// with when the statement comes from the catalog (`catalog`); in a model file's
// "CreateStatement" (the statement of the definition when it was saved) such a definition was
// edited since, and stays as it is, without a head.
QString getHeadOfStatement(PMRoutine* routine, const QString& statement, bool catalog);

} // namespace myroutines
