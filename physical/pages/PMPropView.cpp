/*
 * Gathers the pages that edit a view and applies them in a fixed sequence. The order matters
 * because the definition page can overwrite what the two list pages have just stored.
 */
#include "PMPropView.h"

#include "MVCPropName.h"
#include "PMPropDefinition.h"
#include "PMPropObjectPreview.h"
#include "PMPropRulesUsed.h"
#include "PMPropViewLists.h"
#include "PMPropViewOptions.h"
#include "PMView.h"

#include <QTabWidget>

PMPropView::PMPropView(PMView* v, QWidget* parent)
    : PMPropBoxPage(v, tr("View"), parent)
    , view(v)
{
    // Room for every tab title and the grids' columns.
    setMinimumSize(860, 500);
    pageGeneral = doAddGeneralTab();
    pageTables = new PMPropViewTables(v, tabs);
    doAddTab(pageTables, tr("Tables"));
    pageColumns = new PMPropViewColumns(v, tabs);
    doAddTab(pageColumns, tr("Columns"));
    pageDefinition = new PMPropViewDef(v, tabs);
    doAddTab(pageDefinition, tr("Definition"));
    pagePreview = doAddPreviewTab(true);
    pageOptions = new PMPropViewOptions(v, tabs);
    doAddTab(pageOptions, tr("Options"));
    doAddNotesTab(v->getDescription(), v->getAnnotation());
    pageRules = doAddRulesTab(v->getModel());
    doAddStyleTabs();
    doAddUsedByTab();
}

void PMPropView::slotApply()
{
    if (!view)
        return;
    // Were the lists applied after the definition, their old or typed names would overwrite those
    // taken from the SELECT.
    pageTables->slotApply();
    pageColumns->slotApply();
    pageDefinition->slotApply();
    pagePreview->slotApply();
    // Follows the definition: if Parse is ticked and the SELECT changed in one visit, that SELECT
    // is still handled with the old flag, and the new one counts from the next apply.
    pageOptions->slotApply();
    view->setDescription(getNotesDescription());
    view->setAnnotation(getNotesAnnotation());
    pageRules->slotApply();
    doApplyStyleTabs();
    pageGeneral->slotApply();
}
