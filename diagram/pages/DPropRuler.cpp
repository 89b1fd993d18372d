/*
 * Offers the canvas's ruler switch as one check box. The box is set from the canvas at
 * construction, and ticking it has no effect on the canvas until slotApply hands over the state.
 */
#include "DPropRuler.h"

#include "DDiagramEditorCanvas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

DPropRuler::DPropRuler(DDiagramEditorCanvas* canvas, QWidget* parent)
    : FGWPropWidget(parent)
    , pcanvas(canvas)
{
    setWindowTitle(tr("Ruler..."));
    auto* grid = new QGridLayout(this);
    pruler = new QCheckBox(this);
    pruler->setObjectName(QStringLiteral("Display ruler"));
    pruler->setChecked(canvas->bDisplayRuler);
    grid->addWidget(new QLabel(tr("Display ruler"), this), 0, 0);
    grid->addWidget(pruler, 0, 1);
    grid->setRowStretch(1, 1);
}

void DPropRuler::slotApply()
{
    pcanvas->setDisplayRuler(pruler->isChecked());
}
