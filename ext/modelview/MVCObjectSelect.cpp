/*
 * Fills a two-column list with one row per model and reports which models are selected. Rows and
 * the objects list are built together and share their index, which getSelected relies on to get
 * from a row back to its model.
 */
#include "MVCObjectSelect.h"

#include "MVCModel.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

MVCObjectSelect::MVCObjectSelect(const std::list<MVCModel*>& models, QWidget* parent, bool multiple)
    : QWidget(parent)
    , list(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    list->setObjectName(QStringLiteral("objects"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("Name"), tr("Type")});
    list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Sorting would move rows away from their positions in objects.
    list->setSortingEnabled(false);
    layout->addWidget(list);
    for (MVCModel* m : models) {
        if (!m)
            continue;
        // Null models are skipped before this point, so they take up neither a row nor an entry.
        objects.append(QPointer<MVCModel>(m));
        auto* item
            = new QTreeWidgetItem(list, {m->getListViewItemText(), QString::fromLatin1(m->metaObject()->className())});
        const QPixmap icon = m->getIcon();
        if (!icon.isNull())
            item->setIcon(0, QIcon(icon));
    }
    list->resizeColumnToContents(0);
}

std::list<MVCModel*> MVCObjectSelect::getSelected() const
{
    std::list<MVCModel*> chosen;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        // The guarded pointer turns null when its model is deleted, while the row stays and keeps
        // later indexes valid.
        if (list->topLevelItem(r)->isSelected() && objects.at(r))
            chosen.push_back(objects.at(r).data());
    }
    return chosen;
}

void MVCObjectSelect::setSelected(int row, bool selected)
{
    // A row out of range yields no item and is ignored.
    if (QTreeWidgetItem* item = list->topLevelItem(row))
        item->setSelected(selected);
}
