/*
 * Edits the style, colour and width of a shape's pen. The controls start from the pen at
 * construction, and slotApply changes a copy of the pen the shape has by then, shows it in the
 * sample and stores it.
 */
#include "DPropObjectLine.h"

#include "DObject.h"
#include "FGWColorListBox.h"
#include "FGWPenStyleListBox.h"
#include "FGWPrefLineSample.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

DPropObjectLine::DPropObjectLine(DObject* object, QWidget* parent)
    : FGWPropWidget(parent)
    , pobject(object)
{
    const QPen pen = object->getPen();
    auto* grid = new QGridLayout(this);
    pstyle = new FGWPenStyleListBox(this, true);
    pstyle->setPenStyle(pen.style());
    pcolor = new FGWColorListBox(this, true);
    pcolor->setColor(pen.color());
    pwidth = new QSpinBox(this);
    // The spin box holds its value within 1 to 10: a pen of width 0 shows as 1 and one of 14 as
    // 10. The width has no "nothing selected" state, so slotApply writes the shown number each
    // time.
    pwidth->setRange(1, 10);
    pwidth->setSingleStep(1);
    pwidth->setValue(pen.width());
    psample = new FGWPrefLineSample(pen, this);
    grid->addWidget(new QLabel(tr("Style"), this), 0, 0);
    grid->addWidget(pstyle, 0, 1);
    grid->addWidget(new QLabel(tr("Color"), this), 1, 0);
    grid->addWidget(pcolor, 1, 1);
    grid->addWidget(new QLabel(tr("Width"), this), 2, 0);
    grid->addWidget(pwidth, 2, 1);
    grid->addWidget(psample, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
}

void DPropObjectLine::slotApply()
{
    QPen pen = pobject->getPen();
    if (pstyle->currentIndex() >= 0)
        pen.setStyle(pstyle->getPenStyle());
    if (pcolor->currentIndex() >= 0)
        pen.setColor(pcolor->getColor());
    pen.setWidth(pwidth->value());
    psample->setPen(pen);
    pobject->setPen(pen);
}
