/*
 * Puts the switches of an index into a small grid and copies them back on apply, unless the index
 * has been deleted by then.
 */
#include "PMPropIndexOptions.h"

#include "FGWPropGrid.h"
#include "PMIndex.h"
#include "PMPropCells.h"

#include <QCheckBox>

PMPropIndexOptions::PMPropIndexOptions(PMIndex* i, QWidget* parent)
    : FGWPropWidget(parent)
    , index(i)
{
    // Row 0 is the unique switch, and rows 1 and 2 are the script switches that setScriptRows adds
    // from row 1 on.
    grid = new FGWPropGrid(3, this);
    checkUnique = grid->setCheckRow(0, tr("Unique"), i->getUnique(), tr("values must be unique"));
    PMPropCells::setScriptRows(grid, 1, i, &checkCreate, &checkDrop);
}

void PMPropIndexOptions::slotApply()
{
    if (!index)
        return;
    index->setUnique(checkUnique->isChecked());
    index->setCreateSQLCreate(checkCreate->isChecked());
    index->setCreateSQLDrop(checkDrop->isChecked());
}
