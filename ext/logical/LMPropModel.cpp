/*
 * Adds the Domains tab to the diagram's dialog; on apply the diagram's pages are written before
 * the domains.
 */
#include "LMPropModel.h"

#include "LMModel.h"
#include "LMPropDomains.h"

#include <QTabWidget>

LMPropModel::LMPropModel(LMModel* model, QWidget* parent)
    : DPropDiagramWidget(model, parent)
    , domains(new LMPropDomains(model, getTabs()))
{
    getTabs()->addTab(domains, tr("Domains"));
}

void LMPropModel::slotApply()
{
    DPropDiagramWidget::slotApply();
    domains->slotApply();
}
