// The layout of the boxes that a reverse engineering run places: rows from left to right, each
// as tall as its tallest box plus the gap, so that no two boxes overlap, wrapped at a width that
// keeps the whole roughly as wide as tall.
#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

class PMReverseLayout
{
public:
    // The row width for boxes of these sizes that makes the rows about as tall as they are wide,
    // and at least `minimum`.
    static int getWrapWidth(const QList<QSize>& sizes, int gap, int minimum = 1000);
    // The top-left corner of each box, in order, in rows from (gap, top); `bottom`, when given,
    // receives the first free line below the last row (with its gap). The first row may go on
    // from `left` in a row whose boxes so far are `rowHeight` tall.
    static QList<QPoint> getPlaces(const QList<QSize>& sizes, int gap, int top, int* bottom = nullptr,
        int left = -1, int rowHeight = 0);
};
