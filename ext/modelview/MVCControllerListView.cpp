#include "MVCControllerListView.h"

#include "MVCControllerListViewItem.h"

#include <QContextMenuEvent>

MVCControllerListView::MVCControllerListView(QWidget* parent, const char* name)
    : QTreeWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setHeaderHidden(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::itemClicked, this, [](QTreeWidgetItem* item, int) {
        if (MVCControllerListViewItem* r = row(item))
            r->doHandleSingleClicked();
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item, int) {
        if (MVCControllerListViewItem* r = row(item))
            r->doHandleDoubleClicked();
    });
    connect(this, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) {
        if (MVCControllerListViewItem* r = row(item))
            r->doHandleExpanded();
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        if (MVCControllerListViewItem* r = row(item))
            r->doHandleCollapsed();
    });
    connect(this, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (MVCControllerListViewItem* r = row(itemAt(pos)))
            r->doMenu(viewport()->mapToGlobal(pos));
    });
    connect(this, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current, QTreeWidgetItem*) { emit signalSelected(row(current)); });
}

MVCControllerListViewItem* MVCControllerListView::getCurrentItem() const
{
    return row(currentItem());
}

MVCControllerListViewItem* MVCControllerListView::row(QTreeWidgetItem* item)
{
    return dynamic_cast<MVCControllerListViewItem*>(item);
}
