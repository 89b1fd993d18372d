/*
 * Finds a palette action by the action it mirrors and checks it.
 */
#include "FGWTabActionGroup.h"

#include "FGWTabAction.h"

FGWTabActionGroup::FGWTabActionGroup(QObject* parent)
    : QActionGroup(parent)
{ }

FGWTabAction* FGWTabActionGroup::getTabAction(const QAction* action) const
{
    if (!action)
        return nullptr;
    for (QAction* member : actions()) {
        auto* tool = qobject_cast<FGWTabAction*>(member);
        if (tool && tool->getSyncAction() == action)
            return tool;
    }
    return nullptr;
}

void FGWTabActionGroup::slotSyncSelected(QAction* action)
{
    // setChecked() emits toggled but not triggered, so showing a pick here does not count as a new
    // pick by the user.
    if (FGWTabAction* tool = getTabAction(action))
        tool->setChecked(true);
}
