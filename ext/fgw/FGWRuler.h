// A ruler beside a drawing: ticks every `tickStep` units, a longer tick with its number every
// `major` ticks and a middle one every `medium` ticks, counted from the zero offset, and a
// pointer that follows the mouse position. The numbers are in the drawing's units; `scale` is the
// number of pixels to a unit (the drawing's zoom), so that the ticks stay where the drawing's
// units are on screen at any zoom.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class FGWRuler : public QWidget
{
    Q_OBJECT
public:
    // `direction` 0 is horizontal, 1 vertical.
    FGWRuler(QWidget* parent = nullptr, int direction = 0, int major = 5, int medium = 2);

    // The pointer's global x (horizontal ruler) or y (vertical ruler); a negative value hides it.
    virtual void setPointerPosition(int position);
    // The distance between two ticks, in units (at least 1).
    virtual void setTickStep(int step);
    // The pixel position of unit 0 along the ruler: negative when the drawing is scrolled past it.
    virtual void setZeroOffset(int offset);
    // Pixels per unit (a value not above 0 counts as 1).
    virtual void setScale(double pixels);

    int getDirection() const { return direction; }
    int getPointerPosition() const { return pointer; }
    int getTickStep() const { return tickStep; }
    int getZeroOffset() const { return zeroOffset; }
    double getScale() const { return scale; }

    // A number of the ruler: its pixel position along the ruler and its text.
    struct Label
    {
        int position;
        QString text;
    };
    // The numbers the ruler shows at its present length, in order.
    QList<Label> getLabels() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Calls `tick(index, position)` for every tick that falls within the ruler's length.
    template<typename F> void forEachTick(F tick) const;

    int direction;
    int major;
    int medium;
    int pointer = -1;
    int tickStep = 10;
    int zeroOffset = 0;
    double scale = 1.0;
};
