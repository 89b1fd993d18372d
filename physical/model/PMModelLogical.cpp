// PMModel: the conversion of the whole model to and from a logical model. The kinds are converted
// with the used ones first; cross references travel as pending uses (class, name, path) that the
// target model links in its post-load step once every object exists.
#include "PMModel.h"

#include "DDiagramEditorCanvas.h"
#include "LMDomain.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMInheritanceLink.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "LMRule.h"
#include "PMDomain.h"
#include "PMInherit.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"

namespace {

// The objects of a class at any depth, in the framework's order.
template<typename T> QList<T*> objectsOf(const MVCModel* model, const char* className)
{
    QList<T*> list;
    for (MVCModel* object : model->getModels(QString(), QString(), QLatin1String(className), -1)) {
        if (T* t = qobject_cast<T*>(object))
            list.append(t);
    }
    return list;
}

// A table for each entity that is to be generated, read from the entity.
template<typename Entity> void loadEntities(PMModel* model, const QList<Entity*>& entities)
{
    for (Entity* entity : entities) {
        if (!entity->getGenerate())
            continue;
        if (PMTableNormal* table = model->getNewTable(QPoint(0, 0)))
            table->doLoad(entity);
    }
}

// The end of a conversion on the target: links, hold flag, editor, one modification signal.
void finish(DDiagram* target)
{
    target->doPostLoad();
    target->blockContentsChanged = false;
    if (DDiagramEditorCanvas* canvas = target->getEditorContainer()) {
        canvas->ensurePages();
        target->update();
    }
    target->setModified(true);
}

} // namespace

bool PMModel::doSave(LMModel* logical)
{
    emit signalInitializeProgress(6);
    logical->blockContentsChanged = true;
    doPreSave();
    MVCModel::doSave(static_cast<MVCModel*>(logical));
    logical->setAuthor(getAuthor());
    const QPoint origin(0, 0);

    for (PMRule* rule : objectsOf<PMRule>(this, "PMRule"))
        rule->doSave(logical->getNewRule());
    emit signalUpdateProgress();
    for (PMDomain* domain : objectsOf<PMDomain>(this, "PMDomain"))
        domain->doSave(logical->getNewDomain());
    emit signalUpdateProgress();
    for (PMTableNormal* table : objectsOf<PMTableNormal>(this, "PMTableNormal"))
        table->doSave(logical->getNewEntity(origin));
    emit signalUpdateProgress();
    for (PMTableDerived* table : objectsOf<PMTableDerived>(this, "PMTableDerived"))
        table->PMTableBase::doSave(static_cast<LMEntityBase*>(logical->getNewEntity(origin)));
    emit signalUpdateProgress();
    for (PMReference* reference : objectsOf<PMReference>(this, "PMReference"))
        reference->doSave(logical->getNewRelationship(origin));
    emit signalUpdateProgress();
    for (PMInherit* inherit : objectsOf<PMInherit>(this, "PMInherit"))
        inherit->doSave(logical->getNewInheritanceLink(origin));
    emit signalDoneProgress();

    finish(logical);
    return true;
}

bool PMModel::doLoad(LMModel* logical)
{
    emit signalInitializeProgress(5);
    blockContentsChanged = true;
    logical->doPreSave();
    MVCModel::doLoad(static_cast<MVCModel*>(logical));
    setAuthor(logical->getAuthor());
    const QPoint origin(0, 0);

    for (LMRule* source : objectsOf<LMRule>(logical, "LMRule")) {
        if (PMRule* rule = getNewRule())
            rule->doLoad(source);
    }
    emit signalUpdateProgress();
    if (getSupportsDomains()) {
        for (LMDomain* source : objectsOf<LMDomain>(logical, "LMDomain")) {
            if (PMDomain* domain = getNewDomain())
                domain->doLoad(source);
        }
    }
    emit signalUpdateProgress();
    loadEntities(this, objectsOf<LMEntityNormal>(logical, "LMEntityNormal"));
    emit signalUpdateProgress();
    loadEntities(this, objectsOf<LMEntityAssociative>(logical, "LMEntityAssociative"));
    emit signalUpdateProgress();
    for (LMRelationship* relationship : objectsOf<LMRelationship>(logical, "LMRelationship")) {
        if (!relationship->getGenerate())
            continue;
        if (PMReference* reference = getNewReference(origin))
            reference->doLoad(relationship);
    }
    emit signalDoneProgress();

    finish(this);
    return true;
}
