// Preference page of a fill kept in the settings below a key prefix (see FGWSettings): choosers
// for colour and style and a sample; apply writes back the parts of the fill that
// the user changed.
#pragma once

#include "FGWPropWidget.h"

#include <QBrush>

class FGWBrushStyleListBox;
class FGWColorListBox;
class FGWPrefFillSample;

class FGWPrefFill : public FGWPropWidget
{
    Q_OBJECT
public:
    explicit FGWPrefFill(const QString& key, QWidget* parent = nullptr,
        const QBrush& defaultBrush = QBrush(Qt::white, Qt::NoBrush));

    QString getKey() const { return key; }
    QBrush getBrush() const;
    void setBrush(const QBrush& brush);
    // Reads the stored fill again.
    void readPreferences();

public slots:
    void slotApply() override;

private:
    void changed();

    QString key;
    // What the page showed when it read the settings: apply writes only the parts changed since.
    QBrush shownBrush;
    QBrush defaultBrush;
    FGWColorListBox* color;
    FGWBrushStyleListBox* style;
    FGWPrefFillSample* sample;
};
