// The rule of the system's context menus: the entry a user chooses runs once the menu has
// returned from the click (or the key) that chose it, from the event loop, never inside the
// click. An entry may open a dialog or ask a question, whose own event loop runs whatever waits
// (the menu's own end among it) while the menu would still be handling the click; it may remove
// the row, the object or the widget the menu belongs to. Every entry of a context menu is
// connected through connectEntry (or added with addEntry or addShared), and a menu is shown with
// popup() (no event loop of its own); a menu made for one showing goes with popupOnce.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>

#include <type_traits>
#include <utility>

class ContextMenu
{
public:
    // Connects the entry `action` to `run` (a callable without arguments), queued: the call
    // waits for the event loop, and a `context` deleted meanwhile takes the call with it.
    template<typename Functor>
    static QMetaObject::Connection connectEntry(QAction* action, const QObject* context, Functor run)
    {
        return QObject::connect(
            action, &QAction::triggered, context, [run = std::move(run)]() mutable { run(); },
            Qt::QueuedConnection);
    }

    // The same for a slot (or any member function without arguments) of `receiver`.
    template<typename T, typename C, typename R>
    static QMetaObject::Connection connectEntry(QAction* action, T* receiver, R (C::*slot)())
    {
        static_assert(std::is_base_of_v<C, T>, "the slot must be one of the receiver's");
        return connectEntry(
            action, static_cast<const QObject*>(receiver), [receiver, slot] { (receiver->*slot)(); });
    }

    // A new entry of `menu` with `text` (and, in the second form, `icon`), connected as
    // connectEntry says.
    template<typename Receiver, typename Run>
    static QAction* addEntry(QMenu* menu, const QString& text, Receiver* receiver, Run run)
    {
        QAction* action = menu->addAction(text);
        connectEntry(action, receiver, std::move(run));
        return action;
    }
    template<typename Receiver, typename Run>
    static QAction* addEntry(QMenu* menu, const QIcon& icon, const QString& text, Receiver* receiver, Run run)
    {
        QAction* action = menu->addAction(icon, text);
        connectEntry(action, receiver, std::move(run));
        return action;
    }

    // An entry of `menu` that stands for `shared`, an action that others trigger at once (a
    // command of a widget, an undo manager's action): it shows the action's text, icon, shortcut
    // and state as they change, and triggers the action once the menu has returned.
    static QAction* addShared(QMenu* menu, QAction* shared);

    // Shows `menu`, made for this one showing, at `pos` without an event loop of its own; it is
    // deleted once it has closed, from the event loop.
    static void popupOnce(QMenu* menu, const QPoint& pos);
};
