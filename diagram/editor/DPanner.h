// The overview window of a diagram: the whole canvas scaled into the window, the part the editor
// shows framed in red; dragging the frame scrolls the editor, hovering names the shape below.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class DDiagram;
class DDiagramEditorCanvas;

class DPanner : public QWidget
{
    Q_OBJECT

public:
    explicit DPanner(
        QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DPanner() override;

    void setDiagram(DDiagram* pdiagram);
    double scaleX() const;
    double scaleY() const;
    QPoint translatePannerToCanvas(const QPoint& p) const;
    QRect viewportRect() const;
    void moveViewportOntoPoint(const QPoint& p);
    void moveViewport(const QPoint& p);
    // Draws the overview again when its size changed or its diagram changed since it was drawn.
    void ensureSize();

    DDiagramEditorCanvas* pcanvas = nullptr;
    DDiagram* pdiagram = nullptr;
    bool bB1Pressed = false;
    bool bPanning = false;
    QPoint pointLast;
    QCursor* pcursorPoint = nullptr;
    QCursor* pcursorPan = nullptr;
    QPixmap* ppixmap = nullptr;

signals:
    void message(QString text);

public slots:
    void slotRemove(DDiagram* pdiagram = nullptr);
    // The diagram changed: the overview is drawn again when it is painted next (at once when it
    // is not shown).
    void slotRepaint();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void startB1Pressed(const QPoint& p);
    void stopB1Pressed();
    void startPanning();
    void stopPanning();
    void disconnectDiagram();
    bool attached() const { return pdiagram && pcanvas; }
    // Draws the whole diagram into the overview's picture.
    void redraw();

    // The picture no longer shows the diagram.
    bool bStale = false;
};
