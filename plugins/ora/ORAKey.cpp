/*
 * Turns a key into its constraint text, inline or as an ALTER TABLE, and clears options that
 * Oracle lacks. Creation first asks PMKeyText whether the key can be written, then collects the
 * column lists, picks the clause by the key's kind and adds the options. isOracleAction is the
 * shared test that decides both which on-delete actions are scripted and which ones
 * doDropForeignOptions keeps.
 */
#include "ORAKey.h"

#include "ORASql.h"
#include "PMKeyText.h"
#include "PMModel.h"
#include "PMRefExpression.h"
#include "PMTableBase.h"

ORAKey::ORAKey(PMTableBase* table)
    : PMKey(table)
{ }

ORAKey::~ORAKey() = default;

namespace {

// The column lists of the key's pairs that name their columns: a primary or unique key's child
// columns, a foreign key's pairs with both columns.
void getColumnLists(PMKey* key, PMModel* model, QString* children, QString* parents)
{
    // Both lists grow together, so the nth child column stands against the nth parent column, as
    // REFERENCES needs. Pairs (a, x) and (b, y) give "a,b" and "x,y". A primary or unique key uses
    // the child list alone.
    for (MVCModel* object : key->getRefExpressionColumns()) {
        auto* pair = static_cast<PMRefExpression*>(object);
        if (!PMKeyText::getPairWritten(key, pair))
            continue;
        if (!children->isEmpty()) {
            *children += QLatin1Char(',');
            *parents += QLatin1Char(',');
        }
        *children += orasql::bareName(model, pair->getChildColumn());
        *parents += orasql::bareName(model, pair->getParentColumn());
    }
}

// The on-delete actions of an Oracle foreign key.
bool isOracleAction(const QString& action)
{
    // Blanks and case do not count, so " set null " passes; the callers that write the action trim
    // and uppercase it again.
    const QString word = action.trimmed().toUpper();
    return word == QLatin1String("CASCADE") || word == QLatin1String("SET NULL");
}

} // namespace

QString ORAKey::getProblem()
{
    return PMKeyText::getLeftOut(this);
}

QString ORAKey::getSQLCreate(bool inlineForm)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    PMModel* model = getModel();
    // This test must stay ahead of the clauses below: the foreign branch uses the parent table
    // without checking it for null.
    if (!PMKeyText::getWritable(this))
        return QString();
    QString children;
    QString parents;
    getColumnLists(this, model, &children, &parents);
    const QString lineBreak = inlineForm ? QString() : QStringLiteral("\n");
    QString text;
    QString options;
    // The kinds are tried in this order, so a key flagged both primary and unique is written as a
    // primary key.
    if (getPrimary())
        text = QStringLiteral(" ") + lineBreak + QStringLiteral("PRIMARY KEY ( ") + children
            + QStringLiteral(" )");
    else if (getUnique())
        text
            = QStringLiteral(" ") + lineBreak + QStringLiteral("UNIQUE ( ") + children + QStringLiteral(" )");
    else if (getForeign()) {
        text = QStringLiteral(" ") + lineBreak + QStringLiteral("FOREIGN KEY ( ") + children
            + QStringLiteral(" )") + lineBreak + QStringLiteral("   REFERENCES ")
            + orasql::name(model, getParentTableObject()->getName()) + QStringLiteral(" ( ") + parents
            + QStringLiteral(" )");
        // Oracle's only actions; NO ACTION is its default, and it has no MATCH or ON UPDATE.
        if (isOracleAction(getOnDelete()))
            options += QStringLiteral(" ON DELETE ") + getOnDelete().trimmed().toUpper();
    } else
        return QString();
    // The deferred flag has an effect on deferrable keys alone; without the outer flag neither
    // word is written.
    if (getDeferrable()) {
        options += QStringLiteral(" DEFERRABLE");
        if (getDeferred())
            options += QStringLiteral(" INITIALLY DEFERRED");
    }
    return PMKeyText::getConstraint(QStringLiteral("CONSTRAINT ") + orasql::bareName(model, getName()) + text,
        orasql::name(model, table->getName()), options, inlineForm);
}

QString ORAKey::getSQLDrop(bool)
{
    PMTableBase* table = getChildTableObject();
    if (!table)
        return QString();
    // ORA-00942: table or view does not exist; ORA-02443: cannot drop constraint, nonexistent.
    return QStringLiteral("\n")
        + orasql::drop(QStringLiteral("ALTER TABLE ") + orasql::name(getModel(), table->getName())
                + QStringLiteral(" DROP CONSTRAINT ") + orasql::bareName(getModel(), getName()),
            {942, 2443});
}

QString ORAKey::doDropForeignOptions(PMKey* key)
{
    // Changes the key passed in and collects what it removed. A foreign key with ON UPDATE CASCADE
    // and ON DELETE RESTRICT loses both, and the warning lists "ON UPDATE CASCADE, ON DELETE
    // RESTRICT". The script would not have carried them either, so clearing them brings the model
    // into line with it.
    QStringList dropped;
    if (!key->getMatch().isEmpty()) {
        dropped << QStringLiteral("MATCH ") + key->getMatch();
        key->setMatch(QString());
    }
    if (!key->getOnUpdate().isEmpty()) {
        dropped << QStringLiteral("ON UPDATE ") + key->getOnUpdate();
        key->setOnUpdate(QString());
    }
    // CASCADE and SET NULL survive on a foreign key; on any other kind of key even these are
    // removed.
    if (!key->getOnDelete().isEmpty() && !(key->getForeign() && isOracleAction(key->getOnDelete()))) {
        dropped << QStringLiteral("ON DELETE ") + key->getOnDelete();
        key->setOnDelete(QString());
    }
    if (dropped.isEmpty())
        return QString();
    // Both texts go into one arg call, so a percent sign with a digit in the key's name is not
    // taken for a placeholder.
    return tr("key %1: Oracle has no %2 here; dropped")
        .arg(key->getName(), dropped.join(QStringLiteral(", ")));
}

QStringList ORAKey::getOnDeleteOptions()
{
    // These words must be ones that isOracleAction accepts, or a choice made on the page would be
    // missing from the script.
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
