// The physical model's validation: the rule presets of every class, the rule list and its
// severities, the "Validation" element, the model's own rules and the duplicate check across the
// model.
#include "PMModel.h"

#include "FGWProperty.h"
#include "PMValidationPresets.h"
#include "PMValidator.h"

#include <QDomElement>
#include <QScopeGuard>
#include <QtDebug>

#include <utility>

namespace {

// The rules of the model that validates itself, by their texts (the first of the list that has
// each): every object checked asks for the severities of its rules. The GUI thread's only.
struct RunRules
{
    // Checked on lookup, so that another model asked for a rule during the run searches its own
    // list.
    const PMModel* model;
    QHash<QString, FGWProperty*> rules;
};
// Null outside doValidate; during a run it points at a local of that call, so it must never
// outlive it.
RunRules* runRules = nullptr;

} // namespace

// ---- validation -------------------------------------------------------------------------------

void PMModel::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMModel"), level, list);
}

// Passes the same list for each class in turn, so the rules of all classes end up in one flat list
// and are told apart by their texts alone.
void PMModel::getValidations(MVCModel::enumValidationLevels level)
{
    const QStringList classes = PMValidationPresets::getClassNames();
    for (const QString& className : classes)
        PMValidationPresets::getValidations(className, level, &listValidations);
}

// The model owns the properties. This must not happen during a validation run, whose table holds
// the same pointers.
void PMModel::doClearValidationList()
{
    for (FGWProperty* property : listValidations)
        delete property;
    listValidations.clear();
}

// During this model's own run the answer comes from the hash, otherwise from a scan of the list.
// Both give the first property with that text, or null for an unknown rule.
FGWProperty* PMModel::getValidationProperty(const QString& rule)
{
    if (runRules && runRules->model == this)
        return runRules->rules.value(rule, nullptr);
    for (FGWProperty* property : listValidations) {
        if (property->getName() == rule)
            return property;
    }
    return nullptr;
}

// An unknown rule gives a null string, which isEmpty() does not tell apart from an empty severity.
QString PMModel::getValidationPropertyValue(const QString& rule)
{
    const FGWProperty* property = getValidationProperty(rule);
    return property ? property->getValue() : QString();
}

// A rule that is not in the list is ignored, not added, so the presets have to be in the list
// before severities are loaded.
void PMModel::setValidationPropertyValue(const QString& rule, const QString& severity)
{
    if (FGWProperty* property = getValidationProperty(rule))
        property->setValue(severity);
}

void PMModel::doLoadValidation(QDomElement* element)
{
    for (QDomNode node = element->firstChild(); !node.isNull(); node = node.nextSibling()) {
        // Text and XML comments between the elements are nodes too and are passed over silently.
        if (!node.isElement())
            continue;
        const QDomElement child = node.toElement();
        const QString tag = child.tagName();
        QString nameAttribute;
        QString valueAttribute;
        // Tag and attribute names are case-sensitive and go in pairs: a "Rule" element that has
        // only a lower-case "name" is skipped below.
        if (tag == QLatin1String("Rule")) {
            nameAttribute = QStringLiteral("Name");
            valueAttribute = QStringLiteral("Value");
        } else if (tag == QLatin1String("rule")) { // older files
            nameAttribute = QStringLiteral("name");
            valueAttribute = QStringLiteral("value");
        } else {
            qDebug("[%s][%d] Unknown XML tag (%s)", "PMModel", __LINE__, qPrintable(tag));
            continue;
        }
        if (!child.hasAttribute(nameAttribute))
            continue;
        setValidationPropertyValue(child.attribute(nameAttribute), child.attribute(valueAttribute));
    }
}

// Checks the model's own four texts, then sets up the rule table and the name counts, and only
// then lets the base class go on, so that its checks can use both.
void PMModel::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    PMValidator validator(this, this, path);
    validator.check(QStringLiteral("Model name missing"), getName().isEmpty());
    validator.check(QStringLiteral("Model comment missing"), getComment().isEmpty());
    validator.check(QStringLiteral("Model description missing"), getDescription().isEmpty());
    validator.check(QStringLiteral("Model author missing"), getAuthor().isEmpty());
    // The names and codes of objects checked across the model are counted once for the run, and
    // the rules are looked up by their texts.
    validationCounts.emplace();
    RunRules rules {this, {}};
    for (FGWProperty* property : listValidations) {
        // QHash::insert would replace an earlier entry. With two properties of the same text the
        // first one stays, as in the list scan of getValidationProperty.
        if (!rules.rules.contains(property->getName()))
            rules.rules.insert(property->getName(), property);
    }
    // The previous table is kept and put back, so a run started inside another model's run leaves
    // the outer one working.
    RunRules* const outer = std::exchange(runRules, &rules);
    // Declared after the table, so it runs before the table is destroyed, on every way out,
    // exceptions included.
    auto forget = qScopeGuard([this, outer] {
        validationCounts.reset();
        runRules = outer;
    });
    MVCModel::doValidate(kind, path);
}

// Sets a flag only when it finds a duplicate and never resets one, so the caller initialises both.
// A null flag skips that check.
bool PMModel::getDuplicateInModel(MVCModel* object, bool* name, bool* code)
{
    if (!object)
        return false;
    const QString className = QString::fromLatin1(object->metaObject()->className());
    // The separator and the kind keep names and codes apart in one hash: a name "A" and a code "A"
    // of the same class get different keys.
    auto keyOf = [&className](const QString& kind, const QString& text) { return className + QChar(0x1f) + kind + QChar(0x1f) + text; };
    auto count = [&](QHash<QString, int>& counts) {
        for (MVCModel* other : getModels(QString(), QString(), className, -1)) {
            // Only objects of exactly the same class count, whatever else getModels returns for
            // the class name.
            if (qstrcmp(other->metaObject()->className(), object->metaObject()->className()) != 0)
                continue;
            if (!other->getName().isEmpty())
                ++counts[keyOf(QStringLiteral("n"), other->getName())];
            if (!other->getCode().isEmpty())
                ++counts[keyOf(QStringLiteral("c"), other->getCode())];
        }
    };
    QHash<QString, int> local;
    QHash<QString, int>* counts = &local;
    if (validationCounts) {
        // One walk per class for the whole validation run.
        const QString marker = className + QChar(0x1f);
        // The marker has no kind or text, so it cannot equal a counted key. It is set even if the
        // class has nothing to count, which spares a second walk. Names changed later in the run
        // are not recounted.
        if (!validationCounts->contains(marker)) {
            count(*validationCounts);
            validationCounts->insert(marker, 1);
        }
        counts = &*validationCounts;
    } else {
        count(local);
    }
    bool found = false;
    // The object is expected to be among those counted, hence more than one: for names A, A and B,
    // A counts 2 and is reported, B counts 1 and is not. A missing key counts 0.
    if (name && !object->getName().isEmpty() && counts->value(keyOf(QStringLiteral("n"), object->getName())) > 1) {
        *name = true;
        found = true;
    }
    if (code && !object->getCode().isEmpty() && counts->value(keyOf(QStringLiteral("c"), object->getCode())) > 1) {
        *code = true;
        found = true;
    }
    return found;
}
