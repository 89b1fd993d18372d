// The group of a tool palette's tool actions (FGWTabAction): shows a tool picked elsewhere (in a
// menu or tool bar) as the checked tool action that mirrors it.
#pragma once

#include <QActionGroup>

class FGWTabAction;

class FGWTabActionGroup : public QActionGroup
{
    Q_OBJECT
public:
    explicit FGWTabActionGroup(QObject* parent);

    // The tool action of the group that mirrors `action`, or null.
    FGWTabAction* getTabAction(const QAction* action) const;

public slots:
    // Checks the tool action that mirrors `action`; without one, the group is left as it is.
    void slotSyncSelected(QAction* action);
};
