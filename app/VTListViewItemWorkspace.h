// The tree row of the workspace: a cabinet, open while the row is expanded, the workspace's name
// (its own, its file's, or "Untitled") and the file name. A double click does nothing.
#pragma once

#include "MVCControllerListViewItem.h"

class VTWorkspace;

class VTListViewItemWorkspace : public MVCControllerListViewItem
{
    Q_OBJECT
public:
    VTListViewItemWorkspace(MVCModel* workspace, MVCControllerListViewItem* parentRow);
    VTListViewItemWorkspace(MVCModel* workspace, MVCControllerListView* tree);

    // The workspace's name as the Browser names it, after every change of it.
    void doShowText() override;
    void doHandleExpanded() override;
    void doHandleCollapsed() override;
    void doHandleDoubleClicked() override;
    virtual VTWorkspace* getWorkspace() const;

private:
    void doFill();
};
