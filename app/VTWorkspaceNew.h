// The "New..." chooser: a box of projects and an icon view of object kinds. The caller fills both,
// runs the dialog and reads the project box's index and the current kind's text back. The dialog
// keeps its size in the settings ("/Farrowgate/VTWorkspaceNew/Width" and "Height").
#pragma once

#include <QDialog>
#include <QList>

class MVCModel;
class VTProject;
class QComboBox;
class QListWidget;
class QListWidgetItem;

class VTWorkspaceNew : public QDialog
{
    Q_OBJECT
public:
    VTWorkspaceNew(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());
    // Stores the size.
    ~VTWorkspaceNew() override;

    virtual QComboBox* getProjects() const { return comboProjects; }
    virtual QListWidget* getClasses() const { return viewClasses; }
    // Adds a kind with its text and 48x48 picture.
    void insertClass(const QString& text, const QString& picture);
    // Fills the project box: the projects of `workspace` by their tree text, then the entry
    // "(Workspace)" that stands for the workspace itself.
    void setProjects(const MVCModel* workspace);
    // Adds one kind per database name of the plug-ins ("Physical Model \n(%1)").
    void insertPhysicalModels();
    // After the dialog ran: the project of the box's current entry (null for the workspace's
    // entry), and the current kind's text with a physical model's database name read back.
    VTProject* getProject() const;
    QString getKind() const;
    virtual void restoreSize();
    virtual void saveSize();

public slots:
    // Accepts when a kind is current; otherwise asks the user to choose one.
    void slotDoubleClicked(QListWidgetItem* item);

private:
    QString getSettingsGroup() const;

    QComboBox* comboProjects;
    QListWidget* viewClasses;
    QList<VTProject*> listProjects;
};
