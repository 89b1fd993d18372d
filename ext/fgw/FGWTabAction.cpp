/*
 * Holds the mirrored action in a QPointer, so its deletion elsewhere leaves null here and not a
 * dangling pointer.
 */
#include "FGWTabAction.h"

FGWTabAction::FGWTabAction(QObject* parent, const QIcon& icon, const QString& text, const char* name)
    : QAction(icon, text, parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

void FGWTabAction::setSyncAction(QAction* action)
{
    syncAction = action;
}

QAction* FGWTabAction::getSyncAction() const
{
    return syncAction;
}
