// The model dialog's "Rules" grid: the model's rules with their name and type number (any integer;
// text that is no number gives 0). Rules have no order, so the grid has no Up and Down buttons.
#pragma once

#include "PMPropObjectGrid.h"

class PMPropRules : public PMPropObjectGrid
{
    Q_OBJECT
public:
    PMPropRules(PMModel* model, QWidget* parent = nullptr);

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;
};
