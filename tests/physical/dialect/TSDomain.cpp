/*
 * Builds the create and drop statements of a domain from its quoted name and type; a manual text,
 * when switched on, replaces either.
 */
#include "TSDomain.h"

#include "TSModel.h"

TSDomain::TSDomain(PMModel* model)
    : PMDomain(model, nullptr)
{ }

QString TSDomain::getSQLCreate(bool)
{
    return tsScriptText(this, true, QStringLiteral("CREATE DOMAIN %1 AS %2;").arg(tsName(getModel(), getName()), getDataTypeWithArgs()));
}

QString TSDomain::getSQLDrop(bool)
{
    return tsScriptText(this, false, QStringLiteral("DROP DOMAIN %1;").arg(tsName(getModel(), getName())));
}
