#include "MSSSql.h"

#include "MSSModel.h"
#include "OdixStatement.h"

namespace msssql {

QString name(PMModel* model, const QString& text)
{
    return MSSModel::getScriptName(model, text);
}

CatalogName::CatalogName(const QString& name)
{
    OdixStatement::getParsedFilter(OdixFilter(name), &catalog, &schema, &object);
}

QString CatalogName::getModelName() const
{
    return schema.isEmpty() ? object : schema + QLatin1Char('.') + object;
}

} // namespace msssql
