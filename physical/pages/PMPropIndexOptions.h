// The "Options" page of an index: unique, and whether the script creates and drops it. Applying
// writes the three switches and keeps the grid's column widths for the next page of this class.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class PMIndex;
class FGWPropGrid;
class QCheckBox;

class PMPropIndexOptions : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropIndexOptions(PMIndex* index, QWidget* parent = nullptr);

    FGWPropGrid* getGrid() const { return grid; }
    QCheckBox* getUnique() const { return checkUnique; }
    QCheckBox* getCreate() const { return checkCreate; }
    QCheckBox* getDrop() const { return checkDrop; }

public slots:
    void slotApply() override;

private:
    QPointer<PMIndex> index;
    FGWPropGrid* grid;
    QCheckBox* checkUnique;
    QCheckBox* checkCreate;
    QCheckBox* checkDrop;
};
