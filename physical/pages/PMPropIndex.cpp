#include "PMPropIndex.h"

#include "MVCPropName.h"
#include "PMIndex.h"
#include "PMPropIndexColumns.h"
#include "PMPropIndexOptions.h"
#include "PMPropObjectPreview.h"
#include "PMPropRulesUsed.h"

#include <QTabWidget>

PMPropIndex::PMPropIndex(PMIndex* i, QWidget* parent)
    : PMPropObjectPage(i, tr("Index"), parent)
    , index(i)
{
    // Room for every tab title and the grids' columns.
    setMinimumSize(620, 420);
    pageGeneral = doAddGeneralTab();
    pageColumns = new PMPropIndexColumns(i, tabs);
    doAddTab(pageColumns, tr("Columns"));
    pageOptions = new PMPropIndexOptions(i, tabs);
    doAddTab(pageOptions, tr("Options"));
    pagePreview = doAddPreviewTab(true);
    doAddNotesTab(i->getDescription(), i->getAnnotation());
    pageRules = doAddRulesTab(i->getModel());
    doAddUsedByTab();
}

void PMPropIndex::slotApply()
{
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
