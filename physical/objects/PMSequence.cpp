/*
 * Gives sequences their file element, rule check and HTML page, leaving options and SQL to the
 * dialect. The element holds the framework's part, the notes and the used rules; doSave returns it
 * still open to additions, and doLoad reads the same parts back. Only the rule check uses the
 * dialect's own word for a sequence.
 */
#include "PMSequence.h"

#include "PMModel.h"
#include "PMObjectParts.h"
#include "PMPropSequence.h"
#include "PMValidationPresets.h"

#include <QDomDocument>
#include <QDomElement>

PMSequence::PMSequence(PMModel* model, const char* name)
    : PMSchemaObject(model, name, "PMSequence", "sequenceIcon", ":/Sequence16x16.png")
{
    setCreateSQLCreate(true);
    setCreateSQLDropDefault(false);
    setIsCreateSQLCreateManual(false);
    setIsCreateSQLDropManual(false);
}

PMSequence::~PMSequence() = default;

QWidget* PMSequence::getPropertiesWidget(QWidget* parent)
{
    return new PMPropSequence(this, parent);
}

bool PMSequence::doLoad(OdixConnection*, const QString& name)
{
    // The qualified name is kept whole, unlike a routine's, so "HR.SEQ1" stays "HR.SEQ1". The
    // rename also marks the model modified.
    setName(name);
    return true;
}

QDomElement PMSequence::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = MVCModel::doSave(doc, parent, false);
    doSaveNotes(element);
    doSaveUses(doc, element);
    return element;
}

bool PMSequence::doLoad(QDomElement* element)
{
    const bool result = MVCModel::doLoad(element);
    doLoadNotes(*element);
    // This class has no children of its own to read: each one is either a used rule or reported as
    // discarded.
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        doLoadOther(child);
    return result;
}

void PMSequence::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMSequence"), level, list);
}

void PMSequence::doValidate(FGWObjectPathItem::enumValueTypes, FGWObjectPathList path)
{
    PMModel* model = getModel();
    // The dialect's word for sequences names the rules; a null word stands for "Sequence".
    const QString alias = model ? model->getAliasSequence() : QString();
    // With the alias "Generator" the last rule reads "Generator not used"; an object without a
    // model falls back to "Sequence".
    const QString word = alias.isNull() ? QStringLiteral("Sequence") : alias;
    PMObjectParts::Checker checker(this, model, path);
    checker.checkCommon(word, getDescription());
    checker.check(word + QStringLiteral(" not used"), listUsedBy.empty());
}

QString PMSequence::getExportDescription(MVCExportHTML* exporter, bool bodyOnly)
{
    // Title and table heading say "Sequence" whatever word the dialect uses for its rules.
    QString page = PMObjectParts::getPageStart(
        exporter, this, bodyOnly, QStringLiteral("Sequence"), getAnnotation(), getDescription());
    page += QStringLiteral("       </DL>\n       <P>\n       <P>\n       <BR>\n");
    // The SQL comes from the dialect, as this class has no statement to show.
    page += PMObjectParts::getDefinitionTable(QStringLiteral("Sequence Definition"), getSQLCreate(false));
    return PMObjectParts::doPageEnd(exporter, this, page, bodyOnly);
}
