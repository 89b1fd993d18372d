/*
 * Draws item view cells as rich text: paint() lets the style draw the cell, then draws the HTML
 * over it. sizeHint() measures through the same layOut(), so heights agree when the widths do.
 */
#include "FGWRichTextDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace {

void layOut(QTextDocument& doc, const QStyleOptionViewItem& option, const QModelIndex& index, int width)
{
    doc.setDefaultFont(option.font);
    doc.setDocumentMargin(3);
    doc.setHtml(index.data(Qt::DisplayRole).toString());
    doc.setTextWidth(width);
}

} // namespace

FGWRichTextDelegate::FGWRichTextDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

void FGWRichTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // With the text cleared the style still draws background and selection, but not the raw markup
    // beneath the document.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    QTextDocument doc;
    layOut(doc, option, index, option.rect.width());
    painter->save();
    painter->translate(option.rect.topLeft());
    // The clip is in translated coordinates, so it starts at the origin; text taller than its row
    // is cut off there.
    painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = option.palette;
    if (option.state & QStyle::State_Selected)
        context.palette.setColor(QPalette::Text, option.palette.color(QPalette::HighlightedText));
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize FGWRichTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTextDocument doc;
    // The height depends on the wrapping width, so an option without a rectangle falls back to
    // nTextWidth.
    const int width = option.rect.width() > 0 ? option.rect.width() : nTextWidth;
    layOut(doc, option, index, width);
    return QSize(int(doc.idealWidth()), int(doc.size().height()));
}
