/*
 * Builds the Create tab and, on request, the Drop tab from an object's flags and texts, refreshes
 * their generated text and writes the manual choices back on apply. The constructor fills the tabs
 * with the object's current scripts; each show and each Refresh then runs slotRefresh, which
 * replaces only the generated text. Tab 0 is Create and tab 1 is Drop, an order that slotRefresh
 * and slotApply rely on.
 */
#include "PMPropObjectPreview.h"

#include "MVCModel.h"
#include "PMPropPreviewCopy.h"
#include "PMPropPreviewTab.h"
#include "PMPropPreviewTabs.h"

#include <QVBoxLayout>

PMPropObjectPreview::PMPropObjectPreview(MVCModel* o, QWidget* parent, bool withDrop)
    : FGWPropWidget(parent)
    , object(o)
    , bWithDrop(withDrop)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs = new PMPropPreviewTabs(this);
    tabs->doAddTab(new PMPropPreviewTab(object->getIsCreateSQLCreateManual(), object->getSQLCreate(false),
                       object->getCreateSQLCreateManual(), this, object->getHighlight()),
        tr("Create"));
    if (bWithDrop) {
        tabs->doAddTab(new PMPropPreviewTab(object->getIsCreateSQLDropManual(), object->getSQLDrop(false),
                           object->getCreateSQLDropManual(), this, object->getHighlight()),
            tr("Drop"));
    }
    layout->addWidget(tabs);
    connect(tabs, &PMPropPreviewTabs::signalRefresh, this, &PMPropObjectPreview::slotRefresh);
}

void PMPropObjectPreview::slotRefresh()
{
    // What OK would write; the object's own scripts where the dialog cannot be copied.
    QString create;
    QString drop;
    // Both texts come from the copy or both from the object, so the two tabs do not mix sources.
    if (!PMPropPreviewCopy::getScripts(this, object, &create, &drop)) {
        create = object->getSQLCreate(false);
        drop = bWithDrop ? object->getSQLDrop(false) : QString();
    }
    tabs->getTab(0)->setAutoText(create);
    if (bWithDrop)
        tabs->getTab(1)->setAutoText(drop);
}

void PMPropObjectPreview::showEvent(QShowEvent* event)
{
    FGWPropWidget::showEvent(event);
    slotRefresh();
}

void PMPropObjectPreview::slotApply()
{
    PMPropPreviewTab* create = tabs->getTab(0);
    object->setIsCreateSQLCreateManual(create->getManual());
    object->setCreateSQLCreateManual(create->getManualText());
    // Without a Drop tab getTab(1) is null, so the object's drop fields are left as they are.
    if (bWithDrop) {
        PMPropPreviewTab* drop = tabs->getTab(1);
        object->setIsCreateSQLDropManual(drop->getManual());
        object->setCreateSQLDropManual(drop->getManualText());
    }
}
