/*
 * Holds what the model's non-diagram objects have in common and hands the work on notes, icons,
 * printing and used rules to shared helpers. Used rules take two steps: doLoadOther keeps what the
 * element names, and doPostLoad links it once the load is over. Derived classes call the protected
 * save and load helpers from their own doSave and doLoad, in matching pairs.
 */
#include "PMSchemaObject.h"

#include "PMModel.h"
#include "PMObjectParts.h"
#include "PMUses.h"

#include <QDomElement>
#include <QtDebug>

// Keeps the pointers `source` and `iconKey` without copying the text, so both must outlive the
// object, as literals do. A null model is allowed; the highlight setting is then not taken over.
PMSchemaObject::PMSchemaObject(
    PMModel* model, const char* name, const char* source, const char* iconKey, const char* iconResource)
    : MVCModel(model, name)
    , sourceName(source)
    , iconKey(iconKey)
{
    if (model)
        setHighlight(model->getHighlight());
    PMObjectParts::doCacheIcon(QLatin1String(iconKey), iconResource);
}

QPixmap PMSchemaObject::getIcon() const
{
    return PMObjectParts::getCachedIcon(QLatin1String(iconKey));
}

PMSchemaObject::~PMSchemaObject() = default;

void PMSchemaObject::setName(const QString& name)
{
    MVCModel::setName(name);
    // An object outside a model can be renamed too; there is then nothing to mark.
    if (PMModel* model = getModel())
        model->setModified(true);
}

void PMSchemaObject::setDescription(const QString& text)
{
    stringDescription = text;
}

void PMSchemaObject::setAnnotation(const QString& text)
{
    stringAnnotation = text;
}

QString PMSchemaObject::getDescription()
{
    return stringDescription;
}

QString PMSchemaObject::getAnnotation()
{
    return stringAnnotation;
}

PMModel* PMSchemaObject::getModel()
{
    // The ancestor is looked up by class name, and the result can be null, which setName allows
    // for. The static cast relies on that name belonging to a PMModel.
    return static_cast<PMModel*>(getParent("PMModel"));
}

QTreeWidgetItem* PMSchemaObject::getDependencies(QTreeWidgetItem* parent)
{
    return PMObjectParts::getDependencyRow(parent, this);
}

void PMSchemaObject::doPreSave()
{
    PMObjectParts::doPreSave(this);
}

void PMSchemaObject::doPostLoad(bool)
{
    PMUses::doResolve(this, getModel(), sourceName, __LINE__);
}

void PMSchemaObject::doPrint(PMReport* report)
{
    PMObjectParts::doPrintHeading(report, getName());
    PMObjectParts::doPrintBlock(report, QStringLiteral("Comment:"), getComment());
}

void PMSchemaObject::slotGoToView(FGWObjectPathList, uint)
{
    // The path and the depth are ignored, since the dialog concerns the object as a whole.
    slotProperties(nullptr);
}

void PMSchemaObject::doSaveNotes(QDomElement& element)
{
    PMObjectParts::setLongText(element, QStringLiteral("Description"), stringDescription);
    PMObjectParts::setLongText(element, QStringLiteral("Annotation"), stringAnnotation);
}

void PMSchemaObject::doLoadNotes(const QDomElement& element)
{
    PMObjectParts::getLongText(element, QStringLiteral("Description"), &stringDescription);
    PMObjectParts::getLongText(element, QStringLiteral("Annotation"), &stringAnnotation);
}

void PMSchemaObject::doSaveUses(QDomDocument* doc, QDomElement& element)
{
    PMUses::doSave(doc, &element, this, getModel());
}

void PMSchemaObject::doLoadOther(const QDomElement& child)
{
    // A derived class must take out its own children before it passes the rest here, or they are
    // reported and dropped.
    if (!PMUses::doLoad(child, this))
        qDebug("[%s][%d] Unknown XML element discarded (%s)", sourceName, __LINE__, qPrintable(child.tagName()));
}
