// The "New..." chooser: a box of projects and an icon view of object kinds. The caller fills both,
// runs the dialog and reads the project box's index and the current kind's text back. The dialog
// keeps its size in the settings ("/Farrowgate/VTWorkspaceNew/Width" and "Height").
#pragma once

#include <QDialog>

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
    virtual void restoreSize();
    virtual void saveSize();

public slots:
    // Accepts when a kind is current; otherwise asks the user to choose one.
    void slotDoubleClicked(QListWidgetItem* item);

private:
    QString getSettingsGroup() const;

    QComboBox* comboProjects;
    QListWidget* viewClasses;
};
