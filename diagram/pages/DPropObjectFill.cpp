/*
 * Edits the brush of a shape through a style list and a colour list. The lists are filled from the
 * brush at construction, and slotApply gives the resulting brush to the sample and the shape
 * alike.
 */
#include "DPropObjectFill.h"

#include "DObject.h"
#include "FGWBrushStyleListBox.h"
#include "FGWColorListBox.h"
#include "FGWPrefFillSample.h"

#include <QGridLayout>
#include <QLabel>

DPropObjectFill::DPropObjectFill(DObject* object, QWidget* parent)
    : FGWPropWidget(parent)
    , pobject(object)
{
    auto* grid = new QGridLayout(this);
    pstyle = new FGWBrushStyleListBox(this, true);
    pstyle->setBrushStyle(object->getBrush().style());
    pcolor = new FGWColorListBox(this, true);
    pcolor->setColor(object->getBrush().color());
    psample = new FGWPrefFillSample(object->getBrush(), this);
    grid->addWidget(new QLabel(tr("Style"), this), 0, 0);
    grid->addWidget(pstyle, 0, 1);
    grid->addWidget(new QLabel(tr("Color"), this), 1, 0);
    grid->addWidget(pcolor, 1, 1);
    grid->addWidget(psample, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
}

void DPropObjectFill::slotApply()
{
    // Starts from the shape's present brush, so what has no control here, such as its transform,
    // is kept.
    QBrush brush = pobject->getBrush();
    // With no entry selected the index is -1 and the shape keeps its style; the colour below
    // follows the same rule.
    if (pstyle->currentIndex() >= 0)
        brush.setStyle(pstyle->getBrushStyle());
    if (pcolor->currentIndex() >= 0)
        brush.setColor(pcolor->getColor());
    psample->setBrush(brush);
    pobject->setBrush(brush);
}
