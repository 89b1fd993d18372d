/*
 * Edits a table's script switches and filegroups in a grid of four rows. The constructor copies
 * the table's values into the cells, and nothing reaches the table again before slotApply.
 */
#include "MSSPropTableOptions.h"

#include "FGWPropGrid.h"
#include "MSSTable.h"
#include "PMPropCells.h"

#include <QCheckBox>
#include <QComboBox>

MSSPropTableOptions::MSSPropTableOptions(MSSTable* t, QWidget* parent)
    : FGWPropWidget(parent)
    , table(t)
    , grid(new FGWPropGrid(4, this))
{
    // The two switches take rows 0 and 1, so the filegroups start at row 2.
    PMPropCells::setScriptRows(grid, 0, t, &checkCreate, &checkDrop);
    const QStringList filegroups = {QString(), QStringLiteral("DEFAULT")};
    comboOn = grid->setComboRow(2, tr("ON"), filegroups, t->getOn(), true, tr("The filegroup on which the table is stored"));
    comboTextImageOn = grid->setComboRow(3, tr("TEXTIMAGE_ON"), filegroups, t->getTextImageOn(), true,
        tr("The text, ntext, and image columns are stored on the specified filegroup."));
}

void MSSPropTableOptions::slotApply()
{
    // The QPointer turns null when the table is deleted while the tab is still open.
    if (!table)
        return;
    table->setCreateSQLCreate(checkCreate->isChecked());
    table->setCreateSQLDrop(checkDrop->isChecked());
    // An empty text makes MSSTable::getSQLCreate leave the clause out.
    table->setOn(comboOn->currentText().trimmed());
    table->setTextImageOn(comboTextImageOn->currentText().trimmed());
}
