// PMDomain: the conversion to and from a logical domain, with its data-type hooks. The mandatory
// flag goes both ways with the rest of the domain.
#include "PMDomain.h"

#include "LMDomain.h"
#include "PMLogical.h"

namespace {

QString mapped(const QHash<QString, QString>* table, const QString& name, PMDomain* domain, int line)
{
    return table ? PMLogical::getMapped(*table, name, domain, "PMDomain", line) : name;
}

bool loadDataType(PMDomain* domain, LMDomain* source, const QHash<QString, QString>* table)
{
    PMLogical::doCopyDataType(domain, source, mapped(table, source->getDataType(), domain, __LINE__));
    return true;
}

bool saveDataType(PMDomain* domain, LMDomain* target, const QHash<QString, QString>* table)
{
    PMLogical::doCopyDataType(target, domain, mapped(table, domain->getDataType(), domain, __LINE__));
    return true;
}

} // namespace

bool PMDomain::doSave(LMDomain* target)
{
    MVCModel::doSave(static_cast<MVCModel*>(target));
    target->setDescription(getDescription());
    target->setAnnotation(getAnnotation());
    doSaveDataType(target);
    PMLogical::doCopyLimits(target, this);
    target->setValues(getValues());
    target->setServerCheck(getServerCheck());
    target->setClientCheck(getClientCheck());
    target->setMandatory(isMandatory());
    return true;
}

bool PMDomain::doLoad(LMDomain* source)
{
    MVCModel::doLoad(static_cast<MVCModel*>(source));
    PMLogical::doNormaliseName(this);
    setDescription(source->getDescription());
    setAnnotation(source->getAnnotation());
    doLoadDataType(source);
    PMLogical::doCopyLimits(this, source);
    setValues(source->getValues());
    setServerCheck(source->getServerCheck());
    setClientCheck(source->getClientCheck());
    setMandatory(source->getMandatory());
    return true;
}

bool PMDomain::doLoadDataType(LMDomain* source)
{
    return loadDataType(this, source, nullptr);
}

bool PMDomain::doSaveDataType(LMDomain* target)
{
    return saveDataType(this, target, nullptr);
}

bool PMDomain::doLoadDataTypeMapped(LMDomain* source, const QHash<QString, QString>& logicalToDialect)
{
    return loadDataType(this, source, &logicalToDialect);
}

bool PMDomain::doSaveDataTypeMapped(LMDomain* target, const QHash<QString, QString>& dialectToLogical)
{
    return saveDataType(this, target, &dialectToLogical);
}
