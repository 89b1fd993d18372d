#include "LMPropDomains.h"

#include "LMDomain.h"
#include "LMModel.h"

LMPropDomains::LMPropDomains(LMModel* model, QWidget* parent)
    : MVCPropDomains(model, QStringLiteral("LMDomain"), parent)
{
    doTableSet();
}

QStringList LMPropDomains::getDomainCells(MVCModel* object)
{
    auto* domain = qobject_cast<LMDomain*>(object);
    if (!domain)
        return {};
    return {domain->getName(), domain->getDataType(), domain->getLength(), domain->getPrecision1(),
        domain->getPrecision2(), domain->getScale(), domain->getDefault()};
}

void LMPropDomains::setDomainCells(MVCModel* object, const QStringList& cells)
{
    auto* domain = qobject_cast<LMDomain*>(object);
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

MVCModel* LMPropDomains::getNewDomain()
{
    auto* model = qobject_cast<LMModel*>(getOwner());
    return model ? model->getNewDomain() : nullptr;
}
