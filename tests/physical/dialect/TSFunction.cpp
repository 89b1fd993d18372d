#include "TSFunction.h"

TSFunction::TSFunction(PMModel* model)
    : PMFunction(model, nullptr)
{ }

QString TSFunction::getSQLCreate(bool)
{
    return getDef();
}

QString TSFunction::getSQLDrop(bool)
{
    return QStringLiteral("DROP FUNCTION %1;").arg(getName());
}
