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
#include "PMKey.h"
#include "PMLogical.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMTableNormal.h"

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

} // namespace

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
    // Completes a foreign key from the parent's identifier; a table that refers to itself names
    // the child columns after the relationship's own attributes.
    auto complete = [&](PMKey* key) {
        if (!key)
            return;
        if (self)
            key->doPostLoad(identifier, false, relationship);
        else
            key->doPostLoad(identifier, true, nullptr);
    };

    if (!identifying && childMany && !parentMany && !extra) {
        // One to many.
        if (!self)
            child->doPaste(identifier, false, true);
        PMKey* key = child->getNewKey(getName(), 4, this);
        if (!identifier) {
            qDebug("[%s][%d] Entity (%s) doesnt have an identifier", "PMReference", __LINE__,
                qPrintable(parentEntity->getName()));
            return;
        }
        complete(key);
        child->getNewIndex(identifier);
    } else if (identifying && childMany && !parentMany && !extra) {
        // Identifying: the parent's identifier joins the child's own key.
        if (!self)
            child->doPaste(identifier, true, true);
        PMKey* own = child->getKey(1);
        bool primary = own != nullptr;
        if (!own)
            own = child->getKey(2);
        if (!own) {
            own = child->getNewKey(child->getName() + QStringLiteral("_pk"), 1, nullptr);
            primary = true;
        }
        if (own) {
            if (!self)
                own->doPostLoad(identifier, true, nullptr);
            if (primary)
                own->setPrimary(true);
            else
                own->setUnique(true);
        }
        complete(child->getNewKey(getName(), 4, this));
    } else if (!identifying && childMany && parentMany && !extra) {
        doSetUpAssociative(relationship, childEntity, parentEntity, child, parent);
    } else if (!identifying && !childMany && !parentMany && !extra) {
        // One to one.
        PMKey* key = child->getNewKey(getName(), 4, this);
        child->doPaste(identifier, false, true);
        if (key)
            key->doPostLoad(identifier, true, nullptr);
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
    table->doPaste(identifier, true, true);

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
    if (PMKey* key = table->getNewKey(getName(), 4, this))
        key->doPostLoad(identifier, true, nullptr);
}
