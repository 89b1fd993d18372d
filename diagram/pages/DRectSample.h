// The preview of a title's roundness: a rounded rectangle inside the widget.
#pragma once

#include <QPen>
#include <QWidget>

class DRectSample : public QWidget
{
    Q_OBJECT

public:
    DRectSample(const QPen& pen, QWidget* parent = nullptr);

    void setRoundness(int x, int y);
    int getRoundX() const { return nRoundX; }
    int getRoundY() const { return nRoundY; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPen pen;
    int nRoundX = 0;
    int nRoundY = 0;
};
