// The General page of a business rule: its identifier (read only), name, code, comment and type.
// Applying writes name, code and comment trimmed, then the type chosen.
#pragma once

#include "PMPropGeneral.h"

#include <QPointer>

class PMRule;

class PMPropRuleGeneral : public PMPropGeneral
{
    Q_OBJECT
public:
    PMPropRuleGeneral(PMRule* rule, QWidget* parent = nullptr);

    // The names of the rule types 0 to 5, in order.
    static QStringList getRuleTypeNames();

public slots:
    void slotApply() override;

private:
    QPointer<PMRule> rule;
};
