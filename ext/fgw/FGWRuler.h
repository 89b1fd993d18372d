// A ruler beside a drawing: ticks every `tickStep` pixels, a longer tick with its number every
// `major` ticks and a middle one every `medium` ticks, counted from the zero offset, and a
// pointer that follows the mouse position.
#pragma once

#include <QWidget>

class FGWRuler : public QWidget
{
    Q_OBJECT
public:
    // `direction` 0 is horizontal, 1 vertical.
    FGWRuler(QWidget* parent = nullptr, int direction = 0, int major = 5, int medium = 2);

    virtual void setPointerPosition(int position);
    virtual void setTickStep(int step);
    virtual void setZeroOffset(int offset);

    int getDirection() const { return direction; }
    int getPointerPosition() const { return pointer; }
    int getTickStep() const { return tickStep; }
    int getZeroOffset() const { return zeroOffset; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int direction;
    int major;
    int medium;
    int pointer = -1;
    int tickStep = 10;
    int zeroOffset = 0;
};
