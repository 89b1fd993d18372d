// The "Columns" page of a MySQL index: one row per index column (class MYIndexColumn), in order,
// with a drop-down of its table's columns and its prefix length. New adds an index column to the
// index at once (taken back on Cancel); applying the page deletes, moves and writes every row
// back, the length trimmed.
#pragma once

#include "MVCPropTable.h"

#include <QPointer>

class MYIndex;

class MYPropIndexColumns : public MVCPropTable
{
    Q_OBJECT
public:
    MYPropIndexColumns(MYIndex* index, QWidget* parent = nullptr);

public slots:
    void slotNew() override;
    // Applies the grid and writes every row back.
    void slotApply() override;

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;

private:
    QPointer<MYIndex> index;
};
