#include "PGSql.h"

#include "PGModel.h"

#include <QRegularExpression>

namespace pgsql {

QString name(PMModel* model, const QString& text)
{
    return PGModel::getScriptName(model, text);
}

bool flag(const QString& text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("t") || value == QLatin1String("true"))
        return true;
    return value.toLongLong() != 0;
}

void splitType(const QString& text, QString* typeName, QStringList* arguments, bool* isArray)
{
    QString type = text.trimmed();
    *isArray = false;
    while (type.endsWith(QLatin1String("[]"))) {
        *isArray = true;
        type.chop(2);
    }
    arguments->clear();
    static const QRegularExpression argumentList(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = argumentList.match(type);
    if (match.hasMatch()) {
        *arguments = match.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString& argument : *arguments)
            argument = argument.trimmed();
        type.remove(match.capturedStart(0), match.capturedLength(0));
    }
    *typeName = type.simplified().toLower();
}

} // namespace pgsql
