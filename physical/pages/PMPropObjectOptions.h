// The Options page of domains, procedures, functions, triggers and sequences: a Property/Value
// grid of two check boxes, whether the model's create script includes the object's CREATE and its
// DROP statement. Applying writes both flags. The five kinds have one class each, so that each
// keeps its own column widths (the grid's settings keys carry the page's class name).
#pragma once

#include "FGWPropWidget.h"

class FGWPropGrid;
class MVCModel;
class PMDomain;
class PMFunction;
class PMProcedure;
class PMSequence;
class PMTrigger;
class QCheckBox;

class PMPropObjectOptions : public FGWPropWidget
{
    Q_OBJECT
public:
    PMPropObjectOptions(MVCModel* object, QWidget* parent);

    FGWPropGrid* getGrid() const { return grid; }
    QCheckBox* getCreateBox() const { return checkCreate; }
    QCheckBox* getDropBox() const { return checkDrop; }

public slots:
    void slotApply() override;

private:
    MVCModel* object;
    FGWPropGrid* grid;
    QCheckBox* checkCreate;
    QCheckBox* checkDrop;
};

class PMPropDomainOptions : public PMPropObjectOptions
{
    Q_OBJECT
public:
    PMPropDomainOptions(PMDomain* domain, QWidget* parent);
};

class PMPropProcedureOptions : public PMPropObjectOptions
{
    Q_OBJECT
public:
    PMPropProcedureOptions(PMProcedure* procedure, QWidget* parent);
};

class PMPropFunctionOptions : public PMPropObjectOptions
{
    Q_OBJECT
public:
    PMPropFunctionOptions(PMFunction* function, QWidget* parent);
};

class PMPropTriggerOptions : public PMPropObjectOptions
{
    Q_OBJECT
public:
    PMPropTriggerOptions(PMTrigger* trigger, QWidget* parent);
};

class PMPropSequenceOptions : public PMPropObjectOptions
{
    Q_OBJECT
public:
    PMPropSequenceOptions(PMSequence* sequence, QWidget* parent);
};
