/*
 * Makes a project the container of diagrams, models and SQL files that share its connection.
 * Children arrive by two routes: addChild picks the kind from a file's suffix, for stored
 * projects, Open and Add, while slotNewChild picks it from the chooser's label. Both end in the
 * same four creation methods, which leave most of the set-up to VTChildKinds; SQL files are set up
 * here. The three child slots call doReadFirst() before anything else and give up if it fails.
 */
#include "VTProject.h"

#include "DDiagram.h"
#include "Diagnostics.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "PMModel.h"
#include "SQLFile.h"
#include "VTChildKinds.h"
#include "VTListViewItemProject.h"
#include "VTPlugins.h"
#include "VTWorkspace.h"
#include "FGWNew.h"

#include <QDomElement>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

namespace {

const char kSource[] = "VTProject";

// One filter string for both file choosers: ";;" separates the entries, and %1 is the label of the
// *.MSSModel entry, filled in by arg() at each use. A new plug-in's suffix belongs in the first
// entry as well as in one of its own.
const QString kProjectFiles = QStringLiteral(
    "All Project Files (*.sql *.DDiagram *.LMModel *.ODBCModel *.SQL92Model *.MYModel *.FBModel *.IBModel "
    "*.PGModel *.DB2Model *.MSSModel *.SBModel *.ORAModel);;All Files ( *.* );;SQL (*.sql);;Diagram "
    "(*.DDiagram);;Logical Model (*.LMModel);;ODBC (*.ODBCModel);;SQL92 (*.SQL92Model);;MySQL "
    "(*.MYModel);;Firebird (*.FBModel);;Interbase (*.IBModel);;PostgreSQL (*.PGModel);;DB2 "
    "(*.DB2Model);;%1 (*.MSSModel);;SQLBase (*.SBModel);;Oracle (*.ORAModel)");

} // namespace

VTProject::VTProject(MVCContainer* parent, const char* name)
    : SQLConnection(parent, name)
{ }

VTProject::~VTProject() = default;

QString VTProject::getListViewItemText() const
{
    return getName();
}

MVCControllerListViewItem* VTProject::getListViewItem(MVCControllerListView* view)
{
    return new VTListViewItemProject(this, view);
}

MVCControllerListViewItem* VTProject::getListViewItem(MVCControllerListViewItem* parentRow)
{
    return new VTListViewItemProject(this, parentRow);
}

QString VTProject::getFileSpec() const
{
    return QStringLiteral("Project (*.VTProject)");
}

QString VTProject::getFileExtension() const
{
    return QStringLiteral(".VTProject");
}

QPixmap VTProject::getIcon() const
{
    return getIcon(getListViewItem());
}

QPixmap VTProject::getIcon(const QTreeWidgetItem* row) const
{
    return QPixmap(getIconName(row));
}

// Composes the resource name from the row's state and the connection's. With no row the plain icon
// is used; a row outside a tree counts as closed. An expanded row of a connected project gives
// ":/FolderOpenConnected16x16.png".
QString VTProject::getIconName(const QTreeWidgetItem* row) const
{
    const bool connected = getConnection() && getConnection()->getIsConnected();
    QString name;
    if (!row)
        name = connected ? QStringLiteral("Connected") : QStringLiteral("Disconnected");
    else if (row->treeWidget() && row->isExpanded())
        name = connected ? QStringLiteral("FolderOpenConnected") : QStringLiteral("FolderOpenNotConnected");
    else
        name = connected ? QStringLiteral("FolderClosedConnected") : QStringLiteral("FolderClosedNotConnected");
    return QStringLiteral(":/") + name + QStringLiteral("16x16.png");
}

MVCModelFile* VTProject::addLogicalModel(const QString& fileName)
{
    return VTChildKinds::getNewLogicalModel(this, fileName, kSource);
}

PMModel* VTProject::addPhysicalModel(const QString& databaseName, const QString& fileName)
{
    return VTChildKinds::getNewPhysicalModel(this, databaseName, fileName, kSource);
}

DDiagram* VTProject::addDiagram(const QString& fileName)
{
    return VTChildKinds::getNewDiagram(this, fileName);
}

// Creates an SQL file under the project, marks the project modified and announces the file with
// signalCreated. slotNewChild passes an empty name for a file not stored yet. The result is never
// null, so callers use it unchecked.
SQLFile* VTProject::getNewSQLFile(const QString& fileName)
{
    auto* file = new SQLFile(this, nullptr);
    file->setOpenWithEditor(true);
    file->setEditorParent(getEditorParent());
    file->setFileName(fileName);
    file->setListViewItem(getListViewItem());
    VTChildKinds::doShowName(file);
    VTChildKinds::doFollowName(file);
    // The first physical model of the project lends the file its SQL highlighting; with no such
    // model, or one without a highlight name, the file keeps what it has. The cast relies on the
    // "PMModel" argument limiting the list to that class.
    const std::list<MVCModel*> models = getModels(QString(), QString(), QStringLiteral("PMModel"), -1);
    if (!models.empty()) {
        const QString highlight = static_cast<PMModel*>(models.front())->getHighlight();
        if (!highlight.isEmpty())
            file->setHighlight(highlight);
    }
    VTChildKinds::doExpand(this);
    // Relays what the file itself reports as created, so listeners need to watch just the project.
    connect(file, &MVCModel::signalCreated, this, &MVCModel::signalCreated);
    setModified(true);
    emit signalCreated(file);
    return file;
}

// False means the suffix names no kind a project can hold, or the creation method returned null.
// The user is told nothing here, so each caller reports failure in its own way.
bool VTProject::addChild(const QString& fileName, bool openEditor)
{
    const QString suffix = VTChildKinds::getSuffix(fileName);
    const VTChildKinds::Entry entry = VTChildKinds::fromSuffix(suffix);
    MVCModel* child = nullptr;
    switch (entry.kind) {
    case VTChildKinds::KindDiagram:
        child = addDiagram(fileName);
        break;
    case VTChildKinds::KindLogicalModel:
        child = addLogicalModel(fileName);
        break;
    case VTChildKinds::KindPhysicalModel:
        child = addPhysicalModel(entry.database, fileName);
        break;
    case VTChildKinds::KindSQLFile:
        child = getNewSQLFile(fileName);
        break;
    default:
        // A project holds no projects or workspaces.
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "Unable to create model %s", qPrintable(suffix));
        return false;
    }
    if (!child)
        return false;
    // Off while a stored project is read and in slotAddChild, so a long list of files doesn't open
    // an editor for each.
    if (openEditor)
        child->slotOpenEditor();
    return true;
}

// A Child element is created from its Location alone, resolved against directory: the suffix
// decides the kind, and the Class attribute serves only the message on failure. Properties go to
// the base class, and other tags are refused.
bool VTProject::doElementRead(const QString& directory, QDomElement element)
{
    const QString tag = element.tagName();
    if (tag == QLatin1String("Child")) {
        const QString location
            = VTChildKinds::getLocation(directory, element.attribute(QStringLiteral("Location")));
        if (addChild(location, false))
            return true;
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "%s: Unknown child class (%s)", metaObject()->className(),
            qPrintable(element.attribute(QStringLiteral("Class"))));
        return false;
    }
    if (tag == QLatin1String("Properties"))
        return SQLConnection::doElementRead(directory, element);
    vtDiag(DiagChannel::Debug, kSource, __LINE__, "%s: Unknown tag (%s)", metaObject()->className(),
        qPrintable(tag));
    return false;
}

QString VTProject::getWorkspaceDir()
{
    return VTChildKinds::getWorkspaceDir();
}

QString VTProject::getChooserFolder() const
{
    const QString folder = getSaveFolder();
    return folder.isEmpty() ? VTChildKinds::getWorkspaceDir() : folder;
}

bool VTProject::slotNewChild()
{
    // A project whose file could not be read takes nothing until its file is read.
    if (!doReadFirst())
        return false;
    auto* chooser = new FGWNew(nullptr, nullptr, false, Qt::WindowFlags());
    chooser->insertItem(QStringLiteral("Logical Model"), QStringLiteral(":/LogicalModel48x48.png"));
    chooser->insertItem(QStringLiteral("SQL"), QStringLiteral(":/SQLEditor48x48.png"));
    chooser->insertItem(QStringLiteral("Diagram"), QStringLiteral(":/Diagram48x48.png"));
    for (const QString& database : availablePMModels())
        chooser->insertItem(VTChildKinds::getPhysicalModelLabel(database), QStringLiteral(":/PhysicalModel48x48.png"));
    if (ModalSeam::exec(chooser) != QDialog::Accepted) {
        delete chooser;
        return false;
    }
    // Read before the chooser is deleted. The fixed labels pass through the same conversion and
    // are compared afterwards, so it has to leave them unchanged; anything that matches none of
    // them is taken as a database name. The comparison is exact, so "SQL92" isn't mistaken for
    // "SQL".
    const QString type = VTChildKinds::getDatabaseFromLabel(chooser->getText());
    delete chooser;

    if (type == QLatin1String("SQL")) {
        getNewSQLFile(QString())->slotOpenEditor();
        return true;
    }
    MVCModel* model = nullptr;
    if (type == QLatin1String("Logical Model"))
        model = addLogicalModel(QString());
    else if (type == QLatin1String("Diagram"))
        model = addDiagram(QString());
    else if (!(model = addPhysicalModel(type, QString())))
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "Invalid selection.");
    if (!model)
        return false;
    model->slotOpenEditor();
    model->slotProperties();
    return true;
}

bool VTProject::slotOpenChild()
{
    if (!doReadFirst())
        return false;
    const QString filter = kProjectFiles.arg(QStringLiteral("MSS"));
    const QString file = ModalSeam::getOpenFileName(nullptr, QString(), getChooserFolder(), filter);
    if (file.isEmpty())
        return false;
    // A file the workspace holds already opens where it is.
    if (VTWorkspace* workspace = VTWorkspace::getWorkspace(this); workspace && workspace->doOpenKnownFile(file))
        return true;
    const bool added = addChild(file, true);
    if (!added)
        vtDiag(DiagChannel::Debug, kSource, __LINE__, "%s\n%s", qPrintable(file), qPrintable(filter));
    return added;
}

// True means files were chosen, not that each was added: held files may be skipped, and an
// unsupported one brings a message while the loop goes on.
bool VTProject::slotAddChild()
{
    if (!doReadFirst())
        return false;
    const QStringList files = ModalSeam::getOpenFileNames(
        nullptr, QString(), getChooserFolder(), kProjectFiles.arg(QStringLiteral("MS SQL")));
    if (files.isEmpty())
        return false;
    VTWorkspace* workspace = VTWorkspace::getWorkspace(this);
    for (const QString& file : files) {
        // A file the workspace holds already opens where it is, unless the user adds it here too:
        // another project's file runs on that project's data source.
        const int held = workspace ? workspace->doAskHeldFile(this, file) : int(VTWorkspace::heldNot);
        if (held != VTWorkspace::heldNot && held != VTWorkspace::heldAddToo)
            continue;
        if (!addChild(QFileInfo(file).absoluteFilePath(), false))
            ModalSeam::information(getEditorParent(), QStringLiteral("Vantorel"),
                tr("File type not known/supported in this function."));
    }
    return true;
}

// Offers Connect or Disconnect by the state at the time of the call, so the menu has to be built
// anew for each use. Entries name their slots as strings, so a renamed slot must be changed here
// too. The menu belongs to parent.
QMenu* VTProject::getContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    VTChildKinds::addModelEntries(menu, this);
    menu->addSeparator();
    VTChildKinds::addMenuEntry(menu, ":/Delete16x16.png", tr("&Remove"), this, "slotRemove");
    menu->addSeparator();
    VTChildKinds::addFileEntries(menu, this);
    if (getConnection()->getIsConnected())
        VTChildKinds::addMenuEntry(menu, ":/Disconnected16x16.png", tr("&Disconnect"), this, "slotDisconnect");
    else
        VTChildKinds::addMenuEntry(menu, ":/Connected16x16.png", tr("&Connect..."), this, "slotConnect");
    return menu;
}
