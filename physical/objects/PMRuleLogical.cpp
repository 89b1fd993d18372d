// PMRule: the conversion to and from a logical rule, which has the same content.
#include "PMRule.h"

#include "LMRule.h"
#include "PMLogical.h"

// The framework copies its part first, because the name must have arrived before it can be
// normalised for the physical model.
bool PMRule::doLoad(LMRule* rule)
{
    MVCModel::doLoad(static_cast<MVCModel*>(rule));
    PMLogical::doNormaliseName(this);
    setDescription(rule->getDescription());
    setAnnotation(rule->getAnnotation());
    // The cast carries the type across by number, so both classes must number their kinds of rule
    // alike.
    setRuleType(PMRule::enumRuleTypes(rule->getRuleType()));
    setExpressionClient(rule->getExpressionClient());
    setExpressionServer(rule->getExpressionServer());
    return true;
}

bool PMRule::doSave(LMRule* rule)
{
    MVCModel::doSave(static_cast<MVCModel*>(rule));
    rule->setDescription(getDescription());
    rule->setAnnotation(getAnnotation());
    rule->setRuleType(getRuleType());
    rule->setExpressionClient(getExpressionClient());
    rule->setExpressionServer(getExpressionServer());
    return true;
}
