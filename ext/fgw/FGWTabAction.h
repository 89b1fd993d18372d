// A tool action of a tool palette that mirrors another action (a drawing tool of the menus and
// tool bars): it carries the tool's icon and label and remembers the action it mirrors, so that a
// pick on the palette can be shown on that action and the other way round (FGWTabActionGroup).
#pragma once

#include <QAction>
#include <QPointer>

class FGWTabAction : public QAction
{
    Q_OBJECT
public:
    // A parent that is an action group takes the action into the group.
    FGWTabAction(QObject* parent, const QIcon& icon, const QString& text, const char* name = nullptr);

    // The action this one mirrors; null until set, and again once that action is gone.
    void setSyncAction(QAction* action);
    QAction* getSyncAction() const;

private:
    QPointer<QAction> syncAction;
};
