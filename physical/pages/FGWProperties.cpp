/*
 * Shows the properties of a list in a two-column table and writes each edit back to its property.
 * doFill copies the list's pointers into rows, whose index is also the table row, so the two must
 * keep the same order. A typed cell reports through cellChanged and a drop-down through
 * textActivated; both end in doChanged, which stores the value and emits signalChanged.
 */
#include "FGWProperties.h"

#include "FGWProperty.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

FGWProperties::FGWProperties(std::list<FGWProperty*>* list, QWidget* parent)
    : QWidget(parent)
    , properties(list)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    table = new QTableWidget(0, 2, this);
    table->setObjectName(QStringLiteral("properties"));
    table->setHorizontalHeaderLabels({tr("Rule"), tr("Severity")});
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 12);
    layout->addWidget(table);
    doFill();
    // Only column 1 holds values, and filling keeps items that doFill puts in from being taken for
    // edits.
    connect(table, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!filling && column == 1)
            doChanged(row, table->item(row, 1)->text());
    });
}

int FGWProperties::count() const
{
    return rows.size();
}

FGWProperty* FGWProperties::getProperty(int row) const
{
    return row >= 0 && row < rows.size() ? rows.at(row) : nullptr;
}

// A null list gives an empty table. Properties added to the list afterwards get no row until this
// runs again.
void FGWProperties::doFill()
{
    filling = true;
    rows.clear();
    if (properties)
        rows.reserve(int(properties->size()));
    if (properties) {
        for (FGWProperty* p : *properties)
            rows.append(p);
    }
    table->setRowCount(rows.size());
    int widest = 0;
    for (int r = 0; r < rows.size(); ++r) {
        FGWProperty* p = rows.at(r);
        auto* name = new QTableWidgetItem(p->getName());
        name->setFlags(Qt::ItemIsEnabled);
        table->setItem(r, 0, name);
        const QStringList options = p->getOptions();
        if (options.isEmpty()) {
            table->setItem(r, 1, new QTableWidgetItem(p->getValue()));
            continue;
        }
        auto* box = new QComboBox(table);
        box->addItems(options);
        // Without the added entry the drop-down would show a choice the property does not hold.
        if (!options.contains(p->getValue()))
            box->addItem(p->getValue()); // a value from a file that the choices do not know
        box->setCurrentText(p->getValue());
        widest = qMax(widest, box->sizeHint().width());
        connect(box, &QComboBox::textActivated, this, [this, r](const QString& text) { doChanged(r, text); });
        table->setCellWidget(r, 1, box);
    }
    // At least 140 wide: a widest box of 150 gives 158, and no boxes at all give 140.
    table->setColumnWidth(1, qMax(widest + 8, 140));
    filling = false;
}

bool FGWProperties::setValue(int row, const QString& value)
{
    FGWProperty* p = getProperty(row);
    if (!p)
        return false;
    if (auto* box = qobject_cast<QComboBox*>(table->cellWidget(row, 1))) {
        const int i = box->findText(value);
        if (i < 0)
            return false;
        // setCurrentIndex does not emit textActivated, so doChanged has to be called by hand; the
        // typed cell below gets there through cellChanged.
        box->setCurrentIndex(i);
        doChanged(row, value);
        return true;
    }
    table->item(row, 1)->setText(value);
    return true;
}

void FGWProperties::doChanged(int row, const QString& value)
{
    FGWProperty* p = getProperty(row);
    // An equal value stops here, so picking the current entry again emits nothing.
    if (!p || p->getValue() == value)
        return;
    p->setValue(value);
    emit signalChanged(p);
}
