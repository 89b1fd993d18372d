#include "MSSKey.h"

#include "MSSSql.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

MSSKey::MSSKey(PMTableBase* table)
    : PMKey(table)
{ }

MSSKey::~MSSKey() = default;

QString MSSKey::getSQLCreate(bool inlineForm)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    PMModel* model = getModel();
    QString children;
    QString parents;
    for (MVCModel* object : getRefExpressionColumns()) {
        auto* pair = static_cast<PMRefExpression*>(object);
        if (!children.isEmpty())
            children += QLatin1Char(',');
        children += msssql::name(model, pair->getChildColumn());
        if (!parents.isEmpty())
            parents += QLatin1Char(',');
        parents += msssql::name(model, pair->getParentColumn());
    }
    const QString head = QStringLiteral("CONSTRAINT ") + msssql::name(model, getName())
        + (inlineForm ? QStringLiteral(" ") : QStringLiteral(" \n"));
    QString text;
    if (getPrimary())
        text = head + QStringLiteral("PRIMARY KEY ( ") + children + QStringLiteral(" )");
    else if (getUnique())
        text = head + QStringLiteral("UNIQUE ( ") + children + QStringLiteral(" )");
    else if (getForeign()) {
        PMTableBase* parent = getParentTableObject();
        text = head + QStringLiteral("FOREIGN KEY ( ") + children + QStringLiteral(" )\n   REFERENCES ")
            + (parent ? msssql::name(model, parent->getName()) + QLatin1Char(' ') : QStringLiteral("  "))
            + QStringLiteral("( ") + parents + QStringLiteral(" )");
    } else
        return QString();
    if (!inlineForm)
        text = QStringLiteral("\nALTER TABLE ") + msssql::name(model, table->getName()) + QStringLiteral(" ADD ") + text;
    QString options;
    if (!getMatch().isEmpty())
        options += QStringLiteral(" MATCH ") + getMatch();
    if (!getOnDelete().isEmpty())
        options += QStringLiteral(" ON DELETE ") + getOnDelete();
    if (!getOnUpdate().isEmpty())
        options += QStringLiteral(" ON UPDATE ") + getOnUpdate();
    if (!options.isEmpty())
        text += QStringLiteral("\n   ") + options;
    if (!inlineForm)
        text += QStringLiteral(";\n");
    return text;
}

QString MSSKey::getSQLDrop(bool)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    return QStringLiteral("\nALTER TABLE ") + msssql::name(getModel(), table->getName())
        + QStringLiteral(" DROP CONSTRAINT ") + msssql::name(getModel(), getName()) + QStringLiteral(";\n");
}

QStringList MSSKey::getOnDeleteOptions()
{
    return {QStringLiteral("CASCADE"), QStringLiteral("NO ACTION"), QStringLiteral("SET DEFAULT"),
        QStringLiteral("SET NULL")};
}

QStringList MSSKey::getOnUpdateOptions()
{
    return getOnDeleteOptions();
}

bool MSSKey::hasOnDeleteOption()
{
    return true;
}

bool MSSKey::hasOnUpdateOption()
{
    return true;
}

bool MSSKey::hasMatchOption()
{
    return true;
}
