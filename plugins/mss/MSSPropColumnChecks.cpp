#include "MSSPropColumnChecks.h"

#include "FGWPropGrid.h"
#include "MSSColumn.h"

#include <QCheckBox>
#include <QLineEdit>

MSSPropColumnChecks::MSSPropColumnChecks(MSSColumn* c, QWidget* parent)
    : PMPropColumnChecks(c, parent, 3)
    , column(c)
{
    FGWPropGrid* grid = getGrid();
    const int row = getExtraRow();
    checkAutoInc = grid->setCheckRow(row, tr("Auto Increment"), column->getAutoInc(),
        tr("server will automatically create a new value for this column\ngreat for primary keys"));
    lineSeed = grid->setLineRow(row + 1, tr("Seed"), QString::number(column->getSeed()));
    lineIncrement = grid->setLineRow(row + 2, tr("Increment"), QString::number(column->getIncrement()));
    slotActivateAutoInc(column->getAutoInc());
    connect(checkAutoInc, &QCheckBox::toggled, this, &MSSPropColumnChecks::slotActivateAutoInc);
}

void MSSPropColumnChecks::slotApply()
{
    PMPropColumnChecks::slotApply();
    column->setAutoInc(checkAutoInc->isChecked());
    if (!checkAutoInc->isChecked())
        return;
    column->setSeed(lineSeed->text().trimmed().toInt());
    column->setIncrement(lineIncrement->text().trimmed().toInt());
}

void MSSPropColumnChecks::slotActivateAutoInc(bool inc)
{
    lineSeed->setEnabled(inc);
    lineIncrement->setEnabled(inc);
}
