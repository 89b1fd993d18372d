// The grid page over the objects of one class that belong to an owner: the owner's children of
// that class, or (with `uses`) the objects of that class that the owner uses. One row per object;
// column 0 belongs to the grid (the object's icon and row number), subclasses add and fill the
// other columns. Buttons make (slotNew), edit, delete and move rows; a page hides those it has no
// use for. Cells are text items, check cells (setCheckCell) or combo cells (setComboCell).
//
// The page writes nothing while the user works: changed rows (a text committed, a box ticked, a
// combo item chosen), rows taken out with Delete, rows moved, and with `uses` the links chosen
// through New reach the objects only when the page is applied (slotApply, on the dialog's OK).
// New makes its object at once, so that it shows and can be edited in its own dialog; cancelling
// the dialog (slotCancel) deletes the objects made through New again, and so leaves the owner as
// it was. A row's Edit... opens its object's own dialog, whose OK writes that object.
#pragma once

#include "FGWPropWidget.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <functional>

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
    // Puts the keyboard focus on the row's first cell that takes a typed value: a text cell
    // becomes the focused grid's current cell (typing replaces its text), a cell widget takes
    // the focus itself; what New does for the row it added.
    void doEditRow(int row);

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
    // Fills the grid: one row per listed object, each through doRowSet (rows taken out with Delete
    // stay out; links chosen through New stay in). The rows show the objects as they are: a
    // change not yet applied is lost.
    virtual void doTableSet();

    // Adds a row for `model`, made by the caller for this page (the index of a new key): it is
    // written when the page is applied and deleted when the dialog is cancelled.
    void doRowAdd(MVCModel* model, bool makeCurrent);
    // Takes the row of `model` out as Delete does; false when no row shows it.
    bool doRowRemove(const MVCModel* model);
    // With `atOnce`, a changed row of an object made here (New, doRowAdd) is written back at
    // once, so that a dialog opened meanwhile (a new key's, listing the table's columns) sees it;
    // Cancel deletes the object all the same. Off unless a page turns it on.
    void setNewRowsWrittenAtOnce(bool atOnce) { bNewAtOnce = atOnce; }
    // Takes over what `other` holds (a page of the same class, over the objects that `twin` gives
    // for its own): its rows in their order with their cells and marks of change, the rows taken
    // out, the links chosen and the moves, so that applying this page writes into the twins what
    // applying `other` would write. A row whose object has no twin is left out. A preview applies
    // a copy of a dialog this way.
    void doTakeState(const MVCPropTable* other, const std::function<MVCModel*(MVCModel*)>& twin);

public slots:
    // Makes a new object; nothing here (subclasses add one and call doRowAppend).
    virtual void slotNew();
    // Shows the property dialog of the current row's object and shows the row again.
    virtual void slotEdit();
    // Takes the current row out: its object is deleted (with `uses`, the link to it dropped) when
    // the page is applied.
    virtual void slotDelete();
    // Moves the current row one place up or down; the objects take the rows' order when the page
    // is applied.
    virtual void slotUp();
    virtual void slotDown();
    // A cell changed: the row is written back into its object when the page is applied.
    virtual void slotValueChanged(int row, int column);
    // Writes the page into the objects: the rows taken out go (doRowDelete), with `uses` the
    // links chosen through New are made, the objects take the rows' order, and every changed or
    // new row is written back (doRowGet).
    void slotApply() override;
    // Deletes the objects made through New (and by doRowAdd), newest first; nothing else was
    // written.
    void slotCancel() override;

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
    // Outside doTableSet the row is new: its object counts as made here (with `uses`, as a link
    // to make), so applying writes it and Cancel deletes it.
    virtual void doRowAppend(MVCModel* model, bool makeCurrent);
    // Writes row `row` back into `model`; nothing here.
    virtual void doRowGet(int row, MVCModel* model);
    // Deletes the object of a row taken out with Delete (with `uses`, drops the link to it), when
    // the page is applied: through its model parent's slotDelete when it has one.
    virtual void doRowDelete(MVCModel* model);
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
    void removeRow(int row);
    // Gives the owner's children (with `uses`, the owner's list of used objects) the rows' order.
    void doOrderApply();
    // The row that holds `cellWidget` (and its column in `column`), or -1.
    int getRowOfCellWidget(const QWidget* cellWidget, int* column) const;

    struct Row
    {
        QPointer<MVCModel> model;
        // A cell of the row changed, or the row is new: written back when applied.
        bool changed = false;
    };

    QPointer<MVCModel> powner;
    QString stringChildClass;
    bool bUses;
    QList<Row> rows;
    // Made through New (or given by doRowAdd): deleted when the dialog is cancelled.
    QList<QPointer<MVCModel>> listMade;
    // With `uses`: chosen through New, linked when applied.
    QList<QPointer<MVCModel>> listLinked;
    // Taken out with Delete: deleted (with `uses`, unlinked) when applied.
    QList<QPointer<MVCModel>> listDropped;
    // A row moved: the objects take the rows' order when applied.
    bool bMoved = false;
    bool bNewAtOnce = false;
    // While the grid itself fills cells, changes are not recorded.
    int nFilling = 0;
    // While doTableSet lists the owner's objects: rows appended are not new.
    bool bListing = false;
};
