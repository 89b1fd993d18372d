/*
 * Generates the create and drop statements of a sequence from its quoted name alone; manual texts
 * take precedence over both.
 */
#include "TSSequence.h"

#include "TSModel.h"

TSSequence::TSSequence(PMModel* model)
    : PMSequence(model, nullptr)
{ }

QString TSSequence::getSQLCreate(bool)
{
    return tsScriptText(this, true, QStringLiteral("CREATE SEQUENCE %1;").arg(tsName(getModel(), getName())));
}

QString TSSequence::getSQLDrop(bool)
{
    return tsScriptText(this, false, QStringLiteral("DROP SEQUENCE %1;").arg(tsName(getModel(), getName())));
}
