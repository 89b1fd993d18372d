#include "PGTable.h"

#include "PGModel.h"
#include "PGSql.h"
#include "PGTableScript.h"
#include "PMKey.h"

#include <QDomElement>
#include <QtDebug>

PGTable::PGTable(const QPoint& position, PGModel* model)
    : PMTableNormal(position, model, nullptr)
{ }

PGTable::~PGTable() = default;

QString PGTable::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PGTableScript script(this);
    const QString head = script.getHeadAndColumns();
    const bool foreignWritten = script.getWritesForeignKeys();
    QString inlineKeys;
    QString separateKeys;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
        auto* key = static_cast<PMKey*>(object);
        const unsigned int option = getModel()->getCreateOption();
        unsigned int compactBit = 0;
        if (key->getForeign()) {
            if (!foreignWritten)
                continue;
            compactBit = PMModel::createCompactForeignKeys;
        } else if (key->getPrimary())
            compactBit = PMModel::createCompactPrimaryKeys;
        else if (key->getUnique())
            compactBit = PMModel::createCompactUniqueKeys;
        else {
            qDebug("[%s][%d] Wrong key type %s in table %s", "PGTable", __LINE__, qPrintable(key->getName()),
                qPrintable(getName()));
            continue;
        }
        if (option & compactBit)
            inlineKeys += QStringLiteral(",\n") + key->getSQLCreate(true);
        else
            separateKeys += key->getSQLCreate(false);
    }
    QString text = head + inlineKeys + QStringLiteral("\n)") + QStringLiteral(";\n") + script.getComments();
    if (!separateKeys.isEmpty())
        text += script.getKeyHeading() + separateKeys;
    return text + script.getChecks() + script.getIndexes();
}

QString PGTable::getSQLDrop(bool)
{
    return pgsql::manualOr(this, false,
        QStringLiteral("DROP TABLE IF EXISTS ") + pgsql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool PGTable::doLoad(QDomElement* element)
{
    const bool loaded = PMTableNormal::doLoad(element);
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
