/*
 * Edits the font of a shape and the colour of the pen used for its text. Both are read at
 * construction, and slotApply passes the same font and pen to the sample and to the shape.
 */
#include "DPropObjectFont.h"

#include "DObject.h"
#include "FGWColorListBox.h"
#include "FGWFont.h"
#include "FGWPrefFontSample.h"

#include <QGridLayout>
#include <QLabel>

DPropObjectFont::DPropObjectFont(DObject* object, QWidget* parent)
    : FGWPropWidget(parent)
    , pobject(object)
{
    auto* grid = new QGridLayout(this);
    pfont = new FGWFont(this);
    pfont->setFont(object->getFont());
    pcolor = new FGWColorListBox(this, true);
    pcolor->setColor(object->getPenFont().color());
    psample = new FGWPrefFontSample(object->getFont(), object->getPenFont(), this);
    grid->addWidget(new QLabel(tr("Font"), this), 0, 0);
    grid->addWidget(pfont, 0, 1);
    grid->addWidget(new QLabel(tr("Color"), this), 1, 0);
    grid->addWidget(pcolor, 1, 1);
    grid->addWidget(psample, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
}

void DPropObjectFont::slotApply()
{
    const QFont font = pfont->getFont();
    // Copying the present pen keeps its width and style; only the colour can change, and only if
    // an entry is selected.
    QPen pen = pobject->getPenFont();
    if (pcolor->currentIndex() >= 0)
        pen.setColor(pcolor->getColor());
    psample->setSample(font, pen);
    pobject->setFont(font);
    pobject->setPenFont(pen);
}
