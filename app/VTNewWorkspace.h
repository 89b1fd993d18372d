// The "Workspaces" page of the tabbed New dialog: the workspace's name and folder.
#pragma once

#include "VTNewPage.h"

class VTNewWorkspace : public VTNewPage
{
    Q_OBJECT
public:
    VTNewWorkspace(VTNew* dialog, QWidget* parent);
};
