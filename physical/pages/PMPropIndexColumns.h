// The "Columns" page of an index: one row per index column, in order, with the table column it
// names (a drop-down of the table's columns) and its sort order (empty, "ASC", "DESC"). A row
// whose entry was picked is written back when the page is applied; New adds an unnamed index
// column at once (taken back on Cancel).
#pragma once

#include "MVCPropTable.h"

#include <QPointer>

class PMIndex;

class PMPropIndexColumns : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropIndexColumns(PMIndex* index, QWidget* parent = nullptr);

public slots:
    void slotNew() override;

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;

private:
    QPointer<PMIndex> index;
};
