#include "PMFunction.h"

#include "PMObjectParts.h"
#include "PMValidationPresets.h"

PMFunction::PMFunction(PMModel* model, const char* name)
    : PMRoutine(model, name, "Function", "PMFunction")
{
    PMObjectParts::doCacheIcon(QStringLiteral("functionIcon"), ":/Function16x16.png");
}

PMFunction::~PMFunction() = default;

QPixmap PMFunction::getIcon() const
{
    return PMObjectParts::getCachedIcon(QStringLiteral("functionIcon"));
}

QWidget* PMFunction::getPropertiesWidget(QWidget* parent)
{
    return MVCModel::getPropertiesWidget(parent);
}

void PMFunction::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMFunction"), level, list);
}
