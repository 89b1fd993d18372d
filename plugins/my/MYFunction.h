// A stored function of a MySQL model. Its create script is the complete CREATE statement that
// the server reported for it when it was read from the catalog (kept in the
// model file as "CreateStatement"); its drop script is DROP FUNCTION IF EXISTS.
#pragma once

#include "PMFunction.h"

class MYModel;

class MYFunction : public PMFunction
{
    Q_OBJECT
public:
    MYFunction(MYModel* model, const char* name);
    ~MYFunction() override;

    using PMFunction::doLoad;
    using PMFunction::doSave;
    // The base's element plus "CreateStatement", so that a reopened model still scripts it.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    bool doLoad(QDomElement* element) override;
    // The server's CREATE statement + ";\n\n", or the manual text when that switch is on.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads the function SCHEMA.NAME: body and CREATE statement.
    bool doLoad(OdixConnection* connection, const QString& name) override;

    QString getCreateStatement() const { return stringCreateStatement; }

private:
    QString stringCreateStatement;
};
