#include "MSSSql.h"

#include "MSSModel.h"
#include "OdixStatement.h"
#include "PMModel.h"
#include "PMSqlQuoting.h"

namespace msssql {

namespace {

// Whether the parenthesis that opens `text` closes at its end, outside the quoted texts and
// names of the condition.
bool getIsEnclosed(const QString& text)
{
    if (!text.startsWith(QLatin1Char('(')) || !text.endsWith(QLatin1Char(')')))
        return false;
    int depth = 0;
    QChar closing;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
            continue;
        }
        if (c == QLatin1Char('\''))
            closing = c;
        else if (c == QLatin1Char('['))
            closing = QLatin1Char(']');
        else if (c == QLatin1Char('"'))
            closing = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0)
            return i == text.size() - 1;
    }
    return false;
}

} // namespace

QString name(PMModel* model, const QString& text)
{
    return MSSModel::getScriptName(model, text);
}

QString bareName(PMModel* model, const QString& text)
{
    static const PMSqlQuoting standard(QStringLiteral("["));
    return (model ? model->getSqlQuoting() : standard).getIdentifier(text);
}

QString nameLiteral(PMModel* model, const QString& text)
{
    return QStringLiteral("N'") + PMSqlQuoting::getLiteralBody(name(model, text)) + QLatin1Char('\'');
}

QString checkClause(const QString& condition)
{
    const QString text = condition.trimmed();
    if (text.isEmpty())
        return text;
    if (text.size() > 5 && text.left(5).compare(QLatin1String("CHECK"), Qt::CaseInsensitive) == 0
        && (text.at(5).isSpace() || text.at(5) == QLatin1Char('(')))
        return text;
    if (getIsEnclosed(text))
        return QStringLiteral("CHECK ") + text;
    return QStringLiteral("CHECK (") + text + QLatin1Char(')');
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
