/*
 * Joins the tabs of one sequence and hands an apply to the general page, then the options page.
 */
#include "PGPropSequence.h"

#include "MVCPropModelViewList.h"
#include "MVCPropName.h"
#include "PGPropSequenceOptions.h"
#include "PGSequence.h"

#include <QTabWidget>

PGPropSequence::PGPropSequence(PGSequence* s, QWidget* parent)
    : PMPropObjectPage(s, tr("Sequence"), parent, true)
    , sequence(s)
{
    pageGeneral = doAddGeneralTab();
    pageOptions = new PGPropSequenceOptions(s, tabs);
    doAddTab(pageOptions, tr("Options"));
    pageUsedBy = doAddUsedByTab();
}

void PGPropSequence::slotApply()
{
    // Once the sequence is deleted the QPointer is null and neither page is applied.
    if (!sequence)
        return;
    pageGeneral->slotApply();
    pageOptions->slotApply();
}
