// A sample that shows what a fill will look like.
#pragma once

#include <QBrush>
#include <QFrame>

class FGWPrefFillSample : public QFrame
{
    Q_OBJECT
public:
    explicit FGWPrefFillSample(const QBrush& brush, QWidget* parent = nullptr);
    virtual void setBrush(const QBrush& brush);
    QBrush getBrush() const { return brush; }
    QSize sizeHint() const override { return QSize(120, 40); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QBrush brush;
};
