/*
 * Draws one colour cell and reports its colour when the mouse button is released on it. The sunken
 * frame serves both the active state and the pointer, so the enter and leave handlers change it
 * just while bActive is false.
 */
#include "ColorPanelButton.h"

#include <QPainter>

namespace hkwidgets {

ColorPanelButton::ColorPanelButton(const QColor& c, QWidget* parent)
    : QFrame(parent)
    , color(c)
{
    setFixedSize(16, 16);
    setFrameStyle(QFrame::NoFrame);
}

void ColorPanelButton::setActive(bool active)
{
    bActive = active;
    setFrameStyle(active ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

void ColorPanelButton::mouseReleaseEvent(QMouseEvent*)
{
    emit selected(color);
}

void ColorPanelButton::enterEvent(QEnterEvent*)
{
    if (!bActive)
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void ColorPanelButton::leaveEvent(QEvent*)
{
    if (!bActive)
        setFrameStyle(QFrame::NoFrame);
}

void ColorPanelButton::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QColor gray(0xa0, 0xa0, 0xa4);
    const QRect square(2, 2, 12, 12);
    if (color.isValid()) {
        p.fillRect(square, color);
    } else {
        p.fillRect(square, Qt::white);
        p.setPen(gray);
        p.drawLine(2, 2, 13, 13);
        p.drawLine(13, 2, 2, 13);
    }
    p.setPen(gray);
    p.setBrush(Qt::NoBrush);
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, so 11 by 11
    // outlines pixels 2 to 13.
    p.drawRect(square.adjusted(0, 0, -1, -1));
}

} // namespace hkwidgets
