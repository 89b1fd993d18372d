/*
 * Gives the plug-in's database name and makes a new MYModel on each createModel call.
 */
#include "MYModelFactory.h"

#include "MYModel.h"

MYModelFactory::MYModelFactory() = default;

MYModelFactory::~MYModelFactory() = default;

QString MYModelFactory::factoryName()
{
    return QStringLiteral("MySQL");
}

PMModel* MYModelFactory::createModel(MVCContainer* parent)
{
    return new MYModel(parent);
}
