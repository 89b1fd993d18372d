#include "PMPropDomains.h"

#include "PMDomain.h"
#include "PMModel.h"

PMPropDomains::PMPropDomains(PMModel* model, QWidget* parent)
    : MVCPropDomains(model, QStringLiteral("PMDomain"), parent)
{
    doTableSet();
}

QStringList PMPropDomains::getDomainCells(MVCModel* object)
{
    auto* domain = qobject_cast<PMDomain*>(object);
    if (!domain)
        return {};
    return {domain->getName(), domain->getDataType(), domain->getLength(), domain->getPrecision1(),
        domain->getPrecision2(), domain->getScale(), domain->getDefault()};
}

void PMPropDomains::setDomainCells(MVCModel* object, const QStringList& cells)
{
    auto* domain = qobject_cast<PMDomain*>(object);
    if (!domain || cells.size() < cellCount)
        return;
    domain->setName(cells.at(cellName));
    domain->setDataType(cells.at(cellType));
    domain->setLength(cells.at(cellLength));
    domain->setPrecision1(cells.at(cellPrecision1));
    domain->setPrecision2(cells.at(cellPrecision2));
    domain->setScale(cells.at(cellScale));
    domain->setDefault(cells.at(cellDefault));
}

MVCModel* PMPropDomains::getNewDomain()
{
    auto* model = qobject_cast<PMModel*>(getOwner());
    return model ? model->getNewDomain() : nullptr;
}
