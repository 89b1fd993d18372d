#include "ContextMenu.h"

QAction* ContextMenu::addShared(QMenu* menu, QAction* shared)
{
    auto* entry = new QAction(menu);
    const auto follow = [entry, shared] {
        entry->setText(shared->text());
        entry->setIcon(shared->icon());
        entry->setIconVisibleInMenu(shared->isIconVisibleInMenu());
        entry->setShortcut(shared->shortcut());
        entry->setStatusTip(shared->statusTip());
        entry->setToolTip(shared->toolTip());
        entry->setEnabled(shared->isEnabled());
        entry->setVisible(shared->isVisible());
        entry->setCheckable(shared->isCheckable());
        entry->setChecked(shared->isChecked());
    };
    follow();
    QObject::connect(shared, &QAction::changed, entry, follow);
    QObject::connect(shared, &QAction::enabledChanged, entry, follow);
    QObject::connect(shared, &QAction::toggled, entry, follow);
    // The shared action keeps its own state until then; trigger() toggles a checkable one.
    connectEntry(entry, static_cast<const QObject*>(shared), [shared] { shared->trigger(); });
    menu->addAction(entry);
    return entry;
}

void ContextMenu::popupOnce(QMenu* menu, const QPoint& pos)
{
    if (!menu)
        return;
    // The chosen entry's call is queued behind the click, so the menu can go as it hides.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(pos);
}
