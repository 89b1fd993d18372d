// PMModel: the conversion of the whole model to and from a logical model. The kinds are converted
// with the used ones first; cross references travel as pending uses (class, name, path) that the
// target model links in its post-load step once every object exists.
#include "PMModel.h"

#include "DDiagramEditorCanvas.h"
#include "LMDomain.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "LMInheritanceLink.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "LMRule.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMLogical.h"
#include "PMInherit.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"

#include <QCoreApplication>
#include <algorithm>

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

// The keys made from identifiers that keep their physical columns get exactly those, in their
// order, once the relationships have brought the columns that carry other tables' keys.
void doRestoreKeyColumns(PMModel* model, LMModel* logical)
{
    QHash<QString, PMTableNormal*> tables;
    for (PMTableNormal* table : objectsOf<PMTableNormal>(model, "PMTableNormal"))
        tables.insert(table->getName(), table);
    for (LMEntityBase* entity : objectsOf<LMEntityBase>(logical, "LMEntityBase")) {
        PMTableNormal* table = entity->getGenerate() ? tables.value(PMLogical::getName(entity->getName())) : nullptr;
        if (!table)
            continue;
        for (LMIdentifier* identifier : entity->getIdentifiers()) {
            const QStringList names = identifier->getColumnNames();
            if (names.isEmpty())
                continue;
            PMKey* key = nullptr;
            for (MVCModel* object : table->getModels(PMLogical::getName(identifier->getName()), QString(),
                     QStringLiteral("PMKey"), -1)) {
                if (!static_cast<PMKey*>(object)->getForeign())
                    key = static_cast<PMKey*>(object);
            }
            const bool complete = std::all_of(names.cbegin(), names.cend(),
                [table](const QString& name) { return table->getColumn(PMLogical::getName(name)) != nullptr; });
            if (!key || !complete)
                continue;
            for (MVCModel* pair : key->getRefExpressionColumns())
                delete pair;
            for (const QString& name : names) {
                PMRefExpression* pair = key->getNewRefExpression();
                pair->setChildColumn(PMLogical::getName(name));
                pair->doBind(0, table->getColumn(PMLogical::getName(name)));
            }
            if (key->getPrimary())
                key->setPrimary(true);
            else
                key->setUnique(true);
        }
    }
}

// Keys that the conversion could give no column (an identifier without attributes, a parent
// without identifier) would be scripted with empty column lists, which no database takes: they
// are removed, each with a warning (a reference line without its key scripts nothing). Indexes
// without columns go too.
void doRemoveEmptyKeys(PMModel* model)
{
    for (PMKey* key : objectsOf<PMKey>(model, "PMKey")) {
        if (!key->getRefExpressionColumns().empty())
            continue;
        PMTableBase* table = key->getChildTableObject();
        PMLogical::doWarn(model,
            QCoreApplication::translate("PMModel", "Key %1 of %2 dropped: it has no columns")
                .arg(key->getName(), table ? table->getName() : QString()),
            "PMModel", __LINE__);
        delete key;
    }
    for (PMIndex* index : objectsOf<PMIndex>(model, "PMIndex")) {
        if (index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).empty())
            delete index;
    }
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
    doRestoreKeyColumns(this, logical);
    doRemoveEmptyKeys(this);
    return true;
}
