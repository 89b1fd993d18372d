// A row of the model tree, bound to one model. It shows the model's tree text and icon and hands
// clicks, double clicks, expansion and its context menu to virtual handlers. The row and its
// model know each other: deleting either one leaves the other without a dangling pointer.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTreeWidgetItem>

class MVCControllerListView;
class MVCModel;

class MVCControllerListViewItem : public QObject, public QTreeWidgetItem
{
    Q_OBJECT
    friend class MVCModel;

public:
    // A row under `parentRow`, or at the top of `view`. Column 0 shows the model's tree text and
    // icon.
    MVCControllerListViewItem(MVCModel* model, MVCControllerListViewItem* parentRow);
    MVCControllerListViewItem(MVCModel* model, MVCControllerListView* view);
    ~MVCControllerListViewItem() override;

    virtual MVCModel* getModel() const;
    // Shows the model's name as this kind of row shows it: its tree text here, nothing for a
    // document (a file model), whose row shows its file. The model calls it when its name or
    // schema changes, also when it reads them from a file after its row was made.
    virtual void doShowText();
    // Shows the model's context menu at `pos` (screen coordinates).
    virtual void doMenu(const QPoint& pos);
    virtual void doHandleExpanded();
    virtual void doHandleCollapsed();
    virtual void doHandleSingleClicked();
    virtual void doHandleDoubleClicked();

    // The tree this row belongs to, or null.
    MVCControllerListView* getListView() const;

private:
    void doInitRow();

    QPointer<MVCModel> model;
};
