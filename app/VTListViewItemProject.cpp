/*
 * Fills and refreshes a project's tree row. Both constructors run doFill for the name, file name
 * and icon; later events renew the name or the icon alone.
 */
#include "VTListViewItemProject.h"

#include "VTChildKinds.h"
#include "VTProject.h"

#include <QIcon>

VTListViewItemProject::VTListViewItemProject(VTProject* project, MVCControllerListView* view)
    : MVCControllerListViewItem(project, view)
{
    doFill();
}

VTListViewItemProject::VTListViewItemProject(VTProject* project, MVCControllerListViewItem* parentRow)
    : MVCControllerListViewItem(project, parentRow)
{
    doFill();
}

void VTListViewItemProject::doFill()
{
    VTProject* project = getProject();
    if (!project)
        return;
    VTChildKinds::doShowName(project, this);
    setText(1, project->getFileName());
    setIcon(0, QIcon(project->getIcon(this)));
}

void VTListViewItemProject::doShowText()
{
    if (VTProject* project = getProject())
        VTChildKinds::doShowName(project, this);
}

void VTListViewItemProject::doHandleExpanded()
{
    if (VTProject* project = getProject())
        setIcon(0, QIcon(project->getIcon(this)));
}

void VTListViewItemProject::doHandleCollapsed()
{
    // Both directions share one path, because getIcon is handed the row and the icon is fetched
    // anew each time.
    doHandleExpanded();
}

void VTListViewItemProject::doHandleDoubleClicked() { }

VTProject* VTListViewItemProject::getProject() const
{
    // Null when the row's model is missing or of another class, which is why the callers check.
    return qobject_cast<VTProject*>(getModel());
}

VTProject* VTListViewItemProject::getConnection() const
{
    return getProject();
}
