// PMReference: the conversion to and from a logical relationship. From the logical model the
// reference takes the relationship's line and texts first; once every table exists, its post-load
// step builds what the relationship's cardinalities mean: a foreign key with copies of the parent's
// identifier columns, an identifying key, or an associative table with two foreign keys.
#include "PMReference.h"

#include "LMAttribute.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMLogical.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMTableNormal.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

QPoint centre(const QRect& box)
{
    return QPoint((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2);
}

// Midway between two values: the smaller plus half the difference.
int midway(int a, int b)
{
    return std::min(a, b) + (std::max(a, b) - std::min(a, b)) / 2;
}

// The child's columns that carry the parent's identifier, one per identifier attribute, in its
// order: the names the relationship kept from a physical model, else those of its own attributes
// (a table that refers to itself), else the parent's names, numbered where the child already has
// a column of that name. A missing column is made from the parent's attribute; it takes the
// parent's type, never its default, numbering or checks. It is mandatory when `mandatory`; where
// the relationship came from a physical model, lets the child be without a parent ("0,1") or
// identifies the child (`exact`), it is optional otherwise, else it keeps what the attribute says.
QStringList pasteKeyColumns(
    PMTableNormal* child, LMIdentifier* identifier, LMRelationship* relationship, bool mandatory, bool exact, bool self)
{
    QStringList names;
    if (!identifier)
        return names;
    const QList<LMAttribute*> own = relationship->getAttributes();
    qsizetype place = 0;
    for (MVCModel* object : identifier->getUses(QStringLiteral("LMAttribute"))) {
        auto* attribute = qobject_cast<LMAttribute*>(object);
        const QString parentName = PMLogical::getName(object->getName());
        QString name = PMLogical::getName(relationship->getChildColumn(parentName));
        if (name.isEmpty() && self && place < own.size())
            name = PMLogical::getName(own.at(place)->getName());
        ++place;
        if (name.isEmpty()) {
            name = parentName;
            for (int n = 2; child->getColumn(name); ++n)
                name = parentName + QLatin1Char('_') + QString::number(n);
        }
        names << name;
        if (child->getColumn(name))
            continue;
        if (PMColumn* column = child->getNewColumn()) {
            column->doPaste(attribute, mandatory, true);
            column->setName(name);
            if (exact)
                column->setMandatory(mandatory);
        }
    }
    return names;
}

// The column pairs of `key` for the identifier's attributes: the child's columns `names`, and
// for a foreign key the parent's columns named after the attributes.
void doAddPairs(PMKey* key, LMIdentifier* identifier, const QStringList& names, PMTableBase* child, PMTableBase* parent)
{
    if (!key || !identifier)
        return;
    QStringList existing;
    for (MVCModel* object : key->getRefExpressionColumns())
        existing << static_cast<PMRefExpression*>(object)->getChildColumn();
    qsizetype place = 0;
    for (MVCModel* attribute : identifier->getUses(QStringLiteral("LMAttribute"))) {
        const QString name = names.value(place++);
        if (name.isEmpty() || (!key->getForeign() && existing.contains(name)))
            continue;
        PMRefExpression* pair = key->getNewRefExpression();
        pair->setChildColumn(name);
        if (PMColumn* column = child ? child->getColumn(name) : nullptr)
            pair->doBind(0, column);
        if (!key->getForeign())
            continue;
        const QString parentName = PMLogical::getName(attribute->getName());
        pair->setParentColumn(parentName);
        if (PMColumn* column = parent ? parent->getColumn(parentName) : nullptr)
            pair->doBind(1, column);
    }
}

// The name that the index of a foreign key's columns `names` in `child` starts with.
QString indexBaseName(PMTableBase* child, const QStringList& names)
{
    return QStringLiteral("idx_") + PMLogical::getBareName(child->getName()) + QLatin1Char('_')
        + names.join(QLatin1Char('_'));
}

// An index of the child's key columns, named after the table without its schema and the columns,
// numbered where the model has an index of that name already.
void doAddIndex(PMTableNormal* child, const QStringList& names)
{
    PMModel* model = child->getModel();
    if (names.isEmpty() || !model)
        return;
    PMIndex* index = child->getNewIndex();
    if (!index)
        return;
    QSet<QString> taken;
    for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1)) {
        if (object != index)
            taken.insert(object->getName().toLower());
    }
    const QString base = indexBaseName(child, names);
    QString name = base;
    for (int n = 2; taken.contains(name.toLower()); ++n)
        name = base + QLatin1Char('_') + QString::number(n);
    index->setName(name);
    for (const QString& column : names)
        index->getNewIndexColumn()->setName(column);
}

// The index that doAddIndex made for the columns `names` of `child`, or none.
PMIndex* indexOfColumns(PMTableNormal* child, const QStringList& names)
{
    const QString base = indexBaseName(child, names);
    for (MVCModel* object : child->getModels(QString(), QString(), QStringLiteral("PMIndex"), 1)) {
        if (!object->getName().startsWith(base))
            continue;
        QStringList columns;
        for (MVCModel* column : object->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), 1))
            columns << column->getName();
        if (columns == names)
            return static_cast<PMIndex*>(object);
    }
    return nullptr;
}

// A new column `name` of `child` that holds what the parent's column `from` holds: its domain, or
// its type with the type's arguments; never its default, numbering or checks.
void doCopyColumn(PMTableNormal* child, PMColumn* from, const QString& name, bool mandatory)
{
    PMColumn* column = child->getNewColumn();
    if (!column)
        return;
    column->setName(name);
    if (PMDomain* domain = from->getDomain())
        column->setDomain(domain);
    else
        PMLogical::doCopyDataType(column, from, from->getDataType());
    column->setMandatory(mandatory);
}

} // namespace

bool PMReference::doRestoreKeyColumns(LMRelationship* relationship)
{
    PMKey* key = getKey();
    auto* child = qobject_cast<PMTableNormal*>(getChildTableObject());
    PMTableBase* parent = getParentTableObject();
    const QList<QPair<QString, QString>> kept
        = relationship ? relationship->getChildColumns() : QList<QPair<QString, QString>>();
    if (!key || !child || !parent || kept.isEmpty())
        return true;
    QList<QPair<QString, QString>> wanted;
    for (const auto& pair : kept)
        wanted.append({PMLogical::getName(pair.first), PMLogical::getName(pair.second)});
    QList<QPair<QString, QString>> current;
    QStringList currentNames;
    for (MVCModel* object : key->getRefExpressionColumns()) {
        auto* pair = static_cast<PMRefExpression*>(object);
        current.append({pair->getChildColumn(), pair->getParentColumn()});
        currentNames << pair->getChildColumn();
    }
    if (current == wanted)
        return true;
    for (const auto& pair : wanted) {
        if (!parent->getColumn(pair.second))
            return false;
    }
    // A column made here is mandatory when the relationship says the child must have a parent.
    const int parentEnd = relationship->getEndValue(eolBegin) != 0 && relationship->getEndValue(eolEnd) == 0
        ? eolBegin
        : eolEnd;
    const bool required
        = relationship->getCardinality(enumEOL(parentEnd)).section(QLatin1Char(','), 0, 0).trimmed()
        == QLatin1String("1");
    QStringList names;
    for (const auto& pair : wanted) {
        names << pair.first;
        if (!child->getColumn(pair.first))
            doCopyColumn(child, parent->getColumn(pair.second), pair.first, required);
    }
    for (MVCModel* pair : key->getRefExpressionColumns())
        delete pair;
    for (const auto& columns : wanted) {
        PMRefExpression* pair = key->getNewRefExpression();
        pair->setChildColumn(columns.first);
        pair->setParentColumn(columns.second);
        if (PMColumn* column = child->getColumn(columns.first))
            pair->doBind(0, column);
        if (PMColumn* column = parent->getColumn(columns.second))
            pair->doBind(1, column);
    }
    key->setForeign(true);
    // The index made for the key's first columns takes all of them.
    if (PMIndex* index = indexOfColumns(child, currentNames)) {
        delete index;
        doAddIndex(child, names);
    }
    return true;
}

bool PMReference::doCompleteKeyColumns()
{
    PMKey* key = getKey();
    auto* child = qobject_cast<PMTableNormal*>(getChildTableObject());
    PMTableBase* parent = getParentTableObject();
    PMKey* primary = parent ? parent->getKey(1) : nullptr;
    if (!key || !key->getForeign() || !child || !primary)
        return false;
    QStringList parentKey;
    for (MVCModel* object : primary->getRefExpressionColumns())
        parentKey << static_cast<PMRefExpression*>(object)->getChildColumn();
    QHash<QString, QString> childOf;
    QStringList currentParents;
    QStringList currentChildren;
    for (MVCModel* object : key->getRefExpressionColumns()) {
        auto* pair = static_cast<PMRefExpression*>(object);
        childOf.insert(pair->getParentColumn(), pair->getChildColumn());
        currentParents << pair->getParentColumn();
        currentChildren << pair->getChildColumn();
    }
    // Only a key that names some of the primary key's columns, each once, is completed.
    if (currentParents.isEmpty() || childOf.size() != currentParents.size() || currentParents == parentKey
        || !std::all_of(currentParents.cbegin(), currentParents.cend(),
            [&parentKey](const QString& name) { return parentKey.contains(name); }))
        return false;
    PMKey* own = child->getKey(1);
    QStringList ownColumns;
    if (own) {
        for (MVCModel* object : own->getRefExpressionColumns())
            ownColumns << static_cast<PMRefExpression*>(object)->getChildColumn();
    }
    bool mandatory = true;
    for (const QString& name : std::as_const(currentChildren)) {
        PMColumn* column = child->getColumn(name);
        mandatory = mandatory && column && column->getMandatory();
    }
    const bool identifies = own && child != parent
        && std::all_of(currentChildren.cbegin(), currentChildren.cend(),
            [&ownColumns](const QString& name) { return ownColumns.contains(name); });
    for (const QString& parentName : std::as_const(parentKey)) {
        if (childOf.contains(parentName))
            continue;
        PMColumn* from = parent->getColumn(parentName);
        if (!from)
            return false;
        QString name = parentName;
        for (int n = 2; child->getColumn(name); ++n)
            name = parentName + QLatin1Char('_') + QString::number(n);
        doCopyColumn(child, from, name, mandatory);
        childOf.insert(parentName, name);
        if (identifies) {
            PMRefExpression* pair = own->getNewRefExpression();
            pair->setChildColumn(name);
            pair->doBind(0, child->getColumn(name));
        }
    }
    if (identifies)
        own->setPrimary(true);
    for (MVCModel* pair : key->getRefExpressionColumns())
        delete pair;
    QStringList names;
    for (const QString& parentName : std::as_const(parentKey)) {
        const QString name = childOf.value(parentName);
        names << name;
        PMRefExpression* pair = key->getNewRefExpression();
        pair->setChildColumn(name);
        pair->setParentColumn(parentName);
        pair->doBind(0, child->getColumn(name));
        pair->doBind(1, parent->getColumn(parentName));
    }
    key->setForeign(true);
    // The index made for the key's first columns takes all of them.
    if (PMIndex* index = indexOfColumns(child, currentChildren)) {
        delete index;
        doAddIndex(child, names);
    }
    return true;
}

bool PMReference::doSave(LMRelationship* relationship)
{
    PMKey* key = getKey();
    PMTableBase* child = getChildTableObject();
    pendingRelationship = relationship;
    PMLogical::doSaveLink(this, relationship, getDescription(), getAnnotation());
    DDiagram* diagram = relationship->getModel();
    new DHandle(relationship, diagram, relationship->getHandleBegin(), QPoint(10, 10), "BeginRole",
        DHandle::HandleType(2));
    new DHandle(relationship, diagram, relationship->getHandleEnd(), QPoint(10, 10), "EndRole",
        DHandle::HandleType(2));
    // The child's columns keep their names, and say whether the child must have a parent (the
    // parent end's cardinality "1,1") and whether they identify the child (all of them in its
    // primary key: the relationship's identifying end is the child's).
    if (key && child) {
        QList<QPair<QString, QString>> columns;
        bool mandatory = true;
        bool identifying = child != getParentTableObject();
        for (MVCModel* object : key->getRefExpressionColumns()) {
            auto* pair = static_cast<PMRefExpression*>(object);
            columns.append({pair->getChildColumn(), pair->getParentColumn()});
            PMColumn* column = child->getColumn(pair->getChildColumn());
            mandatory = mandatory && column && column->getMandatory();
            identifying = identifying && column && column->getPrimaryKey();
        }
        relationship->setChildColumns(columns);
        // The actions other than the key's default.
        const QString onDelete = key->getOnDelete().simplified().toUpper();
        const QString onUpdate = key->getOnUpdate().simplified().toUpper();
        relationship->setOnDelete(key->getActionIsDefault(onDelete) ? QString() : onDelete);
        relationship->setOnUpdate(key->getActionIsDefault(onUpdate) ? QString() : onUpdate);
        if (!columns.isEmpty() && mandatory)
            relationship->setCardinality(eolEnd, QStringLiteral("1,1"));
        if (!columns.isEmpty() && identifying)
            relationship->setSelectedEnd(eolBegin);
    }
    // A table that refers to itself keeps its key columns on the relationship.
    if (key && child && child == getParentTableObject()) {
        for (MVCModel* pair : key->getRefExpressionColumns()) {
            if (PMColumn* column = child->getColumn(static_cast<PMRefExpression*>(pair)->getChildColumn()))
                column->doSave(relationship->getNewAttribute());
        }
    }
    return true;
}

bool PMReference::doLoad(LMRelationship* relationship)
{
    pendingRelationship = relationship;
    DLine::doLoad(static_cast<DLine*>(relationship));
    setDescription(relationship->getDescription());
    setAnnotation(relationship->getAnnotation());
    PMLogical::doNormaliseName(this);
    return true;
}

void PMReference::doPostLoad(LMRelationship* relationship)
{
    pendingRelationship = nullptr;
    if (!relationship)
        return;
    LMEntityBase* childEntity = relationship->getEntity(eolBegin);
    LMEntityBase* parentEntity = relationship->getEntity(eolEnd);
    int childEnd = eolBegin;
    int parentEnd = eolEnd;
    if (relationship->getEndValue(eolBegin) != 0 && relationship->getEndValue(eolEnd) == 0) {
        slotFlip();
        std::swap(childEntity, parentEntity);
        std::swap(childEnd, parentEnd);
    }
    if (!childEntity || !parentEntity || !qobject_cast<LMEntityNormal*>(parentEntity)
        || !(qobject_cast<LMEntityNormal*>(childEntity) || qobject_cast<LMEntityAssociative*>(childEntity)))
        return;
    auto* child = qobject_cast<PMTableNormal*>(getChildTableObject());
    auto* parent = qobject_cast<PMTableNormal*>(getParentTableObject());
    if (!child || !parent)
        return;
    const bool self = child == parent;
    LMIdentifier* identifier = parentEntity->getIdentifier(1);
    auto many = [this](int end) { return (getArrowFlags(enumEOL(end)) & arrowMany) != 0; };
    const bool childMany = many(childEnd);
    const bool parentMany = many(parentEnd);
    const bool identifying = relationship->getSelectedEnd() == childEnd;
    const bool extra = relationship->getExtra();
    // The parent end's cardinality says whether the child must have a parent ("1,1").
    // A relationship taken from a physical model says by the parent end's cardinality whether the
    // child must have a parent ("1,1"), and so whether its columns are mandatory.
    // One drawn in the logical model whose parent end may be empty ("0,1") gives optional
    // columns, whatever the parent's attributes say: a first row of a table that refers to itself
    // has no parent to name.
    const bool kept = !relationship->getChildColumns().isEmpty();
    const QString least = relationship->getCardinality(enumEOL(parentEnd)).section(QLatin1Char(','), 0, 0).trimmed();
    const bool required = kept && least == QLatin1String("1");
    const bool stated = kept || least == QLatin1String("0");

    if (!identifying && childMany && !parentMany && !extra) {
        // One to many.
        const QStringList names = pasteKeyColumns(child, identifier, relationship, required, stated, self);
        PMKey* key = child->getNewKey(getName(), 4, this);
        if (!identifier) {
            qDebug("[%s][%d] Entity (%s) doesnt have an identifier", "PMReference", __LINE__,
                qPrintable(parentEntity->getName()));
            return;
        }
        doAddPairs(key, identifier, names, child, parent);
        doAddIndex(child, names);
    } else if (identifying && childMany && !parentMany && !extra) {
        // Identifying: the parent's identifier joins the child's own key.
        const QStringList names = pasteKeyColumns(child, identifier, relationship, true, true, self);
        PMKey* own = child->getKey(1);
        bool primary = own != nullptr;
        if (!own)
            own = child->getKey(2);
        if (!own) {
            own = child->getNewKey(PMLogical::getBareName(child->getName()) + QStringLiteral("_pk"), 1, nullptr);
            primary = true;
        }
        if (own) {
            if (!self)
                doAddPairs(own, identifier, names, child, parent);
            if (primary)
                own->setPrimary(true);
            else
                own->setUnique(true);
        }
        doAddPairs(child->getNewKey(getName(), 4, this), identifier, names, child, parent);
    } else if (!identifying && childMany && parentMany && !extra) {
        doSetUpAssociative(relationship, childEntity, parentEntity, child, parent);
    } else if (!identifying && !childMany && !parentMany && !extra) {
        // One to one.
        PMKey* key = child->getNewKey(getName(), 4, this);
        doAddPairs(key, identifier, pasteKeyColumns(child, identifier, relationship, required, stated, self), child, parent);
    } else if (extra) {
        // The whole parent entity goes into the child.
        PMKey* key = child->getNewKey(getName(), 4, this);
        child->doPaste(qobject_cast<LMEntityNormal*>(parentEntity));
        if (key)
            key->doPostLoad(identifier, true, nullptr);
    }
    // The pairs are complete: their columns take the key's marks, as after a file is read.
    if (PMKey* key = getKey())
        key->setForeign(true);
}

void PMReference::doSetUpAssociative(LMRelationship* relationship, LMEntityBase* childEntity,
    LMEntityBase* parentEntity, PMTableNormal* child, PMTableNormal* parent)
{
    PMModel* model = getModel();
    if (!model)
        return;
    const QPoint childCentre = centre(child->boundingRect());
    const QPoint parentCentre = centre(parent->boundingRect());
    const QPoint middle(midway(childCentre.x(), parentCentre.x()), midway(childCentre.y(), parentCentre.y()));
    PMTableNormal* table = model->getNewTable(middle);
    if (!table)
        return;
    const QString name = relationship->getName().isEmpty()
        ? PMLogical::getName(child->getName()) + PMLogical::getName(parent->getName())
        : PMLogical::getName(relationship->getName());
    table->setName(name);
    table->setCode(name.toUpper());
    table->setGeometry(QRect(middle - QPoint(25, 25), middle + QPoint(24, 24)));
    LMIdentifier* childIdentifier = childEntity->getIdentifier(1);
    LMIdentifier* identifier = parentEntity->getIdentifier(1);
    if (qobject_cast<LMEntityNormal*>(childEntity))
        table->doPaste(childIdentifier, true, true);
    // The columns of the parent's end: named after the identifier, numbered where the child's end
    // has a column of that name already (an entity related to itself: referrer and referred).
    QStringList parentColumns;
    if (identifier) {
        for (MVCModel* object : identifier->getUses(QStringLiteral("LMAttribute"))) {
            const QString base = PMLogical::getName(object->getName());
            QString columnName = base;
            for (int n = 2; table->getColumn(columnName); ++n)
                columnName = base + QLatin1Char('_') + QString::number(n);
            if (PMColumn* column = table->getNewColumn()) {
                column->doPaste(qobject_cast<LMAttribute*>(object), true, true);
                column->setName(columnName);
            }
            parentColumns << columnName;
        }
    }

    // Its primary key is made of all its columns.
    if (PMKey* primary = table->getNewKey(getName() + QStringLiteral("_pk"), 1, nullptr)) {
        for (const QString& columnName : table->getColumnNames(0)) {
            PMRefExpression* pair = primary->getNewRefExpression();
            pair->setChildColumn(columnName);
            if (PMColumn* column = table->getColumn(columnName))
                pair->doBind(0, column);
            else
                qDebug("[%s][%d] Unable to find child column (%s) in table (%s) for key (%s)", "PMReference",
                    __LINE__, qPrintable(columnName), qPrintable(table->getName()),
                    qPrintable(primary->getName()));
        }
        primary->setPrimary(true);
    }
    table->PMTableBase::doLoad(relationship);

    // A second reference from the new table to the child.
    if (PMReference* second = model->getNewReference(childCentre)) {
        second->setName(name + QStringLiteral("2"));
        second->doSetUp(table, child);
        if (PMKey* key = table->getNewKey(second->getName(), 4, second)) {
            key->doPostLoad(childIdentifier, true, nullptr);
            key->setForeign(true);
        }
    }

    // This reference runs straight from the new table to the parent.
    while (points.size() > 2) {
        setCurrentSegment(0);
        segmentRemove();
    }
    if (DHandle* begin = getHandleBegin(); begin && begin->sink)
        child->unglue(begin, begin->sink);
    if (DHandle* end = getHandleEnd(); end && end->sink)
        parent->unglue(end, end->sink);
    doSetUp(table, parent);
    if (PMKey* key = table->getNewKey(getName(), 4, this)) {
        doAddPairs(key, identifier, parentColumns, table, parent);
        key->setForeign(true);
    }
}
