/*
 * Shows a table's keys as an editable grid on top of MVCPropTable. doRowSet fills a row from a key
 * and doRowGet writes it back, both treating a position in PMPropKeyGeneral's kind names as the
 * kind number. New and Delete also reach across to the Indexes grid, so that a key and its index
 * appear and vanish together.
 */
#include "PMPropKeys.h"

#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMPropCells.h"
#include "PMPropIndexes.h"
#include "PMPropKeyGeneral.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

#include <QHeaderView>
#include <QTableWidget>

PMPropKeys::PMPropKeys(PMTableBase* t, QWidget* parent)
    : MVCPropTable(t, QStringLiteral("PMKey"), parent, false)
    , owner(t)
{
    table->setColumnCount(4);
    table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Name")));
    table->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("Code")));
    table->setHorizontalHeaderItem(3, new QTableWidgetItem(tr("Type")));
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->setColumnWidth(1, 200);
    table->setColumnWidth(2, 120);
    // The columns must stand before the rows are filled. The call is made here because a virtual
    // call from the base constructor would not yet reach this class's doRowSet.
    doTableSet();
}

void PMPropKeys::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    auto* key = qobject_cast<PMKey*>(object);
    if (!key)
        return;
    table->setItem(row, 1, new QTableWidgetItem(key->getName()));
    table->setItem(row, 2, new QTableWidgetItem(key->getCode()));
    const QStringList kinds = PMPropKeyGeneral::getKindNames();
    // at() does no fallback, so getKind must give a valid position in the list of names.
    PMPropCells::setStoredComboCell(this, row, 3, kinds.at(PMPropKeyGeneral::getKind(key)), kinds);
}

void PMPropKeys::doRowGet(int row, MVCModel* object)
{
    auto* key = qobject_cast<PMKey*>(object);
    if (!key)
        return;
    if (QTableWidgetItem* name = table->item(row, 1))
        key->setName(name->text().trimmed());
    if (QTableWidgetItem* code = table->item(row, 2))
        key->setCode(code->text().trimmed());
    const int kind = PMPropKeyGeneral::getKindNames().indexOf(getComboCellText(row, 3));
    // indexOf gives -1 for a text that is no kind name, which leaves the key alone. An unchanged
    // kind is skipped as well, so changeKeyType runs only for a real change.
    if (kind >= 0 && kind != PMPropKeyGeneral::getKind(key))
        key->changeKeyType(kind);
}

void PMPropKeys::slotNew()
{
    if (!owner)
        return;
    PMKey* key = owner->getNewKey();
    if (!key)
        return;
    if (!key->slotProperties(this)) {
        // The rejected key has no row yet through which the grid could clean it up, so it is
        // deleted here.
        delete key;
        return;
    }
    PMModel* model = owner->getModel();
    // The test comes after the dialog and so sees the key as the user left it. Options of 37 (32 +
    // 4 + 1) ask for an index, 31 do not.
    if (model && (model->getCreateOption() & optionIndexForKey) && (key->getPrimary() || key->getUnique()))
        doNewIndex(key);
    doRowAppend(key, true);
}

void PMPropKeys::doNewIndex(PMKey* key)
{
    for (MVCModel* index : owner->getModels(QString(), QString(), QStringLiteral("PMIndex"), -1)) {
        // An index that already bears the key's name is left as it is, and this method does not
        // tie it to the key.
        if (index->getName() == key->getName())
            return;
    }
    PMIndex* index = owner->getNewIndex();
    if (!index)
        return;
    index->setName(key->getName());
    index->setUnique(true);
    for (MVCModel* object : key->getRefExpressionColumns())
        index->getNewIndexColumn()->setName(static_cast<PMRefExpression*>(object)->getChildColumn());
    // The tie is recorded on both sides: the key uses the index, and the index is used by the key.
    key->doUsesAdd(index);
    index->doUsedByAdd(key);
    // Shown on the Indexes tab as made there: applied with it, and gone again on Cancel.
    if (MVCPropTable* indexes = PMPropIndexes::getTabGrid(this, 2, QStringLiteral("Indexes")))
        indexes->doRowAdd(index, false);
}

void PMPropKeys::slotDelete()
{
    // The key is looked up first, because once the base has taken the row out the current row no
    // longer leads to it.
    auto* key = qobject_cast<PMKey*>(getModel(getRowNumStrict()));
    MVCPropTable::slotDelete();
    // A key's own index goes with the key.
    PMIndex* index = key ? key->getIndex() : nullptr;
    if (!index)
        return;
    if (MVCPropTable* indexes = PMPropIndexes::getTabGrid(this, 2, QStringLiteral("Indexes")))
        indexes->doRowRemove(index);
}
