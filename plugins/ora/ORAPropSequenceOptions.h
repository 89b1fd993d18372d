// The "Options" page of an Oracle sequence: a Property/Value grid with its increment, minimum,
// maximum, start and cache values (integers of up to 28 digits with an optional sign; nothing
// else can be typed) and its cycle and order flags. The sequence is written only in slotApply: the
// five texts with surrounding blanks removed (an emptied field clears the option, a text that is
// no such integer is refused with a message and the option kept), then the two flags. The grid's column
// widths are kept under this page's class name.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class FGWPropGrid;
class ORASequence;
class QCheckBox;
class QLineEdit;

class ORAPropSequenceOptions : public FGWPropWidget
{
    Q_OBJECT
public:
    ORAPropSequenceOptions(ORASequence* sequence, QWidget* parent = nullptr);

    enum enumRows
    {
        rowInc = 0,
        rowMin,
        rowMax,
        rowStart,
        rowCache,
        rowCycle,
        rowOrder
    };

    FGWPropGrid* getGrid() const { return grid; }
    // The line edit of a value row (rowInc .. rowCache), else null.
    QLineEdit* getField(int row) const { return row >= rowInc && row < rowCycle ? fields[row] : nullptr; }
    QCheckBox* getCycle() const { return checkCycle; }
    QCheckBox* getOrder() const { return checkOrder; }

public slots:
    void slotApply() override;

private:
    QPointer<ORASequence> sequence;
    FGWPropGrid* grid;
    QLineEdit* fields[rowCycle] = {};
    QCheckBox* checkCycle;
    QCheckBox* checkOrder;
};
