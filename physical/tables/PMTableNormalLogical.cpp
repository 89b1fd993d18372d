// PMTableNormal: the conversion to and from a logical entity with its identifiers, and the
// pasting of an identifier's or an entity's attributes as columns.
#include "PMTableNormal.h"

#include "LMAttribute.h"
#include "LMEntityAssociative.h"
#include "LMEntityNormal.h"
#include "LMIdentifier.h"
#include "PMColumn.h"
#include "PMKey.h"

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

} // namespace

bool PMTableNormal::doSave(LMEntityNormal* entity)
{
    PMTableBase::doSave(entity);
    for (MVCModel* object : getChildrenOf("PMKey")) {
        auto* key = static_cast<PMKey*>(object);
        if (!key->getForeign())
            key->doSave(entity->getNewIdentifier());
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
