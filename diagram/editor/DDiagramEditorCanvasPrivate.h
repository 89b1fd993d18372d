// The private state of DDiagramEditorCanvas, shared by the source files of the canvas (view and
// painting, interaction, commands, output): scroll bars, the grid cell picture and granularity, the
// moving flags, the box or line being drawn and the last export file.
#pragma once

#include "DDiagramEditorCanvas.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QScrollBar>
#include <QString>
#include <cmath>
#include <functional>

class DDdiagramEditorCanvasPrivate
{
public:
    // One scroll step is this part of the view's width or height.
    static constexpr int kScrollShare = 20;

    explicit DDdiagramEditorCanvasPrivate(DDiagramEditorCanvas* canvas)
        : q(canvas)
        , phbar(canvas->horizontalScrollBar())
        , pvbar(canvas->verticalScrollBar())
    {
        makeGrid();
    }

    void makeGrid()
    {
        pixmapGrid = QPixmap(nGranularity, nGranularity);
        pixmapGrid.fill(Qt::white);
        QPainter p(&pixmapGrid);
        QPen pen(Qt::gray, 0, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, nGranularity - 1, nGranularity - 1);
    }

    void updateScrollBars(int x, int y)
    {
        const QSize view = q->viewport()->size();
        const QSize s = q->getSize();
        const int sw = int(std::floor(q->nZoom * s.width() + 0.5));
        const int sh = int(std::floor(q->nZoom * s.height() + 0.5));
        // A wheel notch or an arrow key scrolls by a share of the view, whatever the zoom.
        phbar->setSingleStep(qMax(1, view.width() / kScrollShare));
        pvbar->setSingleStep(qMax(1, view.height() / kScrollShare));
        if (sw >= view.width()) {
            phbar->setRange(0, sw - view.width());
            phbar->setPageStep(view.width());
        } else {
            phbar->setRange(0, 0);
        }
        if (sh < view.height()) {
            pvbar->setRange(0, 0);
        } else {
            pvbar->setRange(0, sh - view.height());
            pvbar->setPageStep(view.height());
        }
        if (x != 0)
            phbar->setValue(x);
        if (y != 0)
            pvbar->setValue(y);
    }

    // The diagram point (or distance) of a content point (or distance) at the canvas's zoom,
    // each coordinate truncated towards zero.
    QPoint toDiagram(const QPoint& p) const { return QPoint(int(p.x() / q->nZoom), int(p.y() / q->nZoom)); }

    // Selects the shapes that `match` accepts; hides or shows them.
    void selectWhere(const std::function<bool(DObject*)>& match);
    void hideWhere(const std::function<bool(DObject*)>& match, bool hide);
    // Moves the selected shapes to the front or the back of the paint order (doToFront, doToBack).
    void restackSelected(void (MVCModel::*restack)(MVCModel*));

    DDiagramEditorCanvas* q;
    QScrollBar* phbar;
    QScrollBar* pvbar;
    QPixmap pixmapGrid;
    int nGranularity = 50;
    bool bObjectsMoving = false;
    bool bHandleMoving = false;
    // The box that the last press made in a draw mode, until the release that ends its drawing.
    DObject* pobjectDrawn = nullptr;
    // The line that the last press made in a draw mode, until the release that ends its drawing,
    // and whether the document was modified before it (a line that is not kept leaves it so).
    DObject* plineDrawn = nullptr;
    bool bModifiedBeforeDrawing = false;
    QString stringFileName;
};
