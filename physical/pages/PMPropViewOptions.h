// The "Options" page of a view: whether the script creates and drops the view, and whether the
// definition is parsed into the view's tables and columns. Applying writes the three switches and
// keeps the grid's column widths for the next page of this class.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class FGWPropGrid;
class PMView;
class QCheckBox;

class PMPropViewOptions : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropViewOptions(PMView* view, QWidget* parent = nullptr);

    FGWPropGrid* getGrid() const { return grid; }
    QCheckBox* getCreate() const { return checkCreate; }
    QCheckBox* getDrop() const { return checkDrop; }
    QCheckBox* getParse() const { return checkParse; }

public slots:
    void slotApply() override;

private:
    QPointer<PMView> view;
    FGWPropGrid* grid;
    QCheckBox* checkCreate;
    QCheckBox* checkDrop;
    QCheckBox* checkParse;
};
