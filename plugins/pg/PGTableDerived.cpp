/*
 * Writes the script of a table that inherits from others, and keeps the table's own keys through
 * saving and loading. The CREATE text is put together from the pieces of PGTableScript, the
 * inheritance clause and one statement for each key that belongs in it. On saving, the keys are
 * added to the element that the base class made; on loading, they are read back as children and
 * tied to their indexes in doPostLoad, once all parts exist.
 */
#include "PGTableDerived.h"

#include "PGModel.h"
#include "PGSql.h"
#include "PGTableScript.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMScriptText.h"

PGTableDerived::PGTableDerived(const QPoint& position, PGModel* model)
    : PMTableDerived(position, model, nullptr)
{ }

PGTableDerived::~PGTableDerived() = default;

QString PGTableDerived::getSQLCreate(bool)
{
    // A manual text replaces the whole script, so neither comments, keys, checks nor indexes are
    // added to it.
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PGTableScript script(this);
    QStringList bases;
    for (const QString& base : getInheritedTableNames())
        bases << pgsql::name(getModel(), base);
    // Without an inheritance line the table inherits from nothing: a plain table, as Validation
    // and the Generation page say.
    PMModel* model = getModel();
    // The warning is sent only while a script is being generated; other callers get the same text
    // without a message.
    if (bases.isEmpty() && (model->getCreateOption() & PMModel::createScriptRunning))
        emit model->signalMessageGeneration(QStringLiteral("WARNING"),
            tr("Table %1 inherits from no table: it is written without INHERITS").arg(getName()));
    QString text = script.getHeadAndColumns() + QStringLiteral("\n)")
        + (bases.isEmpty() ? QString() : QStringLiteral(" INHERITS (") + bases.join(QLatin1Char(',')) + QLatin1Char(')'))
        + QStringLiteral(";\n") + script.getComments();
    const std::list<MVCModel*> keys = getModels(QString(), QString(), QStringLiteral("PMKey"), -1);
    if (!keys.empty())
        text += script.getKeyHeading();
    for (MVCModel* object : keys) {
        auto* key = static_cast<PMKey*>(object);
        // Primary and unique keys are always taken, a foreign key only if the model wants it
        // written with its table.
        if (!key->getForeign()) {
            text += key->getSQLCreate(false);
        } else if (model->getForeignKeyInTable(key)) {
            const QString keyText = key->getSQLCreate(false);
            // Only a key that gave a text is noted as written; noting an empty one would record a
            // statement that the script does not hold.
            if (!keyText.isEmpty())
                model->doNoteForeignKeyWritten(key);
            text += keyText;
        }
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
    PGTableScript::doLoadChildren(this, element, true);
    return loaded;
}

QDomElement PGTableDerived::doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly)
{
    QDomElement element = PMTableDerived::doSave(doc, parent, selectedOnly);
    // A null element from the base has no place for keys, so it goes back unchanged.
    if (element.isNull())
        return element;
    for (MVCModel* key : getChildrenOf("PMKey"))
        static_cast<PMKey*>(key)->doSave(doc, &element);
    return element;
}

void PGTableDerived::doPreSave()
{
    PMTableDerived::doPreSave();
    for (MVCModel* key : getChildrenOf("PMKey"))
        static_cast<PMKey*>(key)->doPreSave();
}

void PGTableDerived::doPostLoad(bool pasted)
{
    PMTableDerived::doPostLoad(pasted);
    for (MVCModel* object : getChildrenOf("PMKey")) {
        auto* key = static_cast<PMKey*>(object);
        // The key's own step runs before its index is looked at, so that an index it already has
        // is kept and not replaced by the one of its name.
        key->doPostLoad(pasted);
        if (key->getIndex())
            continue;
        // The search by name waits until the whole table is loaded, so the order of index and key
        // elements in the file does not matter. The link is recorded on both objects, as the
        // catalog reader does for the keys it reads.
        if (PMIndex* index = getIndex(key->getName())) {
            key->doUsesAdd(index);
            index->doUsedByAdd(key);
        }
    }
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
