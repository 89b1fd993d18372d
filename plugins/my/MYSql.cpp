#include "MYSql.h"

#include "MVCModel.h"
#include "MYModel.h"

#include <QSet>

namespace mysqlsql {

QString name(PMModel* model, const QString& text)
{
    return MYModel::getScriptName(model, text);
}

QString literal(const QString& text)
{
    QString body = text;
    body.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    body.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + body + QLatin1Char('\'');
}

QStringList parts(const QString& name)
{
    return name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
}

bool flag(const QString& text)
{
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    return ok && value != 0;
}

QString manualOr(MVCModel* object, bool create, const QString& generated)
{
    if (create && object->getIsCreateSQLCreateManual())
        return object->getCreateSQLCreateManual();
    if (!create && object->getIsCreateSQLDropManual())
        return object->getCreateSQLDropManual();
    return generated;
}

bool isNumeric(const QString& typeName)
{
    static const QSet<QString> names {QStringLiteral("REAL"), QStringLiteral("DOUBLE"),
        QStringLiteral("FLOAT"), QStringLiteral("DECIMAL"), QStringLiteral("NUMERIC"),
        QStringLiteral("TINYINT"), QStringLiteral("SMALLINT"), QStringLiteral("MEDIUMINT"),
        QStringLiteral("INT"), QStringLiteral("INTEGER"), QStringLiteral("BIGINT")};
    return names.contains(typeName);
}

} // namespace mysqlsql
