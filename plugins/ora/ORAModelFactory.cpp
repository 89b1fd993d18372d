/*
 * Gives the plug-in's database name and makes an empty Oracle model under the parent passed in.
 */
#include "ORAModelFactory.h"

#include "ORAModel.h"

ORAModelFactory::ORAModelFactory() = default;

ORAModelFactory::~ORAModelFactory() = default;

QString ORAModelFactory::factoryName()
{
    return QStringLiteral("Oracle");
}

PMModel* ORAModelFactory::createModel(MVCContainer* parent)
{
    return new ORAModel(parent);
}
