// A sample that shows what a line will look like.
#pragma once

#include <QFrame>
#include <QPen>

class FGWPrefLineSample : public QFrame
{
    Q_OBJECT
public:
    explicit FGWPrefLineSample(const QPen& pen, QWidget* parent = nullptr);
    virtual void setPen(const QPen& pen);
    QPen getPen() const { return pen; }
    QSize sizeHint() const override { return QSize(120, 24); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPen pen;
};
