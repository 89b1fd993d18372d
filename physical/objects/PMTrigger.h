// A stored trigger of a physical model: a routine (PMRoutine) whose rules and page say
// "Trigger". The dialects derive their trigger class from it and write its SQL.
#pragma once

#include "PMRoutine.h"

class PMTrigger : public PMRoutine
{
    Q_OBJECT

public:
    PMTrigger(PMModel* model, const char* name);
    ~PMTrigger() override;

    // A new property dialog of the trigger (PMPropTrigger); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;
    // The table the trigger fires on, as the dialect knows it; empty here.
    virtual QString getTableName() const;

    // The seven rule presets of triggers for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);
};
