// Shows the text of a table or list cell as rich text (HTML) rather than as markup, and tells the
// view the height the formatted text needs, so that rows adjusted to their contents grow to it.
#pragma once

#include <QStyledItemDelegate>

class FGWRichTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FGWRichTextDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The width the text is laid out in when the view does not give one.
    void setTextWidth(int width) { nTextWidth = width; }

private:
    int nTextWidth = 300;
};
