/*
 * Maps each domain's texts onto the grid's text cells and back; a subclass supplies the domains
 * and their texts, while the base grid keeps the rows, deletion and apply.
 */
#include "MVCPropDomains.h"

#include "MVCModel.h"

MVCPropDomains::MVCPropDomains(MVCModel* model, const QString& domainClass, QWidget* parent)
    : MVCPropTable(model, domainClass, parent, false)
{
    setColumnLabels({tr("Name"), tr("Type"), tr("Length"), tr("Precision1"), tr("Precision2"), tr("Scale"),
        tr("Default")});
    setButtonsVisible(buttonUpRow | buttonDownRow, false);
}

void MVCPropDomains::doRowSet(int row, MVCModel* domain)
{
    MVCPropTable::doRowSet(row, domain);
    const QStringList cells = getDomainCells(domain);
    // Text c goes to column c + 1, because column 0 holds the row number and icon: cellName (0)
    // lands in column 1.
    for (int c = 0; c < cells.size(); ++c)
        setCellText(row, c + 1, cells.at(c));
}

void MVCPropDomains::doRowGet(int row, MVCModel* domain)
{
    QStringList cells;
    for (int c = 0; c < cellCount; ++c)
        cells << getCellText(row, c + 1).trimmed();
    setDomainCells(domain, cells);
}

void MVCPropDomains::slotNew()
{
    MVCModel* domain = getNewDomain();
    if (!domain)
        return;
    domain->slotProperties(this);
    doRowAppend(domain, true);
}
