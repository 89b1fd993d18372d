// The physical model's import command: copies table data between the data sources of two projects.

#include "PMModel.h"

#include "FGWMultiSelect.h"
#include "HKImportData.h"
#include "ModalSeam.h"
#include "PMImportDialog.h"

#include <QComboBox>
#include <QSpinBox>

#include <memory>

void PMModel::slotImport(ModelList projectList)
{
    auto dialog = std::make_unique<PMImportDialog>(this, nullptr, "Import", true);
    dialog->setWindowTitle(getDatabaseType() + tr(" Import Data"));
    dialog->setProjects(projectList);
    // Anything but acceptance ends the command before a job exists. The dialog stays alive to the
    // end of the method, since its selections, projects and commit point are read afterwards.
    if (ModalSeam::exec(dialog.get()) != QDialog::Accepted)
        return;
    auto job = std::make_unique<HKImportData>(
        dialog->getSourceSelector()->getSelected(), dialog->getTargetSelector()->getSelected());
    connect(job.get(), &HKImportData::signalMessageImport, this, &PMModel::signalMessageImport);
    // The target is connected only once the source has succeeded, and if either fails no data is
    // imported.
    if (job->setSourceConnection(dialog->getSourceProject())
        && job->setTargetConnection(dialog->getTargetProject())) {
        job->commitInterval = dialog->getCommitPoint()->value();
        job->doImport();
    }
}
