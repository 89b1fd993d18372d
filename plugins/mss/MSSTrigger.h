// A trigger of a SQL Server model: its definition as the script's create text, DROP TRIGGER IF
// EXISTS as its drop text, and the reading of its whole definition from the catalog; the
// definition of a trigger whose text the server keeps encrypted reads "Definition is encrypted
// ...".
#pragma once

#include "PMTrigger.h"

class MSSModel;

class MSSTrigger : public PMTrigger
{
    Q_OBJECT
public:
    MSSTrigger(MSSModel* model, const char* name);
    ~MSSTrigger() override;

    using PMTrigger::doLoad;
    // The definition and a blank line, or the manual text when that switch is on.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads CATALOG.SCHEMA.NAME: the trigger takes the name SCHEMA.NAME and its whole definition
    // (sys.sql_modules). False only when the query cannot be prepared.
    bool doLoad(OdixConnection* connection, const QString& name) override;

    // Whether a catalog read found the trigger's text encrypted.
    bool getEncrypted() const { return bEncrypted; }

private:
    bool bEncrypted = false;
};
