#include "MYPropIndex.h"

#include "MVCPropName.h"
#include "MYIndex.h"
#include "MYPropIndexColumns.h"
#include "MYPropIndexOptions.h"
#include "PMPropObjectPreview.h"
#include "PMPropRulesUsed.h"

#include <QTabWidget>

MYPropIndex::MYPropIndex(MYIndex* i, QWidget* parent)
    : PMPropObjectPage(i, tr("Index"), parent)
    , index(i)
{
    setMinimumSize(620, 420);
    pageGeneral = doAddGeneralTab();
    pageColumns = new MYPropIndexColumns(i, tabs);
    doAddTab(pageColumns, tr("Columns"));
    pageOptions = new MYPropIndexOptions(i, tabs);
    doAddTab(pageOptions, tr("Options"));
    pagePreview = doAddPreviewTab(true);
    doAddNotesTab(i->getDescription(), i->getAnnotation());
    pageRules = doAddRulesTab(i->getModel());
    doAddUsedByTab();
}

void MYPropIndex::slotApply()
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
