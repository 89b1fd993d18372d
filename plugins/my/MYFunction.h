// A stored function of a MySQL model. Its create script is made from its definition, the text its
// dialog's Definition page shows: the whole routine from its kind word on, or the body that the
// catalog gives, led by the head of the server's CREATE statement, which the routine keeps
// (myroutines); its drop script is DROP FUNCTION IF EXISTS.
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
    // The base's element plus "CreateStatement", the statement of the definition, which gives
    // the reopened routine its head again.
    QDomElement doSave(QDomDocument* doc, QDomElement* parent) override;
    bool doLoad(QDomElement* element) override;
    // The statement of the definition as a script unit (myroutines::getScript), or the manual
    // text when that switch is on.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads the function SCHEMA.NAME: its body, and the head of its CREATE statement.
    bool doLoad(OdixConnection* connection, const QString& name) override;

    // The CREATE statement that the definition makes (myroutines::getStatement).
    QString getCreateStatement();

private:
    QString stringCreateHead;
};
