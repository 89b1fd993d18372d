// A row's context menu used as a user uses it: the row is right-clicked where the tree shows it
// (a context-menu event at that place of the tree's viewport), the menu that pops up is found,
// and the entry is clicked with the mouse at the middle of its rectangle. The menu is watched
// while the click is delivered: an entry runs only once the menu has returned from its click, so
// the menu must outlive the click and nothing may be asked (no dialog, no question, each of which
// runs an event loop of its own) while the click is delivered. chooseEntry then lets the event
// loop run the entry, with its dialogs answered as the test scripted them.
#pragma once

#include "ModalSeam.h"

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
    bool askedDuringClick = false; // a modal request was made while the click was delivered
    QStringList entries; // the texts of the menu's entries ("-" for a separator)
    QPointer<QMenu> menu; // the menu, while it is there
};

// Lets the event loop run what a click left for it: the chosen entry (with the dialogs it opens),
// and the end of the menu.
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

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
    click.menu = menu;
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
    // Requests go on to the handler the test installed; one made during the click is noted.
    bool asked = false;
    const ModalSeam::Handler installed = ModalSeam::setHandler(nullptr);
    ModalSeam::setHandler([&asked, &clicking, installed](const ModalSeam::Request& request) {
        asked = asked || clicking;
        return installed ? installed(request) : ModalSeam::Answer();
    });
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    clicking = false;
    ModalSeam::setHandler(installed);
    click.clicked = true;
    click.menuLivedThroughClick = !goneDuringClick;
    click.askedDuringClick = asked;
    return click;
}

// Right-clicks `row`, clicks the entry `text` of its menu, and lets the entry run.
inline Click chooseEntry(QTreeWidget* tree, QTreeWidgetItem* row, const QString& text)
{
    Click click = clickEntry(tree, row, text);
    settle();
    return click;
}

// Whether a chosen entry kept the rule of the menus: clicked, the menu alive through its click
// and gone afterwards, nothing asked inside the click. Otherwise what went wrong.
inline QString brokenRule(const Click& click)
{
    if (!click.clicked)
        return QStringLiteral("the entry was not clicked; the menu held: ")
            + click.entries.join(QLatin1Char('|'));
    if (!click.menuLivedThroughClick)
        return QStringLiteral("the menu was deleted while it delivered its own click");
    if (click.askedDuringClick)
        return QStringLiteral("the entry asked its question inside the menu's click");
    if (click.menu)
        return QStringLiteral("the menu is still there after its entry ran");
    return QString();
}

} // namespace rowmenu

// An entry chosen in the menu of a model's row in `view`: the menu's rule kept, else the test
// fails with what broke it.
#define CHOOSE_IN(view, model, text)                                                                         \
    do {                                                                                                     \
        QVERIFY(model);                                                                                      \
        const QString broken = rowmenu::brokenRule(                                                          \
            rowmenu::chooseEntry((view), (model)->getListViewItem(), QStringLiteral(text)));                 \
        QVERIFY2(broken.isEmpty(), qPrintable(broken));                                                      \
    } while (false)
