// PMTableBase: the conversion to and from a logical entity, the columns of a relationship's
// attributes and the index of an identifier.
#include "PMTableBase.h"

#include "LMAttribute.h"
#include "LMEntityBase.h"
#include "LMIdentifier.h"
#include "LMModel.h"
#include "LMRelationship.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMLogical.h"
#include "PMModel.h"

bool PMTableBase::doSave(LMEntityBase* entity)
{
    DRectangle::doSave(static_cast<DRectangle*>(entity));
    // A schema that only the source dialect knows does not go with the name.
    entity->setName(PMLogical::getEntityName(getName(), getModel()));
    entity->setDescription(getDescription());
    entity->setAnnotation(getAnnotation());
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        auto* column = static_cast<PMColumn*>(object);
        // A column that only carries another table's key is the relationship's business.
        if (column->getForeignKey() && column->getForeignKeyRemote())
            continue;
        column->doSave(entity->getNewAttribute());
    }
    PMModel* model = getModel();
    for (MVCModel* rule : getUses(QStringLiteral("PMRule")))
        entity->doUsesPendingAdd(QStringLiteral("LMRule"), rule->getName(), rule->getPathString(model));
    for (MVCModel* reference : getUses(QStringLiteral("PMReference")))
        entity->doUsesPendingAdd(
            QStringLiteral("LMRelationship"), reference->getName(), reference->getPathString(model));
    return true;
}

bool PMTableBase::doLoad(LMEntityBase* entity)
{
    DRectangle::doLoad(static_cast<DRectangle*>(entity));
    setDescription(entity->getDescription());
    setAnnotation(entity->getAnnotation());
    // A quoted part of the name (one that holds a ".") takes the quotes of this dialect.
    setName(PMLogical::getTableName(getName(), getModel()));
    PMLogical::doNormaliseName(this);
    QStringList attributeNames;
    QList<PMColumn*> columns;
    for (LMAttribute* attribute : entity->getAttributes()) {
        if (PMColumn* column = getNewColumn()) {
            column->doLoad(attribute);
            attributeNames << attribute->getName();
            columns << column;
        }
    }
    doLoadCheckNames(attributeNames, columns);
    LMModel* logical = entity->getModel();
    for (MVCModel* rule : entity->getUses(QStringLiteral("LMRule")))
        doUsesPendingAdd(QStringLiteral("PMRule"), rule->getName(), rule->getPathString(logical));
    return true;
}

void PMTableBase::doLoadCheckNames(const QStringList& attributeNames, const QList<PMColumn*>& columns)
{
    // The logical model's checks name the attributes as standard SQL does; a name the
    // conversion changed (blanks become underscores) or that this dialect quotes otherwise is
    // written as this table names the column.
    const PMCheckText::Syntax target = PMCheckText::getSyntax(getModel());
    auto rename = [&](const QString& name, bool quoted) {
        qsizetype at = attributeNames.indexOf(name);
        if (at < 0 && !quoted) {
            for (qsizetype i = 0; i < attributeNames.size() && at < 0; ++i) {
                if (attributeNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
                    at = i;
            }
        }
        if (at < 0)
            return QString();
        const QString column = columns.at(at)->getName();
        if (!quoted && column.compare(name, Qt::CaseInsensitive) == 0)
            return QString();
        return PMCheckText::getName(column, target);
    };
    const PMCheckText::Syntax standard;
    for (PMColumn* column : columns) {
        const QString server = column->getServerCheck();
        if (!server.isEmpty())
            column->setServerCheck(PMCheckText::getRenamed(server, standard, rename));
        const QString client = column->getClientCheck();
        if (!client.isEmpty())
            column->setClientCheck(PMCheckText::getRenamed(client, standard, rename));
    }
}

bool PMTableBase::doLoad(LMRelationship* relationship)
{
    for (LMAttribute* attribute : relationship->getAttributes()) {
        if (PMColumn* column = getNewColumn())
            column->doLoad(attribute);
    }
    return true;
}

PMIndex* PMTableBase::getNewIndex(LMIdentifier* identifier)
{
    PMIndex* index = getNewIndex();
    if (!index)
        return nullptr;
    index->setName(index->getDefaultName());
    if (identifier) {
        for (MVCModel* attribute : identifier->getUses(QStringLiteral("LMAttribute")))
            index->getNewIndexColumn()->setName(PMLogical::getName(attribute->getName()));
    }
    return index;
}
