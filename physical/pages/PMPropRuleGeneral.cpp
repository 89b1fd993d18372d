#include "PMPropRuleGeneral.h"

#include "PMRule.h"

#include <QComboBox>

QStringList PMPropRuleGeneral::getRuleTypeNames()
{
    return {
        tr("Constraint"), tr("Definition"), tr("Fact"), tr("Formula"), tr("Requirement"), tr("Validation")};
}

PMPropRuleGeneral::PMPropRuleGeneral(PMRule* r, QWidget* parent)
    : PMPropGeneral(r, getRuleTypeNames(), parent)
    , rule(r)
{
    const int type = int(r->getRuleType());
    // A type outside the six names (a file may carry any integer) shows as an entry of its own,
    // so that OK without touching the box keeps it.
    if (type < 0 || type >= comboType->count())
        comboType->addItem(QString::number(type), type);
    comboType->setCurrentIndex(type >= 0 && type < 6 ? type : comboType->count() - 1);
}

void PMPropRuleGeneral::slotApply()
{
    if (!rule)
        return;
    rule->setName(getName());
    rule->setCode(getCode());
    rule->setComment(getComment());
    const QVariant other = comboType->currentData();
    rule->setRuleType(PMRule::enumRuleTypes(other.isValid() ? other.toInt() : comboType->currentIndex()));
}
