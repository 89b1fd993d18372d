// Chooser of fill (brush) styles, and the names under which fill styles are stored. Every name
// written for a style reads back as that style; "none" is no fill.
#pragma once

#include <QComboBox>
#include <QStringList>

class FGWBrushStyleListBox : public QComboBox
{
    Q_OBJECT
public:
    // With `withNone` the list offers "none" (no fill) first.
    explicit FGWBrushStyleListBox(QWidget* parent = nullptr, bool withNone = true);

    void setBrushStyle(Qt::BrushStyle style);
    Qt::BrushStyle getBrushStyle() const;

    // The name of a style ("none" for Qt::NoBrush); an unknown style gives "none".
    static const char* getBrushStyle(Qt::BrushStyle style);
    // The style of a name, compared without regard to case; an unknown name gives Qt::NoBrush.
    static Qt::BrushStyle getBrushStyle(const QString& name);
    // The names of the pattern styles Qt::NoBrush to Qt::DiagCrossPattern, in value order.
    static QStringList getBrushStyleNames();

signals:
    void brushStyleChanged(Qt::BrushStyle style);
};
