// A stored function of a SQL Server model: its definition as the script's create text, DROP
// FUNCTION IF EXISTS as its drop text, and the reading of its whole definition from the catalog
// (sys.sql_modules; a function without a row is reported).
#pragma once

#include "PMFunction.h"

class MSSModel;

class MSSFunction : public PMFunction
{
    Q_OBJECT
public:
    MSSFunction(MSSModel* model, const char* name);
    ~MSSFunction() override;

    using PMFunction::doLoad;
    // The definition and a blank line, or the manual text when that switch is on.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The generic element and its result.
    bool doLoad(QDomElement* element) override;
    // Reads CATALOG.SCHEMA.NAME: the function takes the name SCHEMA.NAME and its definition.
    // False only when the query cannot be prepared.
    bool doLoad(OdixConnection* connection, const QString& name) override;
};
