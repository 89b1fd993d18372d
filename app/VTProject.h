// A project: an ODBC connection (SQLConnection, whose file format it keeps) that also holds the
// model files of one piece of work: diagrams, logical and physical models and SQL files. The kind
// of a child comes from the complete suffix of its file name, both when the project file is read
// and when a file is opened or added. The project shows as a folder row whose icon tells whether
// it is open and whether the connection is up, and offers New..., Open... and Add....
#pragma once

#include "SQLConnection.h"

class DDiagram;
class MVCModelFile;
class PMModel;
class QTreeWidgetItem;

class VTProject : public SQLConnection
{
    Q_OBJECT
public:
    explicit VTProject(MVCContainer* parent = nullptr, const char* name = nullptr);
    ~VTProject() override;

    // The project's name, the text of its tree row.
    QString getListViewItemText() const override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListView* view) override;
    MVCControllerListViewItem* getListViewItem(MVCControllerListViewItem* parentRow) override;
    using MVCModel::getListViewItem;
    QMenu* getContextMenu(QWidget* parent) override;
    using MVCModel::getContextMenu;
    // "Child" by the suffix of its location, "Properties" by the connection; false, with a
    // diagnostic, for anything else.
    bool doElementRead(const QString& directory, QDomElement element) override;
    // An open or closed folder, connected or not; the plain connection icon without a row.
    QPixmap getIcon() const override;
    // The icon for `row` (the project's row, or null for none), and the resource it comes from.
    QPixmap getIcon(const QTreeWidgetItem* row) const;
    QString getIconName(const QTreeWidgetItem* row) const;
    // A new SQL file; it takes the highlight of the project's first physical model.
    SQLFile* getNewSQLFile(const QString& fileName) override;
    QString getFileSpec() const override;
    QString getFileExtension() const override;

    // A child for the file by its complete suffix; its editor opens when `openEditor`.
    virtual bool addChild(const QString& fileName, bool openEditor);
    // Null when no logical-model library is installed (VTLogicalModels).
    virtual MVCModelFile* addLogicalModel(const QString& fileName);
    // Null when no plug-in makes a model of `databaseName`.
    virtual PMModel* addPhysicalModel(const QString& databaseName, const QString& fileName);
    virtual DDiagram* addDiagram(const QString& fileName);
    virtual QString getWorkspaceDir();
    // The folder that Open... and Add... start in: where Save As starts (the project's folder,
    // else its workspace's), else the setting "WorkspaceDir".
    QString getChooserFolder() const;

public slots:
    // New..., Open... and Add... of a project whose file could not be read read it again first,
    // and do nothing while it still cannot be read: what they add would be listed nowhere.
    virtual bool slotNewChild();
    virtual bool slotOpenChild();
    virtual bool slotAddChild();
};
