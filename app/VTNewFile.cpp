/*
 * Offers the kinds of file to create and an optional project to hold the new one, on top of the
 * name and location fields of VTNewPage.
 */
#include "VTNewFile.h"

#include "VTChildKinds.h"
#include "VTNew.h"
#include "VTProject.h"

#include <QComboBox>

VTNewFile::VTNewFile(VTNew* newDialog, QWidget* parent)
    : VTNewPage(newDialog, parent)
{
    addType(QStringLiteral("Logical Model"), QStringLiteral(":/LogicalModel48x48.png"));
    addType(QStringLiteral("Physical Model (SQL92)"), QStringLiteral(":/PhysicalModel48x48.png"));
    addType(QStringLiteral("SQL"), QStringLiteral(":/SQLEditor48x48.png"));
    addType(QStringLiteral("Diagram"), QStringLiteral(":/Diagram48x48.png"));
    comboProject = new QComboBox(this);
    comboProject->addItem(tr("(none)"));
    // Keeps the order of getProjects, on which getProject relies to turn a position back into a
    // project.
    for (VTProject* project : dialog->getProjects())
        comboProject->addItem(VTChildKinds::getBrowserName(project));
    addField(tr("Project"), comboProject);
    addNameAndLocation(tr("File Name"));
}

VTProject* VTNewFile::getProject() const
{
    // "(none)" is entry 0 and gives -1, outside the list, hence null; entry 3 gives the project at
    // index 2. Equal names do no harm, as the position decides.
    return dialog->getProjects().value(comboProject->currentIndex() - 1, nullptr);
}
