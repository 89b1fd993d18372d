#include "MVCControllerListViewItem.h"

#include "MVCControllerListView.h"
#include "MVCModel.h"
#include "MVCModelFile.h"

#include "ContextMenu.h"

#include <QIcon>
#include <QMenu>

MVCControllerListViewItem::MVCControllerListViewItem(MVCModel* m, MVCControllerListViewItem* parentRow)
    : QObject(nullptr)
    , QTreeWidgetItem(parentRow)
    , model(m)
{
    doInitRow();
}

MVCControllerListViewItem::MVCControllerListViewItem(MVCModel* m, MVCControllerListView* view)
    : QObject(nullptr)
    , QTreeWidgetItem(view)
    , model(m)
{
    doInitRow();
}

MVCControllerListViewItem::~MVCControllerListViewItem()
{
    if (model && model->listViewItem == this)
        model->listViewItem = nullptr;
    // Rows below this one go with it; their models must not keep them.
    for (int i = childCount() - 1; i >= 0; --i)
        delete child(i);
}

void MVCControllerListViewItem::doInitRow()
{
    if (!model)
        return;
    setText(0, model->getListViewItemText());
    const QPixmap icon = model->getIcon();
    if (!icon.isNull())
        setIcon(0, QIcon(icon));
}

MVCModel* MVCControllerListViewItem::getModel() const
{
    return model.data();
}

void MVCControllerListViewItem::doShowText()
{
    // A document's row shows its file (or its untitled name), as the program that lists it says.
    if (model && !qobject_cast<MVCModelFile*>(model.data()))
        setText(0, model->getListViewItemText());
}

MVCControllerListView* MVCControllerListViewItem::getListView() const
{
    return qobject_cast<MVCControllerListView*>(treeWidget());
}

void MVCControllerListViewItem::doMenu(const QPoint& pos)
{
    if (!model)
        return;
    // The menu belongs to the tree, not to the model, and goes once it has closed, from the
    // event loop. Its entries run after it has returned from the click (ContextMenu): one may
    // open a dialog, or remove the model and its row.
    QMenu* menu = model->getContextMenu(treeWidget());
    if (!menu)
        return;
    model->setContextMenu(menu);
    ContextMenu::popupOnce(menu, pos);
}

void MVCControllerListViewItem::doHandleExpanded()
{ }

void MVCControllerListViewItem::doHandleCollapsed()
{ }

void MVCControllerListViewItem::doHandleSingleClicked()
{ }

void MVCControllerListViewItem::doHandleDoubleClicked()
{
    if (model)
        model->slotOpenEditor();
}
