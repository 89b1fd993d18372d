#include "MVCControllerListView.h"

#include "MVCControllerListViewItem.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>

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
    // The context menu by keys: Shift+F10 and the Menu key open the current row's menu below it.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("context_menu_key"));
    menuKey->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    menuKey->setShortcutContext(Qt::WidgetShortcut);
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] { doMenuOfCurrent(); });
    connect(this, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current, QTreeWidgetItem*) { emit signalSelected(row(current)); });
}

void MVCControllerListView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    MVCControllerListViewItem* r = row(currentItem());
    if (!enter || modifiers != Qt::NoModifier || state() == EditingState || !r) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // As a double click: the handler first (it may open an editor or a dialog, and the row may go
    // meanwhile), then the branch of a row with children opened or closed.
    const QPersistentModelIndex index(currentIndex());
    const QPointer<MVCControllerListView> self(this);
    r->doHandleDoubleClicked();
    if (!self)
        return;
    if (index.isValid() && itemsExpandable() && expandsOnDoubleClick() && model()->hasChildren(index))
        setExpanded(index, !isExpanded(index));
    // The keys stay with the tree: a document brought to the front by the key takes none of the
    // keys the user goes on pressing here.
    if (isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
        setFocus(Qt::OtherFocusReason);
}

void MVCControllerListView::doMenuOfCurrent()
{
    QTreeWidgetItem* item = currentItem();
    MVCControllerListViewItem* r = row(item);
    if (!r)
        return;
    scrollToItem(item);
    const QRect rect = visualItemRect(item);
    r->doMenu(viewport()->mapToGlobal(QPoint(rect.left() + rect.height(), rect.bottom())));
}

MVCControllerListViewItem* MVCControllerListView::getCurrentItem() const
{
    return row(currentItem());
}

MVCControllerListViewItem* MVCControllerListView::row(QTreeWidgetItem* item)
{
    return dynamic_cast<MVCControllerListViewItem*>(item);
}
