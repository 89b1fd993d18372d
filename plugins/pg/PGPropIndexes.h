// A grid of the indexes of a PostgreSQL table (class PGIndex): name, Unique (a drop-down of empty
// and "*") and access method (a drop-down of empty, RTREE, BTREE, HASH and GIST; a method read
// from the catalog in lower case, or any other text, shows as an entry of its own ahead of them and
// is kept unless another is picked). A changed row is written back when the page is applied. New
// makes an index, opens its dialog and keeps its row whatever the outcome (until the owning dialog
// is cancelled).
#pragma once

#include "MVCPropTable.h"

#include <QPointer>

class PGTable;

class PGPropIndexes : public MVCPropTable
{
    Q_OBJECT
public:
    PGPropIndexes(PGTable* table, QWidget* parent = nullptr);

public slots:
    void slotNew() override;

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;

private:
    QPointer<PGTable> owner;
};
