// The item delegate of the result grid (SQLTable): paints the small "..." button into cells that
// show the "[TEXT]" or "[BINARY]" marker, and opens the typed in-place editor of a cell: a combo
// box for Bool, spin boxes for Int and UInt, line edits for other numbers, dates and short texts,
// time and date-time editors, and the cell editor SQLLineEdit for long texts and large binary
// values. An edit is never written back: the grid shows a result, it does not change it.
#pragma once

#include <QStyledItemDelegate>

class SQLTable;

class SQLTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SQLTableDelegate(SQLTable* table);

    // True when a display text carries a marker of a value the grid cannot show whole.
    static bool getHasMarker(const QString& text);
    // The width of the painted button: " ... " in a push button's font.
    static int getButtonWidth();

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    // The editor of the cell's value type (see above), or null.
    QWidget* getNewEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    SQLTable* table;
};
