#include "DEllipse.h"

#include <QPainter>

DEllipse::DEllipse(const QPoint& p, DDiagram* diagram, const char* name)
    : DRectangle(p, diagram, name)
{ }

DEllipse::~DEllipse()
{ }

QPixmap DEllipse::getIcon() const
{
    return QPixmap(QStringLiteral(":/Ellipse16x16.png"));
}

void DEllipse::doPaint(QPainter* painter)
{
    const QRect r = boundingRect();
    painter->drawEllipse(r);
    painter->setPen(getPenFont());
    // The text is drawn in every paint mode, into the whole box.
    painter->drawText(r, getTextFlag() | getAlign(), getText());
}
