/*
 * Specialises the object grid for the columns of an index. The base grid drives it: doRowSet fills
 * a row from an index column and doRowGet writes the row's two drop-downs back to it. Column names
 * on offer come from the index's table.
 */
#include "PMPropIndexColumns.h"

#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMPropCells.h"
#include "PMTableBase.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

PMPropIndexColumns::PMPropIndexColumns(PMIndex* i, QWidget* parent)
    : MVCPropTable(i, QStringLiteral("PMIndexColumn"), parent, false)
    , index(i)
{
    table->setColumnCount(3);
    table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Column")));
    table->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("Order")));
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->setColumnWidth(1, 200);
    setButtonsVisible(buttonEditRow, false);
    // The fill comes last, since the rows need the three grid columns set up above.
    doTableSet();
}

void PMPropIndexColumns::doRowSet(int row, MVCModel* object)
{
    // The base sets up the row first, and the two drop-downs are then added in columns 1 and 2.
    MVCPropTable::doRowSet(row, object);
    auto* column = qobject_cast<PMIndexColumn*>(object);
    if (!column)
        return;
    // With the index or its table gone the list of choices is empty, but the stored name is still
    // handed to the cell.
    PMTableBase* owner = index ? index->getTable() : nullptr;
    PMPropCells::setStoredComboCell(
        this, row, 1, column->getName(), owner ? owner->getColumnNames(0) : QStringList());
    PMPropCells::setStoredComboCell(
        this, row, 2, column->getOrder(), {QString(), QStringLiteral("ASC"), QStringLiteral("DESC")});
}

void PMPropIndexColumns::doRowGet(int row, MVCModel* object)
{
    auto* column = qobject_cast<PMIndexColumn*>(object);
    if (!column)
        return;
    column->setName(getComboCellText(row, 1).trimmed());
    column->setOrder(getComboCellText(row, 2).trimmed());
}

void PMPropIndexColumns::slotNew()
{
    if (index)
        doRowAppend(index->getNewIndexColumn(), true);
}
