// A stored procedure of a physical model: a routine (PMRoutine) whose rules and page say
// "Procedure". The dialects derive their procedure class from it and write its SQL.
#pragma once

#include "PMRoutine.h"

class PMProcedure : public PMRoutine
{
    Q_OBJECT

public:
    PMProcedure(PMModel* model, const char* name);
    ~PMProcedure() override;

    // A new property dialog of the procedure (PMPropProcedure); the caller shows and owns it.
    QWidget* getPropertiesWidget(QWidget* parent) override;

    // The seven rule presets of procedures for `level`, appended to `list`.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list);
};
