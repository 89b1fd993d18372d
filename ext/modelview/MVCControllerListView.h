// The model tree: a tree widget whose rows are MVCControllerListViewItem. Clicks, double clicks,
// expansion, collapse and the context menu go to the row's virtual handlers.
#pragma once

#include <QTreeWidget>

class MVCControllerListViewItem;

class MVCControllerListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit MVCControllerListView(QWidget* parent = nullptr, const char* name = nullptr);

    MVCControllerListViewItem* getCurrentItem() const;

signals:
    void signalSelected(MVCControllerListViewItem* item);

private:
    static MVCControllerListViewItem* row(QTreeWidgetItem* item);
};
