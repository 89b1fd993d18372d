/*
 * Lists a table's indexes in the object grid, with uniqueness shown as a text choice, and creates
 * new ones through their own dialog. A static helper lets a page find a sibling grid in the same
 * tab widget.
 */
#include "PMPropIndexes.h"

#include "Diagnostics.h"
#include "PMIndex.h"
#include "PMPropCells.h"
#include "PMTableBase.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

PMPropIndexes::PMPropIndexes(PMTableBase* t, QWidget* parent)
    : MVCPropTable(t, QStringLiteral("PMIndex"), parent, false)
    , owner(t)
{
    table->setColumnCount(3);
    table->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Name")));
    table->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("Type")));
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->setColumnWidth(1, 220);
    doTableSet();
}

void PMPropIndexes::doRowSet(int row, MVCModel* object)
{
    MVCPropTable::doRowSet(row, object);
    auto* index = qobject_cast<PMIndex*>(object);
    if (!index)
        return;
    table->setItem(row, 1, new QTableWidgetItem(index->getName()));
    // The flag is mapped to a text: a unique index shows "UNIQUE", another shows an empty entry.
    // doRowGet reverses this by treating a non-empty text as unique.
    PMPropCells::setStoredComboCell(this, row, 2, index->getUnique() ? QStringLiteral("UNIQUE") : QString(),
        {QString(), QStringLiteral("UNIQUE")});
}

void PMPropIndexes::doRowGet(int row, MVCModel* object)
{
    auto* index = qobject_cast<PMIndex*>(object);
    if (!index)
        return;
    if (QTableWidgetItem* name = table->item(row, 1))
        index->setName(name->text().trimmed());
    index->setUnique(!getComboCellText(row, 2).isEmpty());
}

void PMPropIndexes::slotNew()
{
    if (!owner)
        return;
    PMIndex* index = owner->getNewIndex();
    if (!index)
        return;
    // The index exists before its dialog opens, so it must be deleted when the dialog is not
    // accepted. The row is appended only afterwards, so no row ever points to a rejected index.
    if (!index->slotProperties(this)) {
        delete index;
        return;
    }
    doRowAppend(index, true);
}

MVCPropTable* PMPropIndexes::getTabGrid(QWidget* page, int index, const QString& title)
{
    QWidget* w = page->parentWidget();
    // The search climbs several levels because QTabWidget keeps its pages in an inner stacked
    // widget, so a page's direct parent is not the tab widget itself.
    while (w && !qobject_cast<QTabWidget*>(w))
        w = w->parentWidget();
    auto* tabs = qobject_cast<QTabWidget*>(w);
    MVCPropTable* grid = nullptr;
    // The position alone is not enough, as the tabs may differ between dialogs. The title is
    // compared with the displayed text, so a caller must pass it as translated.
    if (tabs && tabs->tabText(index) == title)
        grid = qobject_cast<MVCPropTable*>(tabs->widget(index));
    if (!grid)
        vtDiag(
            DiagChannel::Debug, "PMPropIndexes", __LINE__, "%s tab unable to be updated.", qPrintable(title));
    return grid;
}
