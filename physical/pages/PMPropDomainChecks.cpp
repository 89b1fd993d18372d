/*
 * Edits the simple value rules of a domain in a two-column grid. The constructor fills one row per
 * property from the domain and keeps the editor that each row returns. On apply the editors are
 * read straight back, so nothing reaches the domain before that.
 */
#include "PMPropDomainChecks.h"

#include "FGWPropGrid.h"
#include "PMDomain.h"
#include "PMPropColumnChecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

PMPropDomainChecks::PMPropDomainChecks(PMDomain* d, QWidget* parent)
    : FGWPropWidget(parent)
    , domain(d)
{
    // The row count must cover the highest row index used below: nine rows, numbered 0 to 8. A new
    // property needs a larger count as well as its own row.
    grid = new FGWPropGrid(9, this);
    comboDefault = grid->setComboRow(0, tr("Default"), PMPropColumnChecks::getDefaultItems(domain->getModel()),
        domain->getDefault(), true, tr("specifies a default column value that is entered when no other entry is made"));
    lineMinimum = grid->setLineRow(1, tr("Minimum"), domain->getMinimum());
    lineMaximum = grid->setLineRow(2, tr("Maximum"), domain->getMaximum());
    lineFormat = grid->setLineRow(3, tr("Format"), domain->getFormat());
    lineUnit = grid->setLineRow(4, tr("Unit"), domain->getUnit());
    checkMandatory = grid->setCheckRow(5, tr("Mandatory"), domain->isMandatory(), tr("mandatory values ( not null )"));
    checkUpperCase = grid->setCheckRow(6, tr("Upper Case"), domain->getForceUpperCase(), tr("force values to upper case"));
    checkLowerCase = grid->setCheckRow(7, tr("Lower Case"), domain->getForceLowerCase(), tr("force values to lower case"));
    checkRestrictModify = grid->setCheckRow(
        8, tr("Restrict Modify"), domain->getRestrictModify(), tr("restrict ability to modify value"));
}

void PMPropDomainChecks::slotApply()
{
    // Trimming turns " 10 " into "10", and an entry of blanks only is stored as an empty string.
    domain->setMinimum(lineMinimum->text().trimmed());
    domain->setMaximum(lineMaximum->text().trimmed());
    domain->setDefault(comboDefault->currentText().trimmed());
    domain->setFormat(lineFormat->text().trimmed());
    domain->setUnit(lineUnit->text().trimmed());
    domain->setMandatory(checkMandatory->isChecked());
    domain->setForceUpperCase(checkUpperCase->isChecked());
    domain->setForceLowerCase(checkLowerCase->isChecked());
    domain->setRestrictModify(checkRestrictModify->isChecked());
}
