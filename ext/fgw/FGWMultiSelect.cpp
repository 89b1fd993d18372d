#include "FGWMultiSelect.h"

#include <QMouseEvent>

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

void FGWMultiSelect::keyboardSearch(const QString& search)
{
    // The view's own search makes the found item current with the selection mode's command, which
    // in this mode toggles it.
    QItemSelectionModel* selection = selectionModel();
    const QItemSelection before = selection->selection();
    QListWidget::keyboardSearch(search);
    const QModelIndex current = selection->currentIndex();
    selection->select(before, QItemSelectionModel::ClearAndSelect);
    selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void FGWMultiSelect::mouseMoveEvent(QMouseEvent* event)
{
    // A move with the button held would select every row from the pressed one to the one under
    // the mouse, and scroll on at the edges selecting more.
    if (event->buttons() & Qt::LeftButton) {
        event->accept();
        return;
    }
    QListWidget::mouseMoveEvent(event);
}
