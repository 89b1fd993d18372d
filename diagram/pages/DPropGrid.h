// The grid page of the editor: snap, grid display and the cell size.
#pragma once

#include "FGWPropWidget.h"

class DDiagramEditorCanvas;
class QCheckBox;
class QSpinBox;

class DPropGrid : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropGrid(DDiagramEditorCanvas* canvas, QWidget* parent = nullptr);
    ~DPropGrid() override;

    QCheckBox* getSnapBox() const { return psnap; }
    QCheckBox* getGridBox() const { return pgrid; }
    QSpinBox* getGranularityBox() const { return pgranularity; }

public slots:
    void slotApply() override;

private:
    DDiagramEditorCanvas* pcanvas;
    QCheckBox* psnap;
    QCheckBox* pgrid;
    QSpinBox* pgranularity;
};
