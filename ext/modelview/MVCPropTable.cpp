#include "MVCPropTable.h"

#include "MVCModel.h"

#include <QHBoxLayout>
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
    layout->addWidget(table, 1);
    auto* row = new QHBoxLayout;
    buttonNew = new QPushButton(tr("&New"), this);
    buttonEdit = new QPushButton(tr("&Edit..."), this);
    buttonDelete = new QPushButton(tr("&Delete"), this);
    buttonUp = new QPushButton(tr("&Up"), this);
    buttonDown = new QPushButton(tr("Do&wn"), this);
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
