#include "PMSequence.h"

#include "MVCControllerListViewItem.h"
#include "PMModel.h"
#include "PMObjectParts.h"
#include "PMValidationPresets.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
const QString iconKey = QStringLiteral("sequenceIcon");
}

PMSequence::PMSequence(PMModel* model, const char* name)
    : PMSchemaObject(model, name, "PMSequence")
{
    setCreateSQLCreate(true);
    setCreateSQLDrop(false);
    setIsCreateSQLCreateManual(false);
    setIsCreateSQLDropManual(false);
    PMObjectParts::doCacheIcon(iconKey, ":/Sequence16x16.png");
}

PMSequence::~PMSequence() = default;

QPixmap PMSequence::getIcon() const
{
    return PMObjectParts::getCachedIcon(iconKey);
}

MVCControllerListViewItem* PMSequence::getListViewItem(MVCControllerListViewItem* parent)
{
    return new MVCControllerListViewItem(this, parent);
}

QWidget* PMSequence::getPropertiesWidget(QWidget* parent)
{
    return MVCModel::getPropertiesWidget(parent);
}

bool PMSequence::doLoad(OdixConnection*, const QString& name)
{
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
    for (QDomElement child = element->firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        doLoadOther(child);
    return result;
}

void PMSequence::doPrint(PMReport* report)
{
    PMObjectParts::doPrintHeading(report, getName());
    PMObjectParts::doPrintBlock(report, QStringLiteral("Comment:"), getComment());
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
    const QString word = alias.isNull() ? QStringLiteral("Sequence") : alias;
    PMObjectParts::Checker checker(this, model, path);
    checker.checkCommon(word, getDescription());
    checker.check(word + QStringLiteral(" not used"), listUsedBy.empty());
}

QString PMSequence::getExportDescription(MVCExportHTML* exporter, bool bodyOnly)
{
    QString page = PMObjectParts::getPageStart(
        exporter, this, bodyOnly, QStringLiteral("Sequence"), getAnnotation(), getDescription());
    page += QStringLiteral("       </DL>\n       <P>\n       <P>\n       <BR>\n");
    page += PMObjectParts::getDefinitionTable(QStringLiteral("Sequence Definition"), getSQLCreate(false));
    return PMObjectParts::doPageEnd(exporter, this, page, bodyOnly);
}
