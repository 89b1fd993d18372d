/*
 * Maps file suffixes and class names to kinds of documents, and sets up new child models under a
 * container: file name, tree row, editor parent, validations and signals. The getNew functions
 * create a model and pass it to doSetUpModel, which ends by marking the container as modified. The
 * text of a row comes from getBrowserName through doShowName, which runs once at set-up and again
 * whenever the file name or the missing or unreadable state changes. The remaining functions
 * resolve paths and fill context menus with entries that call slots by name.
 */
#include "VTChildKinds.h"

#include "ContextMenu.h"
#include "DDiagram.h"
#include "Diagnostics.h"
#include "MVCContainer.h"
#include "MVCControllerListViewItem.h"
#include "PMModel.h"
#include "VTLogicalModels.h"
#include "VTPlugins.h"
#include "VTWorkspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QSet>
#include <QSettings>

namespace {

typedef QHash<QString, VTChildKinds::Entry> KindTable;

// Builds the table for suffixes or for class names. The two differ in one key: an SQL file has the
// suffix sql but the class SQLFile; the other keys serve as both.
KindTable makeTable(bool byClass)
{
    KindTable table;
    table.insert(QStringLiteral("VTProject"), {VTChildKinds::KindProject, QString()});
    table.insert(QStringLiteral("DDiagram"), {VTChildKinds::KindDiagram, QString()});
    table.insert(QStringLiteral("LMModel"), {VTChildKinds::KindLogicalModel, QString()});
    table.insert(byClass ? QStringLiteral("SQLFile") : QStringLiteral("sql"), {VTChildKinds::KindSQLFile, QString()});
    // Key and database name of each physical model. The name is stored with the kind, so one kind
    // covers all ten databases.
    const char* const models[][2] = {{"ODBCModel", "ODBC"}, {"SQL92Model", "SQL92"}, {"MYModel", "MySQL"},
        {"FBModel", "Firebird"}, {"IBModel", "Interbase"}, {"PGModel", "PostgreSQL"}, {"DB2Model", "DB2"},
        {"MSSModel", "MS SQL"}, {"SBModel", "Gupta SQLBase"}, {"ORAModel", "Oracle"}};
    for (const auto& m : models)
        table.insert(QString::fromLatin1(m[0]), {VTChildKinds::KindPhysicalModel, QString::fromLatin1(m[1])});
    return table;
}

const char kPhysicalModel[] = "Physical Model";

} // namespace

// The table is built at the first call and kept. The lookup is case-sensitive, and an unknown
// suffix gives a default-constructed entry.
VTChildKinds::Entry VTChildKinds::fromSuffix(const QString& suffix)
{
    static const KindTable table = makeTable(false);
    return table.value(suffix);
}

VTChildKinds::Entry VTChildKinds::fromClass(const QString& className)
{
    static const KindTable table = makeTable(true);
    return table.value(className);
}

QString VTChildKinds::getSuffix(const QString& fileName)
{
    // The kind is the last suffix: "orders.v2.PGModel" is a PostgreSQL model.
    return QFileInfo(fileName).suffix();
}

// getDatabaseFromLabel takes this text apart by position, so a change of the wording here has to
// be made there and in kPhysicalModel too.
QString VTChildKinds::getPhysicalModelLabel(const QString& database)
{
    return QStringLiteral("Physical Model \n(%1)").arg(database);
}

// The reverse of getPhysicalModelLabel. The part before the name is 17 characters long: 14 for the
// words, then a space, the line break and the bracket. For Oracle the label has 24 characters, the
// last 7 are "Oracle)", and dropping one leaves Oracle. A label of 17 characters or fewer gives an
// empty name, and nothing is cut off then, because chopped must not remove more than there is.
QString VTChildKinds::getDatabaseFromLabel(const QString& text)
{
    // Text without the words is taken to be a database name already and is returned unchanged.
    if (!text.contains(QLatin1String(kPhysicalModel)))
        return text;
    // "Physical Model ", the line break and "(" before the name, ")" after it.
    return text.mid(17).chopped(text.size() > 17 ? 1 : 0);
}

// Joins a new model to its container. The order counts: doShowName reads the file name and the row
// from the model, so both are set before it, and doFollowName comes after it so that setting the
// file name does not write the row a second time.
void VTChildKinds::doSetUpModel(MVCContainer* container, MVCModelFile* model, const QString& fileName,
    bool validations)
{
    model->setOpenWithEditor(true);
    model->setFileName(fileName);
    model->setListViewItem(container->getListViewItem());
    doShowName(model);
    doFollowName(model);
    model->setEditorParent(container->getEditorParent());
    if (validations)
        model->getValidations(MVCModel::validationLevelHigh);
    doExpand(container);
    // Signal to signal: a model's request travels up through each container it is connected to in
    // this way.
    QObject::connect(model, &MVCModel::signalReconnectEditor, container, &MVCModel::signalReconnectEditor);
    // The container's file lists its children: it has changed (a file being read is marked
    // unchanged again once read).
    container->setModified(true);
}

void VTChildKinds::doShowName(MVCModel* model)
{
    if (model)
        doShowName(model, model->getListViewItem());
}

namespace {

// Whether the document shows as untitled in the Browser.
bool isUntitled(const MVCModelFile* file)
{
    if (!file->getFileName().isEmpty())
        return false;
    return !qobject_cast<const MVCContainer*>(file) || file->getName().isEmpty();
}

// The untitled numbers held by the files of a container's tree (containers hold the files; the
// files' own children are their objects).
void collectUntitledNumbers(MVCModel* model, const MVCModel* except, QSet<int>* numbers)
{
    // Objects that are no files end the search here, and so does a null model.
    auto* file = qobject_cast<MVCModelFile*>(model);
    if (!file)
        return;
    // A number counts as taken while its file still shows as untitled; once the file has a name,
    // its number is free for another.
    if (file != except && file->getUntitledNumber() > 0 && isUntitled(file))
        numbers->insert(file->getUntitledNumber());
    if (qobject_cast<MVCContainer*>(model)) {
        for (MVCModel* child : model->getChildren())
            collectUntitledNumbers(child, except, numbers);
    }
}

} // namespace

// Picks the text in this order: the row text for an object that is no file, a container's own
// name, the last part of the file name, then an untitled name. The last case also stores a number
// in the model, so the same file keeps its untitled name when its row is written again.
QString VTChildKinds::getBrowserName(MVCModel* model)
{
    auto* file = qobject_cast<MVCModelFile*>(model);
    if (!file)
        return model ? model->getListViewItemText() : QString();
    if (qobject_cast<MVCContainer*>(file) && !file->getName().isEmpty())
        return file->getName();
    if (!file->getFileName().isEmpty())
        return QFileInfo(file->getFileName()).fileName();
    if (file->getUntitledNumber() == 0) {
        // The search starts at the topmost parent, so a number is unique in the whole tree and not
        // just within one container.
        MVCModel* top = file;
        while (top->getParent())
            top = top->getParent();
        QSet<int> taken;
        collectUntitledNumbers(top, file, &taken);
        // The smallest free number is taken: with 1 and 3 in use the file gets 2.
        int number = 1;
        while (taken.contains(number))
            ++number;
        file->setUntitledNumber(number);
    }
    return MVCModelFile::getUntitledName(file->getUntitledNumber());
}

void VTChildKinds::doShowName(MVCModel* model, QTreeWidgetItem* row)
{
    if (!model || !row)
        return;
    // The plain name is written first on every call. The marks below are added to it, so they do
    // not pile up and disappear once the file is there again.
    row->setText(0, getBrowserName(model));
    if (auto* file = qobject_cast<MVCModelFile*>(model)) {
        // The rows of files carry the file in their second column too. A file that was not there
        // when its container was read says so until it is read or written.
        QString tip = QDir::toNativeSeparators(file->getFileName());
        // Missing is tested before unreadable, so a file with both states shows the first one
        // alone.
        if (file->getMissing()) {
            row->setText(0, QCoreApplication::translate("VTChildKinds", "%1 (missing)").arg(row->text(0)));
            tip += QLatin1Char('\n') + QCoreApplication::translate("VTChildKinds", "The file is not there.");
        } else if (file->getUnreadable()) {
            row->setText(0, QCoreApplication::translate("VTChildKinds", "%1 (unreadable)").arg(row->text(0)));
            tip += QLatin1Char('\n')
                + QCoreApplication::translate("VTChildKinds",
                    "The file could not be read and was left as it is; opening it reads it again.");
        }
        row->setToolTip(0, tip);
        row->setText(1, file->getFileName());
    }
}

// The model is also the context of the connections, so they end with it. The row is looked up when
// the signal arrives, which allows for a row that was replaced or is null by then.
void VTChildKinds::doFollowName(MVCModelFile* model)
{
    QObject::connect(model, &MVCModelFile::signalChangedFileName, model, [model] { doShowName(model); });
    QObject::connect(model, &MVCModelFile::signalChangedMissing, model, [model] { doShowName(model); });
    QObject::connect(model, &MVCModelFile::signalChangedUnreadable, model, [model] { doShowName(model); });
}

void VTChildKinds::doExpand(MVCModel* model)
{
    MVCControllerListViewItem* row = model->getListViewItem();
    // Expanding has no effect on a row that is not in a tree yet, so such a row is left alone.
    if (row && row->treeWidget())
        row->setExpanded(true);
}

// Empty if the setting was never stored.
QString VTChildKinds::getWorkspaceDir()
{
    QSettings settings;
    return settings.value(QStringLiteral("/Farrowgate/Vantorel/Defaults/WorkspaceDir"), QString()).toString();
}

// Resolves a stored location against a directory: /work/shop with ../common/a.sql gives
// /work/common/a.sql. A location that starts with a slash ignores the directory, and an empty one
// stays empty instead of turning into the directory itself.
QString VTChildKinds::getLocation(const QString& directory, const QString& location)
{
    if (!location.isEmpty() && !location.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(directory + QLatin1Char('/') + location);
    return QDir::cleanPath(location);
}

// The slot is given by its bare name, without the SLOT macro, and must take no arguments. The name
// is looked up when the entry runs, so after a slot is renamed this still compiles, but the entry
// no longer does anything.
QAction* VTChildKinds::addMenuEntry(
    QMenu* menu, const char* picture, const QString& text, QObject* target, const char* slot)
{
    QAction* action = picture ? menu->addAction(QIcon(QPixmap(QString::fromLatin1(picture))), text)
                              : menu->addAction(text);
    // The lambda runs long after this call, so it holds its own copy of the name instead of the
    // caller's pointer.
    const QByteArray name(slot);
    ContextMenu::connectEntry(action, target,
        [target, name] { QMetaObject::invokeMethod(target, name.constData(), Qt::DirectConnection); });
    return action;
}

// The container has to offer slotProperties. Validate needs no slot name, as it calls the model
// directly.
void VTChildKinds::addModelEntries(QMenu* menu, QObject* container)
{
    addMenuEntry(menu, ":/Properties16x16.png", QMenu::tr("&Properties..."), container, "slotProperties");
    QAction* validate = menu->addAction(QIcon(QPixmap(QStringLiteral(":/ModelCheck16x16.png"))), QMenu::tr("&Validate"));
    ContextMenu::connectEntry(validate, container, [container] {
        auto* model = qobject_cast<MVCModel*>(container);
        if (!model)
            return;
        // A model that belongs to a workspace is validated through it; without one the model
        // validates itself.
        if (VTWorkspace* workspace = VTWorkspace::getWorkspace(model))
            workspace->doValidate(model);
        else
            model->slotValidate();
    });
}

// The container needs all five slots named here; they are called by name and not checked by the
// compiler.
void VTChildKinds::addFileEntries(QMenu* menu, QObject* container)
{
    addMenuEntry(menu, ":/File16x16.png", QMenu::tr("New..."), container, "slotNewChild");
    addMenuEntry(menu, ":/FileOpen16x16.png", QMenu::tr("Open..."), container, "slotOpenChild");
    addMenuEntry(menu, nullptr, QMenu::tr("Add..."), container, "slotAddChild");
    addMenuEntry(menu, ":/Save16x16.png", QMenu::tr("Save"), container, "slotSave");
    addMenuEntry(menu, nullptr, QMenu::tr("Save As..."), container, "slotSaveAs");
}

// Returns null, after a diagnostic, if no model could be created. The container is then untouched,
// since doSetUpModel is what marks it as modified and expands its row.
MVCModelFile* VTChildKinds::getNewLogicalModel(MVCContainer* container, const QString& fileName, const char* source)
{
    MVCModelFile* model = VTLogicalModels::create(container);
    if (!model) {
        vtDiag(DiagChannel::Debug, source, __LINE__, "Unable to create model %s", "LMModel");
        return nullptr;
    }
    doSetUpModel(container, model, fileName, true);
    return model;
}

PMModel* VTChildKinds::getNewPhysicalModel(
    MVCContainer* container, const QString& database, const QString& fileName, const char* source)
{
    // The database name decides which model is made; a null result is reported under that name and
    // returned as null.
    PMModel* model = createPMModel(database, container);
    if (!model) {
        vtDiag(DiagChannel::Debug, source, __LINE__, "Unable to create model %s", qPrintable(database));
        return nullptr;
    }
    doSetUpModel(container, model, fileName, true);
    return model;
}

DDiagram* VTChildKinds::getNewDiagram(MVCContainer* container, const QString& fileName)
{
    auto* diagram = new DDiagram(container);
    // A diagram is set up without turning on validations, unlike the logical and physical models.
    doSetUpModel(container, diagram, fileName, false);
    return diagram;
}
