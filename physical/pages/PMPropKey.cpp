/*
 * Builds the key dialog and links two of its pages: a kind picked on General is signalled to
 * Columns while the dialog is still open. The other edits wait in their pages until slotApply
 * collects them, provided the key still exists.
 */
#include "PMPropKey.h"

#include "MVCPropModelViewList.h"
#include "PMKey.h"
#include "PMPropKeyGeneral.h"
#include "PMPropKeyOptions.h"
#include "PMPropKeyText.h"
#include "PMPropObjectPreview.h"
#include "PMPropRefColumns.h"
#include "PMPropRulesUsed.h"
#include "PMTableBase.h"

#include <QTabWidget>

PMPropKey::PMPropKey(PMKey* k, QWidget* parent)
    : PMPropObjectPage(k, tr("Key"), parent, true)
    , key(k)
{
    // Room for every tab title and the grids' columns.
    setMinimumSize(660, 440);
    pageGeneral = new PMPropKeyGeneral(k, tabs);
    pageColumns = new PMPropRefColumns(k, tabs);
    connect(pageGeneral, &PMPropKeyGeneral::key, pageColumns, &PMPropRefColumns::slotSetColumns);
    pageOptions = new PMPropKeyOptions(k, tabs);
    // Creating a page does not place it. The doAddTab calls set the tab order, so Text comes after
    // Rules although it is made earlier.
    pageText = new PMPropKeyText(k, tabs);
    doAddTab(pageGeneral, tr("General"));
    doAddTab(pageColumns, tr("Columns"));
    doAddTab(pageOptions, tr("Options"));
    pagePreview = doAddPreviewTab(true);
    doAddNotesTab(k->getDescription(), k->getAnnotation());
    pageRules = doAddRulesTab(k->getModel());
    doAddTab(pageText, tr("Text"));
    // The key's Used By lists the table it belongs to.
    std::list<MVCModel*> table;
    // A key without a child table gives an empty list, and the tab is still added.
    if (PMTableBase* child = k->getChildTableObject())
        table.push_back(child);
    doAddTab(new MVCPropModelViewList(table, tabs), tr("Used By"));
}

void PMPropKey::slotApply()
{
    if (!key)
        return;
    pageOptions->slotApply();
    pageText->slotApply();
    pagePreview->slotApply();
    key->setDescription(getNotesDescription());
    key->setAnnotation(getNotesAnnotation());
    pageRules->slotApply();
    pageGeneral->slotApply();
    // Columns follows General because General may change the key's kind, and the columns are then
    // written for the new kind.
    pageColumns->slotApply();
}
