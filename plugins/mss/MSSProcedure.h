// A stored procedure of a SQL Server model: its definition as the script's create text, DROP
// PROCEDURE IF EXISTS as its drop text, and the reading of its whole definition from the catalog
// (sys.sql_modules).
#pragma once

#include "PMProcedure.h"

class MSSModel;

class MSSProcedure : public PMProcedure
{
    Q_OBJECT
public:
    MSSProcedure(MSSModel* model, const char* name);
    ~MSSProcedure() override;

    using PMProcedure::doLoad;
    // The definition and a blank line, or the manual text when that switch is on.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // The generic element and its result.
    bool doLoad(QDomElement* element) override;
    // Reads CATALOG.SCHEMA.NAME: the procedure takes the name SCHEMA.NAME and its definition.
    // False only when the query cannot be prepared.
    bool doLoad(OdixConnection* connection, const QString& name) override;
};
