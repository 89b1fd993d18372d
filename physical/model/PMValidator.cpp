/*
 * Turns the outcome of an object's checks into messages, reading the rule's severity from the
 * model each time. A single condition goes through check, while both public duplicate checks wrap
 * their question in a function and leave the rest to the private checkDuplicates. The label in a
 * finding comes from getLabel.
 */
#include "PMValidator.h"

#include "MVCModelFile.h"
#include "PMModel.h"

PMValidator::PMValidator(MVCModel* object, PMModel* model, const FGWObjectPathList& path)
    : object(object)
    , model(model)
    , path(path)
{ }

QString PMValidator::getSeverity(const QString& rule) const
{
    // Without a model each rule counts as off, so nothing is emitted.
    return model ? model->getValidationPropertyValue(rule) : QString();
}

QString PMValidator::named(const QString& rule, const QString& name)
{
    return rule + QStringLiteral(" (") + name + QStringLiteral(")");
}

QString PMValidator::getLabel(const MVCModel* object)
{
    if (!object)
        return QString();
    if (!object->getName().isEmpty())
        return object->getName();
    // A model (a file) is the last holder asked: the workspace and projects around it are not
    // where its objects are.
    auto documentOf = [](const MVCModel* model) {
        auto* file = qobject_cast<const MVCModelFile*>(model);
        return file ? file->getDocumentName() : QString();
    };
    // Tested before the walk up the holders, so an unnamed model gets its document's name without
    // "in " in front.
    if (qobject_cast<const MVCModelFile*>(object))
        return documentOf(object);
    for (const MVCModel* holder = object->getParent(); holder; holder = holder->getParent()) {
        if (!holder->getName().isEmpty())
            return QStringLiteral("in ") + holder->getName();
        if (qobject_cast<const MVCModelFile*>(holder))
            return QStringLiteral("in ") + documentOf(holder);
    }
    return QString();
}

// `holds` is the condition of the problem: true means there is something to report.
void PMValidator::check(const QString& rule, bool holds, const QString& message)
{
    const QString severity = getSeverity(rule);
    if (severity.isEmpty() || !holds)
        return;
    // Only a null message is replaced; an empty one that is not null is emitted as it is.
    object->doMessageValidate(
        path, severity, message.isNull() ? named(rule, getLabel(object)) : message);
}

void PMValidator::checkDuplicates(MVCModel* scope, const QString& nameRule, const QString& codeRule)
{
    if (!scope)
        return;
    checkDuplicates([this, scope](bool* name, bool* code) { return scope->getDuplicate(object, name, code); }, nameRule,
        codeRule);
}

void PMValidator::checkDuplicatesInModel(const QString& nameRule, const QString& codeRule)
{
    if (!model)
        return;
    checkDuplicates([this](bool* name, bool* code) { return model->getDuplicateInModel(object, name, code); }, nameRule,
        codeRule);
}

void PMValidator::checkDuplicates(
    const std::function<bool(bool*, bool*)>& ask, const QString& nameRule, const QString& codeRule)
{
    const QString nameSeverity = getSeverity(nameRule);
    const QString codeSeverity = getSeverity(codeRule);
    bool name = false;
    bool code = false;
    // An empty name is not asked about, so two unnamed objects are not reported as duplicates.
    const bool askName = !object->getName().isEmpty() && !nameSeverity.isEmpty();
    const bool askCode = !object->getCode().isEmpty() && !codeSeverity.isEmpty();
    if (!askName && !askCode)
        return;
    // A null pointer leaves that half out of the question, and its flag stays false.
    if (!ask(askName ? &name : nullptr, askCode ? &code : nullptr))
        return;
    if (name)
        object->doMessageValidate(path, nameSeverity, named(nameRule, getLabel(object)));
    if (code)
        object->doMessageValidate(path, codeSeverity, named(codeRule, getLabel(object)));
}
