/*
 * Supplies SQL Server models under the database name "MS SQL", a new one for each createModel
 * call.
 */
#include "MSSModelFactory.h"

#include "MSSModel.h"

MSSModelFactory::MSSModelFactory() = default;

MSSModelFactory::~MSSModelFactory() = default;

QString MSSModelFactory::factoryName()
{
    return QStringLiteral("MS SQL");
}

PMModel* MSSModelFactory::createModel(MVCContainer* parent)
{
    return new MSSModel(parent);
}
