// A trigger of an Oracle model: its description (from its name on) and body are its definition,
// scripted as "CREATE OR REPLACE TRIGGER " and the definition, dropped with DROP TRIGGER and read
// from the data dictionary (sys.all_triggers).
#pragma once

#include "PMTrigger.h"

class ORAModel;

class ORATrigger : public PMTrigger
{
    Q_OBJECT
public:
    ORATrigger(ORAModel* model, const char* name);
    ~ORATrigger() override;

    using PMTrigger::doLoad;
    // The manual text when its switch is on, else the generated one; the flag is not used.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads OWNER.NAME from the data dictionary (see orasql::doLoadSource).
    bool doLoad(OdixConnection* connection, const QString& name) override;

    // The statement text of the dictionary read (":owner" and ":name" parameters).
    static QString getSourceSQL();
};
