/*
 * Fills and refreshes the workspace's tree row. The constructors set icon, name and file name
 * through doFill; afterwards doShowText renews the name, and expanding or collapsing renews the
 * icon.
 */
#include "VTListViewItemWorkspace.h"

#include "VTChildKinds.h"
#include "VTWorkspace.h"

#include <QIcon>

VTListViewItemWorkspace::VTListViewItemWorkspace(MVCModel* workspace, MVCControllerListViewItem* parentRow)
    : MVCControllerListViewItem(workspace, parentRow)
{
    doFill();
}

VTListViewItemWorkspace::VTListViewItemWorkspace(MVCModel* workspace, MVCControllerListView* tree)
    : MVCControllerListViewItem(workspace, tree)
{
    doFill();
}

void VTListViewItemWorkspace::doFill()
{
    // The constructors accept any MVCModel, so the cast can fail; the row then gets no text or
    // icon here.
    VTWorkspace* workspace = getWorkspace();
    if (!workspace)
        return;
    setIcon(0, QIcon(workspace->getPixmap(this)));
    VTChildKinds::doShowName(workspace, this);
    setText(1, workspace->getFileName());
}

void VTListViewItemWorkspace::doShowText()
{
    if (VTWorkspace* workspace = getWorkspace())
        VTChildKinds::doShowName(workspace, this);
}

void VTListViewItemWorkspace::doHandleExpanded()
{
    if (VTWorkspace* workspace = getWorkspace())
        setIcon(0, QIcon(workspace->getPixmap(this)));
}

void VTListViewItemWorkspace::doHandleCollapsed()
{
    // The pixmap is asked for with the row itself, so the same call serves the closed state.
    doHandleExpanded();
}

void VTListViewItemWorkspace::doHandleDoubleClicked() { }

VTWorkspace* VTListViewItemWorkspace::getWorkspace() const
{
    return qobject_cast<VTWorkspace*>(getModel());
}
