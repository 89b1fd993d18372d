#include "ORAKey.h"

#include "ORASql.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

ORAKey::ORAKey(PMTableBase* table)
    : PMKey(table)
{ }

ORAKey::~ORAKey() = default;

QString ORAKey::getSQLCreate(bool inlineForm)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    PMModel* model = getModel();
    QString children;
    QString parents;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMRefExpression"), -1)) {
        auto* pair = static_cast<PMRefExpression*>(object);
        if (!children.isEmpty())
            children += QLatin1Char(',');
        if (!pair->getChildColumn().isEmpty())
            children += orasql::name(model, pair->getChildColumn());
        if (!parents.isEmpty())
            parents += QLatin1Char(',');
        if (!pair->getParentColumn().isEmpty())
            parents += orasql::name(model, pair->getParentColumn());
    }
    const QString lineBreak = inlineForm ? QString() : QStringLiteral("\n");
    QString text;
    if (getPrimary())
        text = QStringLiteral(" ") + lineBreak + QStringLiteral("PRIMARY KEY ( ") + children
            + QStringLiteral(" )");
    else if (getUnique())
        text
            = QStringLiteral(" ") + lineBreak + QStringLiteral("UNIQUE ( ") + children + QStringLiteral(" )");
    else if (getForeign()) {
        PMTableBase* parent = getParentTableObject();
        text = QStringLiteral(" ") + lineBreak + QStringLiteral("FOREIGN KEY ( ") + children
            + QStringLiteral(" )") + lineBreak + QStringLiteral("   REFERENCES ")
            + (parent ? orasql::name(model, parent->getName()) + QLatin1Char(' ') : QStringLiteral("  "))
            + QStringLiteral("( ") + parents + QStringLiteral(" )");
    } else
        return QString();
    text = QStringLiteral("CONSTRAINT ") + orasql::name(model, getName()) + text;
    if (!inlineForm)
        text = QStringLiteral("\nALTER TABLE ") + orasql::name(model, table->getName())
            + QStringLiteral(" ADD ") + text;
    QString options;
    if (!getMatch().isEmpty())
        options += QStringLiteral(" MATCH ") + getMatch();
    if (!getOnDelete().isEmpty())
        options += QStringLiteral(" ON DELETE ") + getOnDelete();
    if (!getOnUpdate().isEmpty())
        options += QStringLiteral(" ON UPDATE ") + getOnUpdate();
    if (getDeferrable()) {
        options += QStringLiteral(" DEFERRABLE");
        if (getDeferred())
            options += QStringLiteral(" INITIALLY DEFERRED");
    }
    if (!options.isEmpty())
        text += QStringLiteral("\n   ") + options;
    if (!inlineForm)
        text += QStringLiteral(";\n");
    return text;
}

QString ORAKey::getSQLDrop(bool)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    return QStringLiteral("\nALTER TABLE ") + orasql::name(getModel(), table->getName())
        + QStringLiteral(" DROP CONSTRAINT ") + orasql::name(getModel(), getName()) + QStringLiteral(";\n");
}

QStringList ORAKey::getOnDeleteOptions()
{
    return {QStringLiteral("CASCADE"), QStringLiteral("SET NULL")};
}

bool ORAKey::hasOnDeleteOption()
{
    return true;
}

bool ORAKey::hasDeferrableOption()
{
    return true;
}
