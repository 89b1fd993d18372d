/*
 * Turns a key into its constraint text, inline or as a statement of its own, and keeps options SQL
 * Server lacks out of it. One test of the key's kind runs through the code: primary comes before
 * unique, and unique before foreign. getOptionsNotWritten applies it to list the unusable options,
 * which doLoad clears from the key and getSQLCreate only reports.
 */
#include "MSSKey.h"

#include "MSSSql.h"
#include "PMKeyText.h"
#include "PMModel.h"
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
    // The flags may be set together, and then the stronger kind wins: a key marked both unique and
    // foreign is written as UNIQUE, without REFERENCES.
    const bool foreign = !getPrimary() && !getUnique() && getForeign();
    if (!getPrimary() && !getUnique() && !foreign)
        return QString();
    const QString path = table->getName() + QLatin1Char('.') + getName();
    // A pair without a column adds no name: SQL Server reads no empty name in a column list.
    QStringList children;
    QStringList parents;
    for (MVCModel* object : getRefExpressionColumns()) {
        auto* pair = static_cast<PMRefExpression*>(object);
        if (!pair->getChildColumn().isEmpty())
            children << msssql::bareName(model, pair->getChildColumn());
        if (!pair->getParentColumn().isEmpty())
            parents << msssql::bareName(model, pair->getParentColumn());
    }
    if (children.isEmpty()) {
        msssql::warn(model, tr("Key %1 has no columns and is not written.").arg(path));
        return QString();
    }
    // A constraint without a name takes the one the server gives it.
    const QString head = getName().isEmpty() ? QString()
                                             : QStringLiteral("CONSTRAINT ") + msssql::bareName(model, getName())
            + (inlineForm ? QStringLiteral(" ") : QStringLiteral(" \n"));
    // Child columns a and b give "( a,b )" here, before any quoting of the names.
    const QString columns = QStringLiteral("( ") + children.join(QLatin1Char(',')) + QStringLiteral(" )");
    QString text;
    // Stays empty except for a foreign key, so an action stored on a primary or unique key cannot
    // reach the script. It is passed to getConstraint apart from the text.
    QString options;
    if (getPrimary())
        text = head + QStringLiteral("PRIMARY KEY ") + columns;
    else if (getUnique())
        text = head + QStringLiteral("UNIQUE ") + columns;
    else {
        PMTableBase* parent = getParentTableObject();
        if (!parent) {
            msssql::warn(model, tr("Foreign key %1 has no referenced table and is not written.").arg(path));
            return QString();
        }
        // Without referenced columns the key refers to the referenced table's primary key.
        text = head + QStringLiteral("FOREIGN KEY ") + columns + QStringLiteral("\n   REFERENCES ")
            + msssql::name(model, parent->getName());
        if (!parents.isEmpty())
            text += QStringLiteral(" ( ") + parents.join(QLatin1Char(',')) + QStringLiteral(" )");
        if (!getOnDelete().isEmpty())
            options += QStringLiteral(" ON DELETE ") + getOnDelete();
        if (!getOnUpdate().isEmpty())
            options += QStringLiteral(" ON UPDATE ") + getOnUpdate();
    }
    // Comes after the early returns, so a key that is left out altogether gives just the warning
    // that says why.
    for (const QString& option : getOptionsNotWritten())
        msssql::warn(model, tr("Key %1: SQL Server has no %2; it is not written.").arg(path, option));
    return PMKeyText::getConstraint(text, msssql::name(model, table->getName()), options, inlineForm);
}

QStringList MSSKey::getOptionsNotWritten()
{
    QStringList options;
    if (!getMatch().isEmpty())
        options << QStringLiteral("MATCH ") + getMatch();
    // The opposite of the foreign test in getSQLCreate; the two must change together, or an action
    // would be both written and reported as not written. A primary key with MATCH FULL and ON
    // DELETE CASCADE gives two entries here, a foreign key with the same values only the MATCH.
    if (!getForeign() || getPrimary() || getUnique()) {
        if (!getOnDelete().isEmpty())
            options << QStringLiteral("ON DELETE ") + getOnDelete() + tr(" on a key that is not foreign");
        if (!getOnUpdate().isEmpty())
            options << QStringLiteral("ON UPDATE ") + getOnUpdate() + tr(" on a key that is not foreign");
    }
    return options;
}

QString MSSKey::getSQLDrop(bool)
{
    PMTableBase* table = getChildTableObject();
    // A key without a name has one chosen by the server, which the model does not know, so there
    // is nothing to name in DROP CONSTRAINT.
    if (!table || getName().isEmpty())
        return QString();
    PMModel* model = getModel();
    // ALTER TABLE needs its table: on a database without it the statement is passed over.
    return QStringLiteral("\nIF OBJECT_ID(") + msssql::nameLiteral(model, table->getName())
        + QStringLiteral(", N'U') IS NOT NULL\n  ALTER TABLE ") + msssql::name(model, table->getName())
        + QStringLiteral(" DROP CONSTRAINT IF EXISTS ") + msssql::bareName(model, getName())
        + QStringLiteral(";\n");
}

bool MSSKey::doLoad(QDomElement* element)
{
    const bool loaded = PMKey::doLoad(element);
    // Taken before the setters below empty the values, since the warnings quote them.
    const QStringList dropped = getOptionsNotWritten();
    if (dropped.isEmpty())
        return loaded;
    for (const QString& option : dropped) {
        const QString text = tr("Key %1: SQL Server has no %2; it is dropped.").arg(getName(), option);
        doMessageGeneral(QStringLiteral("WARNING"), text);
    }
    setMatch(QString());
    // Has to match the condition in getOptionsNotWritten: a foreign key loses its MATCH but keeps
    // its actions. Once cleared, the same options are not reported again when the script is
    // written.
    if (!getForeign() || getPrimary() || getUnique()) {
        setOnDelete(QString());
        setOnUpdate(QString());
    }
    return loaded;
}

QStringList MSSKey::getOnDeleteOptions()
{
    // RESTRICT is not offered because Transact-SQL has no such action; NO ACTION is the one that
    // refuses the change.
    return {QStringLiteral("CASCADE"), QStringLiteral("NO ACTION"), QStringLiteral("SET DEFAULT"),
        QStringLiteral("SET NULL")};
}

QStringList MSSKey::getOnUpdateOptions()
{
    return getOnDeleteOptions();
}

bool MSSKey::hasOnDeleteOption()
{
    return getForeign() && !getPrimary() && !getUnique();
}

bool MSSKey::hasOnUpdateOption()
{
    return hasOnDeleteOption();
}

bool MSSKey::hasMatchOption()
{
    return false;
}
