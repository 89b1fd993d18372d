// A trigger of a MySQL model: "CREATE TRIGGER name\n" and its definition (everything after the
// name: timing, event, table, FOR EACH ROW and the statement), DROP TRIGGER IF EXISTS, and the
// reading of one trigger from information_schema.triggers, which rebuilds that definition.
#pragma once

#include "PMTrigger.h"

class MYModel;

class MYTrigger : public PMTrigger
{
    Q_OBJECT
public:
    MYTrigger(MYModel* model, const char* name);
    ~MYTrigger() override;

    using PMTrigger::doLoad;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads the trigger SCHEMA.TRIGGER. False when the name is not of two parts (nothing changes)
    // or the query fails (the definition is then empty).
    bool doLoad(OdixConnection* connection, const QString& name) override;

    QString getEventObjectSchema() const { return stringEventObjectSchema; }
    QString getEventObjectTable() const { return stringEventObjectTable; }

private:
    QString stringEventObjectSchema;
    QString stringEventObjectTable;
};
