/*
 * Turns a zero offset, a tick step and a scale into pixel positions and paints ticks, numbers and
 * a pointer line from them. forEachTick does the conversion for both the lines in paintEvent and
 * the numbers in getLabels, so the two stay aligned. The setters store a value and request a
 * repaint with update(), which Qt merges, so several can be called in a row.
 */
#include "FGWRuler.h"

#include <QFontMetrics>
#include <QPainter>
#include <climits>
#include <cmath>

// Counts not above 0 fall back to 5 and 2, because the tick index is later divided by them.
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
    if (zeroOffset == offset)
        return;
    zeroOffset = offset;
    update();
}

void FGWRuler::setScale(double pixels)
{
    scale = pixels > 0.0 ? pixels : 1.0;
    update();
}

template<typename F> void FGWRuler::forEachTick(F tick) const
{
    const int length = direction == 0 ? width() : height();
    // Both factors are kept above 0 by their setters, so the divisions below are defined. With
    // offset -25, spacing 10 and length 200, first is 1 and last is 24; the range check then
    // leaves ticks 3 (pixel 5) to 22 (pixel 195).
    const double spacing = tickStep * scale;
    // From the first tick at or before the ruler's start to the last one before its end.
    const qint64 first = qint64(std::floor(-zeroOffset / spacing)) - 1;
    const qint64 last = qint64(std::ceil((length - zeroOffset) / spacing)) + 1;
    for (qint64 index = first; index <= last; ++index) {
        // Rounding from the index, not from the previous tick, keeps fractional spacings from
        // drifting along the ruler.
        const int position = zeroOffset + int(std::lround(double(index) * spacing));
        if (position >= 0 && position < length)
            tick(index, position);
    }
}

QList<FGWRuler::Label> FGWRuler::getLabels() const
{
    QList<Label> labels;
    QFont f = font();
    // Must match the font set in paintEvent, or the measured widths would not fit the drawn
    // numbers.
    f.setPointSize(qMax(6, f.pointSize() - 2));
    const QFontMetrics metrics(f);
    int free = INT_MIN;
    forEachTick([&](qint64 index, int position) {
        // With the defaults 5 and 2 every tenth tick is numbered, which is every 100 units at step
        // 10.
        if (index % (major * medium) != 0)
            return;
        const QString text = QString::number(index * tickStep);
        // A number that would run into the one before it is left out (at small zooms).
        if (position < free)
            return;
        labels.append({position, text});
        // A text 18 pixels wide at position 0 sets this to 22, so numbers at 10 and 20 are dropped
        // and one at 30 is kept.
        free = position + (direction == 0 ? metrics.horizontalAdvance(text) : metrics.height()) + 4;
    });
    return labels;
}

void FGWRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().windowText().color());
    QFont f = font();
    f.setPointSize(qMax(6, f.pointSize() - 2));
    p.setFont(f);
    const int thickness = direction == 0 ? height() : width();
    forEachTick([&](qint64 index, int pos) {
        // At thickness 20 the lines are 4 pixels long, 6 on every `medium`-th tick and 18 on
        // numbered ones.
        int size = thickness / 5;
        if (index % (major * medium) == 0)
            size = thickness - 2;
        else if (index % medium == 0)
            size = thickness / 3;
        if (direction == 0)
            p.drawLine(pos, thickness - 1, pos, thickness - 1 - size);
        else
            p.drawLine(thickness - 1, pos, thickness - 1 - size, pos);
    });
    for (const Label& label : getLabels()) {
        if (direction == 0)
            p.drawText(label.position + 2, f.pointSize() + 2, label.text);
        else
            p.drawText(1, label.position + f.pointSize() + 2, label.text);
    }
    if (pointer >= 0) {
        // The pointer comes in global coordinates.
        const QPoint local = mapFromGlobal(QPoint(pointer, pointer));
        p.setPen(Qt::red);
        if (direction == 0)
            p.drawLine(local.x(), 0, local.x(), thickness);
        else
            p.drawLine(0, local.y(), thickness, local.y());
    }
}
