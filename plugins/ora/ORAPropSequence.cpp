/*
 * Edits one sequence through tabs; slotApply hands the work to the pages that can change it, and
 * Used By is left out.
 */
#include "ORAPropSequence.h"

#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "ORAPropSequenceOptions.h"
#include "ORASequence.h"
#include "PMPropObjectPreview.h"

#include <QTabWidget>

ORAPropSequence::ORAPropSequence(ORASequence* s, QWidget* parent)
    : PMPropObjectPage(s, tr("Sequence"), parent, true)
    , sequence(s)
{
    pageGeneral = doAddGeneralTab();
    pagePreview = doAddPreviewTab(true);
    pageOptions = new ORAPropSequenceOptions(s, tabs);
    doAddTab(pageOptions, tr("Options"));
    pageUsedBy = doAddUsedByTab();
}

void ORAPropSequence::slotApply()
{
    // The QPointer turns null if the sequence is deleted while the dialog is open.
    if (!sequence)
        return;
    pageGeneral->slotApply();
    pagePreview->slotApply();
    pageOptions->slotApply();
}
