/*
 * Edits snap, grid display and cell size of one canvas. The constructor copies the canvas values
 * into the controls, and only slotApply writes them back, so the canvas must outlive the last
 * apply.
 */
#include "DPropGrid.h"

#include "DDiagramEditorCanvas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

DPropGrid::DPropGrid(DDiagramEditorCanvas* canvas, QWidget* parent)
    : FGWPropWidget(parent)
    , pcanvas(canvas)
{
    setWindowTitle(tr("Grid..."));
    auto* grid = new QGridLayout(this);
    psnap = new QCheckBox(this);
    psnap->setObjectName(QStringLiteral("SnapToGrid"));
    psnap->setChecked(canvas->bSnap);
    pgrid = new QCheckBox(this);
    pgrid->setObjectName(QStringLiteral("DisplayGrid"));
    pgrid->setChecked(canvas->bGrid);
    pgranularity = new QSpinBox(this);
    // The range must be set before the value, which the spin box forces into it: a granularity of
    // 5 shows as 10, and applying then writes 10.
    pgranularity->setRange(10, 100);
    pgranularity->setSingleStep(1);
    pgranularity->setValue(canvas->getGranularity());
    grid->addWidget(new QLabel(tr("Snap to grid"), this), 0, 0);
    grid->addWidget(psnap, 0, 1);
    grid->addWidget(new QLabel(tr("Display Grid"), this), 1, 0);
    grid->addWidget(pgrid, 1, 1);
    grid->addWidget(new QLabel(tr("Granularity"), this), 2, 0);
    grid->addWidget(pgranularity, 2, 1);
    grid->setRowStretch(3, 1);
}

DPropGrid::~DPropGrid()
{
    // A deleted child leaves its parent's list, so QWidget does not delete it again.
    delete psnap;
    delete pgrid;
    delete pgranularity;
}

void DPropGrid::slotApply()
{
    pcanvas->setGranularity(pgranularity->value());
    pcanvas->setSnap(psnap->isChecked());
    pcanvas->setGrid(pgrid->isChecked());
}
