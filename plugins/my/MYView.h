// A view of a MySQL model: the generic view box with its check option ("CheckOption" in its
// element; the word between WITH and CHECK OPTION), its CREATE VIEW and DROP VIEW statements and
// the reading of one view from information_schema.views.
#pragma once

#include "PMView.h"

class MYModel;

class MYView : public PMView
{
    Q_OBJECT
public:
    MYView(const QPoint& position, MYModel* model);
    ~MYView() override;

    using PMView::doLoad;
    using PMView::doSave;
    // "\nCREATE [ALGORITHM=a ][SQL SECURITY s ]VIEW name AS \n" + definition
    // [+ " \nWITH option CHECK OPTION "] + ";\n".
    QString getSQLCreate(bool withComments = false) override;
    // "DROP VIEW IF EXISTS name;\n".
    QString getSQLDrop(bool withComments = false) override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;
    // Reads the view SCHEMA.VIEW: its definition and check option. False when the name is not of
    // two parts or the query fails.
    bool doLoad(OdixConnection* connection, const QString& name) override;

    QString getCheckOption() const { return stringCheckOption; }
    void setCheckOption(const QString& option) { stringCheckOption = option; }
    // ALGORITHM (UNDEFINED, MERGE, TEMPTABLE) and SQL SECURITY (DEFINER, INVOKER) as the catalog
    // or the user gave them, kept as "Algorithm" and "SqlSecurity"; empty: not written.
    QString getAlgorithm() const { return stringAlgorithm; }
    void setAlgorithm(const QString& algorithm) { stringAlgorithm = algorithm; }
    QString getSqlSecurity() const { return stringSecurity; }
    void setSqlSecurity(const QString& security) { stringSecurity = security; }

private:
    QString stringCheckOption;
    QString stringAlgorithm;
    QString stringSecurity;
};
