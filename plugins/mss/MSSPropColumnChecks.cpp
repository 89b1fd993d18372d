/*
 * Shows a column's identity settings below the generic checks and writes them back on apply. The
 * constructor fills the rows from the column, the Auto Increment box then switches the two number
 * fields, and slotApply stores the base's rows first.
 */
#include "MSSPropColumnChecks.h"

#include "FGWPropGrid.h"
#include "MSSColumn.h"
#include "ModalSeam.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

MSSPropColumnChecks::MSSPropColumnChecks(MSSColumn* c, QWidget* parent)
    : PMPropColumnChecks(c, parent, 3)
    , column(c)
{
    FGWPropGrid* grid = getGrid();
    // The 3 given to the base constructor reserves the rows row to row + 2 used here; a further
    // row needs a higher number there.
    const int row = getExtraRow();
    checkAutoInc = grid->setCheckRow(row, tr("Auto Increment"), column->getAutoInc(),
        tr("server will automatically create a new value for this column\ngreat for primary keys"));
    lineSeed = grid->setLineRow(row + 1, tr("Seed"), QString::number(column->getSeed()));
    lineIncrement = grid->setLineRow(row + 2, tr("Increment"), QString::number(column->getIncrement()));
    // An identity's increment is never 0: the field takes only other whole numbers.
    lineIncrement->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[1-9][0-9]*")), lineIncrement));
    // The first call sets the state by hand, since toggled is emitted on a change and not for the
    // value the box starts with.
    slotActivateAutoInc(column->getAutoInc());
    connect(checkAutoInc, &QCheckBox::toggled, this, &MSSPropColumnChecks::slotActivateAutoInc);
}

void MSSPropColumnChecks::slotApply()
{
    PMPropColumnChecks::slotApply();
    column->setAutoInc(checkAutoInc->isChecked());
    // With the box off, the column keeps its earlier seed and increment.
    if (!checkAutoInc->isChecked())
        return;
    column->setSeed(lineSeed->text().trimmed().toInt());
    // The validator lets unfinished input such as "-" or an empty field stand, and toInt gives 0
    // for that and for a number too large for an int, such as 99999999999.
    const int increment = lineIncrement->text().trimmed().toInt();
    if (increment != 0) {
        column->setIncrement(increment);
        return;
    }
    ModalSeam::warning(this, tr("Increment"),
        tr("The increment of an identity column is a whole number other than 0.\nThe increment stays %1.")
            .arg(column->getIncrement()));
}

void MSSPropColumnChecks::slotActivateAutoInc(bool inc)
{
    lineSeed->setEnabled(inc);
    lineIncrement->setEnabled(inc);
}
