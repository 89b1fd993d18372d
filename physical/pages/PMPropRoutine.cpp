/*
 * Assembles the dialog page for three kinds of routine from one shared frame. Each kind's
 * constructor first runs the base constructor, which gives it `tabs`, then creates its own two
 * pages as children of `tabs` and hands them to doBuild, which adds them among the common tabs.
 * slotApply works through the page pointers that doBuild sets, so a new kind must call doBuild in
 * its constructor too.
 */
#include "PMPropRoutine.h"

#include "MVCPropName.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMPropDefinition.h"
#include "PMPropObjectOptions.h"
#include "PMPropObjectPreview.h"
#include "PMPropRulesUsed.h"
#include "PMTrigger.h"

#include <QTabWidget>

PMPropRoutine::PMPropRoutine(PMRoutine* r, const QString& kind, QWidget* parent)
    : PMPropObjectPage(r, kind, parent)
    , routine(r)
{
    // Room for every tab title and the definition's lines.
    setMinimumSize(660, 460);
}

void PMPropRoutine::doBuild(PMPropDefinition* definition, FGWPropWidget* options)
{
    // The order of these calls is the order of the tabs.
    pageGeneral = doAddGeneralTab();
    pageDefinition = definition;
    doAddTab(definition, tr("Definition"));
    pagePreview = doAddPreviewTab(true);
    pageOptions = options;
    doAddTab(options, tr("Options"));
    doAddNotesTab(routine->getDescription(), routine->getAnnotation());
    pageRules = doAddRulesTab(routine->getModel());
    doAddUsedByTab();
    pageGeneral->setFocus(Qt::OtherFocusReason);
}

void PMPropRoutine::slotApply()
{
    // The guarded pointer is null once the routine has been deleted, and then nothing is written.
    if (!routine)
        return;
    pageDefinition->slotApply();
    pagePreview->slotApply();
    pageOptions->slotApply();
    routine->setDescription(getNotesDescription());
    routine->setAnnotation(getNotesAnnotation());
    pageRules->slotApply();
    pageGeneral->slotApply();
}

PMPropProcedure::PMPropProcedure(PMProcedure* procedure, QWidget* parent)
    : PMPropRoutine(procedure, tr("Procedure"), parent)
{
    doBuild(new PMPropProcedureDef(procedure, tabs), new PMPropProcedureOptions(procedure, tabs));
}

PMPropFunction::PMPropFunction(PMFunction* function, QWidget* parent)
    : PMPropRoutine(function, tr("Function"), parent)
{
    doBuild(new PMPropFunctionDef(function, tabs), new PMPropFunctionOptions(function, tabs));
}

PMPropTrigger::PMPropTrigger(PMTrigger* trigger, QWidget* parent)
    : PMPropRoutine(trigger, tr("Trigger"), parent)
{
    doBuild(new PMPropTriggerDef(trigger, tabs), new PMPropTriggerOptions(trigger, tabs));
}
