/*
 * Names the database "PostgreSQL" and makes each PGModel under the container that the caller
 * passes.
 */
#include "PGModelFactory.h"

#include "PGModel.h"

PGModelFactory::PGModelFactory() = default;

PGModelFactory::~PGModelFactory() = default;

QString PGModelFactory::factoryName()
{
    return QStringLiteral("PostgreSQL");
}

PMModel* PGModelFactory::createModel(MVCContainer* parent)
{
    return new PGModel(parent);
}
