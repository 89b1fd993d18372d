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

// The arguments first, then the type, which rebuilds the text with arguments.
bool loadDataType(PMDomain* domain, LMDomain* source, const QHash<QString, QString>* table)
{
    domain->setLength(source->getLength());
    domain->setPrecision1(source->getPrecision1());
    domain->setPrecision2(source->getPrecision2());
    domain->setScale(source->getScale());
    domain->setDataType(mapped(table, source->getDataType(), domain, __LINE__));
    return true;
}

bool saveDataType(PMDomain* domain, LMDomain* target, const QHash<QString, QString>* table)
{
    target->setLength(domain->getLength());
    target->setPrecision1(domain->getPrecision1());
    target->setPrecision2(domain->getPrecision2());
    target->setScale(domain->getScale());
    target->setDataType(mapped(table, domain->getDataType(), domain, __LINE__));
    return true;
}

} // namespace

bool PMDomain::doSave(LMDomain* target)
{
    MVCModel::doSave(static_cast<MVCModel*>(target));
    target->setDescription(getDescription());
    target->setAnnotation(getAnnotation());
    doSaveDataType(target);
    target->setMinimum(getMinimum());
    target->setMaximum(getMaximum());
    target->setDefault(getDefault());
    target->setFormat(getFormat());
    target->setUnit(getUnit());
    target->setForceUpperCase(getForceUpperCase());
    target->setForceLowerCase(getForceLowerCase());
    target->setRestrictModify(getRestrictModify());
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
    setMinimum(source->getMinimum());
    setMaximum(source->getMaximum());
    setDefault(source->getDefault());
    setFormat(source->getFormat());
    setUnit(source->getUnit());
    setForceUpperCase(source->getForceUpperCase());
    setForceLowerCase(source->getForceLowerCase());
    setRestrictModify(source->getRestrictModify());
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
