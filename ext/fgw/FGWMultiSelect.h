// A list of texts of which the user selects any number: a click selects or deselects one item
// without touching the others. Each item shows the same pixmap beside its text. getSelected gives
// the selected texts in the order the list shows them, which is what callers that pair two such
// lists rely on.
#pragma once

#include <QListWidget>
#include <QPixmap>
#include <QStringList>

class FGWMultiSelect : public QListWidget
{
    Q_OBJECT
public:
    FGWMultiSelect(QWidget* parent, const QStringList& items, const QPixmap& pixmap);

    // Replaces the items by `items`, in that order, none selected.
    virtual void updateItems(const QStringList& items);
    // The selected texts, top to bottom.
    virtual QStringList getSelected() const;

private:
    QPixmap pixmapItem;
};
