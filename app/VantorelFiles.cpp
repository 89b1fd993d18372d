// File commands of the main window: opening a file by its suffix into the workspace, opening a
// workspace, saving the current editor's document, the recent-file list at the end of the File
// menu, and reading and writing whole text files.

#include "Vantorel.h"

#include "FileWriter.h"
#include "MVCEditor.h"
#include "MVCModelFile.h"
#include "ModalSeam.h"
#include "PMModel.h"
#include "SQLFile.h"
#include "VTChildKinds.h"
#include "VTWorkspace.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTextStream>

namespace {

const char* const kWorkspaceSuffix = "VTWorkspace";

} // namespace

void Vantorel::slotOpen(const QString& stringFileName)
{
    const QString suffix = VTChildKinds::getSuffix(stringFileName);
    if (suffix == QLatin1String(kWorkspaceSuffix)) {
        doOpenWorkspace(stringFileName);
        return;
    }

    const VTChildKinds::Entry entry = VTChildKinds::fromSuffix(suffix);
    if (entry.kind == VTChildKinds::KindNone) {
        ModalSeam::information(this, tr("Vantorel"), tr("File type not known/supported in this function."));
        return;
    }
    // A file the workspace holds already opens where it is, not as a second entry of that file.
    if (workspace->doOpenKnownFile(stringFileName)) {
        slotMakeFileNameRecent(stringFileName);
        return;
    }
    MVCModel* model = nullptr;
    switch (entry.kind) {
    case VTChildKinds::KindNone:
        return;
    case VTChildKinds::KindProject:
        workspace->addProject(stringFileName);
        break;
    case VTChildKinds::KindSQLFile:
        model = workspace->addSQLFile(stringFileName);
        break;
    case VTChildKinds::KindDiagram:
        model = workspace->addDiagram(stringFileName);
        break;
    case VTChildKinds::KindLogicalModel:
        model = workspace->addLogicalModel(stringFileName);
        break;
    case VTChildKinds::KindPhysicalModel:
        model = workspace->addPhysicalModel(entry.database, stringFileName);
        break;
    }
    if (model)
        model->slotOpenEditor();
    slotMakeFileNameRecent(stringFileName);
}

void Vantorel::slotOpenWorkspace()
{
    const QString fileName = ModalSeam::getOpenFileName(nullptr, tr("Open Workspace"),
        workspace->getWorkspaceDir(), tr("Workspace (*.VTWorkspace);;All Files (*.*)"));
    if (fileName.isEmpty())
        return;
    doOpenWorkspace(fileName);
}

bool Vantorel::doOpenWorkspace(const QString& fileName)
{
    // The workspace that is open goes first, asking to save what changed; a cancel keeps it.
    if (!workspace->slotClose())
        return false;
    if (!workspace->slotOpen(fileName))
        return false;
    // Bound to its file, so that Save writes it there; a file of another kind only lent its
    // children.
    if (VTChildKinds::getSuffix(fileName) == QLatin1String(kWorkspaceSuffix)) {
        workspace->setFileName(fileName);
        slotMakeFileNameRecent(fileName);
    } else {
        workspace->setFileName(QString());
    }
    VTChildKinds::doShowName(workspace);
    return true;
}

void Vantorel::doSave(bool asNew)
{
    if (!currentEditor)
        return;
    auto* model = qobject_cast<MVCModelFile*>(currentEditor->getMVCModel());
    if (!model)
        return;
    const QString before = model->getFileName();
    if (!(asNew ? model->slotSaveAs() : model->slotSave()))
        return;
    const QString after = model->getFileName();
    if (after != before) {
        slotMakeFileNameRecent(after);
        VTChildKinds::doShowName(model);
    }
}

void Vantorel::slotSave()
{
    doSave(false);
}

void Vantorel::slotSaveAs()
{
    doSave(true);
}

void Vantorel::slotMakeFileNameRecent(const QString& stringFileName)
{
    // The name is taken before the list changes: a caller may hand in one of the list's own
    // entries, which the removal below would move or drop.
    const QString name = stringFileName;
    // One entry per file, by whatever path it was opened (a symbolic link, a relative path).
    const QString same = MVCModelFile::getSamePath(name);
    recentFiles.removeIf([&same](const QString& entry) { return MVCModelFile::getSamePath(entry) == same; });
    recentFiles.prepend(name);
    while (recentFiles.size() > maxRecentFiles)
        recentFiles.removeLast();

    if (recentFileIds.size() < recentFiles.size()) {
        QAction* action = menuFile->addAction(QString());
        const int id = nNextRecentFileId++;
        action->setData(id);
        recentFileIds.append(id);
        recentFileActions.append(action);
    }

    for (int i = 0; i < recentFileIds.size() && i < recentFiles.size(); ++i) {
        const QString& entry = recentFiles.at(i);
        const QString label = entry.size() <= 32
            ? QStringLiteral("&%1 %2").arg(i + 1).arg(entry)
            : QStringLiteral("&%1 ...%2").arg(i + 1).arg(entry.right(29));
        recentFileActions.at(i)->setText(label);
    }
}

void Vantorel::slotFileMenuActivated(int nMenuID)
{
    const int i = recentFileIds.indexOf(nMenuID);
    if (i < 0 || i >= recentFiles.size())
        return;
    // A copy: opening makes the file recent, which reorders the list the entry came from.
    const QString name = recentFiles.at(i);
    slotOpen(name);
}

bool Vantorel::readFile(const QString& name, QString* text)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        ModalSeam::warning(nullptr, tr("Vantorel"), tr("Could not open ") + name);
        return false;
    }
    QTextStream stream(&file);
    *text = stream.readAll();
    return true;
}

bool Vantorel::writeFile(const QString& name, const QString& text)
{
    // Written as UTF-8 and atomically: a failed write leaves the old file as it was.
    QString message;
    if (!FileWriter::writeFile(name, text.toUtf8(), &message)) {
        ModalSeam::warning(nullptr, tr("Vantorel"), message);
        return false;
    }
    return true;
}
