/*
 * Lets the user tick, object by object, what a script drops and what it creates. The constructor
 * fills the check cells from the objects' flags and ties each cell to its object; from then on the
 * handlers work on the check states alone. A press or Space flips one cell in the table, and
 * valueChanged leads to slotValueChanged, which spreads the new state over the selected rows
 * through setColumn, as the tool bar's handlers do for whole columns. slotApply writes through the
 * stored pointers, so the objects must still exist when it runs.
 */
#include "PMCreateSelect.h"

#include "MVCModel.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <cstdio>

namespace {

// The classes whose objects get check cells, in the order they are tested.
const char* const selectableClasses[] = {"PMDomain", "PMReference", "PMTableBase", "PMSequence", "PMProcedure",
    "PMFunction", "PMTrigger", "PMView"};

bool isSelectable(const MVCModel* object)
{
    for (const char* name : selectableClasses) {
        if (object->inherits(name))
            return true;
    }
    return false;
}

// Cells are read-only: only the page's handlers change their boxes.
constexpr Qt::ItemFlags readOnly = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

} // namespace

PMCreateSelectItem::PMCreateSelectItem(QTableWidget*, MVCModel* o, bool on)
    : QTableWidgetItem(QString())
    , object(o)
{
    // The flags leave out Qt::ItemIsUserCheckable, so Qt's own delegate does not flip the box;
    // setChecked still works, because it sets the state from code.
    setFlags(readOnly);
    setChecked(on);
}

PMCreateSelectTable::PMCreateSelectTable(int rows, int cols, QWidget* parent, const char* name)
    : QTableWidget(rows, cols, parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
}

// Flips before it emits, since slotValueChanged reads the cell's new state to pass it on. False
// tells the event handlers to let the base class act instead.
bool PMCreateSelectTable::doToggle(int row, int col)
{
    if (row < 0 || (col != 0 && col != 1))
        return false;
    auto* cell = dynamic_cast<PMCreateSelectItem*>(item(row, col));
    if (!cell)
        return false;
    cell->setChecked(!cell->isChecked());
    emit valueChanged(row, col);
    return true;
}

void PMCreateSelectTable::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    const int col = columnAt(at.x());
    // doToggle stands last because it changes the cell, so the other tests must have passed by
    // then. A handled press does not reach the base class, which in multi-selection mode would
    // deselect the row.
    if (row >= 0 && selectionModel()->isSelected(model()->index(row, col)) && doToggle(row, col)) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void PMCreateSelectTable::keyPressEvent(QKeyEvent* event)
{
    // Space ticks the check cell that has the keyboard; on the object's name it selects the row.
    const QModelIndex current = currentIndex();
    // Unlike a press, Space needs no selected row: on an unselected one only this cell flips, and
    // slotValueChanged leaves the others alone.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && current.isValid()
        && doToggle(current.row(), current.column())) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

PMCreateSelect::PMCreateSelect(QWidget* parent, std::list<MVCModel*> objects)
    : QMainWindow(parent)
    , table(new PMCreateSelectTable(int(objects.size()), 3, this))
{
    table->setHorizontalHeaderLabels({tr("DROP"), tr("CREATE"), tr("Object")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the tool bar's buttons; the arrow keys move between the cells.
    table->setTabKeyNavigation(false);
    int row = 0;
    for (MVCModel* object : objects) {
        if (isSelectable(object)) {
            // Both cells are made together or not at all, so a row has either two boxes or none.
            // The table takes ownership of the items.
            table->setItem(row, 0, new PMCreateSelectItem(table, object, object->getIsCreateSQLDrop()));
            table->setItem(row, 1, new PMCreateSelectItem(table, object, object->getIsCreateSQLCreate()));
        } else {
            // The object keeps its row and name but gets no boxes; getItem gives null there, and
            // setColumn and slotApply pass over the row.
            std::printf("[%s][%d] WARNING: Unknown class %s\n", "PMCreateSelect", 181, object->metaObject()->className());
            std::fflush(stdout);
        }
        auto* name = new QTableWidgetItem(object->getName());
        name->setFlags(readOnly);
        table->setItem(row, 2, name);
        ++row;
    }
    setCentralWidget(table);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QIcon all(QStringLiteral(":/CheckAll16x16.png"));
    const QIcon none(QStringLiteral(":/CheckNone16x16.png"));
    bar->addAction(all, tr("select drop all"), this, &PMCreateSelect::doSelectDropAll);
    bar->addAction(none, tr("select drop none"), this, &PMCreateSelect::doSelectDropNone);
    bar->addSeparator();
    bar->addAction(all, tr("select create all"), this, &PMCreateSelect::doSelectCreateAll);
    bar->addAction(none, tr("select create none"), this, &PMCreateSelect::doSelectCreateNone);
    addToolBar(Qt::BottomToolBarArea, bar);
    // The buttons take the keyboard in turn (Tab), and Space clicks the one that has it.
    for (QAction* action : bar->actions()) {
        if (QWidget* button = bar->widgetForAction(action); button && !action->isSeparator())
            button->setFocusPolicy(Qt::TabFocus);
    }

    connect(table, &PMCreateSelectTable::valueChanged, this, &PMCreateSelect::slotValueChanged);
    table->resizeColumnsToContents();
}

PMCreateSelectItem* PMCreateSelect::getItem(int row, int col) const
{
    return dynamic_cast<PMCreateSelectItem*>(table->item(row, col));
}

// Sets the check states directly and does not emit valueChanged, so a call from slotValueChanged
// does not lead back to it.
void PMCreateSelect::setColumn(int col, bool on, bool selectedOnly)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        PMCreateSelectItem* cell = getItem(row, col);
        if (cell && (!selectedOnly || table->selectionModel()->isRowSelected(row)))
            cell->setChecked(on);
    }
}

void PMCreateSelect::slotApply()
{
    for (int row = 0; row < table->rowCount(); ++row) {
        PMCreateSelectItem* drop = getItem(row, 0);
        PMCreateSelectItem* create = getItem(row, 1);
        if (!drop || !create)
            continue;
        drop->getObject()->setCreateSQLDrop(drop->isChecked());
        create->getObject()->setCreateSQLCreate(create->isChecked());
    }
}

void PMCreateSelect::doSelectDropAll()
{
    setColumn(0, true, false);
}

void PMCreateSelect::doSelectDropNone()
{
    setColumn(0, false, false);
}

void PMCreateSelect::doSelectCreateAll()
{
    setColumn(1, true, false);
}

void PMCreateSelect::doSelectCreateNone()
{
    setColumn(1, false, false);
}

// The state is copied, not flipped row by row. With rows 1 and 3 selected, row 1 ticked and row 3
// clear, a press on row 1 clears it and leaves row 3 clear too.
void PMCreateSelect::slotValueChanged(int row, int col)
{
    if ((col != 0 && col != 1) || !table->selectionModel()->isRowSelected(row))
        return;
    if (PMCreateSelectItem* cell = getItem(row, col))
        setColumn(col, cell->isChecked(), true);
}

void PMCreateSelect::slotCheckDrop()
{
    // Touches selected rows only, unlike doSelectDropAll; with no row selected it changes nothing.
    setColumn(0, true, true);
}

void PMCreateSelect::slotUncheckDrop()
{
    setColumn(0, false, true);
}

void PMCreateSelect::slotCheckCreate()
{
    setColumn(1, true, true);
}

void PMCreateSelect::slotUncheckCreate()
{
    setColumn(1, false, true);
}
