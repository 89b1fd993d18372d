// The "Options" page of a key: match, on delete, on update, deferrable and deferred, each where
// the key's dialect offers it, and whether the script creates and drops the key. Applying writes
// the options offered (the selectors' texts trimmed; an empty text gives no option) and the two
// script switches.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class PMKey;
class FGWPropGrid;
class QCheckBox;
class QComboBox;

class PMPropKeyOptions : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropKeyOptions(PMKey* key, QWidget* parent = nullptr);

    FGWPropGrid* getGrid() const { return grid; }

public slots:
    void slotApply() override;

private:
    QPointer<PMKey> key;
    FGWPropGrid* grid;
    QComboBox* comboMatch = nullptr;
    QComboBox* comboOnDelete = nullptr;
    QComboBox* comboOnUpdate = nullptr;
    QCheckBox* checkDeferrable = nullptr;
    QCheckBox* checkDeferred = nullptr;
    QCheckBox* checkCreate;
    QCheckBox* checkDrop;
};
