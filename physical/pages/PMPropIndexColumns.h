// The "Columns" page of an index: one row per index column, in order, with the table column it
// names (a drop-down of the table's columns) and its sort order (empty, "ASC", "DESC"). A row is
// written back as soon as an entry is picked; New adds an unnamed index column at once.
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
