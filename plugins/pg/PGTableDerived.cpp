#include "PGTableDerived.h"

#include "PGModel.h"
#include "PGSql.h"
#include "PGTableScript.h"
#include "PMKey.h"
#include "PMScriptText.h"

PGTableDerived::PGTableDerived(const QPoint& position, PGModel* model)
    : PMTableDerived(position, model, nullptr)
{ }

PGTableDerived::~PGTableDerived() = default;

QString PGTableDerived::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PGTableScript script(this);
    QStringList bases;
    for (const QString& base : getInheritedTableNames())
        bases << pgsql::name(getModel(), base);
    QString text = script.getHeadAndColumns() + QStringLiteral("\n)") + QStringLiteral(" INHERITS (")
        + bases.join(QLatin1Char(',')) + QStringLiteral(");\n") + script.getComments();
    const std::list<MVCModel*> keys = getModels(QString(), QString(), QStringLiteral("PMKey"), -1);
    if (!keys.empty())
        text += script.getKeyHeading();
    const bool foreignWritten = script.getWritesForeignKeys();
    for (MVCModel* object : keys) {
        auto* key = static_cast<PMKey*>(object);
        if (!key->getForeign() || foreignWritten)
            text += key->getSQLCreate(false);
    }
    return text + script.getChecks() + script.getIndexes();
}

QString PGTableDerived::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP TABLE IF EXISTS ") + pgsql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool PGTableDerived::doLoad(QDomElement* element)
{
    const bool loaded = PMTableDerived::doLoad(element);
    PGTableScript::doLoadChildren(this, element, false);
    return loaded;
}

PMColumn* PGTableDerived::getNewColumn()
{
    return PGTableScript::getNewColumn(this);
}

PMIndex* PGTableDerived::getNewIndex()
{
    return PGTableScript::getNewIndex(this);
}

PMKey* PGTableDerived::getNewKey()
{
    return PGTableScript::getNewKey(this);
}
