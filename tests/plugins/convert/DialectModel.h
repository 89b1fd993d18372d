// A new model of one of the four dialects by the name the conversion tests give it.
#pragma once

#include "MSSModel.h"
#include "MYModel.h"
#include "ORAModel.h"
#include "PGModel.h"

#include <QString>
#include <memory>

// A model of `dialect` ("PostgreSQL", "MySQL", "Oracle"; any other name: SQL Server).
inline std::unique_ptr<PMModel> newModel(const QString& dialect)
{
    if (dialect == QLatin1String("PostgreSQL"))
        return std::make_unique<PGModel>(nullptr);
    if (dialect == QLatin1String("MySQL"))
        return std::make_unique<MYModel>(nullptr);
    if (dialect == QLatin1String("Oracle"))
        return std::make_unique<ORAModel>(nullptr);
    return std::make_unique<MSSModel>(nullptr);
}
