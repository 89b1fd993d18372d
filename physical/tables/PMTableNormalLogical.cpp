// PMTableNormal: the conversion to and from a logical entity with its identifiers, and the
// pasting of an identifier's or an entity's attributes as columns.
#include "PMTableNormal.h"

#include "LMAttribute.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMLogical.h"
#include "PMModel.h"

namespace {

// The base's reading, then one key per identifier; `linked` links table and keys both ways.
bool loadEntity(PMTableNormal* table, LMEntityBase* entity, bool linked)
{
    table->PMTableBase::doLoad(entity);
    for (LMIdentifier* identifier : entity->getIdentifiers()) {
        PMKey* key = table->getNewKey();
        if (!key)
            continue;
        key->doLoad(identifier);
        if (linked) {
            key->doUsedByAdd(table);
            table->doUsesAdd(key);
        }
    }
    return true;
}

// A unique index into an identifier, as a unique key goes (PMKey::doSave): every column by name,
// and as attributes those that are the entity's own.
void saveIndex(PMTableNormal* table, PMIndex* index, LMIdentifier* identifier)
{
    index->MVCModel::doSave(static_cast<MVCModel*>(identifier));
    identifier->setDescription(index->getDescription());
    identifier->setAnnotation(index->getAnnotation());
    identifier->setUnique(true);
    const QStringList names = PMLogical::getIndexColumns(index);
    identifier->setColumnNames(names);
    for (const QString& name : names) {
        PMColumn* column = table->getColumn(name);
        if (!column || (column->getForeignKey() && column->getForeignKeyRemote()))
            continue;
        identifier->doUsesPendingAdd(
            QStringLiteral("LMAttribute"), column->getName(), column->getPathString(column->getModel()));
    }
}

} // namespace

bool PMTableNormal::doSave(LMEntityNormal* entity)
{
    PMTableBase::doSave(entity);
    for (MVCModel* object : getChildrenOf("PMKey")) {
        auto* key = static_cast<PMKey*>(object);
        if (!key->getForeign())
            key->doSave(entity->getNewIdentifier());
    }
    // A unique index of plain columns is what a unique key is: an alternate identifier.
    for (MVCModel* object : getChildrenOf("PMIndex")) {
        auto* index = static_cast<PMIndex*>(object);
        if (PMLogical::getIndexFate(index) == PMLogical::indexAsIdentifier)
            saveIndex(this, index, entity->getNewIdentifier());
    }
    return true;
}

bool PMTableNormal::doLoad(LMEntityNormal* entity)
{
    return loadEntity(this, entity, true);
}

bool PMTableNormal::doLoad(LMEntityAssociative* entity)
{
    return loadEntity(this, entity, false);
}

void PMTableNormal::doPaste(LMIdentifier* identifier, bool mandatory, bool foreignKey)
{
    if (!identifier)
        return;
    for (MVCModel* attribute : identifier->getUses(QStringLiteral("LMAttribute"))) {
        if (PMColumn* column = getNewColumn())
            column->doPaste(qobject_cast<LMAttribute*>(attribute), mandatory, foreignKey);
    }
}

void PMTableNormal::doPaste(LMEntityNormal* entity)
{
    if (!entity)
        return;
    for (LMAttribute* attribute : entity->getAttributes()) {
        // The attribute's key flag decides both: a key attribute becomes a mandatory foreign key.
        const bool key = attribute->getPrimaryKey();
        if (PMColumn* column = getNewColumn())
            column->doPaste(attribute, key, key);
    }
}
