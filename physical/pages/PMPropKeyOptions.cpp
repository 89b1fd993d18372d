/*
 * Builds a grid whose rows depend on what the key supports, then reads back just the editors that
 * were made. An option that is not offered leaves its member pointer null, and slotApply uses that
 * as the sign to leave the key's stored value alone. The script switches are present for every
 * key.
 */
#include "PMPropKeyOptions.h"

#include "FGWPropGrid.h"
#include "PMKey.h"
#include "PMPropCells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>

namespace {

// The empty entry is added after sorting, so "no option" stands first whatever the other entries
// are.
QStringList sortedWithEmpty(QStringList options)
{
    options.sort();
    options.prepend(QString());
    return options;
}

} // namespace

PMPropKeyOptions::PMPropKeyOptions(PMKey* k, QWidget* parent)
    : FGWPropWidget(parent)
    , key(k)
{
    const bool match = k->hasMatchOption();
    const bool onDelete = k->hasOnDeleteOption();
    const bool onUpdate = k->hasOnUpdateOption();
    const bool deferral = k->hasDeferrableOption();
    // The two fixed rows are the script switches, and deferral adds two because it has two check
    // boxes. With all options offered the count is 2 + 1 + 1 + 1 + 2 = 7; with On Delete alone it
    // is 3. The count must agree with the rows added below.
    const int rows = 2 + (match ? 1 : 0) + (onDelete ? 1 : 0) + (onUpdate ? 1 : 0) + (deferral ? 2 : 0);
    grid = new FGWPropGrid(rows, this);
    // The counter advances only when a row is added, so the offered options follow each other
    // without gaps.
    int row = 0;
    if (match) {
        comboMatch = grid->setComboRow(row++, tr("Match"),
            {QString(), QStringLiteral("FULL"), QStringLiteral("PARTIAL")}, k->getMatch(), true,
            tr("There are three match types: MATCH FULL, MATCH PARTIAL, and a default match type\nif none is "
               "specified. MATCH FULL will not allow one column of a multi-column foreign key\nto be NULL "
               "unless "
               "all foreign key columns are NULL. The default MATCH type allows some foreign key columns to "
               "be "
               "NULL while other parts of the foreign key are not NULL. MATCH PARTIAL is currently not "
               "supported."));
    }
    if (onDelete) {
        comboOnDelete = grid->setComboRow(row++, tr("On Delete"), sortedWithEmpty(k->getOnDeleteOptions()),
            k->getOnDelete(), true,
            tr("The action to do when a referenced row in the referenced table is being deleted."));
    }
    if (onUpdate) {
        comboOnUpdate = grid->setComboRow(row++, tr("On Update"), sortedWithEmpty(k->getOnUpdateOptions()),
            k->getOnUpdate(), true,
            tr("The action to do when a referenced column in the referenced table is being\nupdated to a new "
               "value. If the row is updated, but the referenced column is not changed, no\naction is "
               "done."));
    }
    if (deferral) {
        checkDeferrable = grid->setCheckRow(row++, tr("Deferrable"), k->getDeferrable(),
            tr("This controls whether the constraint can be deferred to the end of the transaction. If "
               "DEFERRABLE,\nSET CONSTRAINTS ALL DEFERRED will cause the foreign key to be checked only at "
               "the "
               "end of the\ntransaction. NOT DEFERRABLE is the default."));
        checkDeferred = grid->setCheckRow(
            row++, tr("Deferred"), k->getDeferred(), tr("default time to check the constraint"));
    }
    // The counter now stands at the first of the two remaining rows. With On Delete alone it is 1,
    // so the script switches take rows 1 and 2 of 3.
    PMPropCells::setScriptRows(grid, row, k, &checkCreate, &checkDrop);
}

void PMPropKeyOptions::slotApply()
{
    if (!key)
        return;
    if (comboMatch)
        key->setMatch(comboMatch->currentText().trimmed());
    if (comboOnDelete)
        key->setOnDelete(comboOnDelete->currentText().trimmed());
    if (comboOnUpdate)
        key->setOnUpdate(comboOnUpdate->currentText().trimmed());
    // Both deferral boxes are created under the same condition, so testing the first also covers
    // the second.
    if (checkDeferrable) {
        key->setDeferrable(checkDeferrable->isChecked());
        key->setDeferred(checkDeferred->isChecked());
    }
    key->setCreateSQLCreate(checkCreate->isChecked());
    key->setCreateSQLDrop(checkDrop->isChecked());
}
