#include "DRectSample.h"

#include <QPainter>

DRectSample::DRectSample(const QPen& p, QWidget* parent)
    : QWidget(parent)
    , pen(p)
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, backgroundRole(), QBrush(Qt::white));
    setPalette(pal);
    setAutoFillBackground(true);
    setMinimumSize(40, 40);
}

void DRectSample::setRoundness(int x, int y)
{
    nRoundX = x;
    nRoundY = y;
}

void DRectSample::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(pen);
    // Roundness in the 0 to 99 scale of the title: percent of half the side.
    p.drawRoundedRect(QRect(10, 10, width() - 20, height() - 20), nRoundX, nRoundY, Qt::RelativeSize);
}
