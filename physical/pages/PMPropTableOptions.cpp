/*
 * Offers the create and drop switches of a table in one grid and keeps a second, empty grid ready
 * for derived pages.
 */
#include "PMPropTableOptions.h"

#include "FGWPropGrid.h"
#include "PMPropCells.h"
#include "PMTableBase.h"

#include <QCheckBox>
#include <QHBoxLayout>

PMPropTableOptions::PMPropTableOptions(PMTableBase* t, QWidget* parent)
    : FGWPropWidget(parent)
    , table(t)
{
    auto* layout = new QHBoxLayout(this);
    grid = new FGWPropGrid(0, this, false);
    grid->setHorizontalHeaderLabels({tr("Table property"), tr("Value")});
    layout->addWidget(grid);
    gridCreate = new FGWPropGrid(2, this, false);
    // The table grid keeps the page's widths, the create grid its own.
    gridCreate->setWidthName(QStringLiteral("Create"));
    gridCreate->setHorizontalHeaderLabels({tr("Create property"), tr("Value")});
    layout->addWidget(gridCreate);
    // Sets the two check box pointers that slotApply reads, so it has to run before any apply.
    PMPropCells::setScriptRows(gridCreate, 0, t, &checkCreate, &checkDrop);
    // The grid has no rows yet; a derived page that adds some has to show it again.
    grid->hide();
}

void PMPropTableOptions::slotApply()
{
    if (!table)
        return;
    table->setCreateSQLCreate(checkCreate->isChecked());
    table->setCreateSQLDrop(checkDrop->isChecked());
}
