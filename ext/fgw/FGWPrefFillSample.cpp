/*
 * Paints a brush inside a sunken frame and repaints when the brush is replaced.
 */
#include "FGWPrefFillSample.h"

#include <QPainter>

FGWPrefFillSample::FGWPrefFillSample(const QBrush& b, QWidget* parent)
    : QFrame(parent)
    , brush(b)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumSize(60, 24);
}

void FGWPrefFillSample::setBrush(const QBrush& b)
{
    brush = b;
    update();
}

void FGWPrefFillSample::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.fillRect(contentsRect(), Qt::white);
    // The inset of 4 leaves a white margin, and the white beneath shows through the gaps of
    // pattern brushes.
    p.fillRect(contentsRect().adjusted(4, 4, -4, -4), brush);
}
