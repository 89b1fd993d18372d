// The "Projects" page of the tabbed New dialog: the workspace to hold the project ("(none)",
// "(new)" or one of the dialog's workspaces), the project's name and folder.
#pragma once

#include "VTNewPage.h"

class QComboBox;
class VTWorkspace;

class VTNewProject : public VTNewPage
{
    Q_OBJECT
public:
    VTNewProject(VTNew* dialog, QWidget* parent);

    // Whether "(new)" is chosen.
    virtual bool isNewWorkspace() const;
    // The chosen workspace, or null for "(none)" and "(new)".
    virtual VTWorkspace* getWorkspace() const;
    QComboBox* getWorkspaceCombo() const { return comboWorkspace; }

private:
    QComboBox* comboWorkspace;
};
