// A row's context menu used as a user uses it: the row is right-clicked where the tree shows it
// (a context-menu event at that place of the tree's viewport), the menu that pops up is found,
// and the entry is clicked with the mouse at the middle of its rectangle. The menu is watched
// while the click is delivered: an entry must never delete the menu that is still handling its
// own click (the menu of a row whose model the entry removes).
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>
#include <QtTest/QtTest>

namespace rowmenu {

// What a click on a menu entry did.
struct Click
{
    bool clicked = false; // the menu popped up and the entry was clicked
    bool menuLivedThroughClick = false; // the menu was still there when the click had been delivered
    QStringList entries; // the texts of the menu's entries ("-" for a separator)
};

// Right-clicks `row` of `tree`; the menu that popped up, or null.
inline QMenu* openMenu(QTreeWidget* tree, QTreeWidgetItem* row)
{
    if (!tree || !row || row->treeWidget() != tree)
        return nullptr;
    tree->scrollToItem(row);
    QWidget* viewport = tree->viewport();
    const QPoint at = tree->visualItemRect(row).center();
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && !QTest::qWaitForWindowExposed(menu))
        return nullptr;
    return menu;
}

// Right-clicks `row` and clicks the entry `text` of its menu.
inline Click clickEntry(QTreeWidget* tree, QTreeWidgetItem* row, const QString& text)
{
    Click click;
    QMenu* menu = openMenu(tree, row);
    if (!menu)
        return click;
    QAction* entry = nullptr;
    for (QAction* action : menu->actions()) {
        click.entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (!entry && action->text() == text)
            entry = action;
    }
    if (!entry || !entry->isEnabled()) {
        menu->hide();
        return click;
    }
    const QPoint at = menu->actionGeometry(entry).center();
    // The watcher goes with this function, so that a later end of the menu reaches nothing.
    QObject watcher;
    bool clicking = true;
    bool goneDuringClick = false;
    QObject::connect(
        menu, &QObject::destroyed, &watcher, [&] { goneDuringClick = goneDuringClick || clicking; });
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    clicking = false;
    click.clicked = true;
    click.menuLivedThroughClick = !goneDuringClick;
    return click;
}

} // namespace rowmenu
