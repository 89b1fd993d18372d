/*
 * Fills each row from an index column and writes it back through the hooks of MVCPropTable.
 * doRowSet and doRowGet must agree on the cells: 1 holds the column drop-down, 2 the length.
 */
#include "MYPropIndexColumns.h"

#include "MYIndex.h"
#include "PMTableBase.h"

#include <QTableWidget>

MYPropIndexColumns::MYPropIndexColumns(MYIndex* i, QWidget* parent)
    : MVCPropTable(i, QStringLiteral("MYIndexColumn"), parent, false)
    , index(i)
{
    setColumnLabels({tr("Column"), tr("Length")});
    setButtonsVisible(buttonEditRow, false);
    // Comes last because filling rows uses index, and a virtual call made here already reaches
    // this class's doRowSet.
    doTableSet();
}

void MYPropIndexColumns::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    auto* column = qobject_cast<MYIndexColumn*>(object);
    if (!column)
        return;
    PMTableBase* owner = index ? index->getTable() : nullptr;
    QStringList columns = owner ? owner->getColumnNames(0) : QStringList();
    const QString name = column->getName();
    // An unnamed index column starts on the table's first column. For the name "old" and the
    // columns id and name, indexOf gives -1, so the choices become old, id, name with old
    // selected.
    int current = name.isEmpty() ? 0 : int(columns.indexOf(name));
    // A name the table no longer has is shown, and kept unless another column is picked.
    if (current < 0) {
        columns.prepend(name);
        current = 0;
    }
    setComboCell(row, 1, columns, current);
    table->setItem(row, 2, new QTableWidgetItem(column->getLength()));
}

void MYPropIndexColumns::doRowGet(int row, MVCModel* object)
{
    auto* column = qobject_cast<MYIndexColumn*>(object);
    if (!column)
        return;
    if (getComboCell(row, 1))
        column->setName(getComboCellText(row, 1).trimmed());
    if (QTableWidgetItem* length = table->item(row, 2))
        column->setLength(length->text().trimmed());
}

void MYPropIndexColumns::slotNew()
{
    if (index)
        doRowAppend(index->getNewIndexColumn(), true);
}

void MYPropIndexColumns::slotApply()
{
    MVCPropTable::slotApply();
    doStabalize();
}
