/*
 * Maps the fields of each index to cells 1 to 3 of its row. doRowSet fills the cells and doRowGet
 * reads them back, so both must use the same cell numbers. A new index goes through slotProperties
 * first and gets its row after that call.
 */
#include "PGPropIndexes.h"

#include "PGIndex.h"
#include "PGTable.h"
#include "PMPropCells.h"

#include <QHeaderView>
#include <QTableWidget>

PGPropIndexes::PGPropIndexes(PGTable* t, QWidget* parent)
    : MVCPropTable(t, QStringLiteral("PGIndex"), parent, false)
    , owner(t)
{
    setColumnLabels({tr("Name"), tr("Unique"), tr("Access Method")});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    doTableSet();
    // Wide enough to show every column, the stretched last one at its least width too.
    setMinimumWidth(table->horizontalHeader()->length() + table->horizontalHeader()->defaultSectionSize() + 40);
}

void PGPropIndexes::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    // The cast gives null for a null object as well as for one of another class; such a row keeps
    // just what the base class put there.
    auto* index = qobject_cast<PGIndex*>(object);
    if (!index)
        return;
    setCellText(row, 1, index->getName());
    setComboCell(row, 2, {QString(), QStringLiteral("*")}, index->getUnique() ? 1 : 0);
    PMPropCells::setStoredComboCell(this, row, 3, index->getAccessMethod(),
        {QString(), QStringLiteral("RTREE"), QStringLiteral("BTREE"), QStringLiteral("HASH"), QStringLiteral("GIST")});
}

void PGPropIndexes::doRowGet(int row, MVCModel* object)
{
    auto* index = qobject_cast<PGIndex*>(object);
    if (!index)
        return;
    index->setName(getCellText(row, 1).trimmed());
    // Entry 0 is the empty text and entry 1 the mark, so a non-empty cell means unique.
    index->setUnique(!getComboCellText(row, 2).isEmpty());
    index->setAccessMethod(getComboCellText(row, 3).trimmed());
}

void PGPropIndexes::slotNew()
{
    PMIndex* index = owner ? owner->getNewIndex() : nullptr;
    if (!index)
        return;
    index->slotProperties(this);
    doRowAppend(index, true);
}
