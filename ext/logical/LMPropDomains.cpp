#include "LMPropDomains.h"

#include "LMDomain.h"
#include "LMModel.h"

LMPropDomains::LMPropDomains(LMModel* model, QWidget* parent)
    : MVCPropTable(model, QStringLiteral("LMDomain"), parent, false)
{
    setColumnLabels({tr("Name"), tr("Type"), tr("Length"), tr("Precision1"), tr("Precision2"), tr("Scale"),
        tr("Default")});
    setButtonsVisible(buttonUpRow | buttonDownRow, false);
    doTableSet();
}

void LMPropDomains::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    auto* domain = qobject_cast<LMDomain*>(object);
    if (!domain)
        return;
    const QStringList cells = {domain->getName(), domain->getDataType(), domain->getLength(),
        domain->getPrecision1(), domain->getPrecision2(), domain->getScale(), domain->getDefault()};
    for (int c = 0; c < cells.size(); ++c)
        setCellText(row, c + 1, cells.at(c));
}

void LMPropDomains::doRowGet(int row, MVCModel* object)
{
    auto* domain = qobject_cast<LMDomain*>(object);
    if (!domain)
        return;
    domain->setName(getCellText(row, 1).trimmed());
    domain->setDataType(getCellText(row, 2).trimmed());
    domain->setLength(getCellText(row, 3).trimmed());
    domain->setPrecision1(getCellText(row, 4).trimmed());
    domain->setPrecision2(getCellText(row, 5).trimmed());
    domain->setScale(getCellText(row, 6).trimmed());
    domain->setDefault(getCellText(row, 7).trimmed());
}

void LMPropDomains::slotNew()
{
    auto* model = qobject_cast<LMModel*>(getOwner());
    LMDomain* domain = model ? model->getNewDomain() : nullptr;
    if (!domain)
        return;
    domain->slotProperties(this);
    doRowAppend(domain, true);
}
