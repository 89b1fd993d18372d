// The model tree: a tree widget whose rows are MVCControllerListViewItem. Clicks, double clicks,
// expansion, collapse and the context menu go to the row's virtual handlers. Return (or Enter) on
// the current row does what a double click on it does: the row's double-click handler, then the
// row's branch opened or closed; the keyboard stays with the tree. Shift+F10 and the Menu key open
// the current row's context menu below the row.
#pragma once

#include <QTreeWidget>

class MVCControllerListViewItem;

class MVCControllerListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit MVCControllerListView(QWidget* parent = nullptr, const char* name = nullptr);

    MVCControllerListViewItem* getCurrentItem() const;
    // Opens the current row's context menu below the row, as the menu keys do.
    void doMenuOfCurrent();

signals:
    void signalSelected(MVCControllerListViewItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static MVCControllerListViewItem* row(QTreeWidgetItem* item);
};
