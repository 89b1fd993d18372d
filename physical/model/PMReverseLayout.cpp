#include "PMReverseLayout.h"

#include <QtGlobal>

#include <cmath>

namespace {

// The places of the boxes in rows wrapped at `wrap`; `height` receives the rows' height.
QList<QPoint> layRows(const QList<QSize>& sizes, int gap, int top, int wrap, int* height, int left = -1,
    int firstRowHeight = 0)
{
    QList<QPoint> places;
    places.reserve(sizes.size());
    int x = left < 0 ? gap : left;
    int y = top;
    int rowHeight = firstRowHeight;
    for (const QSize& size : sizes) {
        const int width = qMax(0, size.width());
        // A box that would pass the wrap width starts the next row, unless it is the row's first.
        if (x > gap && x + width > wrap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places << QPoint(x, y);
        x += width + gap;
        rowHeight = qMax(rowHeight, qMax(0, size.height()));
    }
    *height = places.isEmpty() ? 0 : y + rowHeight - top;
    return places;
}

} // namespace

int PMReverseLayout::getWrapWidth(const QList<QSize>& sizes, int gap, int minimum)
{
    // Start from the side of a square of the boxes' area with their gaps, then move the width
    // towards the height that it gives (a row is as tall as its tallest box) until they meet.
    double area = 0;
    for (const QSize& size : sizes)
        area += double(qMax(0, size.width()) + gap) * double(qMax(0, size.height()) + gap);
    int wrap = qMax(minimum, int(std::sqrt(area)));
    for (int round = 0; round < 8; ++round) {
        int height = 0;
        layRows(sizes, gap, 0, wrap, &height);
        const int next = qMax(minimum, int(std::sqrt(double(wrap) * double(height))));
        if (next == wrap)
            break;
        wrap = next;
    }
    return wrap;
}

QList<QPoint> PMReverseLayout::getPlaces(
    const QList<QSize>& sizes, int gap, int top, int* bottom, int left, int rowHeight)
{
    int height = 0;
    const QList<QPoint> places
        = layRows(sizes, gap, top, qMax(getWrapWidth(sizes, gap), left), &height, left, rowHeight);
    if (bottom)
        *bottom = places.isEmpty() ? top : top + height + gap;
    return places;
}
