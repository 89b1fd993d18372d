#include "MYSql.h"

#include "MYModel.h"
#include "PMSqlQuoting.h"

#include <QSet>

namespace mysqlsql {

QString name(PMModel* model, const QString& text)
{
    return MYModel::getScriptName(model, text);
}

QString literal(const QString& text)
{
    return PMSqlQuoting::getLiteral(QString(text).replace(QLatin1Char('\\'), QStringLiteral("\\\\")));
}

bool flag(const QString& text)
{
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    return ok && value != 0;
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
