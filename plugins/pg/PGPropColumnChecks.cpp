/*
 * Extends the generic checks page with four rows that are filled from the column once, on
 * construction. Edits then stay in the widgets until slotApply hands them to the column's setters.
 */
#include "PGPropColumnChecks.h"

#include "FGWPropGrid.h"
#include "PGColumn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

PGPropColumnChecks::PGPropColumnChecks(PGColumn* c, QWidget* parent)
    : PMPropColumnChecks(c, parent)
    , column(c)
{
    FGWPropGrid* grid = getGrid();
    // The base class has already put its rows into the grid, so these follow them: after 5 generic
    // rows, say, they are rows 5 to 8.
    const int first = grid->rowCount();
    grid->setRowCount(first + 4);
    comboIdentity = grid->setComboRow(first, tr("Identity"),
        {QString(), QStringLiteral("ALWAYS"), QStringLiteral("BY DEFAULT")}, c->getIdentity(), false,
        tr("the server numbers the column's values through a sequence of its own\n"
           "ALWAYS: only the server gives values; BY DEFAULT: where none is given"));
    lineIdentityOptions = grid->setLineRow(first + 1, tr("Identity Options"), c->getIdentityOptions(),
        tr("the options of the identity's sequence, for instance START WITH 100 INCREMENT BY 5"));
    lineGenerated = grid->setLineRow(first + 2, tr("Generated"), c->getGenerated(),
        tr("the expression that computes the column's value from the other columns of its row"));
    checkStored = grid->setCheckRow(
        first + 3, tr("Stored"), c->getStored(), tr("the generated value is computed on writing and stored"));
}

void PGPropColumnChecks::slotApply()
{
    PMPropColumnChecks::slotApply();
    // The guarded pointer is null once the column has been deleted; the generic rows have had
    // their own apply by then.
    if (!column)
        return;
    column->setIdentity(comboIdentity->currentText());
    column->setIdentityOptions(lineIdentityOptions->text());
    column->setGenerated(lineGenerated->text());
    column->setStored(checkStored->isChecked());
}
