/*
 * Assembles the tabs for a title, reusing the line, fill and font pages of ordinary shapes beside
 * two pages of its own. The title is handed to the pages at construction, and slotApply works only
 * through them.
 */
#include "DPropTitle.h"

#include "DPropObjectFill.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "DPropTitleRect.h"
#include "DTitle.h"
#include "DTitleDesc.h"

#include <QGridLayout>
#include <QTabWidget>

DPropTitle::DPropTitle(DTitle* title, QWidget* parent)
    : FGWPropWidget(parent)
{
    auto* grid = new QGridLayout(this);
    ptabs = new QTabWidget(this);
    pdesc = new DTitleDesc(title, ptabs);
    pline = new DPropObjectLine(title, ptabs);
    pfill = new DPropObjectFill(title, ptabs);
    pfont = new DPropObjectFont(title, ptabs);
    prect = new DPropTitleRect(title, ptabs);
    ptabs->addTab(pdesc, QStringLiteral("Name"));
    ptabs->addTab(pline, QStringLiteral("Line"));
    ptabs->addTab(pfill, QStringLiteral("Fill"));
    ptabs->addTab(pfont, QStringLiteral("Font"));
    ptabs->addTab(prect, QStringLiteral("Rect"));
    grid->addWidget(ptabs, 0, 0);
}

void DPropTitle::slotApply()
{
    // The order of applying is not the tab order: the font is written before the fill, and the
    // roundness comes last.
    pdesc->slotApply();
    pline->slotApply();
    pfont->slotApply();
    pfill->slotApply();
    prect->slotApply();
}
