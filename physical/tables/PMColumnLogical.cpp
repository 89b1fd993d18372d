// PMColumn: the conversion to and from the logical model (attribute and data item), the pasting
// of an attribute and the data-type hooks.
#include "PMColumn.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMDomain.h"
#include "LMModel.h"
#include "LMRule.h"
#include "PMDomain.h"
#include "PMLogical.h"
#include "PMModel.h"

namespace {

// The type name through `table`, or as it stands without one.
QString mapped(const QHash<QString, QString>* table, const QString& name, PMColumn* column, int line)
{
    return table ? PMLogical::getMapped(*table, name, column, "PMColumn", line) : name;
}

// The attribute's type into the column: a domain is only noted, to be bound once the physical
// domains exist; otherwise the arguments first, then the type, which expands with them.
bool loadDataType(PMColumn* column, LMAttribute* attribute, const QHash<QString, QString>* table)
{
    if (LMDomain* domain = attribute->getDomain()) {
        column->doUsesPendingAdd(
            QStringLiteral("PMDomain"), domain->getName(), domain->getPathString(domain->getModel()));
        return true;
    }
    PMLogical::doCopyDataType(column, attribute, mapped(table, attribute->getDataType(), column, __LINE__));
    return true;
}

bool saveDataType(PMColumn* column, LMDataItem* item, const QHash<QString, QString>* table)
{
    PMLogical::doCopyDataType(item, column, mapped(table, column->getDataType(), column, __LINE__));
    return true;
}

} // namespace

bool PMColumn::doSave(LMAttribute* attribute)
{
    LMModel* logical = attribute->getModel();
    LMDataItem* item = logical ? logical->getNewDataItem() : nullptr;
    if (item) {
        item->setName(getName());
        item->setCode(getCode());
        item->setComment(getComment());
    }
    MVCModel::doSave(static_cast<MVCModel*>(attribute));
    if (item) {
        item->setDescription(getDescription());
        item->setAnnotation(getAnnotation());
        doSaveDataType(item);
        PMLogical::doCopyLimits(item, this);
        item->setValues(getValues());
    }
    attribute->setMandatory(getMandatory());
    attribute->setPrimaryKey(getPrimaryKey());
    if (item) {
        item->setServerCheck(getServerCheck());
        item->setClientCheck(getClientCheck());
        item->setServerCheckName(getServerCheckName());
        item->setClientCheckName(getClientCheckName());
        attribute->doUsesPendingAdd(
            QStringLiteral("LMDataItem"), item->getName(), item->getPathString(logical));
        if (PMDomain* domain = getDomain())
            item->doUsesPendingAdd(
                QStringLiteral("LMDomain"), domain->getName(), domain->getPathString(getModel()));
    }
    for (MVCModel* rule : getUses(QStringLiteral("PMRule")))
        attribute->doUsesPendingAdd(
            QStringLiteral("LMRule"), rule->getName(), rule->getPathString(getModel()));
    return true;
}

bool PMColumn::doLoad(LMAttribute* attribute)
{
    MVCModel::doLoad(static_cast<MVCModel*>(attribute));
    PMLogical::doNormaliseName(this);
    setDescription(attribute->getDescription());
    setAnnotation(attribute->getAnnotation());
    doLoadDataType(attribute);
    PMLogical::doCopyLimits(this, attribute);
    setValues(attribute->getValues());
    setMandatory(attribute->getMandatory());
    setServerCheck(attribute->getServerCheck());
    setClientCheck(attribute->getClientCheck());
    setServerCheckName(attribute->getServerCheckName());
    setClientCheckName(attribute->getClientCheckName());
    LMModel* logical = attribute->getModel();
    for (MVCModel* rule : attribute->getUses(QStringLiteral("LMRule")))
        doUsesPendingAdd(QStringLiteral("PMRule"), rule->getName(), rule->getPathString(logical));
    return true;
}

bool PMColumn::doLoadDataType(LMAttribute* attribute)
{
    return loadDataType(this, attribute, nullptr);
}

bool PMColumn::doSaveDataType(LMDataItem* item)
{
    return saveDataType(this, item, nullptr);
}

bool PMColumn::doLoadDataTypeMapped(LMAttribute* attribute, const QHash<QString, QString>& logicalToDialect)
{
    return loadDataType(this, attribute, &logicalToDialect);
}

bool PMColumn::doSaveDataTypeMapped(LMDataItem* item, const QHash<QString, QString>& dialectToLogical)
{
    return saveDataType(this, item, &dialectToLogical);
}

void PMColumn::doPaste(LMAttribute* attribute, bool mandatory, bool foreignKey)
{
    if (!attribute)
        return;
    PMLogical::doCopyLimits(this, attribute);
    setMandatory(attribute->getMandatory());
    setHidden(attribute->getHidden());
    setServerCheck(attribute->getServerCheck());
    setClientCheck(attribute->getClientCheck());
    if (mandatory)
        setMandatory(true);
    if (foreignKey)
        setForeignKey(true);
    if (LMDomain* logical = attribute->getDomain()) {
        PMModel* model = getModel();
        setDomain(model ? qobject_cast<PMDomain*>(model->getModel(logical->getOID())) : nullptr);
    } else {
        doLoadDataType(attribute);
    }
    setName(PMLogical::getName(attribute->getName()));
    setCode(attribute->getCode());
}
