/*
 * Draws a fixed sample text, centred on white inside a sunken frame, and repaints when the font or
 * pen is replaced.
 */
#include "FGWPrefFontSample.h"

#include <QPainter>

FGWPrefFontSample::FGWPrefFontSample(const QFont& f, const QPen& pn, QWidget* parent)
    : QFrame(parent)
    , sampleFont(f)
    , pen(pn)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumSize(80, 24);
}

void FGWPrefFontSample::setSample(const QFont& f, const QPen& pn)
{
    sampleFont = f;
    pen = pn;
    update();
}

void FGWPrefFontSample::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.fillRect(contentsRect(), Qt::white);
    p.setFont(sampleFont);
    // Text takes its colour from the pen; the font carries none.
    p.setPen(pen);
    p.drawText(contentsRect(), Qt::AlignCenter, QStringLiteral("AaBbYyZz"));
}
