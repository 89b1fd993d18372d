/*
 * Offers a single preselected kind and just the name and location fields.
 */
#include "VTNewWorkspace.h"

VTNewWorkspace::VTNewWorkspace(VTNew* newDialog, QWidget* parent)
    : VTNewPage(newDialog, parent)
{
    addType(QStringLiteral("Vantorel"), QStringLiteral(":/Vantorel48x48.png"));
    addNameAndLocation(tr("Workspace Name"));
}
