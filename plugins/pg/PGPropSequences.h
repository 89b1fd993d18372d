// A grid of the sequences of a PostgreSQL model (class PGSequence): name, increment, minimum,
// maximum, start and cache values (free texts, 64-bit values kept as typed) and the Cycle mark
// ("*" when set; a cell of blanks only does not set it). A changed row is written back, trimmed,
// when the page is applied. New makes a sequence, opens its dialog and keeps its row whatever the
// outcome (until the owning dialog is cancelled).
#pragma once

#include "MVCPropTable.h"

#include <QPointer>

class PGModel;

class PGPropSequences : public MVCPropTable
{
    Q_OBJECT
public:
    PGPropSequences(PGModel* model, QWidget* parent = nullptr);

    enum enumColumns
    {
        colName = 1,
        colInc,
        colMin,
        colMax,
        colStart,
        colCache,
        colCycle
    };

public slots:
    void slotNew() override;

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;

private:
    QPointer<PGModel> owner;
};
