// The workspace: the root container of the user's work. Its children are projects, diagrams,
// logical and physical models and SQL files; its file (".VTWorkspace") lists them as "Child"
// elements by class and location, and reading it re-creates them (projects read their own files at
// once, models when their editors first open). It offers the New, Open and Add commands and
// announces every file that should enter the recent-file list.
#pragma once

#include "MVCContainer.h"

class DDiagram;
class MVCControllerListView;
class MVCControllerListViewItem;
class PMModel;
class QTreeWidgetItem;
class SQLFile;
class VTProject;

class VTWorkspace : public MVCContainer
{
    Q_OBJECT
public:
    explicit VTWorkspace(MVCModel* parent = nullptr, const char* name = nullptr);
    ~VTWorkspace() override;

    MVCControllerListViewItem* getListViewItem(MVCControllerListView* view) override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parentRow) override;
    using MVCModel::getListViewItem;
    QMenu* getContextMenu(QWidget* parent) override;
    using MVCModel::getContextMenu;
    // One element of a workspace file: a "Child" re-creates the child its "Class" names; other
    // elements are skipped. False, with a diagnostic, for an unknown class.
    bool doElementRead(const QString& directory, QDomElement element) override;
    // Reads the workspace file; the files it names that are not there (its own children's and its
    // projects') are shown as missing and named on the General page.
    bool doDataRead(const QString& fileName) override;
    QString getFileSpec() const override;
    QString getFileExtension() const override;

    // The default folder of the file choosers (the setting "WorkspaceDir").
    virtual QString getWorkspaceDir();
    // The workspace's folder; for one never saved the setting "WorkspaceDir", else the folder of
    // the first file it holds (a project's, a model's ...), else the user's home folder: never
    // the folder the program happens to run in.
    QString getSaveFolder() const override;
    // Writes the workspace to the file, which becomes its file and is announced as recent.
    bool doSaveAs(const QString& fileName) override;
    // "Save changes to the workspace <name>?"
    QString getSaveChangesQuestion() const override;
    // The open cabinet while the row is expanded in its tree, else the closed one.
    virtual QPixmap getPixmap();
    QPixmap getPixmap(const QTreeWidgetItem* row) const;
    QString getPixmapName(const QTreeWidgetItem* row) const;
    // A new project; it reads its file at once when `fileName` is not empty.
    virtual VTProject* addProject(const QString& fileName);
    // Null when no logical-model library is installed (VTLogicalModels).
    virtual MVCModelFile* addLogicalModel(const QString& fileName);
    // Null when no plug-in makes a model of `databaseName`.
    virtual PMModel* addPhysicalModel(const QString& databaseName, const QString& fileName);
    virtual DDiagram* addDiagram(const QString& fileName);
    virtual SQLFile* addSQLFile(const QString& fileName);
    // A validation starts somewhere in the workspace: its findings start on an empty Validation
    // page that comes to the front.
    void doAnnounceValidation();
    // Validates `scope` (a model of the workspace, or the workspace) after announcing it: its
    // findings reach the Validation page as one batch (signalOutputValidateBegin and End around
    // the run), which a large model's hundred thousand findings need.
    void doValidate(MVCModel* scope);
    // The workspace a model belongs to, or null.
    static VTWorkspace* getWorkspace(MVCModel* model);
    // The file of the workspace or of one of its projects that is kept at `fileName` (the same
    // file, however its path is written), or null.
    MVCModelFile* getFile(const QString& fileName) const;
    // Opens the file of the workspace kept at `fileName` where it is: its editor opens (a project
    // only has its row made current). A file marked unreadable is read again (opening a model
    // file does that). False when no child of the workspace is kept there.
    bool doOpenKnownFile(const QString& fileName);
    // What Add... into `target` (this workspace or one of its projects) does with a file that the
    // workspace may hold already. Held by `target` itself: its entry opens. Held by another
    // project (or by the workspace, outside the projects): the user is told which one and chooses
    // to add it to `target` too, to open it where it is, or neither.
    enum enumHeldFiles
    {
        heldNot, // nobody holds it: add it
        heldOpened, // its entry opened: nothing to add
        heldAddToo, // the user wants it in `target` as well: add it
        heldCancelled // neither
    };
    int doAskHeldFile(MVCModelFile* target, const QString& fileName);

public slots:
    // Saves under a new name, then announces it (doSaveAs).
    bool slotSaveAs() override;
    // As any container; a workspace never saved that holds nothing has nothing to ask about.
    bool slotClose() override;
    // Asks what to make and makes it: a project (its property dialog follows; cancelled, the
    // project goes again and false is returned), an SQL file, a logical or physical model or a
    // diagram, in the chosen project or in the workspace. False when nothing was made.
    virtual bool slotNewChild();
    virtual bool slotOpenChild();
    virtual bool slotAddChild();

signals:
    void signalMakeFileNameRecent(const QString& stringFileName);
    void signalOutputValidateClear();
    void signalOutputValidateShow();
    void signalOutputValidateBegin();
    void signalOutputValidateEnd();

private:
    // Adds a child of `entry`'s kind for `fileName`; the child or null.
    MVCModelFile* addChild(int kind, const QString& database, const QString& fileName);
};
