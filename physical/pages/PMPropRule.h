// The property dialog of a business rule: "General", "Expression" (the server and the client
// expression), "Notes" and "Used By". It writes the rule only in slotApply (on OK): General
// first, then both expressions and both notes, each trimmed.
#pragma once

#include "PMPropObjectPage.h"

#include <QPointer>

class PMPropRuleGeneral;
class PMRule;

class PMPropRule : public PMPropObjectPage
{
    Q_OBJECT
public:
    PMPropRule(PMRule* rule, QWidget* parent = nullptr);

    PMPropRuleGeneral* getGeneral() const { return pageGeneral; }
    FGWTextEdit* getExpressions() const { return expressions; }

public slots:
    void slotApply() override;

private:
    QPointer<PMRule> rule;
    PMPropRuleGeneral* pageGeneral;
    FGWTextEdit* expressions;
};
