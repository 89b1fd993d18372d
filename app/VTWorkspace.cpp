/*
 * Runs the root of the document tree: it finds files already held, makes new children, re-creates
 * them from a stored list and starts validations. The Open and Add commands and the reading of the
 * workspace file meet in addChild, which turns a kind into one of the add methods; New calls those
 * methods itself, on the chosen project or here. Before a chosen file is added, the tree is
 * searched by normalised path, so that one held already can be opened in place. Children made
 * directly here relay their creation signal through the workspace, so a listener needs to connect
 * to the workspace alone.
 */
#include "VTWorkspace.h"

#include "DDiagram.h"
#include "Diagnostics.h"
#include "MVCControllerListViewItem.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "PMModel.h"
#include "SQLFile.h"
#include "VTChildKinds.h"
#include "VTListViewItemWorkspace.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspaceNew.h"

#include <QComboBox>
#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

namespace {

const char kSource[] = "VTWorkspace";

// The patterns that Open and Add share. The project pattern is missing here because getOpenFilter
// alone puts it in front.
const QString kModelFilters = QStringLiteral(
    "*.sql *.DDiagram *.LMModel *.ODBCModel *.SQL92Model *.MYModel *.FBModel *.IBModel *.PGModel *.DB2Model "
    "*.MSSModel *.SBModel *.ORAModel");
// The single kinds listed after the combined entry, hence the leading separator. %1 takes the
// project entry or nothing, %2 the text between "Oracle" and its pattern.
const QString kModelKinds = QStringLiteral(
    ";;All Files ( *.* )%1;;SQL (*.sql);;Diagram (*.DDiagram);;Logical Model (*.LMModel);;ODBC "
    "(*.ODBCModel);;SQL92 (*.SQL92Model);;MySQL (*.MYModel);;Firebird (*.FBModel);;Interbase (*.IBModel);;"
    "PostgreSQL (*.PGModel);;DB2 (*.DB2Model);;MS SQL (*.MSSModel);;SQLBase (*.SBModel);;Oracle%2(*.ORAModel)");

// The file kept at `path` among the children of `container`, or below them when `deep`.
MVCModelFile* getFileBelow(const MVCModel* container, const QString& path, bool deep = true)
{
    // Depth first: a container's own file is compared before its children are searched. `path`
    // must have gone through getSamePath already, since only the children's names are normalised
    // here. Without `deep` the search stops at the direct children; the recursive call leaves
    // `deep` at its default, so a deep search goes down through all nested containers.
    for (MVCModel* child : container->getChildren()) {
        auto* file = qobject_cast<MVCModelFile*>(child);
        // A child that is no model file is passed over together with whatever lies below it.
        if (!file)
            continue;
        // A child never saved has no name and must not match by way of a normalised empty path.
        if (!file->getFileName().isEmpty() && MVCModelFile::getSamePath(file->getFileName()) == path)
            return file;
        if (deep && qobject_cast<MVCContainer*>(file)) {
            if (MVCModelFile* found = getFileBelow(file, path))
                return found;
        }
    }
    return nullptr;
}

// The folder of the first file held at or below `container`, the containers' own files first.
QString getFirstFileFolder(const MVCModel* container)
{
    // Two passes, so that a file at this level wins over one deeper down, whatever the order of
    // the children. With an unsaved project holding /a/x.sql listed before /b/y.sql, the first
    // pass skips the nameless project and returns /b; /a would come only from the second pass.
    for (MVCModel* child : container->getChildren()) {
        auto* file = qobject_cast<MVCModelFile*>(child);
        if (file && !file->getFileName().isEmpty())
            return QFileInfo(file->getFileName()).absolutePath();
    }
    for (MVCModel* child : container->getChildren()) {
        if (qobject_cast<MVCContainer*>(child)) {
            const QString folder = getFirstFileFolder(child);
            if (!folder.isEmpty())
                return folder;
        }
    }
    return QString();
}

QString getOpenFilter()
{
    // Gives "All Workspace Files (*.VTProject *.sql ...)", then all files, then the project entry,
    // then the single kinds.
    return QStringLiteral("All Workspace Files (*.VTProject ") + kModelFilters + QLatin1Char(')')
        + kModelKinds.arg(QStringLiteral(";;Project (*.VTProject)"), QString());
}

QString getAddFilter()
{
    // The same list without projects: neither the combined entry nor the single kinds name
    // *.VTProject.
    return QStringLiteral("All Project Files (") + kModelFilters + QLatin1Char(')')
        + kModelKinds.arg(QString(), QStringLiteral(" "));
}

} // namespace

VTWorkspace::VTWorkspace(MVCModel* parent, const char* name)
    : MVCContainer(parent, name)
{
    VTChildKinds::doFollowName(this);
}

VTWorkspace::~VTWorkspace() = default;

MVCControllerListViewItem* VTWorkspace::getListViewItem(MVCControllerListView* view)
{
    return new VTListViewItemWorkspace(this, view);
}

MVCControllerListViewItem* VTWorkspace::getListViewItem(MVCControllerListViewItem* parentRow)
{
    return new VTListViewItemWorkspace(this, parentRow);
}

QString VTWorkspace::getFileSpec() const
{
    return QStringLiteral("Workspace (*.VTWorkspace)");
}

QString VTWorkspace::getFileExtension() const
{
    return QStringLiteral(".VTWorkspace");
}

QString VTWorkspace::getWorkspaceDir()
{
    return VTChildKinds::getWorkspaceDir();
}

QString VTWorkspace::getSaveFolder() const
{
    // Each step runs only when the one before gave an empty folder. The home folder ends the
    // chain, so the choosers of Open and Add have a folder to start in even for an empty workspace
    // without the setting.
    QString folder = MVCContainer::getSaveFolder();
    if (folder.isEmpty())
        folder = VTChildKinds::getWorkspaceDir();
    if (folder.isEmpty())
        folder = getFirstFileFolder(this);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

QString VTWorkspace::getSaveChangesQuestion() const
{
    return tr("Save changes to the workspace %1?").arg(getDocumentName());
}

bool VTWorkspace::slotClose()
{
    // Cleared before the base class runs, so that closing finds nothing to ask about. One child or
    // a file name is enough to keep the flag as it is.
    if (getFileName().isEmpty() && getChildren().empty())
        setModified(false);
    return MVCContainer::slotClose();
}

QPixmap VTWorkspace::getPixmap()
{
    return getPixmap(getListViewItem());
}

QPixmap VTWorkspace::getPixmap(const QTreeWidgetItem* row) const
{
    return QPixmap(getPixmapName(row));
}

QString VTWorkspace::getPixmapName(const QTreeWidgetItem* row) const
{
    // A null row, or one not yet in a tree, counts as closed.
    const bool open = row && row->treeWidget() && row->isExpanded();
    return open ? QStringLiteral(":/CabinetOpen16x16.png") : QStringLiteral(":/CabinetClosed16x16.png");
}

SQLFile* VTWorkspace::addSQLFile(const QString& fileName)
{
    auto* file = new SQLFile(this, nullptr);
    file->setOpenWithEditor(true);
    file->setEditorParent(getEditorParent());
    // Set before the row is made, as for a project, so that the row starts with the file's name.
    file->setFileName(fileName);
    file->setListViewItem(getListViewItem());
    VTChildKinds::doShowName(file);
    VTChildKinds::doFollowName(file);
    VTChildKinds::doExpand(this);
    // Passes on what the file itself announces later; the file's own creation is announced by the
    // emit below, once its row exists and the workspace is marked modified.
    connect(file, &MVCModel::signalCreated, this, &MVCModel::signalCreated);
    setModified(true);
    emit signalCreated(file);
    return file;
}

VTProject* VTWorkspace::addProject(const QString& fileName)
{
    auto* project = new VTProject(this, nullptr);
    // Named before its row is made, so that the row shows the file; it is read below.
    project->setFileName(fileName);
    project->setListViewItem(getListViewItem());
    VTChildKinds::doFollowName(project);
    project->setEditorParent(getEditorParent());
    VTChildKinds::doExpand(this);
    // Both relays are in place before slotOpen, so that signals the project emits while it reads
    // its file already reach the workspace's listeners.
    connect(project, &MVCModel::signalCreated, this, &MVCModel::signalCreated);
    connect(project, &MVCModel::signalReconnectEditor, this, &MVCModel::signalReconnectEditor);
    setModified(true);
    // Comes before the reading: a listener meets the project by name while the contents of its
    // file are still to come.
    emit signalCreated(project);
    // A new project has an empty name and nothing to read. One whose file cannot be read still
    // stays a child and is returned.
    if (!fileName.isEmpty()) {
        project->slotOpen(fileName);
        // The file named the project.
        VTChildKinds::doShowName(project);
    }
    return project;
}

MVCModelFile* VTWorkspace::addLogicalModel(const QString& fileName)
{
    return VTChildKinds::getNewLogicalModel(this, fileName, kSource);
}

PMModel* VTWorkspace::addPhysicalModel(const QString& databaseName, const QString& fileName)
{
    return VTChildKinds::getNewPhysicalModel(this, databaseName, fileName, kSource);
}

DDiagram* VTWorkspace::addDiagram(const QString& fileName)
{
    return VTChildKinds::getNewDiagram(this, fileName);
}

MVCModelFile* VTWorkspace::addChild(int kind, const QString& database, const QString& fileName)
{
    // `database` matters to physical models alone. The result is null for an unlisted kind, and
    // also when no library or plug-in can make the model, so callers must test it.
    switch (kind) {
    case VTChildKinds::KindProject:
        return addProject(fileName);
    case VTChildKinds::KindDiagram:
        return addDiagram(fileName);
    case VTChildKinds::KindLogicalModel:
        return addLogicalModel(fileName);
    case VTChildKinds::KindSQLFile:
        return addSQLFile(fileName);
    case VTChildKinds::KindPhysicalModel:
        return addPhysicalModel(database, fileName);
    default:
        return nullptr;
    }
}

bool VTWorkspace::doElementRead(const QString& directory, QDomElement element)
{
    if (element.tagName() != QLatin1String("Child"))
        return true;
    const QString className = element.attribute(QStringLiteral("Class"));
    const QString location = VTChildKinds::getLocation(directory, element.attribute(QStringLiteral("Location")));
    const VTChildKinds::Entry entry = VTChildKinds::fromClass(className);
    if (entry.kind == VTChildKinds::KindNone) {
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "%s: Unknown child class (%s)", metaObject()->className(),
            qPrintable(className));
        return false;
    }
    // The child may be null when its library or plug-in is not installed. The cast then gives null
    // too, the connection step is skipped and the element still counts as read, so one such model
    // does not fail the workspace.
    MVCModelFile* child = addChild(entry.kind, entry.database, location);
    // The project has read its file: its auto-connect flag is the file's.
    if (auto* project = qobject_cast<VTProject*>(child); project && project->getAutoConnect())
        project->slotConnect(nullptr);
    return true;
}

bool VTWorkspace::doDataRead(const QString& fileName)
{
    if (!MVCContainer::doDataRead(fileName))
        return false;
    // Asked for after the base class has read the file, when the children exist. Missing files do
    // not fail the read: they lead to a warning and the result stays true.
    QStringList missing = getMissingFiles();
    if (missing.isEmpty())
        return true;
    // Changes the local list for the message only; the children keep their names as they are.
    for (QString& file : missing)
        file = QDir::toNativeSeparators(file);
    doMessageGeneral(QStringLiteral("WARNING"),
        tr("The workspace %1 names files that are not there: %2. They are shown as missing; each is written "
           "only when you edit and save it.")
            .arg(QFileInfo(fileName).fileName(), missing.join(QStringLiteral(", "))));
    return true;
}

void VTWorkspace::doAnnounceValidation()
{
    emit signalOutputValidateClear();
    emit signalOutputValidateShow();
}

void VTWorkspace::doValidate(MVCModel* scope)
{
    // Tested before the announcement, so that a call without a scope leaves the findings of the
    // last run on the page.
    if (!scope)
        return;
    doAnnounceValidation();
    emit signalOutputValidateBegin();
    // The guard sends the end signal however the function is left, by an exception as well, so a
    // batch once begun is also closed. It must stand after the begin signal and before
    // slotValidate.
    const auto end = qScopeGuard([this] { emit signalOutputValidateEnd(); });
    scope->slotValidate();
}

VTWorkspace* VTWorkspace::getWorkspace(MVCModel* model)
{
    // The walk starts at the model itself, so a workspace passed in is its own answer; a null
    // model gives null.
    for (MVCModel* m = model; m; m = m->getParent())
        if (auto* workspace = qobject_cast<VTWorkspace*>(m))
            return workspace;
    return nullptr;
}

MVCModelFile* VTWorkspace::getFile(const QString& fileName) const
{
    if (fileName.isEmpty())
        return nullptr;
    // Normalised once here, because getFileBelow expects its path in that form.
    return getFileBelow(this, MVCModelFile::getSamePath(fileName));
}

bool VTWorkspace::doOpenKnownFile(const QString& fileName)
{
    MVCModelFile* file = getFile(fileName);
    if (!file)
        return false;
    // A container has no editor to open here. It is read first if need be, then its row is made
    // current when it has one in a tree; the result is true even without a row, since the file was
    // found.
    if (qobject_cast<MVCContainer*>(file)) {
        file->doReadFirst();
        MVCControllerListViewItem* row = file->getListViewItem();
        if (row && row->treeWidget())
            row->treeWidget()->setCurrentItem(row);
    } else {
        file->slotOpenEditor();
    }
    return true;
}

int VTWorkspace::doAskHeldFile(MVCModelFile* target, const QString& fileName)
{
    if (fileName.isEmpty())
        return heldNot;
    const QString path = MVCModelFile::getSamePath(fileName);
    // Only the direct children of `target` count as its own. For the workspace as target, a file
    // held by project P is therefore not found here but by the deep search below, and the user is
    // asked: it belongs to P, add it to the workspace too?
    if (getFileBelow(target, path, false)) {
        doOpenKnownFile(fileName);
        return heldOpened;
    }
    MVCModelFile* file = getFileBelow(this, path);
    if (!file)
        return heldNot;
    // The parent of the entry found is its holder. It decides the first sentence of the question,
    // while `target` decides the second.
    auto* holder = qobject_cast<MVCModelFile*>(file->getParent());
    const QString where = holder && holder != this
        ? tr("The file %1 belongs to the project %2.")
              .arg(QDir::toNativeSeparators(fileName), holder->getDocumentName())
        : tr("The file %1 is in the workspace, outside the projects.")
              .arg(QDir::toNativeSeparators(fileName));
    const QString add = target == this
        ? tr("Add it to the workspace too, or open it where it is?")
        : tr("Add it to the project %1 too, or open it where it is?").arg(target->getDocumentName());
    const int answer = ModalSeam::choice(getEditorParent(), QMessageBox::Question, tr("Vantorel"),
        where + QLatin1Char('\n') + add, {tr("&Add"), tr("&Open"), tr("&Cancel")}, 1, 2);
    // The answer is the index of the button: 0 for Add, 1 for Open. Anything else counts as
    // cancelled and leaves the workspace untouched.
    if (answer == 0)
        return heldAddToo;
    if (answer == 1) {
        doOpenKnownFile(fileName);
        return heldOpened;
    }
    return heldCancelled;
}

bool VTWorkspace::slotSaveAs()
{
    return MVCContainer::slotSaveAs();
}

bool VTWorkspace::doSaveAs(const QString& fileName)
{
    if (!MVCContainer::doSaveAs(fileName))
        return false;
    // Announced only after a successful save, and under the name the workspace has by then.
    emit signalMakeFileNameRecent(getFileName());
    return true;
}

bool VTWorkspace::slotNewChild()
{
    auto* chooser = new VTWorkspaceNew(nullptr, nullptr, false, Qt::WindowFlags());
    chooser->setProjects(this);
    chooser->insertClass(QStringLiteral("Project"), QStringLiteral(":/Disconnected48x48.png"));
    chooser->insertClass(QStringLiteral("Logical Model"), QStringLiteral(":/LogicalModel48x48.png"));
    chooser->insertClass(QStringLiteral("SQL"), QStringLiteral(":/SQLEditor48x48.png"));
    chooser->insertClass(QStringLiteral("Diagram"), QStringLiteral(":/Diagram48x48.png"));
    chooser->insertPhysicalModels();
    if (ModalSeam::exec(chooser) != QDialog::Accepted) {
        delete chooser;
        return false;
    }
    // Both choices are fetched before the chooser is deleted. A null project means that the new
    // child goes into the workspace itself.
    VTProject* target = chooser->getProject();
    const QString type = chooser->getKind();
    delete chooser;

    if (type == QLatin1String("Project")) {
        // A project holds no projects: it always goes into the workspace. Its dialog cancelled,
        // the new project goes again and the workspace is as it was.
        const QVariantList before = getModifiedState();
        VTProject* project = addProject(QString());
        if (!project->slotProperties(nullptr)) {
            delete project;
            // Put back after the delete, so that it also covers what removing the project may have
            // marked.
            setModifiedState(before);
            return false;
        }
        VTChildKinds::doShowName(project);
        return true;
    }
    // An SQL file gets its editor but no property dialog, so it returns before the common end of
    // the models.
    if (type == QLatin1String("SQL")) {
        SQLFile* file = target ? target->getNewSQLFile(QString()) : addSQLFile(QString());
        file->slotOpenEditor();
        return true;
    }
    MVCModel* model = nullptr;
    if (type == QLatin1String("Logical Model")) {
        model = target ? target->addLogicalModel(QString()) : addLogicalModel(QString());
    } else if (type == QLatin1String("Diagram")) {
        model = target ? static_cast<MVCModel*>(target->addDiagram(QString())) : addDiagram(QString());
    } else {
        // Every type not handled above is taken for a database name and goes to the plug-ins as it
        // is. A kind added to the chooser therefore needs its own branch before this one.
        model = target ? target->addPhysicalModel(type, QString()) : addPhysicalModel(type, QString());
        if (!model)
            vtDiag(DiagChannel::Debug, kSource, __LINE__, "Invalid selection.");
    }
    if (!model)
        return false;
    // The result of the property dialog is not used: unlike a project, a model stays when its
    // dialog is cancelled.
    model->slotOpenEditor();
    model->slotProperties();
    VTChildKinds::doShowName(model);
    return true;
}

bool VTWorkspace::slotOpenChild()
{
    const QString filter = getOpenFilter();
    // The workspace's folder, where Save As starts too.
    const QString file = ModalSeam::getOpenFileName(nullptr, QString(), getSaveFolder(), filter);
    if (file.isEmpty())
        return false;
    // A file the workspace holds already opens where it is.
    if (doOpenKnownFile(file)) {
        emit signalMakeFileNameRecent(file);
        return true;
    }
    const QString suffix = VTChildKinds::getSuffix(file);
    const VTChildKinds::Entry entry = VTChildKinds::fromSuffix(suffix);
    // An unknown suffix ends here, before anything is added or announced as recent.
    if (entry.kind == VTChildKinds::KindNone) {
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "(%s)\n(%s)\n(%s)\n", qPrintable(suffix), qPrintable(file),
            qPrintable(filter));
        return false;
    }
    MVCModelFile* child = addChild(entry.kind, entry.database, file);
    // addProject has read the file by now, so the auto-connect flag is the stored one. A project
    // connects if asked to; other children open their editor.
    if (auto* project = qobject_cast<VTProject*>(child)) {
        if (project->getAutoConnect())
            project->slotConnect(nullptr);
    } else if (child) {
        child->slotOpenEditor();
    }
    emit signalMakeFileNameRecent(file);
    return true;
}

bool VTWorkspace::slotAddChild()
{
    const QStringList files
        = ModalSeam::getOpenFileNames(nullptr, QString(), getSaveFolder(), getAddFilter());
    if (files.isEmpty())
        return false;
    // Each file is settled by itself: one that is cancelled, opened in place or of unknown type
    // does not stop the rest. The final true says that files were chosen, not that any was added.
    for (const QString& file : files) {
        // A file the workspace holds already opens where it is, unless the user adds it here too.
        const int held = doAskHeldFile(this, file);
        // Lets through files nobody holds and those the user wants here as well; opened and
        // cancelled ones are done with.
        if (held != heldNot && held != heldAddToo)
            continue;
        const QFileInfo info(file);
        // Unlike Open, adding opens no editor, connects no project and announces nothing as recent
        // from here.
        const VTChildKinds::Entry entry = VTChildKinds::fromSuffix(VTChildKinds::getSuffix(file));
        if (entry.kind == VTChildKinds::KindNone)
            ModalSeam::information(getEditorParent(), QStringLiteral("Vantorel"),
                tr("File type not known/supported in this function."));
        else
            addChild(entry.kind, entry.database, info.absoluteFilePath());
    }
    return true;
}

QMenu* VTWorkspace::getContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    VTChildKinds::addModelEntries(menu, this);
    menu->addSeparator();
    VTChildKinds::addFileEntries(menu, this);
    // The slot is given by name as text, so renaming slotClose means changing this string too; the
    // compiler does not check it.
    VTChildKinds::addMenuEntry(menu, nullptr, tr("Close"), this, "slotClose");
    return menu;
}
