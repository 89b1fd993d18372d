/*
 * Stores a business rule's type and its two expressions and moves them, with the name, code, notes
 * and comment, to and from the model file. Unlike the other schema objects, it builds and reads
 * its whole element itself instead of starting from the framework's save and load, so a field
 * added to one side needs its counterpart on the other. Validation reads the list of users kept by
 * the base to find rules that nothing uses.
 */
#include "PMRule.h"

#include "PMModel.h"
#include "PMObjectParts.h"
#include "PMPropRule.h"
#include "PMValidationPresets.h"
#include "PMXml.h"

#include <QDomDocument>
#include <QDomElement>

PMRule::PMRule(PMModel* model)
    : PMSchemaObject(model, nullptr, "PMRule", "ruleIcon", ":/Rule_pm_16x16.png")
{ }

PMRule::~PMRule() = default;

QWidget* PMRule::getPropertiesWidget(QWidget* parent)
{
    return new PMPropRule(this, parent);
}

void PMRule::setRuleType(PMRule::enumRuleTypes type)
{
    nRuleType = type;
}

void PMRule::setExpressionClient(const QString& text)
{
    stringExpressionClient = text;
}

void PMRule::setExpressionServer(const QString& text)
{
    stringExpressionServer = text;
}

PMRule::enumRuleTypes PMRule::getRuleType()
{
    return PMRule::enumRuleTypes(nRuleType);
}

QString PMRule::getExpressionClient()
{
    return stringExpressionClient;
}

QString PMRule::getExpressionServer()
{
    return stringExpressionServer;
}

QDomElement PMRule::doSave(QDomDocument* doc, QDomElement* parent)
{
    // The tag is the run-time class name, here "PMRule", so renaming the class would change the
    // file format.
    QDomElement element = doc->createElement(QString::fromLatin1(metaObject()->className()));
    element.setAttribute(QStringLiteral("OID"), QString::number(getOID()));
    if (!getName().isEmpty())
        element.setAttribute(QStringLiteral("Name"), getName());
    if (!getCode().isEmpty())
        element.setAttribute(QStringLiteral("Code"), getCode());
    element.setAttribute(QStringLiteral("RuleType"), QString::number(nRuleType));
    PMXml::setLongText(element, QStringLiteral("ExpressionClient"), stringExpressionClient);
    PMXml::setLongText(element, QStringLiteral("ExpressionServer"), stringExpressionServer);
    doSaveNotes(element);
    parent->appendChild(element);
    // The comment sits directly in the rule's element, not in a child of its own; doLoad looks for
    // it in the same place.
    if (!getComment().isEmpty())
        element.appendChild(doc->createCDATASection(getComment()));
    return element;
}

bool PMRule::doLoad(QDomElement* element)
{
    const QString oid = element->attribute(QStringLiteral("OID"));
    if (!oid.isEmpty())
        setOID(oid.toInt());
    // Reading a rule is no change of the model: the name goes in without marking it modified.
    const QString name = element->attribute(QStringLiteral("Name"));
    if (!name.isEmpty())
        MVCModel::setName(name);
    // A missing "Code" attribute sets an empty code, whereas a missing identifier, name or type
    // leaves the present value.
    setCode(element->attribute(QStringLiteral("Code")));
    const QString type = element->attribute(QStringLiteral("RuleType"));
    // Text that is no number gives 0, which is ruleTypeConstraint; numbers outside the enumeration
    // are kept as they are.
    if (!type.isEmpty())
        nRuleType = type.toInt();
    stringExpressionClient
        = PMXml::getLongText(*element, QStringLiteral("ExpressionClient"), stringExpressionClient);
    stringExpressionServer
        = PMXml::getLongText(*element, QStringLiteral("ExpressionServer"), stringExpressionServer);
    doLoadNotes(*element);
    bool found = false;
    const QString comment = PMObjectParts::getCData(*element, &found);
    if (found)
        setComment(comment);
    return true;
}

void PMRule::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMRule"), level, list);
}

void PMRule::doValidate(FGWObjectPathItem::enumValueTypes, FGWObjectPathList path)
{
    PMObjectParts::Checker checker(this, getModel(), path);
    checker.checkCommon(QStringLiteral("Rule"), getDescription());
    // The condition is the failure: an empty list of users raises the message.
    checker.check(QStringLiteral("Rule not used"), listUsedBy.empty());
}
