/*
 * Assembles the index dialog around two replaceable pages. The public constructor passes factories
 * for the generic Columns and Options pages to the protected one, which builds all the tabs. Apply
 * then goes through the common page base, so it works the same whichever pages were supplied.
 */
#include "PMPropIndex.h"

#include "MVCPropName.h"
#include "PMIndex.h"
#include "PMPropIndexColumns.h"
#include "PMPropIndexOptions.h"
#include "PMPropObjectPreview.h"
#include "PMPropRulesUsed.h"

#include <QTabWidget>

PMPropIndex::PMPropIndex(PMIndex* i, QWidget* parent)
    : PMPropIndex(
        i, parent, [i](QWidget* tabs) { return new PMPropIndexColumns(i, tabs); },
        [i](QWidget* tabs) { return new PMPropIndexOptions(i, tabs); })
{ }

// Factories are taken rather than finished pages, because the pages need the tab widget as parent
// and that exists only once the base dialog has been constructed.
PMPropIndex::PMPropIndex(PMIndex* i, QWidget* parent, const PageMaker& columns, const PageMaker& options)
    : PMPropObjectPage(i, tr("Index"), parent)
    , index(i)
{
    // Room for every tab title and the grids' columns.
    setMinimumSize(620, 420);
    pageGeneral = doAddGeneralTab();
    pageColumns = columns(tabs);
    doAddTab(pageColumns, tr("Columns"));
    pageOptions = options(tabs);
    doAddTab(pageOptions, tr("Options"));
    pagePreview = doAddPreviewTab(true);
    doAddNotesTab(i->getDescription(), i->getAnnotation());
    pageRules = doAddRulesTab(i->getModel());
    doAddUsedByTab();
}

PMPropIndexColumns* PMPropIndex::getColumnsPage() const
{
    return qobject_cast<PMPropIndexColumns*>(pageColumns);
}

PMPropIndexOptions* PMPropIndex::getOptionsPage() const
{
    return qobject_cast<PMPropIndexOptions*>(pageOptions);
}

void PMPropIndex::slotApply()
{
    // The guarded pointer turns null when the index is deleted while the dialog is open, and then
    // nothing is written.
    if (!index)
        return;
    pageColumns->slotApply();
    pageOptions->slotApply();
    pagePreview->slotApply();
    index->setDescription(getNotesDescription());
    index->setAnnotation(getNotesAnnotation());
    pageRules->slotApply();
    pageGeneral->slotApply();
}
