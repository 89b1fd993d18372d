// A stored function of an Oracle model: its whole source from its kind keyword on is its definition,
// scripted as "CREATE OR REPLACE " and the definition, dropped with DROP FUNCTION and read from the
// data dictionary (sys.all_source).
#pragma once

#include "PMFunction.h"

class ORAModel;

class ORAFunction : public PMFunction
{
    Q_OBJECT
public:
    ORAFunction(ORAModel* model);
    ~ORAFunction() override;

    using PMFunction::doLoad;
    // The manual text when its switch is on, else the generated one; the flag is not used.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads OWNER.NAME from the data dictionary (see orasql::doLoadSource).
    bool doLoad(OdixConnection* connection, const QString& name) override;

    // The statement text of the dictionary read (":owner" and ":func" parameters).
    static QString getSourceSQL();
};
