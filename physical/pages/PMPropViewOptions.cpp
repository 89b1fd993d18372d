/*
 * Presents a view's create, drop and parse flags as check boxes in one grid and writes them back
 * on apply.
 */
#include "PMPropViewOptions.h"

#include "FGWPropGrid.h"
#include "PMPropCells.h"
#include "PMView.h"

#include <QCheckBox>

PMPropViewOptions::PMPropViewOptions(PMView* v, QWidget* parent)
    : FGWPropWidget(parent)
    , view(v)
{
    grid = new FGWPropGrid(3, this);
    // Takes rows 0 and 1, so Parse follows at row 2, and sets the two pointers that slotApply
    // reads.
    PMPropCells::setScriptRows(grid, 0, v, &checkCreate, &checkDrop);
    checkParse = grid->setCheckRow(2, tr("Parse"), v->getParse(),
        tr("Try to be smart by simple parse on SQL to get tables and columns."));
}

void PMPropViewOptions::slotApply()
{
    if (!view)
        return;
    view->setCreateSQLCreate(checkCreate->isChecked());
    view->setCreateSQLDrop(checkDrop->isChecked());
    view->setParse(checkParse->isChecked());
}
