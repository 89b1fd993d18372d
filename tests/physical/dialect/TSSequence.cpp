#include "TSSequence.h"

TSSequence::TSSequence(PMModel* model)
    : PMSequence(model, nullptr)
{ }

QString TSSequence::getSQLCreate(bool)
{
    return QStringLiteral("CREATE SEQUENCE %1;").arg(getName());
}

QString TSSequence::getSQLDrop(bool)
{
    return QStringLiteral("DROP SEQUENCE %1;").arg(getName());
}
