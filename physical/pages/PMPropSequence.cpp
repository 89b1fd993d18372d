/*
 * Builds the tabs of a sequence's dialog from its current values and, on apply, passes control to
 * each editing page in turn, storing the two notes itself between Options and Rules.
 */
#include "PMPropSequence.h"

#include "MVCPropName.h"
#include "PMModel.h"
#include "PMPropObjectOptions.h"
#include "PMPropObjectPreview.h"
#include "PMPropRulesUsed.h"
#include "PMSequence.h"

#include <QTabWidget>

// Called for the base class's title before this object is constructed, so it is static and takes
// the sequence, which must not be null, as its argument. Without a model, or with a null alias,
// the title falls back to the translated "Sequence".
QString PMPropSequence::getKindWord(PMSequence* sequence)
{
    PMModel* model = sequence->getModel();
    const QString alias = model ? model->getAliasSequence() : QString();
    return alias.isNull() ? tr("Sequence") : alias;
}

PMPropSequence::PMPropSequence(PMSequence* s, QWidget* parent)
    : PMPropObjectPage(s, getKindWord(s), parent)
    , sequence(s)
{
    // Room for every tab title and the grids' columns.
    setMinimumSize(560, 400);
    pageGeneral = doAddGeneralTab();
    pagePreview = doAddPreviewTab(true);
    pageOptions = new PMPropSequenceOptions(s, tabs);
    doAddTab(pageOptions, tr("Options"));
    doAddNotesTab(s->getDescription(), s->getAnnotation());
    pageRules = doAddRulesTab(s->getModel());
    doAddUsedByTab();
}

void PMPropSequence::slotApply()
{
    if (!sequence)
        return;
    pagePreview->slotApply();
    pageOptions->slotApply();
    sequence->setDescription(getNotesDescription());
    sequence->setAnnotation(getNotesAnnotation());
    pageRules->slotApply();
    pageGeneral->slotApply();
}
