/*
 * Supplies what sets a function apart from other routines: the words, icon key and picture given
 * to PMRoutine's constructor, the dialog class, and the key that selects its rule presets.
 */
#include "PMFunction.h"

#include "PMPropRoutine.h"
#include "PMValidationPresets.h"

PMFunction::PMFunction(PMModel* model, const char* name)
    : PMRoutine(model, name, "Function", "PMFunction", "functionIcon", ":/Function16x16.png")
{ }

PMFunction::~PMFunction() = default;

QWidget* PMFunction::getPropertiesWidget(QWidget* parent)
{
    return new PMPropFunction(this, parent);
}

void PMFunction::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMFunction"), level, list);
}
