#include "DText.h"

#include <QPainter>

DText::DText(const QPoint& p, DDiagram* diagram, const char* name)
    : DRectangle(p, diagram, name)
{
    // Stored directly: a new text does not mark its diagram modified.
    MVCModel::setComment(QStringLiteral("text"));
    QBrush brush = getBrush();
    brush.setStyle(Qt::NoBrush);
    MVCModel::setBrush(brush);
    QPen pen = getPen();
    pen.setStyle(Qt::NoPen);
    MVCModel::setPen(pen);
    // The cache owns the pixmap.
    insertPixmapIntoCache(QStringLiteral("textIcon"), new QPixmap(QStringLiteral(":/Text16x16.png")));
}

DText::~DText()
{ }

QPixmap DText::getIcon() const
{
    const QPixmap* cached = getPixmapFromCache(QStringLiteral("textIcon"));
    return cached ? *cached : QPixmap();
}

void DText::doPaint(QPainter* painter)
{
    const QRect r = boundingRect();
    painter->setPen(getPenFont());
    // A text being moved shows nothing of its own.
    if (paintMode == paintModeMoving)
        return;
    painter->drawText(r, getTextFlag() | getAlign(), getText());
}
