/*
 * Builds the tabs around one index and passes an apply on to the pages that can change it.
 */
#include "PGPropIndex.h"

#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PGIndex.h"
#include "PGPropIndexColumns.h"
#include "PGPropIndexOptions.h"

#include <QTabWidget>

PGPropIndex::PGPropIndex(PGIndex* i, QWidget* parent)
    : PMPropObjectPage(i, tr("Index"), parent)
    , index(i)
{
    pageGeneral = doAddGeneralTab();
    pageColumns = new PGPropIndexColumns(i, tabs);
    doAddTab(pageColumns, tr("Columns"));
    pageOptions = new PGPropIndexOptions(i, tabs);
    doAddTab(pageOptions, tr("Options"));
    pageUsedBy = doAddUsedByTab();
}

void PGPropIndex::slotApply()
{
    // QPointer turns null once the index is deleted, so the pages are then left alone.
    if (!index)
        return;
    pageGeneral->slotApply();
    pageColumns->slotApply();
    pageOptions->slotApply();
}
