/*
 * Fits the general domains page to LMDomain by casting each object before its cells are read or
 * written.
 */
#include "LMPropDomains.h"

#include "LMDomain.h"
#include "LMModel.h"

LMPropDomains::LMPropDomains(LMModel* model, QWidget* parent)
    : MVCPropDomains(model, QStringLiteral("LMDomain"), parent)
{
    // Called here because virtual calls made during the base constructor would not reach this
    // class's overrides.
    doTableSet();
}

QStringList LMPropDomains::getDomainCells(MVCModel* object)
{
    return getCellsOf(qobject_cast<LMDomain*>(object));
}

void LMPropDomains::setDomainCells(MVCModel* object, const QStringList& cells)
{
    setCellsOf(qobject_cast<LMDomain*>(object), cells);
}

MVCModel* LMPropDomains::getNewDomain()
{
    auto* model = qobject_cast<LMModel*>(getOwner());
    return model ? model->getNewDomain() : nullptr;
}
