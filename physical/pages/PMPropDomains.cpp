/*
 * Connects the shared domain grid to physical domains by casting its generic objects and passing
 * cell access and creation on.
 */
#include "PMPropDomains.h"

#include "PMDomain.h"
#include "PMModel.h"

PMPropDomains::PMPropDomains(PMModel* model, QWidget* parent)
    : MVCPropDomains(model, QStringLiteral("PMDomain"), parent)
{
    // Filled here because virtual calls made in a base constructor would not reach this class's
    // overrides.
    doTableSet();
}

QStringList PMPropDomains::getDomainCells(MVCModel* object)
{
    return getCellsOf(qobject_cast<PMDomain*>(object));
}

void PMPropDomains::setDomainCells(MVCModel* object, const QStringList& cells)
{
    setCellsOf(qobject_cast<PMDomain*>(object), cells);
}

MVCModel* PMPropDomains::getNewDomain()
{
    auto* model = qobject_cast<PMModel*>(getOwner());
    return model ? model->getNewDomain() : nullptr;
}
