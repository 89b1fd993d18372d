// The dialog of the physical model's import command: the user picks a source project and a target
// project (workbench connections) in two combo boxes, the tables to read and the tables to write
// on two tabs, and the rows per commit. Choosing a project connects it when needed and lists its
// tables as its own physical model reads them (the one of its data source's product, else the
// first one it holds), or as the model that opened the dialog does when it holds none. A list that
// comes out empty because no model of the data source's product read it says so. The i-th selected source table is paired with the
// i-th selected target table, in the order the lists show them.
//
// The first entry of each combo box is empty (no project). The dialog does not own the projects.
#pragma once

#include "MVCModel.h"

#include <QDialog>
#include <QHash>

class FGWMultiSelect;
class PMModel;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class SQLConnection;

class PMImportDialog : public QDialog
{
    Q_OBJECT
public:
    PMImportDialog(PMModel* model, QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~PMImportDialog() override;

    // Fills both combo boxes with the names of the projects (their tree texts; an unnamed one
    // becomes "Default" and a counter) after the empty entry. Models that are not connections are
    // left out. A name given twice finds the project inserted last.
    void setProjects(ModelList projects);

    // The project shown under `name` in the combo boxes; null for the empty entry or an unknown name.
    SQLConnection* getProject(const QString& name) const;
    // The project chosen as source or target; null while the empty entry is chosen.
    SQLConnection* getSourceProject() const;
    SQLConnection* getTargetProject() const;

    QComboBox* getSourceCombo() const { return comboSource; }
    QComboBox* getTargetCombo() const { return comboTarget; }
    FGWMultiSelect* getSourceSelector() const { return selectSource; }
    FGWMultiSelect* getTargetSelector() const { return selectTarget; }
    // Rows per commit, 1 to 100000.
    QSpinBox* getCommitPoint() const { return spinCommitPoint; }

public slots:
    virtual void languageChange();
    // Lists the tables of the project at `index` of the source (target) combo box.
    virtual void sourceConnectionChanged(int index);
    virtual void targetConnectionChanged(int index);

private:
    void doConnectionChanged(QComboBox* combo, FGWMultiSelect* selector, int index);

    PMModel* pmodel;
    QHash<QString, SQLConnection*> dictProjects;
    QComboBox* comboSource;
    QComboBox* comboTarget;
    FGWMultiSelect* selectSource;
    FGWMultiSelect* selectTarget;
    QSpinBox* spinCommitPoint;
    QPushButton* buttonOk;
    QPushButton* buttonCancel;
    QLabel* labelSource;
    QLabel* labelTarget;
};
