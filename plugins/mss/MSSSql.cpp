#include "MSSSql.h"

#include "MSSModel.h"
#include "MVCModel.h"
#include "OdixStatement.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

namespace msssql {

QString name(PMModel* model, const QString& text)
{
    return MSSModel::getScriptName(model, text);
}

QString literalBody(const QString& text)
{
    return PMSqlQuoting::getLiteralBody(text);
}

QString manualOr(MVCModel* object, bool create, const QString& generated)
{
    return PMScriptText::getManualOr(object, create, generated);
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
