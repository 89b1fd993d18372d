/*
 * Fills the workspace choice from the dialog's list and maps the chosen row back to a workspace by
 * position.
 */
#include "VTNewProject.h"

#include "VTNew.h"
#include "VTWorkspace.h"

#include <QComboBox>
#include <QFileInfo>

VTNewProject::VTNewProject(VTNew* newDialog, QWidget* parent)
    : VTNewPage(newDialog, parent)
{
    addType(QStringLiteral("Vantorel"), QStringLiteral(":/Project48x48.png"));
    comboWorkspace = new QComboBox(this);
    comboWorkspace->addItem(tr("(none)"));
    comboWorkspace->addItem(tr("(new)"));
    for (VTWorkspace* workspace : dialog->getWorkspaces())
        comboWorkspace->addItem(QFileInfo(workspace->getFileName()).completeBaseName());
    addField(tr("Workspace"), comboWorkspace);
    addNameAndLocation(tr("Project Name"));
}

bool VTNewProject::isNewWorkspace() const
{
    return comboWorkspace->currentIndex() == 1;
}

VTWorkspace* VTNewProject::getWorkspace() const
{
    // Two fixed rows come first, so row 2 is workspace 0; rows 0 and 1 give -2 and -1, for which
    // value() returns null.
    return dialog->getWorkspaces().value(comboWorkspace->currentIndex() - 2, nullptr);
}
