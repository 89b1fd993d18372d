#include "PMTrigger.h"

#include "PMPropRoutine.h"
#include "PMValidationPresets.h"

PMTrigger::PMTrigger(PMModel* model, const char* name)
    : PMRoutine(model, name, "Trigger", "PMTrigger", "triggerIcon", ":/Trigger16x16.png")
{ }

PMTrigger::~PMTrigger() = default;

QWidget* PMTrigger::getPropertiesWidget(QWidget* parent)
{
    return new PMPropTrigger(this, parent);
}

QString PMTrigger::getTableName() const
{
    return QString();
}

void PMTrigger::getValidations(MVCModel::enumValidationLevels level, std::list<FGWProperty*>* list)
{
    PMValidationPresets::getValidations(QStringLiteral("PMTrigger"), level, list);
}
