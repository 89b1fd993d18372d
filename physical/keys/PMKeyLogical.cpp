// PMKey: the conversion to and from a logical identifier, and the column pairs of a key made from
// a logical relationship.
#include "PMKey.h"

#include "LMAttribute.h"
#include "LMIdentifier.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "PMColumn.h"
#include "PMLogical.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

bool PMKey::doSave(LMIdentifier* identifier)
{
    MVCModel::doSave(static_cast<MVCModel*>(identifier));
    identifier->setDescription(getDescription());
    identifier->setAnnotation(getAnnotation());
    identifier->setPrimary(getPrimary());
    identifier->setUnique(getUnique());
    PMTableBase* table = getChildTableObject();
    QStringList names;
    for (MVCModel* object : getRefExpressionColumns())
        names << static_cast<PMRefExpression*>(object)->getChildColumn();
    // The name list holds the columns of all pairs in order, including those the loop below leaves
    // out. For a key on ORDER_ID, taken over from another table, and LINE_NO, both names are
    // stored but LINE_NO alone becomes a pending attribute.
    identifier->setColumnNames(names);
    for (MVCModel* object : getRefExpressionColumns()) {
        const QString name = static_cast<PMRefExpression*>(object)->getChildColumn();
        PMColumn* column = table ? table->getColumn(name) : nullptr;
        // A pair whose column is missing is logged and skipped; the remaining pairs are still
        // converted.
        if (!column) {
            qDebug("[%s][%d] Could not find column %s in table %s", "PMKey", __LINE__, qPrintable(name),
                qPrintable(table ? table->getName() : QString()));
            continue;
        }
        // A column that carries another table's key is no attribute of the entity: the
        // relationship brings it back, and makes the key identifying when it belongs to it.
        if (column->getForeignKey() && column->getForeignKeyRemote())
            continue;
        // The entry pairs the class wanted on the logical side with the path of the physical
        // column. It is queued as pending, not linked at once.
        identifier->doUsesPendingAdd(
            QStringLiteral("LMAttribute"), column->getName(), column->getPathString(column->getModel()));
    }
    for (MVCModel* rule : getUses(QStringLiteral("PMRule")))
        identifier->doUsesPendingAdd(
            QStringLiteral("LMRule"), rule->getName(), rule->getPathString(getModel()));
    return true;
}

bool PMKey::doLoad(LMIdentifier* identifier)
{
    MVCModel::doLoad(static_cast<MVCModel*>(identifier));
    PMTableBase* table = getChildTableObject();
    PMLogical::doNormaliseName(this, table ? table->getName() : QString());
    setDescription(identifier->getDescription());
    setAnnotation(identifier->getAnnotation());
    // The kind alone: the columns are marked once the pairs exist (doPostLoad).
    bPrimary = identifier->getPrimary();
    // Written directly, like the primary flag, so neither the columns nor the tree row are touched
    // yet. The foreign flag is left as it is.
    bUnique = identifier->getUnique();
    // Only logged; the load goes on with both flags set. Primary then wins in doPostLoad, in the
    // icon and in the script.
    if (bPrimary && bUnique)
        qDebug("[%s][%d] Key (%s) loaded from Identifier has a broken type ", "PMKey", __LINE__,
            qPrintable(getName()));
    LMModel* logical = identifier->getModel();
    // Queued under the physical class name. doPostLoad(bool) looks each path up in the physical
    // model and makes a column pair from every column it finds.
    for (MVCModel* attribute : identifier->getUses(QStringLiteral("LMAttribute")))
        doUsesPendingAdd(QStringLiteral("PMColumn"), attribute->getName(), attribute->getPathString(logical));
    for (MVCModel* rule : identifier->getUses(QStringLiteral("LMRule")))
        doUsesPendingAdd(QStringLiteral("PMRule"), rule->getName(), rule->getPathString(logical));
    return true;
}

void PMKey::doPostLoad(LMIdentifier* identifier, bool pasted, LMRelationship* relationship)
{
    // Without an identifier the key gets no pairs.
    if (!identifier)
        return;
    const std::list<MVCModel*> attributes = identifier->getUses(QStringLiteral("LMAttribute"));
    const QList<LMAttribute*> own = relationship ? relationship->getAttributes() : QList<LMAttribute*>();
    PMTableBase* child = getChildTableObject();
    PMTableBase* parent = getParentTableObject();
    // Position of the current attribute, used to match it with the relationship's own attribute.
    // Take a table that refers to itself by "Manager Id", with identifier attribute "Id" and
    // `pasted` false: at place 0 the child name is made from "Manager Id" and the parent name from
    // "Id". With `pasted` true both are made from "Id".
    qsizetype place = 0;
    for (MVCModel* attribute : attributes) {
        PMRefExpression* pair = getNewRefExpression();
        // With `pasted` the columns are named after the identifier's attributes; else after the
        // relationship's own attributes at the same place (a table that refers to itself).
        const QString childName = PMLogical::getName(
            pasted ? attribute->getName() : (place < own.size() ? own.at(place)->getName() : QString()));
        ++place;
        // The name is stored before the lookup, so a pair whose column is not found keeps its name
        // and merely stays unbound.
        pair->setChildColumn(childName);
        if (PMColumn* column = child ? child->getColumn(childName) : nullptr)
            pair->doBind(0, column);
        else
            qDebug("[%s][%d] Unable to find child column (%s) in table (%s) for key (%s)", "PMKey", __LINE__,
                qPrintable(childName), qPrintable(child ? child->getName() : QString()),
                qPrintable(getName()));
        // A primary or unique key has a child side only; the parent side below needs a referenced
        // table.
        if (!bForeign)
            continue;
        const QString parentName = PMLogical::getName(attribute->getName());
        pair->setParentColumn(parentName);
        // The parent table comes from the key's reference line, so the line must be set and know
        // that table before this method is called. Otherwise the parent names are stored but no
        // parent column is bound.
        if (!parent) {
            qDebug("[%s][%d] Unable to find parent table for key (%s)", "PMKey", __LINE__,
                qPrintable(getName()));
        } else if (PMColumn* column = parent->getColumn(parentName)) {
            // Side 1 is the parent and side 0 the child, the same numbering as in getTableObject.
            pair->doBind(1, column);
        } else {
            qDebug("[%s][%d] Unable to find parent column (%s) in table (%s) for key (%s)", "PMKey", __LINE__,
                qPrintable(parentName), qPrintable(parent->getName()), qPrintable(getName()));
        }
    }
}
