// The tree row of a project: its name and folder icon, and its file name in the second column.
// Expanding or collapsing it shows the open or closed folder; a double click opens nothing.
#pragma once

#include "MVCControllerListViewItem.h"

class VTProject;

class VTListViewItemProject : public MVCControllerListViewItem
{
    Q_OBJECT
public:
    VTListViewItemProject(VTProject* project, MVCControllerListView* view);
    VTListViewItemProject(VTProject* project, MVCControllerListViewItem* parentRow);

    // The project's name as the Browser names it (VTChildKinds::getBrowserName), after every
    // change of it: a rename in its Properties too.
    void doShowText() override;
    void doHandleExpanded() override;
    void doHandleCollapsed() override;
    void doHandleDoubleClicked() override;
    virtual VTProject* getProject() const;
    virtual VTProject* getConnection() const;

private:
    void doFill();
};
