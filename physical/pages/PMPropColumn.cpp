/*
 * Puts a column's dialog together from pages that each edit the same PMColumn, and applies them in
 * one go. The pages keep their edits to themselves until slotApply calls them one after the other.
 */
#include "PMPropColumn.h"

#include "PMColumn.h"
#include "PMPropColumnAdditionalChecks.h"
#include "PMPropColumnChecks.h"
#include "PMPropDataType.h"
#include "PMPropObjectPreview.h"
#include "PMPropRulesUsed.h"
#include "PMPropValueList.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

PMPropColumnGeneral::PMPropColumnGeneral(PMColumn* column, QWidget* parent)
    : MVCPropName(column, parent)
{ }

void PMPropColumnGeneral::slotApply()
{
    if (!pmodel)
        return;
    pmodel->setCode(lineeditCode->text().trimmed());
    pmodel->setComment(texteditComment->toPlainText().trimmed());
    pmodel->setName(lineeditName->text().trimmed());
}

PMPropColumn::PMPropColumn(PMColumn* c, QWidget* parent)
    : PMPropObjectPage(c, tr("Column"), parent, true)
    , column(c)
{
    pageGeneral = new PMPropColumnGeneral(column, tabs);
    doAddTab(pageGeneral, tr("General"));
    pageDataType = new PMPropColumnDataType(column, tabs);
    doAddTab(pageDataType, tr("Data Type"));
    QWidget* checks = column->getColumnCheckWidget(tabs);
    // The column may give no widget, or one that is no FGWPropWidget and so has no slotApply to
    // call; the latter is deleted and the generic page takes its place. Deleting null does
    // nothing.
    pageChecks = qobject_cast<FGWPropWidget*>(checks);
    if (!pageChecks) {
        delete checks;
        pageChecks = new PMPropColumnChecks(column, tabs);
    }
    doAddTab(pageChecks, tr("Checks"));
    pageValues = new PMPropColumnValueList(column, tabs);
    doAddTab(pageValues, tr("Values"));
    pageAdditionalChecks = new PMPropColumnAdditionalChecks(column, tabs);
    doAddTab(pageAdditionalChecks, tr("Additional Checks"));
    pagePreview = doAddPreviewTab(false);
    doAddNotesTab(column->getDescription(), column->getAnnotation());
    pageRules = doAddRulesTab(column->getModel());
    pageUsedBy = doAddUsedByTab();
}

void PMPropColumn::slotApply()
{
    pageDataType->slotApply();
    pageChecks->slotApply();
    pageValues->slotApply();
    pageAdditionalChecks->slotApply();
    pagePreview->slotApply();
    column->setDescription(getNotesDescription());
    column->setAnnotation(getNotesAnnotation());
    pageRules->slotApply();
    pageGeneral->slotApply();
    // The editors still hold the texts from before the rename. Left so, the next apply would write
    // "qty > 0" back over a check already rewritten to "amount > 0".
    pageAdditionalChecks->refresh();
    column->doUsedByApply();
}
