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
#include "PMIndexColumn.h"
#include "PMInherit.h"
#include "PMKey.h"
#include "PMLogical.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMRule.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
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

// The model's tables by name, and the table an entity that generates one became.
class TablesByName
{
public:
    explicit TablesByName(PMModel* model)
        : pmodel(model)
    {
        for (PMTableNormal* table : objectsOf<PMTableNormal>(model, "PMTableNormal"))
            tables.insert(table->getName(), table);
    }

    PMTableNormal* of(LMEntityBase* entity) const
    {
        return entity->getGenerate()
            ? tables.value(PMLogical::getName(PMLogical::getTableName(entity->getName(), pmodel)))
            : nullptr;
    }

private:
    PMModel* pmodel;
    QHash<QString, PMTableNormal*> tables;
};

// The keys made from identifiers that keep their physical columns get exactly those, in their
// order, once the relationships have brought the columns that carry other tables' keys.
void doRestoreKeyColumns(PMModel* model, LMModel* logical)
{
    const TablesByName tables(model);
    for (LMEntityBase* entity : objectsOf<LMEntityBase>(logical, "LMEntityBase")) {
        PMTableNormal* table = tables.of(entity);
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

// The foreign keys whose relationships kept their child columns get all of them (a column that two
// foreign keys share included): in rounds, since a parent column may come with another reference.
void doRestoreReferenceColumns(
    const QList<QPair<QPointer<PMReference>, QPointer<LMRelationship>>>& references)
{
    QList<QPair<QPointer<PMReference>, QPointer<LMRelationship>>> waiting = references;
    while (!waiting.isEmpty()) {
        QList<QPair<QPointer<PMReference>, QPointer<LMRelationship>>> still;
        for (const auto& pair : waiting) {
            if (pair.first && pair.second && !pair.first->doRestoreKeyColumns(pair.second))
                still.append(pair);
        }
        if (still.size() == waiting.size())
            break;
        waiting = still;
    }
}

// The foreign keys that name only some of their parent's primary key columns take the others: in
// rounds, since a key that identifies its child makes the child's primary key grow, which the
// keys that refer to the child then take in turn.
void doCompleteForeignKeys(PMModel* model)
{
    const QList<PMReference*> references = objectsOf<PMReference>(model, "PMReference");
    for (qsizetype round = 0; round <= references.size(); ++round) {
        bool changed = false;
        for (PMReference* reference : references)
            changed = reference->doCompleteKeyColumns() || changed;
        if (!changed)
            break;
    }
}

// The table of an associative entity is identified by the entities it associates: the columns of
// its foreign keys (one per association link) make its primary key, or a unique key beside the
// primary key its own identifier gave it. An association of fewer than two links gets neither.
void doKeyAssociations(PMModel* model, LMModel* logical)
{
    const TablesByName tables(model);
    for (LMEntityAssociative* entity : objectsOf<LMEntityAssociative>(logical, "LMEntityAssociative")) {
        PMTableNormal* table = tables.of(entity);
        if (!table)
            continue;
        QStringList columns;
        int links = 0;
        for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMKey"), 1)) {
            auto* key = static_cast<PMKey*>(object);
            PMTableBase* parent = key->getParentTableObject();
            if (!key->getForeign() || !parent || parent == table)
                continue;
            ++links;
            for (MVCModel* pair : key->getRefExpressionColumns()) {
                const QString name = static_cast<PMRefExpression*>(pair)->getChildColumn();
                if (!columns.contains(name) && table->getColumn(name))
                    columns << name;
            }
        }
        if (links < 2)
            continue;
        PMKey* primary = table->getKey(1);
        QStringList own;
        if (primary) {
            for (MVCModel* pair : primary->getRefExpressionColumns())
                own << static_cast<PMRefExpression*>(pair)->getChildColumn();
        }
        QStringList sortedOwn = own;
        QStringList sortedColumns = columns;
        sortedOwn.sort();
        sortedColumns.sort();
        if (sortedOwn == sortedColumns)
            continue;
        const QString base = PMLogical::getBareName(table->getName());
        PMKey* key = primary ? table->getNewKey(base + QStringLiteral("_ak"), 2, nullptr)
                             : table->getNewKey(base + QStringLiteral("_pk"), 1, nullptr);
        if (!key)
            continue;
        for (const QString& name : std::as_const(columns)) {
            PMColumn* column = table->getColumn(name);
            if (!primary)
                column->setMandatory(true);
            PMRefExpression* pair = key->getNewRefExpression();
            pair->setChildColumn(name);
            pair->doBind(0, column);
        }
        if (primary)
            key->setUnique(true);
        else
            key->setPrimary(true);
    }
}

// Whether a key or an index of `table` (not a foreign key, whose index the database may or may
// not make) starts with `column`.
bool leadsKeyOrIndex(PMTableNormal* table, const QString& column)
{
    for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMKey"), 1)) {
        auto* key = static_cast<PMKey*>(object);
        const std::list<MVCModel*> pairs = key->getRefExpressionColumns();
        if (!key->getForeign() && !pairs.empty()
            && static_cast<PMRefExpression*>(pairs.front())->getChildColumn() == column)
            return true;
    }
    for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMIndex"), 1)) {
        const QStringList columns = PMLogical::getIndexColumns(static_cast<PMIndex*>(object));
        if (!columns.isEmpty() && columns.first() == column)
            return true;
    }
    return false;
}

// A column that the database numbers only when it leads a key or an index (a table without a
// primary key, such as one that inherited its columns) gets an index of its own, with a message
// that names both.
void doIndexNumberedColumns(PMModel* model)
{
    for (PMTableNormal* table : objectsOf<PMTableNormal>(model, "PMTableNormal")) {
        for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMColumn"), 1)) {
            auto* column = static_cast<PMColumn*>(object);
            if (!column->getLogicalIdentity() || !column->getLogicalForms().identityNeedsKey
                || leadsKeyOrIndex(table, column->getName()))
                continue;
            PMIndex* index = table->getNewIndex();
            if (!index)
                continue;
            index->setName(PMLogical::getUnusedIndexName(model,
                QStringLiteral("idx_") + PMLogical::getBareName(table->getName()) + QLatin1Char('_')
                    + column->getName(),
                index));
            index->getNewIndexColumn()->setName(column->getName());
            model->doMessageGeneral(QStringLiteral("INFO"),
                QCoreApplication::translate("PMModel",
                    "%1 numbers its values, which this database does only for the first column of a key "
                    "or an index: it gets the index %2")
                    .arg(PMLogical::getColumnPath(column), index->getName()));
        }
    }
}

// Names of the objects of a class at any depth.
QStringList namesOf(const MVCModel* model, const char* className)
{
    QStringList names;
    for (MVCModel* object : model->getModels(QString(), QString(), QLatin1String(className), -1))
        names << object->getName();
    return names;
}

// What the logical model has no place for is named on the General page, one line per kind.
void doReportNotSaved(PMModel* model)
{
    static const char* const kinds[][3] = {
        {"PMView", QT_TRANSLATE_NOOP("PMModel", "view"), QT_TRANSLATE_NOOP("PMModel", "views")},
        {"PMFunction", QT_TRANSLATE_NOOP("PMModel", "function"), QT_TRANSLATE_NOOP("PMModel", "functions")},
        {"PMProcedure", QT_TRANSLATE_NOOP("PMModel", "procedure"),
            QT_TRANSLATE_NOOP("PMModel", "procedures")},
        {"PMTrigger", QT_TRANSLATE_NOOP("PMModel", "trigger"), QT_TRANSLATE_NOOP("PMModel", "triggers")},
        {"PMSequence", QT_TRANSLATE_NOOP("PMModel", "sequence"), QT_TRANSLATE_NOOP("PMModel", "sequences")}};
    for (const auto& kind : kinds)
        PMLogical::doReportNotCarried(model, kind[1], kind[2], namesOf(model, kind[0]));

    QStringList indexes;
    for (PMTableNormal* table : objectsOf<PMTableNormal>(model, "PMTableNormal")) {
        for (MVCModel* object : table->getModels(QString(), QString(), QStringLiteral("PMIndex"), 1)) {
            if (PMLogical::getIndexFate(static_cast<PMIndex*>(object)) == PMLogical::indexNotCarried)
                indexes << object->getName();
        }
    }
    PMLogical::doReportNotCarried(
        model, QT_TRANSLATE_NOOP("PMModel", "index"), QT_TRANSLATE_NOOP("PMModel", "indexes"), indexes);

}

// What this model cannot take of the logical model is named on the General page, one line per kind.
void doReportNotLoaded(PMModel* model, LMModel* logical)
{
    if (!model->getSupportsDomains()) {
        const QStringList domains = namesOf(logical, "LMDomain");
        PMLogical::doReportNotCarried(model, QT_TRANSLATE_NOOP("PMModel", "domain"),
            QT_TRANSLATE_NOOP("PMModel", "domains"), domains,
            domains.size() == 1
                ? QCoreApplication::translate("PMModel", " (its columns take its type)")
                : QCoreApplication::translate("PMModel", " (their columns take their types)"));
    }
    QStringList links;
    for (LMInheritanceLink* link : objectsOf<LMInheritanceLink>(logical, "LMInheritanceLink")) {
        LMEntityBase* begin = link->getEntity(DLine::eolBegin);
        LMEntityBase* end = link->getEntity(DLine::eolEnd);
        links << (link->getName().isEmpty() && begin && end
                ? begin->getName() + QStringLiteral(" - ") + end->getName()
                : link->getName());
    }
    PMLogical::doReportNotCarried(model, QT_TRANSLATE_NOOP("PMModel", "inheritance link"),
        QT_TRANSLATE_NOOP("PMModel", "inheritance links"), links);
    // An entity without attributes gives a table without columns, which MySQL, Oracle and SQL
    // Server refuse: their scripts leave it out.
    if (model->inherits("MYModel") || model->inherits("ORAModel") || model->inherits("MSSModel")) {
        for (PMTableNormal* table : objectsOf<PMTableNormal>(model, "PMTableNormal")) {
            if (table->getModels(QString(), QString(), QStringLiteral("PMColumn"), 1).empty())
                PMLogical::doWarn(model,
                    QCoreApplication::translate("PMModel",
                        "%1 has no columns: this database makes no table without one, and the script leaves it out")
                        .arg(table->getName()),
                    "PMModel", __LINE__);
        }
    }
}

// A relationship an end of which is joined to no entity, or to one that makes no table, gives no
// foreign key: its reference line, which would have no child or no parent table, goes, and the
// General page names the relationship.
void doRemoveUnjoinedReferences(
    PMModel* model, const QList<QPair<QPointer<PMReference>, QPointer<LMRelationship>>>& references)
{
    QStringList names;
    for (const auto& pair : references) {
        PMReference* reference = pair.first;
        if (!reference || (reference->getChildTableObject() && reference->getParentTableObject()))
            continue;
        LMRelationship* relationship = pair.second;
        LMEntityBase* begin = relationship ? relationship->getEntity(DLine::eolBegin) : nullptr;
        LMEntityBase* end = relationship ? relationship->getEntity(DLine::eolEnd) : nullptr;
        QString name = relationship ? relationship->getName() : QString();
        if (name.isEmpty())
            name = (begin ? begin->getName() : QStringLiteral("?")) + QStringLiteral(" - ")
                + (end ? end->getName() : QStringLiteral("?"));
        names << name;
        delete reference;
    }
    PMLogical::doReportNotCarried(model, QT_TRANSLATE_NOOP("PMModel", "relationship"),
        QT_TRANSLATE_NOOP("PMModel", "relationships"), names,
        QCoreApplication::translate("PMModel", " (an end is joined to no table)"));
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

// The actions of each relationship's foreign key (ON DELETE, ON UPDATE) where this database has
// them; RESTRICT where it has only NO ACTION, which refuses the same change at the end of the
// statement. The General page names each action not taken as it was.
void doLoadActions(PMModel* model, const QList<QPair<QPointer<PMReference>, QPointer<LMRelationship>>>& references)
{
    QStringList changed;
    QStringList lost;
    for (const auto& pair : references) {
        PMKey* key = pair.first ? pair.first->getKey() : nullptr;
        LMRelationship* relationship = pair.second;
        if (!key || !relationship)
            continue;
        auto take = [&](const QString& action, const char* clause, bool has, const QStringList& options,
                        void (PMKey::*set)(const QString&)) {
            const QString upper = action.simplified().toUpper();
            if (upper.isEmpty() || upper == QLatin1String("NO ACTION"))
                return;
            const QString said = key->getName() + QLatin1Char(' ') + QLatin1String(clause) + QLatin1Char(' ') + upper;
            if (has && options.contains(upper))
                (key->*set)(upper);
            else if (upper == QLatin1String("RESTRICT"))
                changed << said;
            else
                lost << said;
        };
        take(relationship->getOnDelete(), "ON DELETE", key->hasOnDeleteOption(), key->getOnDeleteOptions(),
            &PMKey::setOnDelete);
        take(relationship->getOnUpdate(), "ON UPDATE", key->hasOnUpdateOption(),
            key->getOnUpdateOptions(), &PMKey::setOnUpdate);
    }
    PMLogical::doReportNotCarried(model, QT_TRANSLATE_NOOP("PMModel", "foreign-key action"),
        QT_TRANSLATE_NOOP("PMModel", "foreign-key actions"), lost);
    PMLogical::doReportNotCarried(model, QT_TRANSLATE_NOOP("PMModel", "foreign-key action"),
        QT_TRANSLATE_NOOP("PMModel", "foreign-key actions"), changed,
        QCoreApplication::translate("PMModel", " (NO ACTION refuses the change at the end of the statement)"));
}

} // namespace

bool PMModel::doSave(LMModel* logical)
{
    emit signalInitializeProgress(6);
    logical->blockContentsChanged = true;
    doPreSave();
    MVCModel::doSave(static_cast<MVCModel*>(logical));
    // The logical model is named after this one: its name, else its file's.
    if (logical->getName().isEmpty())
        logical->setName(QFileInfo(getFileName()).completeBaseName());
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
    doReportNotSaved(this);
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
    QList<QPair<QPointer<PMReference>, QPointer<LMRelationship>>> references;
    for (LMRelationship* relationship : objectsOf<LMRelationship>(logical, "LMRelationship")) {
        if (!relationship->getGenerate())
            continue;
        if (PMReference* reference = getNewReference(origin)) {
            reference->doLoad(relationship);
            references.append({reference, relationship});
        }
    }
    emit signalDoneProgress();

    finish(this);
    doRemoveUnjoinedReferences(this, references);
    doRestoreReferenceColumns(references);
    doRestoreKeyColumns(this, logical);
    doCompleteForeignKeys(this);
    doKeyAssociations(this, logical);
    doRemoveEmptyKeys(this);
    doLoadActions(this, references);
    doIndexNumberedColumns(this);
    PMLogical::doShortenNames(this);
    PMLogical::doRenameDomainsNamedAsTypes(this);
    doReportNotLoaded(this, logical);
    return true;
}
