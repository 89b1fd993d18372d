// The grid page over the objects of one class that belong to an owner: the owner's children of
// that class, or (with `uses`) the objects of that class that the owner uses. One row per object;
// column 0 belongs to the grid (the object's icon and row number), subclasses add and fill the
// other columns. Buttons make (slotNew), edit, delete and move rows. The page writes a row back
// into its object (doRowGet) as soon as a cell of the row is changed, so applying the owning
// dialog adds nothing and cancelling it undoes nothing.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>
#include <QString>

class MVCModel;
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

    QPointer<MVCModel> powner;
    QString stringChildClass;
    bool bUses;
    QList<QPointer<MVCModel>> rowModels;
    // While the grid itself fills cells, changes are not written back.
    int nFilling = 0;
};
