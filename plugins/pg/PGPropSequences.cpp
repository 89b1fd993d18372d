/*
 * Shows each sequence as a row of plain text cells, numbered by enumColumns. doRowSet writes the
 * cells and doRowGet takes them back through the setters without checking that they are numbers. A
 * new sequence goes through slotProperties before its row is appended.
 */
#include "PGPropSequences.h"

#include "PGModel.h"
#include "PGSequence.h"

#include <QHeaderView>
#include <QTableWidget>

PGPropSequences::PGPropSequences(PGModel* m, QWidget* parent)
    : MVCPropTable(m, QStringLiteral("PGSequence"), parent, false)
    , owner(m)
{
    setColumnLabels({tr("Name"), tr("Inc"), tr("Min"), tr("Max"), tr("Start"), tr("Cache"), tr("Cycle")});
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    doTableSet();
    // Wide enough to show every column, the stretched last one at its least width too.
    setMinimumWidth(table->horizontalHeader()->length() + table->horizontalHeader()->defaultSectionSize() + 40);
}

void PGPropSequences::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    auto* sequence = qobject_cast<PGSequence*>(object);
    if (!sequence)
        return;
    // The texts must stand in the order of enumColumns, because the loop picks them by offset:
    // colName (1) takes texts[0] and colCycle (7) takes texts[6]. A new column needs its place in
    // both.
    const QString texts[] = {sequence->getName(), sequence->getInc(), sequence->getMin(), sequence->getMax(),
        sequence->getStart(), sequence->getCache(), sequence->getCycle() ? QStringLiteral("*") : QString()};
    for (int c = colName; c <= colCycle; ++c)
        setCellText(row, c, texts[c - colName]);
}

void PGPropSequences::doRowGet(int row, MVCModel* object)
{
    auto* sequence = qobject_cast<PGSequence*>(object);
    if (!sequence)
        return;
    auto text = [this, row](int c) { return getCellText(row, c).trimmed(); };
    sequence->setName(text(colName));
    sequence->setInc(text(colInc));
    sequence->setMin(text(colMin));
    sequence->setMax(text(colMax));
    sequence->setStart(text(colStart));
    sequence->setCache(text(colCache));
    // What the mark says does not matter: "x" sets the flag just as "*" does, and an emptied cell
    // clears it.
    sequence->setCycle(!text(colCycle).isEmpty());
}

void PGPropSequences::slotNew()
{
    PMSequence* sequence = owner ? owner->getNewSequence() : nullptr;
    if (!sequence)
        return;
    sequence->slotProperties(this);
    doRowAppend(sequence, true);
}
