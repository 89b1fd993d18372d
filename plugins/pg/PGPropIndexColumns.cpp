/*
 * Turns each index column into a combo cell and back: doRowSet fills cell 1 of a row, and doRowGet
 * reads the same cell when a row is written back.
 */
#include "PGPropIndexColumns.h"

#include "PGIndex.h"
#include "PMTableBase.h"

#include <QHeaderView>
#include <QTableWidget>

PGPropIndexColumns::PGPropIndexColumns(PGIndex* i, QWidget* parent)
    : MVCPropTable(i, QStringLiteral("PGIndexColumn"), parent, false)
    , index(i)
{
    setColumnLabels({tr("Column")});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setButtonsVisible(buttonEditRow, false);
    doTableSet();
}

void PGPropIndexColumns::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    if (!object)
        return;
    PMTableBase* owner = index ? index->getTable() : nullptr;
    QStringList columns = owner ? owner->getColumnNames(0) : QStringList();
    const QString name = object->getName();
    // indexOf gives -1 for a name the table lacks: with table columns a and b and the name c, the
    // list becomes c, a, b and entry 0 is current.
    int current = name.isEmpty() ? 0 : int(columns.indexOf(name));
    if (current < 0) {
        columns.prepend(name);
        current = 0;
    }
    setComboCell(row, 1, columns, current);
}

void PGPropIndexColumns::doRowGet(int row, MVCModel* object)
{
    // A row whose cell holds no combo keeps its object's name.
    if (getComboCell(row, 1))
        object->setName(getComboCellText(row, 1).trimmed());
}

void PGPropIndexColumns::slotNew()
{
    if (index)
        doRowAppend(index->getNewIndexColumn(), true);
}

void PGPropIndexColumns::slotApply()
{
    MVCPropTable::slotApply();
    doStabalize();
}
