// The "Checks" page of a MySQL column: the generic column checks and, below them, the four MySQL
// column flags "Unsigned", "Zero Fill", "Binary" and "Auto Increment". The column is written only
// in slotApply: the generic rows, then the four flags.
#pragma once

#include "PMPropColumnChecks.h"

#include <QPointer>

class MYColumn;
class QCheckBox;

class MYPropColumnChecks : public PMPropColumnChecks
{
    Q_OBJECT
public:
    MYPropColumnChecks(MYColumn* column, QWidget* parent);

    QCheckBox* getUnsigned() const { return checkUnsigned; }
    QCheckBox* getZeroFill() const { return checkZeroFill; }
    QCheckBox* getBinary() const { return checkBinary; }
    QCheckBox* getAutoInc() const { return checkAutoInc; }

public slots:
    void slotApply() override;

private:
    QPointer<MYColumn> column;
    QCheckBox* checkUnsigned;
    QCheckBox* checkZeroFill;
    QCheckBox* checkBinary;
    QCheckBox* checkAutoInc;
};
