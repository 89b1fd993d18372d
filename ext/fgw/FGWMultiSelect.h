// A list of texts of which the user selects any number: a click selects or deselects the one item
// under the mouse without touching the others, and Space the current item. Nothing else changes
// the selection: dragging over the list (which would toggle every item it passes, and rows that it
// scrolls past out of sight) and typing a name to find an item (which would toggle each item it
// jumps to) only move the current item. Each item shows the same pixmap beside its text.
// getSelected gives the selected texts in the order the list shows them, which is what callers
// that pair two such lists rely on.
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

    // Makes the first item whose text begins with `search` current, without selecting it.
    void keyboardSearch(const QString& search) override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap pixmapItem;
};
