// The Rules tab of an object page: the business rules the object uses, one row each with the
// rule's name and type (the type's number). New offers the model's rules in a selection dialog
// and links the chosen ones at once; Delete drops a link (the rule stays in the model). Editing a
// row renames or retypes the rule itself, for every object that uses it.
#pragma once

#include "MVCPropTable.h"

class PMModel;

class PMPropRulesUsed : public MVCPropTable
{
    Q_OBJECT
public:
    PMPropRulesUsed(PMModel* model, MVCModel* object, QWidget* parent);

public slots:
    void slotNew() override;

protected:
    void doRowGet(int row, MVCModel* rule) override;
    void doRowSet(int row, MVCModel* rule) override;

private:
    PMModel* model;
    MVCModel* object;
};
