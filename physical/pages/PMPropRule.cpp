/*
 * Loads a rule's values into the dialog's widgets once, in the constructor, and copies them back
 * in slotApply, so nothing typed reaches the rule before then.
 */
#include "PMPropRule.h"

#include "FGWTextEdit.h"
#include "PMPropRuleGeneral.h"
#include "PMRule.h"

#include <QTabWidget>

PMPropRule::PMPropRule(PMRule* r, QWidget* parent)
    : PMPropObjectPage(r, tr("Rule"), parent)
    , rule(r)
{
    // Room for every tab title and the grids' columns.
    setMinimumSize(540, 420);
    pageGeneral = new PMPropRuleGeneral(r, tabs);
    doAddTab(pageGeneral, tr("General"));
    expressions = new FGWTextEdit(tabs);
    expressions->doAddText(tr("Server"), r->getExpressionServer());
    expressions->doAddText(tr("Client"), r->getExpressionClient());
    expressions->setCurrentText(0);
    doAddTab(expressions, tr("Expression"));
    doAddNotesTab(r->getDescription(), r->getAnnotation());
    doAddUsedByTab();
}

void PMPropRule::slotApply()
{
    if (!rule)
        return;
    pageGeneral->slotApply();
    // Index 0 is the server text and 1 the client text, following the order of the doAddText calls
    // in the constructor.
    rule->setExpressionServer(expressions->getText(0).trimmed());
    rule->setExpressionClient(expressions->getText(1).trimmed());
    rule->setDescription(getNotesDescription());
    rule->setAnnotation(getNotesAnnotation());
}
