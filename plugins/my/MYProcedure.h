// A stored procedure of a MySQL model. Its create script is the complete CREATE statement that
// the server reported for it when it was read from the catalog (kept in the
// model file as "CreateStatement"); its drop script is DROP PROCEDURE IF EXISTS.
#pragma once

#include "PMProcedure.h"

class MYModel;

class MYProcedure : public PMProcedure
{
    Q_OBJECT
public:
    MYProcedure(MYModel* model, const char* name);
    ~MYProcedure() override;

    using PMProcedure::doLoad;
    using PMProcedure::doSave;
    // The base's element plus "CreateStatement", so that a reopened model still scripts it.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    bool doLoad(QDomElement* element) override;
    // The server's CREATE statement + ";\n\n"; the manual texts do not apply.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads the procedure SCHEMA.NAME: body and CREATE statement.
    bool doLoad(OdixConnection* connection, const QString& name) override;

    QString getCreateStatement() const { return stringCreateStatement; }

private:
    QString stringCreateStatement;
};
