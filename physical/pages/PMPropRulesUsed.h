// The Rules tab of an object page: the business rules the object uses, one row each with the
// rule's name and type (the type's number). New offers the model's rules in a selection dialog
// and lists the chosen ones; Delete takes a row out (the rule stays in the model). Editing a row
// renames or retypes the rule itself, for every object that uses it. Like every grid, the page
// makes and drops the links and writes the rows when it is applied.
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
};
