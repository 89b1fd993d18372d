#include "TSProcedure.h"

TSProcedure::TSProcedure(PMModel* model)
    : PMProcedure(model, nullptr)
{ }

QString TSProcedure::getSQLCreate(bool)
{
    return getDef();
}

QString TSProcedure::getSQLDrop(bool)
{
    return QStringLiteral("DROP PROCEDURE %1;").arg(getName());
}
