// A business rule of the logical model: a named, typed statement with a client and a server
// expression and notes. Entities, attributes and identifiers name the rules they use.
#pragma once

#include "LMNotes.h"
#include "MVCModel.h"

class LMModel;

class LMRule : public MVCModel, public LMNotes
{
    Q_OBJECT

public:
    explicit LMRule(LMModel* model);
    ~LMRule() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;

    // The kind of rule as a number (0 constraint, 1 definition, 2 fact, 3 formula, 4 requirement,
    // 5 validation); any number is kept.
    int getRuleType() const { return nRuleType; }
    void setRuleType(int type) { nRuleType = type; }
    QString getExpressionClient() const { return stringExpressionClient; }
    void setExpressionClient(const QString& s) { stringExpressionClient = s; }
    QString getExpressionServer() const { return stringExpressionServer; }
    void setExpressionServer(const QString& s) { stringExpressionServer = s; }

    // The property page: name, definition and notes (LMPropItem).
    QWidget* getPropertiesWidget(QWidget* parent) override;

    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    bool doLoad(QDomElement* element) override;
    virtual void doPreSave();

private:
    int nRuleType = 1;
    QString stringExpressionClient;
    QString stringExpressionServer;
};
