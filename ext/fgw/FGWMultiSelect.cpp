#include "FGWMultiSelect.h"

FGWMultiSelect::FGWMultiSelect(QWidget* parent, const QStringList& items, const QPixmap& pixmap)
    : QListWidget(parent)
    , pixmapItem(pixmap)
{
    setSelectionMode(QAbstractItemView::MultiSelection);
    updateItems(items);
}

void FGWMultiSelect::updateItems(const QStringList& items)
{
    clear();
    const QIcon icon(pixmapItem);
    for (const QString& text : items)
        addItem(new QListWidgetItem(icon, text));
}

QStringList FGWMultiSelect::getSelected() const
{
    QStringList selected;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected())
            selected.append(item(row)->text());
    }
    return selected;
}
