/*
 * Adds three style pages to an object page, all working on the same box. The constructor adds none
 * of them: doAddStyleTabs must have run before doApplyStyleTabs, which uses the page pointers
 * without a null check.
 */
#include "PMPropBoxPage.h"

#include "DObject.h"
#include "DPropObjectFill.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"

#include <QTabWidget>

PMPropBoxPage::PMPropBoxPage(DObject* b, const QString& kind, QWidget* parent, bool gridLayout)
    : PMPropObjectPage(b, kind, parent, gridLayout)
    , box(b)
{ }

void PMPropBoxPage::doAddStyleTabs()
{
    pageFill = new DPropObjectFill(box, tabs);
    pageLine = new DPropObjectLine(box, tabs);
    pageFont = new DPropObjectFont(box, tabs);
    doAddTab(pageFill, tr("Fill"));
    doAddTab(pageLine, tr("Line"));
    doAddTab(pageFont, tr("Font"));
}

void PMPropBoxPage::doApplyStyleTabs()
{
    pageFill->slotApply();
    pageLine->slotApply();
    pageFont->slotApply();
}
