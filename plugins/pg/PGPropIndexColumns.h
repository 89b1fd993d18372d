// The "Columns" page of a PostgreSQL index: one row per index column (class PGIndexColumn), in
// order, with a drop-down of its table's columns. A nameless index column shows the table's first
// column; a name the table no longer has shows as an entry of its own ahead of the table's columns,
// so that it is kept unless another column is picked. As on every object grid, New adds an index
// column to the index at once (taken back on Cancel), and picked entries, Delete, Up and Down
// reach the index when the page is applied (OK), which writes every row back, so each index
// column ends up naming the column its row shows.
#pragma once

#include "MVCPropTable.h"

#include <QPointer>

class PGIndex;

class PGPropIndexColumns : public MVCPropTable
{
    Q_OBJECT
public:
    PGPropIndexColumns(PGIndex* index, QWidget* parent = nullptr);

public slots:
    void slotNew() override;
    void slotApply() override;

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;

private:
    QPointer<PGIndex> index;
};
