/*
 * Shows a column's value rules as rows of a grid and writes them back on apply. The constructors
 * read the column once; after that the widgets hold the state until slotApply. Row numbers are
 * fixed: 0 to 11 belong to this page, and rows of a derived page follow them.
 */
#include "PMPropColumnChecks.h"

#include "FGWPropGrid.h"
#include "PMColumn.h"
#include "PMModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

QStringList PMPropColumnChecks::getDefaultItems(PMModel* model)
{
    QStringList keywords;
    if (model) {
        if (const char** values = model->getDefaultValues()) {
            // The array has no length of its own; a null pointer ends it.
            for (const char** v = values; *v; ++v)
                keywords << QString::fromLatin1(*v);
        }
    }
    std::sort(keywords.begin(), keywords.end());
    // The empty text is put in front after sorting, so "USER" and "NULL" give "", "NULL", "USER",
    // and a column without a default finds its entry first.
    return QStringList(QString()) + keywords;
}

PMPropColumnChecks::PMPropColumnChecks(PMColumn* c, QWidget* parent)
    : PMPropColumnChecks(c, parent, 0)
{ }

PMPropColumnChecks::PMPropColumnChecks(PMColumn* c, QWidget* parent, int extraRows)
    : FGWPropWidget(parent)
    , column(c)
{
    PMModel* model = column->getModel();
    // With two extra rows the grid has 14, and the derived page fills 12 and 13 itself. A new
    // generic row here needs getExtraRow() raised with it, or it would fall on the first extra
    // one.
    grid = new FGWPropGrid(getExtraRow() + extraRows, this);
    checkPrimaryKey = grid->setCheckRow(
        0, tr("Primary Key"), column->getPrimaryKey(), tr("column is (or is part of) a primary key"));
    // The user cannot toggle the key boxes, so slotApply hands back the flags as they were read
    // here.
    checkPrimaryKey->setEnabled(false);
    checkForeignKey
        = grid->setCheckRow(1, tr("Foreign Key"), column->getForeignKey(), tr("column value comes from another table"));
    checkForeignKey->setEnabled(false);
    checkMandatory = grid->setCheckRow(2, tr("Mandatory"), column->getMandatory(), tr("column must have a value"));
    comboDefault = grid->setComboRow(3, tr("Default"), getDefaultItems(model), column->getDefault(), true,
        tr("specifies a default column value that is entered when no other entry is made"));
    lineMinimum = grid->setLineRow(4, tr("Minimum"), column->getMinimum());
    lineMaximum = grid->setLineRow(5, tr("Maximum"), column->getMaximum());
    lineFormat = grid->setLineRow(6, tr("Format"), column->getFormat());
    lineUnit = grid->setLineRow(7, tr("Unit"), column->getUnit());
    checkUpperCase = grid->setCheckRow(8, tr("Upper Case"), column->getForceUpperCase(), tr("force values to upper case"));
    checkLowerCase = grid->setCheckRow(9, tr("Lower Case"), column->getForceLowerCase(), tr("force values to lower case"));
    checkRestrictModify = grid->setCheckRow(
        10, tr("Restrict Modify"), column->getRestrictModify(), tr("restrict ability to modify value"));
    checkHidden = grid->setCheckRow(11, tr("Hidden"), column->getHidden(), tr("column is hidden"));
}

void PMPropColumnChecks::slotApply()
{
    column->setPrimaryKey(checkPrimaryKey->isChecked());
    column->setForeignKey(checkForeignKey->isChecked());
    column->setMandatory(checkMandatory->isChecked());
    // currentText covers both a picked keyword and a text typed by hand.
    column->setDefault(comboDefault->currentText().trimmed());
    column->setMinimum(lineMinimum->text().trimmed());
    column->setMaximum(lineMaximum->text().trimmed());
    column->setFormat(lineFormat->text().trimmed());
    column->setUnit(lineUnit->text().trimmed());
    column->setForceUpperCase(checkUpperCase->isChecked());
    column->setForceLowerCase(checkLowerCase->isChecked());
    column->setRestrictModify(checkRestrictModify->isChecked());
    column->setHidden(checkHidden->isChecked());
}
