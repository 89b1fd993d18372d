#include "ORAKey.h"

#include "ORASql.h"
#include "PMKeyText.h"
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
    PMKeyText::getColumns(this, model, &orasql::name, &children, &parents);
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
    QString options = PMKeyText::getOptions(this);
    if (getDeferrable()) {
        options += QStringLiteral(" DEFERRABLE");
        if (getDeferred())
            options += QStringLiteral(" INITIALLY DEFERRED");
    }
    return PMKeyText::getConstraint(QStringLiteral("CONSTRAINT ") + orasql::name(model, getName()) + text,
        orasql::name(model, table->getName()), options, inlineForm);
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
