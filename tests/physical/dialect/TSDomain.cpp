#include "TSDomain.h"

TSDomain::TSDomain(PMModel* model)
    : PMDomain(model, nullptr)
{ }

QString TSDomain::getSQLCreate(bool)
{
    return QStringLiteral("CREATE DOMAIN %1 AS %2;").arg(getName(), getDataTypeWithArgs());
}

QString TSDomain::getSQLDrop(bool)
{
    return QStringLiteral("DROP DOMAIN %1;").arg(getName());
}
