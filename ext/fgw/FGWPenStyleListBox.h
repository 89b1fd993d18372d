// Chooser of pen styles, and the names under which pen styles are stored in files, settings and
// property descriptions. Every name written for a style reads back as that style.
#pragma once

#include <QComboBox>
#include <QStringList>

class FGWPenStyleListBox : public QComboBox
{
    Q_OBJECT
public:
    // With `withNone` the list offers "none" (no pen) first.
    explicit FGWPenStyleListBox(QWidget* parent = nullptr, bool withNone = true);

    void setPenStyle(Qt::PenStyle style);
    Qt::PenStyle getPenStyle() const;

    // The name of a style ("Solid" for Qt::SolidLine); an unknown style gives "Solid".
    static const char* getPenStyle(Qt::PenStyle style);
    // The style of a name, compared without regard to case; an unknown name gives Qt::SolidLine.
    static Qt::PenStyle getPenStyle(const QString& name);
    // The names of the styles Qt::NoPen to Qt::DashDotDotLine, in value order.
    static QStringList getPenStyleNames();

signals:
    void penStyleChanged(Qt::PenStyle style);
};
