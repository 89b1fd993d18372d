// The "Options" tab of a table's dialog: whether the script creates and drops the table. A
// dialect's Options page derives from it and fills the table-property grid beside it (hidden
// here) with rows of its own; that grid's column widths are kept when the dialog is accepted.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class FGWPropGrid;
class PMTableBase;
class QCheckBox;

class PMPropTableOptions : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropTableOptions(PMTableBase* table, QWidget* parent = nullptr);

    FGWPropGrid* getTableGrid() const { return grid; }
    FGWPropGrid* getCreateGrid() const { return gridCreate; }
    QCheckBox* getCreate() const { return checkCreate; }
    QCheckBox* getDrop() const { return checkDrop; }

public slots:
    void slotApply() override;

protected:
    QPointer<PMTableBase> table;
    FGWPropGrid* grid;
    QCheckBox* checkCreate;
    QCheckBox* checkDrop;

private:
    FGWPropGrid* gridCreate;
};
