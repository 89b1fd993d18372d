/*
 * Edits a model's children, or with bUses the objects it links to, as grid rows, and holds changes
 * back until apply. `rows` runs parallel to the grid, so a row inserted, removed or swapped in one
 * must be so in the other. A cell edit normally just marks its row changed; removals gather in
 * listDropped, chosen links in listLinked, objects made here in listMade. slotApply carries these
 * out in a fixed order: deletions, links, row order, then cell values through the virtual
 * doRowGet. slotCancel forgets them and deletes what was made. While nFilling is above zero, cell
 * changes don't count as the user's.
 */
#include "MVCPropTable.h"

#include "MVCModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

MVCPropTable::MVCPropTable(MVCModel* owner, const QString& childClass, QWidget* parent, bool uses)
    : FGWPropWidget(parent)
    , powner(owner)
    , stringChildClass(childClass)
    , bUses(uses)
{
    // Builds the widgets and leaves the grid empty. Listing rows here would run the base doRowSet,
    // since a subclass's override isn't reached during construction.
    doInit();
}

MVCPropTable::~MVCPropTable() = default;

namespace {

// Widens `column` of the grid (every column for -1) to what its header and its cells need, never
// narrowing it: a new row's drop-down cells and a name typed into a cell show whole.
void growToContents(QTableWidget* table, int column)
{
    const int first = column < 0 ? 0 : column;
    const int last = column < 0 ? table->columnCount() - 1 : column;
    for (int c = first; c <= last; ++c) {
        if (table->isColumnHidden(c))
            continue;
        // The cast is needed because QTableView redeclares sizeHintForColumn as protected; the
        // call is virtual, so the table's own version still runs. With a width of 80, a wanted 120
        // widens the column and a wanted 60 leaves it.
        const int wanted = std::max(static_cast<QAbstractItemView*>(table)->sizeHintForColumn(c),
            table->horizontalHeader()->sectionSizeHint(c));
        if (wanted > table->columnWidth(c))
            table->setColumnWidth(c, wanted);
    }
}

} // namespace

void MVCPropTable::doInit()
{
    auto* layout = new QVBoxLayout(this);
    table = new QTableWidget(0, 1, this);
    table->setObjectName(QStringLiteral("table"));
    table->setHorizontalHeaderLabels({QString()});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // A key typed on a text cell starts editing it, its text replaced by what is typed.
    table->setEditTriggers(table->editTriggers() | QAbstractItemView::AnyKeyPressed);
    table->horizontalHeader()->setStretchLastSection(true);
    // Column 0 carries the row number beside the object's icon: no second number at the side.
    table->verticalHeader()->hide();
    layout->addWidget(table, 1);
    auto* row = new QHBoxLayout;
    buttonNew = new QPushButton(QIcon::fromTheme(QStringLiteral("list-add")), tr("&New"), this);
    buttonEdit = new QPushButton(QIcon::fromTheme(QStringLiteral("document-properties")), tr("&Edit..."), this);
    buttonDelete = new QPushButton(QIcon::fromTheme(QStringLiteral("list-remove")), tr("&Delete"), this);
    buttonUp = new QPushButton(QIcon::fromTheme(QStringLiteral("go-up")), tr("&Up"), this);
    buttonDown = new QPushButton(QIcon::fromTheme(QStringLiteral("go-down")), tr("Do&wn"), this);
    buttonNew->setObjectName(QStringLiteral("new"));
    buttonEdit->setObjectName(QStringLiteral("edit"));
    buttonDelete->setObjectName(QStringLiteral("delete"));
    buttonUp->setObjectName(QStringLiteral("up"));
    buttonDown->setObjectName(QStringLiteral("down"));
    for (QPushButton* b : {buttonNew, buttonEdit, buttonDelete, buttonUp, buttonDown})
        row->addWidget(b);
    row->addStretch(1);
    layout->addLayout(row);
    connect(buttonNew, &QPushButton::clicked, this, [this] {
        // slotNew may append nothing, for instance when a subclass gets no object to add; the row
        // count tells, and the focus then stays where it is.
        const int before = table->rowCount();
        slotNew();
        // The new row's first cell that takes a typed value gets the keys, so that its name
        // can be typed at once (also after Alt+N, which leaves the focus where it was).
        if (table->rowCount() > before)
            doEditRow(table->rowCount() - 1);
    });
    connect(buttonEdit, &QPushButton::clicked, this, [this] { slotEdit(); });
    connect(buttonDelete, &QPushButton::clicked, this, [this] { slotDelete(); });
    connect(buttonUp, &QPushButton::clicked, this, [this] { slotUp(); });
    connect(buttonDown, &QPushButton::clicked, this, [this] { slotDown(); });
    connect(table, &QTableWidget::cellChanged, this, [this](int r, int c) {
        // Widening happens even while code fills cells; only slotValueChanged looks at nFilling.
        growToContents(table, c);
        slotValueChanged(r, c);
    });
    connect(table, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        // Column 0 can't be edited in place, so a double-click there is free to open the object's
        // dialog; in text cells it starts the editor.
        if (c == 0 && r >= 0)
            slotEdit();
    });
}

void MVCPropTable::setButtonsVisible(int buttons, bool visible)
{
    for (int flag : {buttonNewRow, buttonEditRow, buttonDeleteRow, buttonUpRow, buttonDownRow}) {
        // Buttons whose flag is not in the mask keep their state: buttonUpRow | buttonDownRow with
        // false hides those two and leaves the other three alone.
        if (buttons & flag)
            getButton(enumButtons(flag))->setVisible(visible);
    }
}

QPushButton* MVCPropTable::getButton(enumButtons button) const
{
    switch (button) {
    case buttonNewRow:
        return buttonNew;
    case buttonEditRow:
        return buttonEdit;
    case buttonDeleteRow:
        return buttonDelete;
    case buttonUpRow:
        return buttonUp;
    case buttonDownRow:
        return buttonDown;
    }
    return nullptr;
}

void MVCPropTable::setColumnLabels(const QStringList& labels)
{
    // Labels name the columns from 1 on, column 0 keeping an empty heading: seven labels make
    // eight columns.
    table->setColumnCount(int(labels.size()) + 1);
    table->setHorizontalHeaderLabels(QStringList(QString()) + labels);
}

QString MVCPropTable::getCellText(int row, int column) const
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

void MVCPropTable::setCellText(int row, int column, const QString& text)
{
    // A counter rather than a flag, since fills nest: listing a domain raises it to 3 (doTableSet,
    // doRowAppend, setCellText), and edits count again only when the outermost fill is back at 0.
    ++nFilling;
    // Reusing the item keeps its flags, icon and alignment; a new one is made only for a cell that
    // has none.
    if (QTableWidgetItem* item = table->item(row, column))
        item->setText(text);
    else
        table->setItem(row, column, new QTableWidgetItem(text));
    --nFilling;
}

bool MVCPropTable::getCheckCell(int row, int column) const
{
    const QTableWidgetItem* item = table->item(row, column);
    return item && item->checkState() == Qt::Checked;
}

void MVCPropTable::setCheckCell(int row, int column, bool checked, const QString& label)
{
    ++nFilling;
    // The table owns its items, and setItem deletes the one it replaces. Without ItemIsEditable
    // among the flags, the label can't be typed over.
    auto* item = new QTableWidgetItem(label);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    table->setItem(row, column, item);
    --nFilling;
}

QComboBox* MVCPropTable::getComboCell(int row, int column) const
{
    return qobject_cast<QComboBox*>(table->cellWidget(row, column));
}

QString MVCPropTable::getComboCellText(int row, int column) const
{
    const QComboBox* combo = getComboCell(row, column);
    return combo ? combo->currentText() : QString();
}

int MVCPropTable::getComboCellIndex(int row, int column) const
{
    const QComboBox* combo = getComboCell(row, column);
    return combo ? combo->currentIndex() : -1;
}

QComboBox* MVCPropTable::setComboCell(
    int row, int column, const QStringList& items, int current, bool editable)
{
    ++nFilling;
    auto* combo = new QComboBox;
    combo->setEditable(editable);
    combo->addItems(items);
    // An index past the end selects nothing: 3 with three items becomes -1.
    combo->setCurrentIndex(current < items.size() ? current : -1);
    combo->setFrame(false);
    // The row is looked up when the combo changes, since rows move and go.
    auto changed = [this, combo] {
        int c = -1;
        const int r = getRowOfCellWidget(combo, &c);
        if (r >= 0)
            slotValueChanged(r, c);
    };
    // Cell widgets don't emit the table's cellChanged, so the combo reports for itself.
    // `activated` comes only from the user's choice, not from setCurrentIndex; text typed into an
    // editable combo is reported by its line edit.
    connect(combo, &QComboBox::activated, this, changed);
    if (editable)
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, changed);
    // The table takes ownership of the combo and deletes any widget the cell held before.
    table->setCellWidget(row, column, combo);
    --nFilling;
    return combo;
}

// Searches the whole grid by pointer. `column` is written only on a match, so the caller must test
// the returned row before using it.
int MVCPropTable::getRowOfCellWidget(const QWidget* cellWidget, int* column) const
{
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (table->cellWidget(r, c) == cellWidget) {
                *column = c;
                return r;
            }
        }
    }
    return -1;
}

// The icon lasts until the base doRowSet next builds a new column 0 item for the row, as a swap or
// a removal above it does.
void MVCPropTable::setRowIcon(int row, const QIcon& icon)
{
    if (QTableWidgetItem* item = table->item(row, 0))
        item->setIcon(icon);
}

void MVCPropTable::doStabalize()
{
    // Closing the editor of the current cell commits its text.
    if (QWidget* editor = table->indexWidget(table->currentIndex()))
        editor->clearFocus();
    table->setCurrentItem(nullptr);
    // Each row with a live object is read into it, changed or not. Pending deletions, links and
    // row order are left for slotApply.
    for (int r = 0; r < rows.size(); ++r) {
        rows[r].changed = false;
        if (MVCModel* m = getModel(r))
            doRowGet(r, m);
    }
}

void MVCPropTable::doTableSet()
{
    // Rows are built again from the objects, so cell texts not applied yet are lost; pending
    // deletions and links survive in their lists.
    ++nFilling;
    table->setRowCount(0);
    rows.clear();
    std::list<MVCModel*> models;
    if (powner) {
        models = bUses ? powner->getUses(stringChildClass)
                       : powner->getModels(QString(), QString(), stringChildClass, 1);
    }
    // Tells doRowAppend that these objects already existed. Without it they would enter listMade
    // or listLinked, and cancelling a page of children would delete every child listed.
    bListing = true;
    for (MVCModel* m : models) {
        if (!listDropped.contains(m))
            doRowAppend(m, false);
    }
    bListing = false;
    // Links chosen through New and not applied yet show as before.
    const QList<QPointer<MVCModel>> linked = listLinked;
    for (const QPointer<MVCModel>& m : linked) {
        if (m && getRow(m) < 0)
            doRowAppend(m, false);
    }
    table->resizeColumnsToContents();
    --nFilling;
}

// Rebuilds this grid from another page's unapplied state, with `twin` giving for each of that
// page's objects the one that stands for it here, or null. Rows without a twin are left out, so
// row numbers can differ: if row 1 of three has none, the other page's row 2 becomes row 1 here.
void MVCPropTable::doTakeState(const MVCPropTable* other, const std::function<MVCModel*(MVCModel*)>& twin)
{
    if (!other)
        return;
    auto twins = [&twin](const QList<QPointer<MVCModel>>& list) {
        QList<QPointer<MVCModel>> out;
        for (const QPointer<MVCModel>& m : list) {
            if (MVCModel* t = m ? twin(m) : nullptr)
                out.append(QPointer<MVCModel>(t));
        }
        return out;
    };
    ++nFilling;
    table->setRowCount(0);
    rows.clear();
    const int columns = std::min(table->columnCount(), other->table->columnCount());
    for (int r = 0; r < other->rows.size(); ++r) {
        MVCModel* source = other->rows.at(r).model.data();
        MVCModel* m = source ? twin(source) : nullptr;
        if (!m)
            continue;
        const int row = table->rowCount();
        table->insertRow(row);
        Row entry;
        entry.model = m;
        // Carrying the mark over means apply writes the same rows here as it would have in the
        // other page.
        entry.changed = other->rows.at(r).changed;
        rows.append(entry);
        // Gives the row its combos, check cells and items first, so that the loop below has cells
        // to copy into.
        doRowSet(row, m);
        // The cells as the user left them: combo cells by their text, check cells by their state,
        // text cells by their text (column 0 is the grid's own).
        for (int c = 1; c < columns; ++c) {
            if (const auto* from = qobject_cast<const QComboBox*>(other->table->cellWidget(r, c))) {
                if (QComboBox* to = getComboCell(row, c)) {
                    const QString text = from->currentText();
                    // The text is matched, not the index, as the two combos may list their items
                    // differently. Text that isn't found is typed into an editable combo; a fixed
                    // one is emptied if the source had no choice, and otherwise keeps what
                    // doRowSet chose.
                    const int index = to->findText(text);
                    if (index >= 0)
                        to->setCurrentIndex(index);
                    else if (to->isEditable())
                        to->setEditText(text);
                    else if (from->currentIndex() < 0)
                        to->setCurrentIndex(-1);
                }
                continue;
            }
            const QTableWidgetItem* from = other->table->item(r, c);
            if (!from)
                continue;
            QTableWidgetItem* to = table->item(row, c);
            if (!to) {
                to = new QTableWidgetItem;
                table->setItem(row, c, to);
            }
            to->setText(from->text());
            if (from->flags() & Qt::ItemIsUserCheckable) {
                to->setFlags(to->flags() | Qt::ItemIsUserCheckable);
                to->setCheckState(from->checkState());
            }
        }
    }
    // Pending deletions and links are translated too, and entries without a twin fall away.
    // listMade isn't taken over, so twins of objects made in the other page don't join the ones
    // this page deletes on cancel.
    listDropped = twins(other->listDropped);
    listLinked = twins(other->listLinked);
    bMoved = other->bMoved;
    --nFilling;
}

void MVCPropTable::doRowAppend(MVCModel* model, bool makeCurrent)
{
    if (!model)
        return;
    ++nFilling;
    const int row = table->rowCount();
    table->insertRow(row);
    Row entry;
    entry.model = model;
    if (!bListing) {
        // New: written when applied, and with `uses` linked; else made here, so taken back when
        // the dialog is cancelled.
        entry.changed = true;
        QList<QPointer<MVCModel>>& made = bUses ? listLinked : listMade;
        // An object appended again, as doTableSet does with pending links, is recorded only once.
        if (!made.contains(model))
            made.append(QPointer<MVCModel>(model));
    }
    // The entry must be there before doRowSet runs, so that getModel(row) already answers for the
    // new row.
    rows.append(entry);
    doRowSet(row, model);
    if (!bListing)
        growToContents(table, -1);
    // Column 1 is the first with a value; column 0 is taken only when the grid has no other.
    if (makeCurrent)
        table->setCurrentCell(row, table->columnCount() > 1 ? 1 : 0);
    --nFilling;
}

void MVCPropTable::doRowAdd(MVCModel* model, bool makeCurrent)
{
    doRowAppend(model, makeCurrent);
}

void MVCPropTable::doRowGet(int, MVCModel*)
{ }

// Carries out a removal at apply time. With bUses just the link is cut, at both ends, and the
// object is not deleted here; a child goes through its parent's slotDelete, and an object without
// a parent is deleted directly.
void MVCPropTable::doRowDelete(MVCModel* model)
{
    if (bUses) {
        if (powner) {
            powner->doUsesRemove(model);
            model->doUsedByRemove(powner, false);
        }
    } else if (MVCModel* parent = model->getParent()) {
        parent->slotDelete(model, false);
    } else {
        delete model;
    }
}

// Touches column 0 only, showing row 0 as "1". removeRow and swapRows rely on that: they call this
// version by its qualified name to renumber rows without an override refilling the cells the user
// has edited.
void MVCPropTable::doRowSet(int row, MVCModel* model)
{
    ++nFilling;
    auto* item = new QTableWidgetItem(QString::number(row + 1));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (model) {
        const QPixmap icon = model->getIcon();
        if (!icon.isNull())
            item->setIcon(QIcon(icon));
        item->setToolTip(model->getListViewItemText());
    }
    table->setItem(row, 0, item);
    --nFilling;
}

MVCModel* MVCPropTable::getModel(int row) const
{
    // Null both for a row out of range, including the -1 of getRowNumStrict, and for a row whose
    // object has been destroyed.
    return row >= 0 && row < rows.size() ? rows.at(row).model.data() : nullptr;
}

int MVCPropTable::getRow(const MVCModel* model) const
{
    for (int r = 0; r < rows.size(); ++r) {
        if (rows.at(r).model == model)
            return r;
    }
    return -1;
}

int MVCPropTable::getRowNumStrict() const
{
    const int row = table->currentRow();
    return row >= 0 && row < table->rowCount() ? row : -1;
}

// Falls back to the first row when none is current, and gives -1 only for an empty grid.
int MVCPropTable::getRowNumNotStrict() const
{
    const int row = getRowNumStrict();
    if (row >= 0)
        return row;
    return table->rowCount() > 0 ? 0 : -1;
}

void MVCPropTable::slotNew()
{ }

// Walks the columns from the left to the first cell that can take input, then stops. A cell widget
// decides for its cell, even over an item beneath it, and is passed over when disabled or not
// reachable by Tab. Column 0 is never editable, so a plain text row starts at column 1.
void MVCPropTable::doEditRow(int row)
{
    for (int c = 0; c < table->columnCount(); ++c) {
        if (QWidget* widget = table->cellWidget(row, c)) {
            if (!widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            table->setCurrentCell(row, c);
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
        QTableWidgetItem* item = table->item(row, c);
        if (!item || !(item->flags() & Qt::ItemIsEditable) || !(item->flags() & Qt::ItemIsEnabled))
            continue;
        // The cell is current in the focused grid: what is typed replaces its text (the grid
        // opens its editor on the first key) and Return ends the typing.
        table->setCurrentCell(row, c);
        table->scrollToItem(item);
        table->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void MVCPropTable::slotEdit()
{
    const int row = getRowNumStrict();
    MVCModel* m = getModel(row);
    if (!m)
        return;
    // When the dialog reports true, the cells are filled again from the object, with nFilling
    // raised so that this doesn't mark the row changed.
    if (m->slotProperties(this)) {
        ++nFilling;
        doRowSet(row, m);
        --nFilling;
    }
}

void MVCPropTable::slotDelete()
{
    const int row = getRowNumStrict();
    if (row >= 0)
        removeRow(row);
}

bool MVCPropTable::doRowRemove(const MVCModel* model)
{
    // Null is refused before the search, since getRow(nullptr) would match a row whose object has
    // been destroyed.
    const int row = model ? getRow(model) : -1;
    if (row < 0)
        return false;
    removeRow(row);
    return true;
}

void MVCPropTable::removeRow(int row)
{
    // Fetched before the entry goes, as the same index then means the next row. Removing row 1 of
    // four moves rows 2 and 3 to 1 and 2, where they show "2" and "3".
    MVCModel* m = getModel(row);
    ++nFilling;
    table->removeRow(row);
    rows.removeAt(row);
    // The rows below keep what the user typed; only their numbers change.
    for (int r = row; r < table->rowCount(); ++r)
        MVCPropTable::doRowSet(r, getModel(r));
    --nFilling;
    if (!m)
        return;
    // A link chosen in this page was never made: forgetting it is enough.
    if (bUses && listLinked.removeAll(m) > 0)
        return;
    // Only noted here; slotApply does the deletion. An object made in this page stays in listMade
    // as well, so cancel still deletes it.
    if (!listDropped.contains(m))
        listDropped.append(QPointer<MVCModel>(m));
}

void MVCPropTable::swapRows(int a, int b)
{
    if (!getModel(a) || !getModel(b))
        return;
    // The cells change places as the user left them: what is not applied yet moves along.
    struct Combo
    {
        QStringList items;
        int current = -1;
        bool editable = false;
        QString text;
    };
    // Items can be taken out of a cell and set in another, but the table deletes a cell widget
    // that is replaced or removed. A combo is therefore copied as data and built anew in the other
    // row.
    auto takeCombo = [this](int row, int column, Combo* combo) {
        const QComboBox* box = getComboCell(row, column);
        if (!box)
            return false;
        for (int i = 0; i < box->count(); ++i)
            combo->items << box->itemText(i);
        combo->current = box->currentIndex();
        combo->editable = box->isEditable();
        combo->text = box->currentText();
        return true;
    };
    auto putCombo = [this](int row, int column, const Combo& combo) {
        QComboBox* box = setComboCell(row, column, combo.items, combo.current, combo.editable);
        // Typed text that matches no item isn't held by the index, so it is put back separately.
        if (combo.editable)
            box->setEditText(combo.text);
    };
    ++nFilling;
    // Column 0 is skipped, since its number belongs to the place and not to the object; the base
    // doRowSet builds it again below.
    for (int c = 1; c < table->columnCount(); ++c) {
        QTableWidgetItem* itemA = table->takeItem(a, c);
        QTableWidgetItem* itemB = table->takeItem(b, c);
        if (itemB)
            table->setItem(a, c, itemB);
        if (itemA)
            table->setItem(b, c, itemA);
        Combo comboA;
        Combo comboB;
        // Both combos are read before either is put, because putting one destroys the combo in
        // that cell. A row that receives none has its old one removed.
        const bool hasA = takeCombo(a, c, &comboA);
        const bool hasB = takeCombo(b, c, &comboB);
        if (hasB)
            putCombo(a, c, comboB);
        else if (hasA)
            table->removeCellWidget(a, c);
        if (hasA)
            putCombo(b, c, comboA);
        else if (hasB)
            table->removeCellWidget(b, c);
    }
    rows.swapItemsAt(a, b);
    bMoved = true;
    MVCPropTable::doRowSet(a, getModel(a));
    MVCPropTable::doRowSet(b, getModel(b));
    --nFilling;
    // The current cell follows the moved row, so pressing Up again moves the same object: from row
    // 3 it goes to 2, then to 1.
    table->setCurrentCell(b, table->currentColumn() < 0 ? 0 : table->currentColumn());
}

void MVCPropTable::slotUp()
{
    const int row = getRowNumStrict();
    if (row > 0)
        swapRows(row, row - 1);
}

void MVCPropTable::slotDown()
{
    const int row = getRowNumStrict();
    if (row >= 0 && row + 1 < table->rowCount())
        swapRows(row, row + 1);
}

void MVCPropTable::slotValueChanged(int row, int)
{
    // Fills by code are ignored, as is a signal for a row the grid has but `rows` doesn't yet.
    if (nFilling > 0 || row < 0 || row >= rows.size())
        return;
    MVCModel* m = getModel(row);
    // With bNewAtOnce, an object made in this page is written on each edit instead of at apply.
    // Cancel can still undo that, because slotCancel deletes the object itself.
    if (bNewAtOnce && m && listMade.contains(m)) {
        rows[row].changed = false;
        doRowGet(row, m);
        return;
    }
    rows[row].changed = true;
}

void MVCPropTable::doOrderApply()
{
    if (!powner)
        return;
    QList<MVCModel*> ordered;
    // Rows whose object is gone are skipped, and an object shown twice counts at its first row.
    for (const Row& r : std::as_const(rows)) {
        if (r.model && !ordered.contains(r.model.data()))
            ordered.append(r.model.data());
    }
    if (bUses) {
        // The listed objects keep the places they hold in the owner's list, in the rows' order:
        // the same objects, so every link stays as it is.
        ordered.removeIf([this](MVCModel* m) {
            return std::find(powner->listUses.begin(), powner->listUses.end(), m) == powner->listUses.end();
        });
        auto next = ordered.cbegin();
        // Links not shown in the grid don't move: with listUses A, x, B and rows B, A, the result
        // is B, x, A.
        for (MVCModel*& used : powner->listUses) {
            if (next != ordered.cend() && ordered.contains(used))
                used = *next++;
        }
        return;
    }
    // The places the listed children hold among the owner's children, from the first: each in
    // turn takes the object of the next row, swapped with the child that holds it now.
    QList<int> places;
    for (MVCModel* m : std::as_const(ordered)) {
        if (m->getParent() == powner)
            places.append(powner->getIndex(m));
    }
    // Ascending places dealt out in row order give the new order and leave other children where
    // they are: for children A, x, B, C and rows C, A, B the places are 0, 2, 3 and the result is
    // C, x, A, B.
    std::sort(places.begin(), places.end());
    int i = 0;
    for (MVCModel* wanted : std::as_const(ordered)) {
        if (wanted->getParent() != powner)
            continue;
        // i advances only for direct children of the owner, the same test that filled `places`, so
        // the index stays in range.
        const int place = places.at(i++);
        MVCModel* there = powner->getChildren().at(size_t(place));
        if (there == wanted)
            continue;
        // Read before the first move, which may shift `wanted` and its neighbours; `there` must
        // end up in the place `wanted` had.
        const int from = powner->getIndex(wanted);
        powner->doToIndex(wanted, place);
        powner->doToIndex(there, from);
    }
}

void MVCPropTable::slotApply()
{
    // Closing the editor of the current cell commits its text.
    if (QWidget* editor = table->indexWidget(table->currentIndex()))
        editor->clearFocus();
    // The loop walks a copy, so nothing that happens during a deletion can alter the list under
    // it. Deleting one object may destroy another further on, whose pointer is then null and
    // skipped.
    const QList<QPointer<MVCModel>> dropped = listDropped;
    listDropped.clear();
    for (const QPointer<MVCModel>& m : dropped) {
        if (m)
            doRowDelete(m);
    }
    if (bUses && powner) {
        for (const QPointer<MVCModel>& m : std::as_const(listLinked)) {
            // A link whose row has been removed again is not made. Both ends are recorded,
            // matching the two removals in doRowDelete.
            if (m && getRow(m) >= 0) {
                m->doUsedByAdd(powner);
                powner->doUsesAdd(m);
            }
        }
    }
    listLinked.clear();
    // Runs after deletions and links, so that places are dealt out among the objects that remain,
    // newly linked ones included.
    if (bMoved)
        doOrderApply();
    bMoved = false;
    for (int r = 0; r < rows.size(); ++r) {
        if (!rows.at(r).changed)
            continue;
        // Cleared before the row is read, so a cell change that doRowGet itself sets off can mark
        // the row again. Rows never marked leave their objects unwritten.
        rows[r].changed = false;
        if (MVCModel* m = getModel(r))
            doRowGet(r, m);
    }
    // What was made here belongs to the owner now.
    listMade.clear();
}

void MVCPropTable::slotCancel()
{
    // Unapplied cell texts need no undoing, as they were never written; only objects made here
    // have to go. Their list is emptied first, so a second cancel finds nothing to delete.
    const QList<QPointer<MVCModel>> made = listMade;
    listMade.clear();
    listLinked.clear();
    listDropped.clear();
    bMoved = false;
    // Newest first, so an object goes before those made earlier, which it may depend on. One
    // already destroyed, perhaps along with another, is null and skipped.
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        MVCModel* m = it->data();
        if (!m)
            continue;
        if (MVCModel* parent = m->getParent())
            parent->slotDelete(m, false);
        else
            delete m;
    }
}
