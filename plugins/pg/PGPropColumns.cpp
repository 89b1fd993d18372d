/*
 * Moves the columns of a table between model objects and grid cells, one row for each object.
 * doRowSet fills a row from a column and doRowGet writes a row back, both by the positions in
 * enumColumns. The labels, the texts and that enumeration have to keep one order. The domain goes
 * one way only: it is shown but not read back.
 */
#include "PGPropColumns.h"

#include "PGTable.h"
#include "PMColumn.h"
#include "PMDomain.h"

#include <QHeaderView>
#include <QTableWidget>

PGPropColumns::PGPropColumns(PGTable* t, QWidget* parent)
    : MVCPropTable(t, QStringLiteral("PGColumn"), parent, false)
    , owner(t)
{
    setColumnLabels({tr("Name"), tr("Code"), tr("Domain"), tr("Type"), tr("Length"), tr("Precision1"),
        tr("Precision2"), tr("Scale"), tr("Default"), tr("Mandatory"), tr("Primary Key"), tr("Foreign Key")});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    doTableSet();
    // Wide enough to show every column, the stretched last one at its least width too.
    setMinimumWidth(table->horizontalHeader()->length() + table->horizontalHeader()->defaultSectionSize() + 40);
}

void PGPropColumns::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    auto* column = qobject_cast<PMColumn*>(object);
    if (!column)
        return;
    const QString mark = QStringLiteral("*");
    PMDomain* domain = column->getDomain();
    const QString texts[] = {column->getName(), column->getCode(), domain ? domain->getName() : QString(),
        column->getDataType(), column->getLength(), column->getPrecision1(), column->getPrecision2(),
        column->getScale(), column->getDefault(), column->getMandatory() ? mark : QString(),
        column->getPrimaryKey() ? mark : QString(), column->getForeignKey() ? mark : QString()};
    // The enumeration starts at 1 and the array at 0, hence the subtraction: colType is 4 and
    // takes texts[3], the data type. A new grid column needs its place in the enumeration, the
    // labels and this array alike.
    for (int c = colName; c <= colForeignKey; ++c)
        setCellText(row, c, texts[c - colName]);
    // The domain is chosen in the column's own dialog; here it only shows.
    if (QTableWidgetItem* item = table->item(row, colDomain))
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

void PGPropColumns::doRowGet(int row, MVCModel* object)
{
    auto* column = qobject_cast<PMColumn*>(object);
    if (!column)
        return;
    auto text = [this, row](int c) { return getCellText(row, c).trimmed(); };
    column->setName(text(colName));
    column->setCode(text(colCode));
    column->setLength(text(colLength));
    column->setPrecision1(text(colPrecision1));
    column->setPrecision2(text(colPrecision2));
    column->setScale(text(colScale));
    column->setDataType(text(colType));
    column->setDefault(text(colDefault));
    // A mark counts by its cell not being empty, so clearing the cell is what takes the flag away.
    column->setMandatory(!getCellText(row, colMandatory).isEmpty());
    column->setPrimaryKey(!getCellText(row, colPrimaryKey).isEmpty());
    column->setForeignKey(!getCellText(row, colForeignKey).isEmpty());
}

void PGPropColumns::slotNew()
{
    // The table may have been deleted while the page is open; then there is nothing to add a
    // column to.
    PMColumn* column = owner ? owner->getNewColumn() : nullptr;
    if (!column)
        return;
    column->slotProperties(this);
    doRowAppend(column, true);
}
