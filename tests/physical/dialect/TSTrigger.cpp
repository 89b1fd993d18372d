/*
 * Uses the definition as the create text and generates only the drop; manual texts take precedence
 * over both.
 */
#include "TSTrigger.h"

#include "TSModel.h"

TSTrigger::TSTrigger(PMModel* model)
    : PMTrigger(model, nullptr)
{ }

QString TSTrigger::getSQLCreate(bool)
{
    return tsScriptText(this, true, getDef());
}

QString TSTrigger::getSQLDrop(bool)
{
    return tsScriptText(this, false, QStringLiteral("DROP TRIGGER %1;").arg(tsName(getModel(), getName())));
}
