// The grid page over the objects of one class that belong to an owner: the owner's children of
// that class, or (with `uses`) the objects of that class that the owner uses. One row per object;
// column 0 belongs to the grid (the object's icon and row number), subclasses add and fill the
// other columns. Buttons make (slotNew), edit, delete and move rows; a page hides those it has no
// use for. Cells are text items, check cells (setCheckCell) or combo cells (setComboCell). The
// page writes a row back into its object (doRowGet) as soon as a cell of the row is changed (a
// text committed, a box ticked, a combo item chosen), so applying the owning dialog adds nothing
// and cancelling it undoes nothing.
#pragma once

#include "FGWPropWidget.h"

#include <QIcon>
#include <QPointer>
#include <QString>

class MVCModel;
class QComboBox;
class QPushButton;
class QTableWidget;

class MVCPropTable : public FGWPropWidget
{
    Q_OBJECT
public:
    MVCPropTable(MVCModel* owner, const QString& childClass, QWidget* parent = nullptr, bool uses = false);
    ~MVCPropTable() override;

    MVCModel* getOwner() const { return powner; }
    QString getChildClass() const { return stringChildClass; }
    bool getUses() const { return bUses; }
    QTableWidget* getTable() const { return table; }

    enum enumButtons
    {
        buttonNewRow = 0x01,
        buttonEditRow = 0x02,
        buttonDeleteRow = 0x04,
        buttonUpRow = 0x08,
        buttonDownRow = 0x10
    };
    // Shows or hides the buttons named by `buttons` (flags of enumButtons).
    void setButtonsVisible(int buttons, bool visible);
    QPushButton* getButton(enumButtons button) const;

    // Sets the grid's column count and the header labels of columns 1 onwards (column 0 keeps
    // the frame's empty label).
    void setColumnLabels(const QStringList& labels);

    // Cells. A text cell's text (empty when the cell has no item), a check cell's state, a combo
    // cell's current text and position (-1 when the cell is not a combo or has no current item).
    QString getCellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    bool getCheckCell(int row, int column) const;
    void setCheckCell(int row, int column, bool checked, const QString& label = QString());
    QString getComboCellText(int row, int column) const;
    int getComboCellIndex(int row, int column) const;
    QComboBox* getComboCell(int row, int column) const;
    // A combo cell of `items` with `current` as its current position (-1: none). An editable
    // combo writes its row back when its text is committed.
    QComboBox* setComboCell(int row, int column, const QStringList& items, int current, bool editable = false);
    // Shows `icon` in column 0 of the row, beside its number (the object's own icon otherwise).
    void setRowIcon(int row, const QIcon& icon);

    // Ends a cell edit in progress and writes every row back into its object.
    virtual void doStabalize();
    // Fills the grid: one row per listed object, each through doRowSet.
    virtual void doTableSet();

public slots:
    // Makes a new object; nothing here (subclasses add one and call doRowAppend).
    virtual void slotNew();
    // Shows the property dialog of the current row's object and shows the row again.
    virtual void slotEdit();
    // Removes the current row: deletes its object, or with `uses` drops the link to it.
    virtual void slotDelete();
    // Moves the current row's object one place up or down among the listed objects.
    virtual void slotUp();
    virtual void slotDown();
    // A cell changed: the row is written back into its object.
    virtual void slotValueChanged(int row, int column);
    void slotApply() override { }

public:
    // The object of a row, or null (also when the object is gone).
    virtual MVCModel* getModel(int row) const;
    // The current row, or -1 when no row is current.
    virtual int getRowNumStrict() const;
    // The current row, or the first row when none is current (-1 for an empty grid).
    virtual int getRowNumNotStrict() const;
    // The row of an object, or -1.
    int getRow(const MVCModel* model) const;

protected:
    // Builds the grid and the buttons; called by the constructor.
    virtual void doInit();
    // Adds a row for `model` and shows it; with `makeCurrent` the row becomes the current one.
    virtual void doRowAppend(MVCModel* model, bool makeCurrent);
    // Writes row `row` back into `model`; nothing here.
    virtual void doRowGet(int row, MVCModel* model);
    // Shows `model` in row `row`: column 0 here; subclasses call it first and fill the rest.
    virtual void doRowSet(int row, MVCModel* model);

    QTableWidget* table = nullptr;
    QPushButton* buttonNew = nullptr;
    QPushButton* buttonEdit = nullptr;
    QPushButton* buttonDelete = nullptr;
    QPushButton* buttonUp = nullptr;
    QPushButton* buttonDown = nullptr;

private:
    void swapRows(int a, int b);
    // The row that holds `cellWidget` (and its column in `column`), or -1.
    int getRowOfCellWidget(const QWidget* cellWidget, int* column) const;

    QPointer<MVCModel> powner;
    QString stringChildClass;
    bool bUses;
    QList<QPointer<MVCModel>> rowModels;
    // While the grid itself fills cells, changes are not written back.
    int nFilling = 0;
};
