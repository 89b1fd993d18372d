// The tabbed "New..." dialog: files, projects and workspaces, each with its kind, name, folder and
// holder. It only gathers and checks the choices; the caller creates what they say. It keeps its
// size in the settings ("/Farrowgate/VTNew/w" and "h").
#pragma once

#include <QDialog>
#include <QList>

class QTabWidget;
class VTNewFile;
class VTNewProject;
class VTNewWorkspace;
class VTProject;
class VTWorkspace;

class VTNew : public QDialog
{
    Q_OBJECT
public:
    explicit VTNew(QWidget* parent);
    // Stores the size.
    ~VTNew() override;

    // The page shown.
    virtual QWidget* getCurrentPage() const;
    virtual void restoreSize();
    virtual void saveSize();
    // The workspaces and projects found below the parent when the dialog was made.
    const QList<VTWorkspace*>& getWorkspaces() const { return workspaces; }
    const QList<VTProject*>& getProjects() const { return projects; }
    QTabWidget* getTabs() const { return tabs; }
    VTNewFile* getFilePage() const { return pageFile; }
    VTNewProject* getProjectPage() const { return pageProject; }
    VTNewWorkspace* getWorkspacePage() const { return pageWorkspace; }

public slots:
    // Accepts when the page shown is complete.
    virtual void slotOk();

private:
    QList<VTWorkspace*> workspaces;
    QList<VTProject*> projects;
    QTabWidget* tabs;
    VTNewFile* pageFile;
    VTNewProject* pageProject;
    VTNewWorkspace* pageWorkspace;
};
