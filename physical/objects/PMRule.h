// A business rule of a physical model: a named, typed statement with an expression for the client
// and one for the server, a description and an annotation. Rules live in the model's "Business
// Rules" folder; other objects use them (their Rules page), name them in their own file elements
// and carry them into a copied selection. A rule produces no SQL and no page of its own. Every
// dialect uses this class as it is.
#pragma once

#include "PMSchemaObject.h"

class LMRule;

class PMRule : public PMSchemaObject
{
    Q_OBJECT

public:
    // The kinds of rule, as the file and the logical model carry them.
    enum enumRuleTypes
    {
        ruleTypeConstraint = 0,
        ruleTypeDefinition = 1,
        ruleTypeFact = 2,
        ruleTypeFormula = 3,
        ruleTypeRequirement = 4,
        ruleTypeValidation = 5
    };

    // A nameless rule of type "Definition" in the model.
    explicit PMRule(PMModel* model);
    ~PMRule() override;

    using PMSchemaObject::doLoad;
    using PMSchemaObject::doSave;

    // A new property dialog of the rule (PMPropRule); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // Reads the element that doSave writes; loading does not mark the model modified. True.
    bool doLoad(QDomElement* element) override;
    void doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path) override;

    // Plain stores and copies; none marks the model modified. Any integer is kept as the type.
    virtual void setRuleType(PMRule::enumRuleTypes type);
    virtual void setExpressionClient(const QString& text);
    virtual void setExpressionServer(const QString& text);
    virtual PMRule::enumRuleTypes getRuleType();
    virtual QString getExpressionClient();
    virtual QString getExpressionServer();
    // Writes the rule's element ("OID", "Name", "Code", "RuleType", the four long texts, the
    // comment as a CDATA section) under `parent` and returns it.
    virtual QDomElement doSave(QDomDocument* doc, QDomElement* parent);
    // The conversion to and from the logical model's rule; both true.
    virtual bool doLoad(LMRule* rule);
    virtual bool doSave(LMRule* rule);

    // The seven rule presets of rules for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);

private:
    int nRuleType = ruleTypeDefinition;
    QString stringExpressionClient;
    QString stringExpressionServer;
};
