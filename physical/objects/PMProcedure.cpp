#include "PMProcedure.h"

#include "PMObjectParts.h"
#include "PMValidationPresets.h"

PMProcedure::PMProcedure(PMModel* model, const char* name)
    : PMRoutine(model, name, "Procedure", "PMProcedure")
{
    PMObjectParts::doCacheIcon(QStringLiteral("procedureIcon"), ":/Procedure16x16.png");
}

PMProcedure::~PMProcedure() = default;

QPixmap PMProcedure::getIcon() const
{
    return PMObjectParts::getCachedIcon(QStringLiteral("procedureIcon"));
}

QWidget* PMProcedure::getPropertiesWidget(QWidget* parent)
{
    return MVCModel::getPropertiesWidget(parent);
}

void PMProcedure::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMProcedure"), level, list);
}
