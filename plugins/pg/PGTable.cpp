/*
 * Writes the CREATE and DROP statements of a plain table and restores its parts from a model file.
 * PGTableScript supplies the statement's pieces and makes the PostgreSQL columns, indexes and
 * keys, while PMScriptText sorts the key texts into inline and separate ones.
 */
#include "PGTable.h"

#include "PGModel.h"
#include "PGSql.h"
#include "PGTableScript.h"
#include "PMScriptText.h"

#include <QDomElement>

PGTable::PGTable(const QPoint& position, PGModel* model)
    : PMTableNormal(position, model, nullptr)
{ }

PGTable::~PGTable() = default;

QString PGTable::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PGTableScript script(this);
    // This call must come before getComments and getChecks, because it gathers the column comments
    // and column checks that they write.
    const QString head = script.getHeadAndColumns();
    QString inlineKeys;
    QString separateKeys;
    PMScriptText::getKeyTexts(this, &inlineKeys, &separateKeys, "PGTable");
    // The head leaves its parenthesis open so that the inline keys can follow the last column.
    QString text = head + inlineKeys + QStringLiteral("\n)") + QStringLiteral(";\n") + script.getComments();
    if (!separateKeys.isEmpty())
        text += script.getKeyHeading() + separateKeys;
    return text + script.getChecks() + script.getIndexes();
}

QString PGTable::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP TABLE IF EXISTS ") + pgsql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool PGTable::doLoad(QDomElement* element)
{
    const bool loaded = PMTableNormal::doLoad(element);
    // The children are read even if the base reports a failure; the result is the base's alone.
    PGTableScript::doLoadChildren(this, element, true);
    return loaded;
}

PMColumn* PGTable::getNewColumn()
{
    return PGTableScript::getNewColumn(this);
}

PMIndex* PGTable::getNewIndex()
{
    return PGTableScript::getNewIndex(this);
}

PMKey* PGTable::getNewKey()
{
    return PGTableScript::getNewKey(this);
}
