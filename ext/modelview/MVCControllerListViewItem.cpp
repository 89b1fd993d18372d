#include "MVCControllerListViewItem.h"

#include "MVCControllerListView.h"
#include "MVCModel.h"
#include "MVCModelFile.h"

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
    // event loop: an entry may remove the model (and its row) while the menu delivers the click.
    QMenu* menu = model->getContextMenu(treeWidget());
    if (!menu)
        return;
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    model->setContextMenu(menu);
    menu->popup(pos);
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
