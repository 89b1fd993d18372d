/*
 * Quotes names for scripts, reports warnings and splits catalog names. The quoting rules come from
 * the model, so scripts and literals write a name the same way.
 */
#include "MSSSql.h"

#include "MSSModel.h"
#include "OdixStatement.h"
#include "PMModel.h"
#include "PMSqlQuoting.h"

namespace msssql {

QString name(PMModel* model, const QString& text)
{
    return MSSModel::getScriptName(model, text);
}

QString bareName(PMModel* model, const QString& text)
{
    // Without a model, plain bracket quoting stands in; it is built once and kept.
    static const PMSqlQuoting standard(QStringLiteral("["));
    return (model ? model->getSqlQuoting() : standard).getIdentifier(text);
}

QString nameLiteral(PMModel* model, const QString& text)
{
    // The name is quoted first and escaped second: O'Brien becomes [O'Brien] and then
    // N'[O''Brien]'.
    return QStringLiteral("N'") + PMSqlQuoting::getLiteralBody(name(model, text)) + QLatin1Char('\'');
}

void warn(PMModel* model, const QString& text)
{
    if (model)
        emit model->signalMessageGeneration(QStringLiteral("WARNING"), text);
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
