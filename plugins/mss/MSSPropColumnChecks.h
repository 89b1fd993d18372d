// The "Checks" tab of a SQL Server column's dialog: the generic checks grid with three rows more,
// "Auto Increment", "Seed" and "Increment". Seed and Increment can be edited only while Auto
// Increment is checked. Applying writes the generic rows, then the identity flag, and the seed
// and increment (texts read as decimal integers) only while the flag is on: a seed that is not a
// number is 0; an increment of 0, which SQL Server refuses, cannot be typed, and one that is not a
// number leaves the column's increment as it was, with a message.
#pragma once

#include "PMPropColumnChecks.h"

class MSSColumn;

class MSSPropColumnChecks : public PMPropColumnChecks
{
    Q_OBJECT
public:
    MSSPropColumnChecks(MSSColumn* column, QWidget* parent);

    QCheckBox* getAutoInc() const { return checkAutoInc; }
    QLineEdit* getSeed() const { return lineSeed; }
    QLineEdit* getIncrement() const { return lineIncrement; }

public slots:
    void slotApply() override;

protected slots:
    // Seed and Increment follow the Auto Increment box.
    void slotActivateAutoInc(bool inc);

private:
    MSSColumn* column;
    QCheckBox* checkAutoInc;
    QLineEdit* lineSeed;
    QLineEdit* lineIncrement;
};
