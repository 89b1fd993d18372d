// A stored function of a physical model: a routine (PMRoutine) whose rules and page say
// "Function". The dialects derive their function class from it and write its SQL.
#pragma once

#include "PMRoutine.h"

class PMFunction : public PMRoutine
{
    Q_OBJECT

public:
    PMFunction(PMModel* model, const char* name);
    ~PMFunction() override;

    // A new property dialog of the function (PMPropFunction); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;

    // The seven rule presets of functions for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);
};
