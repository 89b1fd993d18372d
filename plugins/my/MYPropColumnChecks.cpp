/*
 * Adds four check rows to the generic column checks, filled from the column when the page is built
 * and written back when it is applied.
 */
#include "MYPropColumnChecks.h"

#include "FGWPropGrid.h"
#include "MYColumn.h"

#include <QCheckBox>

MYPropColumnChecks::MYPropColumnChecks(MYColumn* c, QWidget* parent)
    : PMPropColumnChecks(c, parent)
    , column(c)
{
    FGWPropGrid* grid = getGrid();
    // The new rows start after those the base made, whatever their number: with 3 generic rows
    // they take rows 3 to 6.
    const int first = grid->rowCount();
    grid->setRowCount(first + 4);
    checkUnsigned = grid->setCheckRow(first, tr("Unsigned"), c->getUnsigned(),
        tr("numeric is signed\nunsigned can be a larger number but\ncan never be negative"));
    checkZeroFill = grid->setCheckRow(
        first + 1, tr("Zero Fill"), c->getZeroFill(), tr("initializes the value with zero's"));
    checkBinary = grid->setCheckRow(
        first + 2, tr("Binary"), c->getBinary(), tr("data is binary where it otherwise would be text"));
    checkAutoInc = grid->setCheckRow(first + 3, tr("Auto Increment"), c->getAutoInc(),
        tr("server will automatically create a new value for this column\ngreat for primary keys"));
}

void MYPropColumnChecks::slotApply()
{
    PMPropColumnChecks::slotApply();
    // The QPointer turns null when the column is destroyed, and there is then nothing to write to.
    if (!column)
        return;
    column->setUnsigned(checkUnsigned->isChecked());
    column->setZeroFill(checkZeroFill->isChecked());
    column->setBinary(checkBinary->isChecked());
    column->setAutoInc(checkAutoInc->isChecked());
}
