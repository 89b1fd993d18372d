/*
 * Assembles the tabs of a table's dialog and, when applied, runs the editing pages one after
 * another against the same table. The base class builds the shared set; the derived class then
 * slips its keys page into the finished tab row and runs it ahead of the base's pages. The pages
 * write their own parts of the table, while the notes are copied here.
 */
#include "PMPropTable.h"

#include "MVCPropName.h"
#include "PMPropColumns.h"
#include "PMPropIndexes.h"
#include "PMPropKeys.h"
#include "PMPropObjectPreview.h"
#include "PMPropRulesUsed.h"
#include "PMPropTableAdditionalChecks.h"
#include "PMTableNormal.h"

#include <QTabWidget>

PMPropTable::PMPropTable(PMTableBase* t, QWidget* parent)
    : PMPropBoxPage(t, tr("Table"), parent, true)
    , table(t)
{
    // Room for every tab title and the grids' columns.
    setMinimumSize(900, 520);
    pageGeneral = doAddGeneralTab();
    pageColumns = new PMPropColumns(t, tabs);
    doAddTab(pageColumns, tr("Columns"));
    pageIndexes = new PMPropIndexes(t, tabs);
    doAddTab(pageIndexes, tr("Indexes"));
    pageChecks = new PMPropTableAdditionalChecks(t, tabs);
    doAddTab(pageChecks, tr("Additional Checks"));
    pagePreview = doAddPreviewTab(true);
    // The page is optional: a result that is no FGWPropWidget casts to null, and then no tab is
    // added and slotApply passes over it.
    pageOptions = qobject_cast<FGWPropWidget*>(t->getOptionsWidget(tabs));
    if (pageOptions)
        doAddTab(pageOptions, tr("Options"));
    doAddNotesTab(t->getDescription(), t->getAnnotation());
    pageRules = doAddRulesTab(t->getModel());
    doAddStyleTabs();
    doAddUsedByTab();
}

void PMPropTable::slotApply()
{
    if (!table)
        return;
    pageColumns->slotApply();
    pageIndexes->slotApply();
    table->setDescription(getNotesDescription());
    table->setAnnotation(getNotesAnnotation());
    pageChecks->slotApply();
    pagePreview->slotApply();
    if (pageOptions)
        pageOptions->slotApply();
    pageRules->slotApply();
    doApplyStyleTabs();
    pageGeneral->slotApply();
}

PMPropTableNormal::PMPropTableNormal(PMTableNormal* t, QWidget* parent)
    : PMPropTable(t, parent)
{
    pageKeys = new PMPropKeys(t, tabs);
    // The base constructor has already placed General at 0, Columns at 1 and Indexes at 2, so
    // index 3 puts Keys before Additional Checks, which moves to 4.
    tabs->insertTab(3, pageKeys, tr("Keys"));
    tabs->setCurrentIndex(0);
}

void PMPropTableNormal::slotApply()
{
    pageKeys->slotApply();
    PMPropTable::slotApply();
}
