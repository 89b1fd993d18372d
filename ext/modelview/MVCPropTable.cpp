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
    doInit();
}

MVCPropTable::~MVCPropTable() = default;

void MVCPropTable::doInit()
{
    auto* layout = new QVBoxLayout(this);
    table = new QTableWidget(0, 1, this);
    table->setObjectName(QStringLiteral("table"));
    table->setHorizontalHeaderLabels({QString()});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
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
    connect(buttonNew, &QPushButton::clicked, this, [this] { slotNew(); });
    connect(buttonEdit, &QPushButton::clicked, this, [this] { slotEdit(); });
    connect(buttonDelete, &QPushButton::clicked, this, [this] { slotDelete(); });
    connect(buttonUp, &QPushButton::clicked, this, [this] { slotUp(); });
    connect(buttonDown, &QPushButton::clicked, this, [this] { slotDown(); });
    connect(table, &QTableWidget::cellChanged, this, [this](int r, int c) { slotValueChanged(r, c); });
    connect(table, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (c == 0 && r >= 0)
            slotEdit();
    });
}

void MVCPropTable::setButtonsVisible(int buttons, bool visible)
{
    for (int flag : {buttonNewRow, buttonEditRow, buttonDeleteRow, buttonUpRow, buttonDownRow}) {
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
    ++nFilling;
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
    combo->setCurrentIndex(current < items.size() ? current : -1);
    combo->setFrame(false);
    // The row is looked up when the combo changes, since rows move and go.
    auto changed = [this, combo] {
        int c = -1;
        const int r = getRowOfCellWidget(combo, &c);
        if (r >= 0)
            slotValueChanged(r, c);
    };
    connect(combo, &QComboBox::activated, this, changed);
    if (editable)
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, changed);
    table->setCellWidget(row, column, combo);
    --nFilling;
    return combo;
}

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
    for (int r = 0; r < table->rowCount(); ++r) {
        if (MVCModel* m = getModel(r))
            doRowGet(r, m);
    }
}

void MVCPropTable::doTableSet()
{
    ++nFilling;
    table->setRowCount(0);
    rowModels.clear();
    std::list<MVCModel*> models;
    if (powner) {
        models = bUses ? powner->getUses(stringChildClass)
                       : powner->getModels(QString(), QString(), stringChildClass, 1);
    }
    for (MVCModel* m : models)
        doRowAppend(m, false);
    table->resizeColumnsToContents();
    --nFilling;
}

void MVCPropTable::doRowAppend(MVCModel* model, bool makeCurrent)
{
    if (!model)
        return;
    ++nFilling;
    const int row = table->rowCount();
    table->insertRow(row);
    rowModels.append(QPointer<MVCModel>(model));
    doRowSet(row, model);
    if (makeCurrent)
        table->setCurrentCell(row, table->columnCount() > 1 ? 1 : 0);
    --nFilling;
}

void MVCPropTable::doRowGet(int, MVCModel*)
{ }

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
    return row >= 0 && row < rowModels.size() ? rowModels.at(row).data() : nullptr;
}

int MVCPropTable::getRow(const MVCModel* model) const
{
    for (int r = 0; r < rowModels.size(); ++r) {
        if (rowModels.at(r) == model)
            return r;
    }
    return -1;
}

int MVCPropTable::getRowNumStrict() const
{
    const int row = table->currentRow();
    return row >= 0 && row < table->rowCount() ? row : -1;
}

int MVCPropTable::getRowNumNotStrict() const
{
    const int row = getRowNumStrict();
    if (row >= 0)
        return row;
    return table->rowCount() > 0 ? 0 : -1;
}

void MVCPropTable::slotNew()
{ }

void MVCPropTable::slotEdit()
{
    const int row = getRowNumStrict();
    MVCModel* m = getModel(row);
    if (!m)
        return;
    if (m->slotProperties(this)) {
        ++nFilling;
        doRowSet(row, m);
        --nFilling;
    }
}

void MVCPropTable::slotDelete()
{
    const int row = getRowNumStrict();
    if (row < 0)
        return;
    MVCModel* m = getModel(row);
    ++nFilling;
    table->removeRow(row);
    rowModels.removeAt(row);
    for (int r = row; r < table->rowCount(); ++r)
        doRowSet(r, getModel(r));
    --nFilling;
    if (!m)
        return;
    if (bUses) {
        if (powner) {
            powner->doUsesRemove(m);
            m->doUsedByRemove(powner, false);
        }
    } else if (MVCModel* parent = m->getParent()) {
        parent->slotDelete(m, false);
    } else {
        delete m;
    }
}

void MVCPropTable::swapRows(int a, int b)
{
    MVCModel* ma = getModel(a);
    MVCModel* mb = getModel(b);
    if (!ma || !mb || !powner)
        return;
    if (bUses) {
        auto ia = std::find(powner->listUses.begin(), powner->listUses.end(), ma);
        auto ib = std::find(powner->listUses.begin(), powner->listUses.end(), mb);
        if (ia != powner->listUses.end() && ib != powner->listUses.end())
            std::iter_swap(ia, ib);
    } else if (ma->getParent() == powner && mb->getParent() == powner) {
        const int pa = powner->getIndex(ma);
        const int pb = powner->getIndex(mb);
        powner->doToIndex(ma, pb);
        powner->doToIndex(mb, pa);
    }
    rowModels.swapItemsAt(a, b);
    ++nFilling;
    doRowSet(a, mb);
    doRowSet(b, ma);
    --nFilling;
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
    if (nFilling > 0)
        return;
    if (MVCModel* m = getModel(row))
        doRowGet(row, m);
}
