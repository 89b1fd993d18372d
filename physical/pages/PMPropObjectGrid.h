// The model dialog's grids of schema objects (procedures, sequences, rules): one row per object
// of the model, its name in column 1 (written back trimmed when the page is applied). New asks the
// model for a new object, opens its property dialog at once and adds its row whatever the
// outcome: the object exists from the moment New is pressed until the model's dialog is
// cancelled. PMPropProcedures and PMPropSequences are this grid; PMPropRules adds the rule type.
#pragma once

#include "MVCPropTable.h"

#include <functional>

class PMModel;

class PMPropObjectGrid : public MVCPropTable
{
    Q_OBJECT
public:
    typedef std::function<MVCModel*(PMModel*)> Factory;

    PMPropObjectGrid(PMModel* model, const QString& childClass, Factory factory, QWidget* parent = nullptr);

public slots:
    void slotNew() override;

protected:
    void doRowGet(int row, MVCModel* object) override;
    void doRowSet(int row, MVCModel* object) override;

    PMModel* model;
    Factory factory;
};

class PMPropProcedures : public PMPropObjectGrid
{
    Q_OBJECT
public:
    PMPropProcedures(PMModel* model, QWidget* parent = nullptr);
};

class PMPropSequences : public PMPropObjectGrid
{
    Q_OBJECT
public:
    PMPropSequences(PMModel* model, QWidget* parent = nullptr);
};
