// The "Display" tab of the model's dialog: what the table boxes show beside each column name
// (data type, domain, parameters, default, mandatory). Applying sets or clears those five bits of
// the display flags only.
#pragma once

#include "FGWPropWidget.h"

#include <QList>

class PMModel;
class QCheckBox;

class PMPropModelDisplay : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropModelDisplay(PMModel* model, QWidget* parent);
    QList<QCheckBox*> getBoxes() const { return boxes; }

public slots:
    void slotApply() override;

private:
    PMModel* model;
    QList<QCheckBox*> boxes;
};
