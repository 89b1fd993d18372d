/*
 * Uses the definition as the create text and generates only the drop; manual texts take precedence
 * over both.
 */
#include "TSFunction.h"

#include "TSModel.h"

TSFunction::TSFunction(PMModel* model)
    : PMFunction(model, nullptr)
{ }

QString TSFunction::getSQLCreate(bool)
{
    return tsScriptText(this, true, getDef());
}

QString TSFunction::getSQLDrop(bool)
{
    return tsScriptText(this, false, QStringLiteral("DROP FUNCTION %1;").arg(tsName(getModel(), getName())));
}
