// The "Options" page of a PostgreSQL sequence: a Property/Value grid with its increment, minimum,
// maximum, start and cache values (free texts, so that 64-bit values and anything else typed are
// kept as they stand) and its cycle flag. The sequence is written only in slotApply: the five texts
// with surrounding blanks removed (an emptied field clears the option), then the flag. The grid's
// column widths are kept under this page's class name.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class FGWPropGrid;
class PGSequence;
class QCheckBox;
class QLineEdit;

class PGPropSequenceOptions : public FGWPropWidget
{
    Q_OBJECT
public:
    PGPropSequenceOptions(PGSequence* sequence, QWidget* parent = nullptr);

    enum enumRows
    {
        rowInc = 0,
        rowMin,
        rowMax,
        rowStart,
        rowCache,
        rowCycle
    };

    FGWPropGrid* getGrid() const { return grid; }
    // The line edit of a value row (rowInc .. rowCache), else null.
    QLineEdit* getField(int row) const { return row >= rowInc && row < rowCycle ? fields[row] : nullptr; }
    QCheckBox* getCycle() const { return checkCycle; }

public slots:
    void slotApply() override;

private:
    QPointer<PGSequence> sequence;
    FGWPropGrid* grid;
    QLineEdit* fields[rowCycle] = {};
    QCheckBox* checkCycle;
};
