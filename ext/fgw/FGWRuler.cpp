#include "FGWRuler.h"

#include <QPainter>

FGWRuler::FGWRuler(QWidget* parent, int dir, int maj, int med)
    : QWidget(parent)
    , direction(dir)
    , major(maj > 0 ? maj : 5)
    , medium(med > 0 ? med : 2)
{
    if (direction == 0)
        setFixedHeight(20);
    else
        setFixedWidth(20);
}

QSize FGWRuler::sizeHint() const
{
    return direction == 0 ? QSize(200, 20) : QSize(20, 200);
}

void FGWRuler::setPointerPosition(int position)
{
    if (pointer == position)
        return;
    pointer = position;
    update();
}

void FGWRuler::setTickStep(int step)
{
    tickStep = step > 0 ? step : 1;
    update();
}

void FGWRuler::setZeroOffset(int offset)
{
    zeroOffset = offset;
    update();
}

void FGWRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().windowText().color());
    QFont f = font();
    f.setPointSize(qMax(6, f.pointSize() - 2));
    p.setFont(f);
    const int length = direction == 0 ? width() : height();
    const int thickness = direction == 0 ? height() : width();
    // The first tick at or before the visible start.
    int index = (-zeroOffset) / tickStep - 1;
    for (int pos = zeroOffset + index * tickStep; pos < length; pos += tickStep, ++index) {
        if (pos < 0)
            continue;
        int size = thickness / 5;
        if (index % (major * medium) == 0)
            size = thickness - 2;
        else if (index % medium == 0)
            size = thickness / 3;
        if (direction == 0) {
            p.drawLine(pos, thickness - 1, pos, thickness - 1 - size);
            if (index % (major * medium) == 0)
                p.drawText(pos + 2, f.pointSize() + 2, QString::number(index * tickStep));
        } else {
            p.drawLine(thickness - 1, pos, thickness - 1 - size, pos);
            if (index % (major * medium) == 0)
                p.drawText(1, pos + f.pointSize() + 2, QString::number(index * tickStep));
        }
    }
    if (pointer >= 0) {
        p.setPen(Qt::red);
        if (direction == 0)
            p.drawLine(pointer, 0, pointer, thickness);
        else
            p.drawLine(0, pointer, thickness, pointer);
    }
}
