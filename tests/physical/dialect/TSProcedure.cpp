/*
 * Uses the definition as the create text and generates only the drop; manual texts take precedence
 * over both.
 */
#include "TSProcedure.h"

#include "TSModel.h"

TSProcedure::TSProcedure(PMModel* model)
    : PMProcedure(model, nullptr)
{ }

QString TSProcedure::getSQLCreate(bool)
{
    return tsScriptText(this, true, getDef());
}

QString TSProcedure::getSQLDrop(bool)
{
    return tsScriptText(this, false, QStringLiteral("DROP PROCEDURE %1;").arg(tsName(getModel(), getName())));
}
