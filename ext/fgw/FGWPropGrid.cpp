/*
 * A two-column table that shows a label and an editor widget per row. The row functions build an
 * editor, hand it to setRow() and return it so that the caller can read it later. Column widths
 * are restored at the first show and saved on destruction, under a key that is fixed at that first
 * show.
 */
#include "FGWPropGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>

FGWPropGrid::FGWPropGrid(int rows, QWidget* p, bool ownLayout)
    : QTableWidget(rows, 2, p)
    , page(p)
{
    setObjectName(QStringLiteral("grid"));
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (ownLayout && page) {
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(this);
    }
}

FGWPropGrid::~FGWPropGrid()
{
    // The page may already be half destroyed here and would report a base class; the key therefore
    // comes from stringClass, stored at the first show.
    doSaveWidths();
}

void FGWPropGrid::setRow(int row, const QString& label, QWidget* editor, const QString& toolTip)
{
    auto* item = new QTableWidgetItem(label);
    item->setFlags(Qt::ItemIsEnabled);
    if (!toolTip.isEmpty())
        item->setToolTip(toolTip);
    setItem(row, 0, item);
    if (editor) {
        if (!toolTip.isEmpty())
            editor->setToolTip(toolTip);
        // The table takes ownership of the editor, as it does of the label item.
        setCellWidget(row, 1, editor);
        // The row only grows: a hint of 40 raises a row of 30, a hint of 24 leaves it.
        setRowHeight(row, qMax(rowHeight(row), editor->sizeHint().height()));
    }
}

QCheckBox* FGWPropGrid::setCheckRow(int row, const QString& label, bool checked, const QString& toolTip)
{
    auto* box = new QCheckBox;
    box->setChecked(checked);
    // A little room on the left, so the box does not touch the grid line.
    box->setStyleSheet(QStringLiteral("QCheckBox { margin-left: 4px; }"));
    setRow(row, label, box, toolTip);
    return box;
}

QLineEdit* FGWPropGrid::setLineRow(int row, const QString& label, const QString& text, const QString& toolTip)
{
    auto* edit = new QLineEdit(text);
    edit->setFrame(false);
    setRow(row, label, edit, toolTip);
    return edit;
}

QComboBox* FGWPropGrid::setComboRow(int row, const QString& label, const QStringList& items,
    const QString& current, bool editable, const QString& toolTip)
{
    auto* combo = new QComboBox;
    combo->setFrame(false);
    combo->setEditable(editable);
    combo->addItems(items);
    // An editable combo keeps a text that is not among the items; a fixed one shows no choice, as
    // indexOf() gives -1.
    if (editable)
        combo->setEditText(current);
    else
        combo->setCurrentIndex(int(items.indexOf(current)));
    setRow(row, label, combo, toolTip);
    return combo;
}

QString FGWPropGrid::getWidthKey(const QString& className, int column)
{
    return QStringLiteral("/Farrowgate/%1/Col%2/Width").arg(className).arg(column);
}

void FGWPropGrid::showEvent(QShowEvent* event)
{
    // Not done in the constructor, where the page's class name would still be that of a base class
    // and the rows are empty.
    doRestoreWidths();
    QTableWidget::showEvent(event);
}

void FGWPropGrid::doRestoreWidths()
{
    // Later shows keep the widths the user has dragged.
    if (!stringClass.isEmpty())
        return;
    stringClass = QString::fromLatin1(page ? page->metaObject()->className() : metaObject()->className());
    if (!stringWidthName.isEmpty())
        stringClass += QLatin1Char('/') + stringWidthName;
    // The fallback when nothing is stored: a label column of 90 pixels becomes 106.
    resizeColumnToContents(0);
    setColumnWidth(0, columnWidth(0) + 16);
    QSettings settings;
    for (int c = 0; c < 2; ++c)
        setColumnWidth(c, settings.value(getWidthKey(stringClass, c), columnWidth(c)).toInt());
}

void FGWPropGrid::doSaveWidths()
{
    // A grid that was not shown has no key and must not overwrite the stored widths.
    if (stringClass.isEmpty())
        return;
    QSettings settings;
    for (int c = 0; c < 2; ++c)
        settings.setValue(getWidthKey(stringClass, c), columnWidth(c));
}
