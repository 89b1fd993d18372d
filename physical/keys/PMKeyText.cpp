#include "PMKeyText.h"

#include "PMKey.h"
#include "PMRefExpression.h"

namespace PMKeyText {

void getColumns(PMKey* key, PMModel* model, QString (*name)(PMModel*, const QString&), QString* children,
    QString* parents)
{
    for (MVCModel* object : key->getRefExpressionColumns()) {
        auto* pair = static_cast<PMRefExpression*>(object);
        if (!children->isEmpty())
            *children += QLatin1Char(',');
        if (!pair->getChildColumn().isEmpty())
            *children += name(model, pair->getChildColumn());
        if (!parents->isEmpty())
            *parents += QLatin1Char(',');
        if (!pair->getParentColumn().isEmpty())
            *parents += name(model, pair->getParentColumn());
    }
}

QString getOptions(PMKey* key)
{
    QString options;
    if (!key->getMatch().isEmpty())
        options += QStringLiteral(" MATCH ") + key->getMatch();
    if (!key->getOnDelete().isEmpty())
        options += QStringLiteral(" ON DELETE ") + key->getOnDelete();
    if (!key->getOnUpdate().isEmpty())
        options += QStringLiteral(" ON UPDATE ") + key->getOnUpdate();
    return options;
}

QString getConstraint(
    const QString& clause, const QString& tableName, const QString& options, bool inlineForm)
{
    QString text = clause;
    if (!inlineForm)
        text = QStringLiteral("\nALTER TABLE ") + tableName + QStringLiteral(" ADD ") + clause;
    if (!options.isEmpty())
        text += QStringLiteral("\n   ") + options;
    if (!inlineForm)
        text += QStringLiteral(";\n");
    return text;
}

} // namespace PMKeyText
