// A sample that shows what a text in a font and colour will look like.
#pragma once

#include <QFont>
#include <QFrame>
#include <QPen>

class FGWPrefFontSample : public QFrame
{
    Q_OBJECT
public:
    FGWPrefFontSample(const QFont& font, const QPen& pen, QWidget* parent = nullptr);
    virtual void setSample(const QFont& font, const QPen& pen);
    QFont getSampleFont() const { return sampleFont; }
    QPen getPen() const { return pen; }
    QSize sizeHint() const override { return QSize(160, 40); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont sampleFont;
    QPen pen;
};
