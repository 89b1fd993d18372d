// One page of the script dialog: the objects of one kind in a check table of three columns (drop,
// create, object name) above a tool bar that checks or clears a whole column. The page edits a
// copy of the objects' drop and create flags and writes them back only in slotApply(), which
// its owner calls when the user confirms the dialog; until then the objects stay untouched.
//
// One click toggles the flag of every selected row: select rows first, then click a check box
// inside the selection. A click outside the selection only changes the selection. From the
// keyboard, Space on a DROP or CREATE cell toggles it (and, when its row is selected, gives every
// selected row that state, as a click does); Space elsewhere selects rows, and Tab leaves the table
// for the tool bar's buttons.
#pragma once

#include <QMainWindow>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <list>

class MVCModel;

// One check cell: an empty text and the object whose flag it shows (not owned).
class PMCreateSelectItem : public QTableWidgetItem
{
public:
    PMCreateSelectItem(QTableWidget* table, MVCModel* object, bool on);

    MVCModel* getObject() const { return object; }
    bool isChecked() const { return checkState() == Qt::Checked; }
    void setChecked(bool on) { setCheckState(on ? Qt::Checked : Qt::Unchecked); }

private:
    MVCModel* object;
};

// The check table: a press on a check cell inside the selection, and Space on the current check
// cell, toggle it and report it through valueChanged; any other press or key is the table's
// ordinary one.
class PMCreateSelectTable : public QTableWidget
{
    Q_OBJECT
public:
    PMCreateSelectTable(int rows, int cols, QWidget* parent = nullptr, const char* name = nullptr);

signals:
    void valueChanged(int row, int col);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Toggles the check cell (row, col) and reports it; false when it is none.
    bool doToggle(int row, int col);
};

class PMCreateSelect : public QMainWindow
{
    Q_OBJECT
public:
    PMCreateSelect(QWidget* parent, std::list<MVCModel*> objects);

    PMCreateSelectTable* getTable() const { return table; }
    // The check cell of a row (column 0 drop, 1 create), or null when the row has none.
    PMCreateSelectItem* getItem(int row, int col) const;

public slots:
    // Writes the drop and create boxes into the objects' flags.
    void slotApply();
    void doSelectDropAll();
    void doSelectDropNone();
    void doSelectCreateAll();
    void doSelectCreateNone();
    // Gives the cell (row, col) of every selected row the state of that cell, when the row is
    // selected and col is 0 or 1.
    void slotValueChanged(int row, int col);
    void slotCheckDrop();
    void slotUncheckDrop();
    void slotCheckCreate();
    void slotUncheckCreate();

private:
    // Sets column `col` of every row, or of the selected rows only.
    void setColumn(int col, bool on, bool selectedOnly);

    PMCreateSelectTable* table;
};
