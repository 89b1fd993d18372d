// The "Text" page of a key: which text its reference line shows (None, Name, Description,
// Expression). A key without a line always shows "None" and applying it changes nothing.
#pragma once

#include "FGWPropWidget.h"

#include <QPointer>

class PMKey;
class QComboBox;

class PMPropKeyText : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropKeyText(PMKey* key, QWidget* parent = nullptr);

    QComboBox* getTextField() const { return comboTextField; }

public slots:
    void slotApply() override;

private:
    QPointer<PMKey> key;
    QComboBox* comboTextField;
};
