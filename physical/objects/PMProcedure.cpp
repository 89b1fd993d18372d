/*
 * Binds the shared routine code to stored procedures by supplying the kind word, the icon, the
 * property dialog and the "PMProcedure" key under which the rule presets are looked up.
 */
#include "PMProcedure.h"

#include "PMPropRoutine.h"
#include "PMValidationPresets.h"

PMProcedure::PMProcedure(PMModel* model, const char* name)
    : PMRoutine(model, name, "Procedure", "PMProcedure", "procedureIcon", ":/Procedure16x16.png")
{ }

PMProcedure::~PMProcedure() = default;

QWidget* PMProcedure::getPropertiesWidget(QWidget* parent)
{
    return new PMPropProcedure(this, parent);
}

void PMProcedure::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMProcedure"), level, list);
}
