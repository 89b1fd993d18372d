#include "MSSKey.h"

#include "MSSSql.h"
#include "PMKeyText.h"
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
    // An empty column name stays empty in SQL Server's form, so the shared rule gives the same text.
    PMKeyText::getColumns(this, model, &msssql::name, &children, &parents);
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
    return PMKeyText::getConstraint(
        text, msssql::name(model, table->getName()), PMKeyText::getOptions(this), inlineForm);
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
