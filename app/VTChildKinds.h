// The kinds of model files that the workspace and its projects hold. A workspace file names a
// child by its class; the Open and Add commands and a project file tell a child by the complete
// suffix of its file name (everything after the first dot). Both are compared exactly. The helpers
// below set a new model child up inside its container in the same way for both containers.
#pragma once

#include <QString>

class DDiagram;
class MVCContainer;
class MVCModel;
class MVCModelFile;
class PMModel;
class QAction;
class QMenu;
class QTreeWidgetItem;
class QObject;

class VTChildKinds
{
public:
    enum Kind
    {
        KindNone,
        KindProject,
        KindDiagram,
        KindLogicalModel,
        KindSQLFile,
        KindPhysicalModel
    };

    struct Entry
    {
        Kind kind = KindNone;
        QString database; // the database name of a physical model
    };

    // By the complete suffix: "VTProject", "DDiagram", "LMModel", "sql", "PGModel" ...
    static Entry fromSuffix(const QString& suffix);
    // By the class name of a workspace file: the same names, but "SQLFile" for SQL files.
    static Entry fromClass(const QString& className);
    // The complete suffix of a file name ("a.b.PGModel" gives "b.PGModel").
    static QString getSuffix(const QString& fileName);

    // "Physical Model \n(%1)" with the database name, and the name read back from such a text
    // (the text itself when it is none).
    static QString getPhysicalModelLabel(const QString& database);
    static QString getDatabaseFromLabel(const QString& text);

    // Wires a new model file into `container`: read with its editor, named `fileName`, its row
    // under the container's row, the container's editor parent, level-2 validation rules when
    // `validations`, the container's row expanded, its signalReconnectEditor relayed.
    static void doSetUpModel(MVCContainer* container, MVCModelFile* model, const QString& fileName,
        bool validations);
    // New children of `container`, set up with doSetUpModel; a model that cannot be made is
    // reported as "[source][line] Unable to create model <name>" and gives null.
    static MVCModelFile* getNewLogicalModel(MVCContainer* container, const QString& fileName, const char* source);
    static PMModel* getNewPhysicalModel(
        MVCContainer* container, const QString& database, const QString& fileName, const char* source);
    static DDiagram* getNewDiagram(MVCContainer* container, const QString& fileName);
    // The name of a model's row in the Browser: a workspace or project by its own name, else its
    // file's name; any other file by its file's name. A document without either is untitled:
    // "Untitled", "Untitled 2" ..., the number given once, the smallest that no other untitled
    // document of the same workspace holds.
    static QString getBrowserName(MVCModel* model);
    // Shows that name in the model's tree row, with the file's path as the row's tool tip; a file
    // marked missing (MVCModelFile::getMissing) shows "<name> (missing)", one marked unreadable
    // (MVCModelFile::getUnreadable) "<name> (unreadable)", and the tip says so.
    static void doShowName(MVCModel* model);
    static void doShowName(MVCModel* model, QTreeWidgetItem* row);
    // Keeps the model's row named after its file whenever the file changes (Save As, a save
    // question, a container saving its children), stops being missing, or is found unreadable or
    // read again.
    static void doFollowName(MVCModelFile* model);
    // Expands the row of `model` when it sits in a tree.
    static void doExpand(MVCModel* model);
    // The default folder of the file choosers: the setting "WorkspaceDir".
    static QString getWorkspaceDir();
    // A menu entry with its picture (none when null) that calls the slot `slot` (a name without
    // arguments, "slotSave") of `target` once the menu has returned from the click
    // (ContextMenu::connectEntry): the slot may open dialogs, or remove `target` (Remove, Close).
    static QAction* addMenuEntry(
        QMenu* menu, const char* picture, const QString& text, QObject* target, const char* slot);
    // The entries of a container's menu: "&Properties..." and "&Validate", and "New...", "Open...",
    // "Add...", "Save" and "Save As...".
    static void addModelEntries(QMenu* menu, QObject* container);
    static void addFileEntries(QMenu* menu, QObject* container);
    // A "Location" value of a container file made a clean file name against `directory`.
    static QString getLocation(const QString& directory, const QString& location);
};
