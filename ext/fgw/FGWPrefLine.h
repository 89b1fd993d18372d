// Preference page of a line kept in the settings below a key prefix (see FGWSettings): choosers
// for colour, style and width and a sample; apply writes back the parts of the line that
// the user changed.
#pragma once

#include "FGWPropWidget.h"

#include <QPen>

class FGWColorListBox;
class FGWPenStyleListBox;
class FGWPrefLineSample;
class QSpinBox;

class FGWPrefLine : public FGWPropWidget
{
    Q_OBJECT
public:
    explicit FGWPrefLine(const QString& key, QWidget* parent = nullptr,
        const QPen& defaultPen = QPen(Qt::black, 1, Qt::SolidLine));

    QString getKey() const { return key; }
    QPen getPen() const;
    void setPen(const QPen& pen);
    void readPreferences();

public slots:
    void slotApply() override;

private:
    void changed();

    QString key;
    // What the page showed when it read the settings: apply writes only the parts changed since.
    QPen shownPen;
    QPen defaultPen;
    FGWColorListBox* color;
    FGWPenStyleListBox* style;
    QSpinBox* width;
    FGWPrefLineSample* sample;
};
