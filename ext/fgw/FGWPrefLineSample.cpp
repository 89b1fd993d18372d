/*
 * Draws one horizontal line in the given pen on white inside a sunken frame, and repaints when the
 * pen is replaced.
 */
#include "FGWPrefLineSample.h"

#include <QPainter>

FGWPrefLineSample::FGWPrefLineSample(const QPen& pn, QWidget* parent)
    : QFrame(parent)
    , pen(pn)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumSize(60, 16);
}

void FGWPrefLineSample::setPen(const QPen& pn)
{
    pen = pn;
    update();
}

void FGWPrefLineSample::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect r = contentsRect();
    p.fillRect(r, Qt::white);
    p.setPen(pen);
    // The line runs at mid-height and stops 6 pixels short of either side.
    p.drawLine(r.left() + 6, r.center().y(), r.right() - 6, r.center().y());
}
