// The catalog read that SQL Server procedures and functions share: the routine takes the name
// SCHEMA.NAME of the catalog name CATALOG.SCHEMA.NAME, and its definition is the first column of
// the first row of the routine's query (catalog, schema and name bound as texts), with its
// carriage returns turned into blanks.
#pragma once

#include <QString>

class OdixConnection;
class PMRoutine;

class MSSRoutineText
{
public:
    // False only when the query cannot be prepared. When `missing` is given, a query that runs
    // without a row is reported as a warning with that text, %1 standing for `name`.
    static bool doLoad(PMRoutine* routine, OdixConnection* connection, const QString& name, const char* sql,
        const char* missing);
    // `text` with each carriage return turned into a blank.
    static QString getWithoutReturns(QString text);
};
