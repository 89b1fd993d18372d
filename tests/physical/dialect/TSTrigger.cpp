#include "TSTrigger.h"

TSTrigger::TSTrigger(PMModel* model)
    : PMTrigger(model, nullptr)
{ }

QString TSTrigger::getSQLCreate(bool)
{
    return getDef();
}

QString TSTrigger::getSQLDrop(bool)
{
    return QStringLiteral("DROP TRIGGER %1;").arg(getName());
}
