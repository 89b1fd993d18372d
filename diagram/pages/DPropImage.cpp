/*
 * Gathers the six property pages of an image shape in one tab widget. Each page receives the same
 * image and edits its own part of it; applying passes the call to the pages in tab order.
 */
#include "DPropImage.h"

#include "DImage.h"
#include "DPropImageSelect.h"
#include "DPropObjectFill.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "DPropObjectText.h"
#include "MVCPropName.h"

#include <QGridLayout>
#include <QTabWidget>

DPropImage::DPropImage(DImage* image, QWidget* parent)
    : FGWPropWidget(parent)
{
    auto* grid = new QGridLayout(this);
    ptabs = new QTabWidget(this);
    // Created with the tab widget as parent, so Qt frees the pages together with it.
    pname = new MVCPropName(image, ptabs);
    pimagePage = new DPropImageSelect(image, ptabs);
    pfill = new DPropObjectFill(image, ptabs);
    pline = new DPropObjectLine(image, ptabs);
    pfont = new DPropObjectFont(image, ptabs);
    ptext = new DPropObjectText(image, ptabs);
    ptabs->addTab(pname, QStringLiteral("Name"));
    ptabs->addTab(pimagePage, QStringLiteral("Image"));
    ptabs->addTab(pfill, QStringLiteral("Fill"));
    ptabs->addTab(pline, QStringLiteral("Line"));
    ptabs->addTab(pfont, QStringLiteral("Font"));
    ptabs->addTab(ptext, QStringLiteral("Text"));
    grid->addWidget(ptabs, 0, 0);
}

// Pages are applied whether or not they were shown or changed, so unchanged ones are called too.
void DPropImage::slotApply()
{
    pname->slotApply();
    pimagePage->slotApply();
    pfill->slotApply();
    pline->slotApply();
    pfont->slotApply();
    ptext->slotApply();
}
