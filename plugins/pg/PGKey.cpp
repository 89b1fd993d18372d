/*
 * Builds the SQL of one table key from the state its base class holds, plus the storage parameters
 * kept here. Creation collects the column pairs into two parallel lists, picks one clause by kind,
 * gathers the trailing options apart from it, and hands both to PMKeyText for the final form.
 * Without a child table neither the create nor the drop statement is written. Saving and loading
 * extend the base's element by one attribute, and the option queries mirror the kind test that
 * creation uses.
 */
#include "PGKey.h"

#include "PGSql.h"
#include "PMKeyText.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

#include <QDomElement>

PGKey::PGKey(PMTableBase* table)
    : PMKey(table)
{ }

PGKey::~PGKey() = default;

QString PGKey::getSQLCreate(bool inlineForm)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    // A key without column pairs (a reference just drawn, a key not given its columns yet) would
    // stop the script.
    const bool foreign = !getPrimary() && !getUnique() && getForeign();
    // Asked before anything is built, so an unwritable key yields an empty text, never half a
    // constraint.
    if (!PMKeyText::getWritable(this))
        return QString();
    PMModel* model = getModel();
    QStringList childColumns;
    QStringList parentColumns;
    for (MVCModel* object : getRefExpressionColumns()) {
        // The cast is unchecked: the base's list must hold nothing but PMRefExpression objects.
        auto* pair = static_cast<PMRefExpression*>(object);
        // Only a foreign key skips pairs; a primary or unique key takes its child column from each
        // pair.
        if (foreign && !PMKeyText::getPairWritten(this, pair))
            continue;
        // Both lists grow in the same step, so the n-th child column always faces the n-th parent
        // column in REFERENCES.
        childColumns << pgsql::bareName(model, pair->getChildColumn());
        parentColumns << pgsql::bareName(model, pair->getParentColumn());
    }
    const QString children = childColumns.join(QLatin1Char(','));
    const QString lineBreak = inlineForm ? QString() : QStringLiteral("\n");
    QString text;
    const QString storage = pgsql::storageParameters(stringWith);
    const QString with = storage.isEmpty() ? QString() : QStringLiteral(" WITH (") + storage + QLatin1Char(')');
    // The kinds are tested in a fixed order: a key flagged both primary and foreign is written as
    // PRIMARY KEY, which is why `foreign` above excludes the other two flags.
    if (getPrimary())
        text = QStringLiteral(" ") + lineBreak + QStringLiteral("PRIMARY KEY ( ") + children + QStringLiteral(" )") + with;
    else if (getUnique())
        text = QStringLiteral(" ") + lineBreak + QStringLiteral("UNIQUE ( ") + children + QStringLiteral(" )") + with;
    else if (getForeign()) {
        PMTableBase* parent = getParentTableObject();
        text = QStringLiteral(" ") + lineBreak + QStringLiteral("FOREIGN KEY ( ") + children
            + QStringLiteral(" )\n   REFERENCES ") + (parent ? pgsql::name(model, parent->getName()) : QString())
            + QStringLiteral(" ( ") + parentColumns.join(QLatin1Char(',')) + QStringLiteral(" )");
    } else
        return QString();
    // Match and the referential actions belong to a foreign key only: a primary or unique key
    // that holds them (a file, a key whose kind changed) keeps them unwritten.
    QString options;
    if (foreign) {
        if (!getMatch().isEmpty())
            options += QStringLiteral(" MATCH ") + getMatch();
        // NO ACTION is PostgreSQL's default, so leaving it out changes nothing in the database.
        const QString onDelete = getOnDelete();
        if (!onDelete.isEmpty() && onDelete != QLatin1String("NO ACTION"))
            options += QStringLiteral(" ON DELETE ") + onDelete;
        const QString onUpdate = getOnUpdate();
        if (!onUpdate.isEmpty() && onUpdate != QLatin1String("NO ACTION"))
            options += QStringLiteral(" ON UPDATE ") + onUpdate;
    }
    // Deferral stands outside the foreign key block because PostgreSQL accepts it on primary and
    // unique constraints too.
    if (getDeferrable())
        options += QStringLiteral(" DEFERRABLE");
    if (getDeferred())
        options += QStringLiteral(" INITIALLY DEFERRED");
    return PMKeyText::getConstraint(QStringLiteral("CONSTRAINT ") + pgsql::bareName(model, getName()) + text,
        pgsql::name(model, table->getName()), options, inlineForm);
}

QString PGKey::getSQLDrop(bool)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    // Both IF EXISTS clauses matter: the first covers a missing table, the second a table without
    // this constraint, so neither stops the script.
    return QStringLiteral("\nALTER TABLE IF EXISTS ") + pgsql::name(getModel(), table->getName())
        + QStringLiteral(" DROP CONSTRAINT IF EXISTS ") + pgsql::bareName(getModel(), getName())
        + QStringLiteral(";\n");
}

QDomElement PGKey::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMKey::doSave(doc, parent);
    if (!stringWith.isEmpty())
        element.setAttribute(QStringLiteral("With"), stringWith);
    return element;
}

bool PGKey::doLoad(QDomElement* element)
{
    const bool loaded = PMKey::doLoad(element);
    // A missing attribute reads as an empty text, so loading also clears parameters the key held
    // before.
    stringWith = element->attribute(QStringLiteral("With")).trimmed();
    return loaded;
}

void PGKey::setMatch(const QString& match)
{
    // Storing it empty makes getSQLCreate leave out the MATCH clause.
    PMKey::setMatch(match == QLatin1String("UNSPECIFIED") ? QString() : match);
}

QStringList PGKey::getOnDeleteOptions()
{
    return {QStringLiteral("CASCADE"), QStringLiteral("RESTRICT"), QStringLiteral("SET DEFAULT"),
        QStringLiteral("SET NULL"), QStringLiteral("NO ACTION")};
}

QStringList PGKey::getOnUpdateOptions()
{
    return getOnDeleteOptions();
}

bool PGKey::hasOnDeleteOption()
{
    // The update and match queries delegate here, so the three options appear and vanish together.
    return getForeign() && !getPrimary() && !getUnique();
}

bool PGKey::hasOnUpdateOption()
{
    return hasOnDeleteOption();
}

bool PGKey::hasMatchOption()
{
    return hasOnDeleteOption();
}

bool PGKey::hasDeferrableOption()
{
    return true;
}
