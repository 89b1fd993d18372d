// One 16x16 colour cell of a colour panel: a square of its colour (or, for no colour, a white
// square crossed by two diagonals). The active cell and the cell under the pointer are sunken.
#pragma once

#include <QColor>
#include <QFrame>

namespace hkwidgets {

class ColorPanelButton : public QFrame
{
    Q_OBJECT
public:
    ColorPanelButton(const QColor& color, QWidget* parent);

    void setActive(bool active);
    bool getActive() const { return bActive; }
    QColor getColor() const { return color; }

signals:
    void selected(const QColor& color);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool bActive = false;
    QColor color;
};

} // namespace hkwidgets
