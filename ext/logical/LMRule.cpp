/*
 * Saves and loads a rule as the base object's element plus its type, its two expressions and the
 * notes, and opens LMPropItem to edit them.
 */
#include "LMRule.h"

#include "LMModel.h"
#include "LMPropItem.h"
#include "LMXml.h"
#include "MVCXmlNumber.h"

#include <climits>

LMRule::LMRule(LMModel* model)
    : MVCModel(model, nullptr)
{ }

LMRule::~LMRule() = default;

QDomElement LMRule::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement e = MVCModel::doSave(doc, parent, selectedOnly);
    e.setAttribute(QStringLiteral("RuleType"), QString::number(nRuleType));
    LMXml::setLongText(e, QStringLiteral("ExpressionClient"), stringExpressionClient);
    LMXml::setLongText(e, QStringLiteral("ExpressionServer"), stringExpressionServer);
    saveNotes(e);
    return e;
}

bool LMRule::doLoad(QDomElement* element)
{
    // A failure in the base does not stop the reading below; it is reported at the end.
    const bool loaded = MVCModel::doLoad(element);
    // The limits span the whole int range, so types without a name are accepted as well.
    nRuleType = MVCXmlNumber::getInt(*element, "RuleType", INT_MIN, INT_MAX, nRuleType, "LMRule", __LINE__);
    stringExpressionClient
        = LMXml::getLongText(*element, QStringLiteral("ExpressionClient"), stringExpressionClient);
    stringExpressionServer
        = LMXml::getLongText(*element, QStringLiteral("ExpressionServer"), stringExpressionServer);
    loadNotes(*element);
    return loaded;
}

void LMRule::doPreSave()
{
    // The number comes from the parent, so a rule without one keeps its OID as it is.
    if (getOID() < 1 && getParent())
        setOID(getParent()->getNextOID(true));
}

QWidget* LMRule::getPropertiesWidget(QWidget* parent)
{
    return new LMPropItem(this, parent);
}
