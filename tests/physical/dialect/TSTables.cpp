/*
 * Gives the dialect's tables their own columns and indexes and writes their scripts. Both table
 * classes share the helpers of the unnamed namespace, since they derive from different library
 * classes. A table's create text is put together from the create texts of its columns.
 */
#include "TSTables.h"

#include "MVCContainer.h"
#include "PMIndex.h"
#include "PMModel.h"
#include "TSModel.h"

namespace {

// A new part listed under its folder when the table has a tree row.
template<typename Part> Part* listed(PMTableBase* table, Part* part, MVCContainer* (PMTableBase::*folder)())
{
    // A table without a tree row gets parts without rows, and its folder is not asked for.
    if (table->getListViewItem())
        part->setListViewItem((table->*folder)()->getListViewItem());
    return part;
}

PMColumn* newColumn(PMTableBase* table)
{
    return listed<PMColumn>(table, new TSColumn(table), &PMTableBase::getFolderColumns);
}

PMIndex* newIndex(PMTableBase* table)
{
    return listed<PMIndex>(table, new TSIndex(table), &PMTableBase::getFolderIndexs);
}

// The create text of a table of the dialect.
QString tableCreate(PMTableBase* table, const std::list<MVCModel*>& columns)
{
    QStringList lines;
    for (MVCModel* column : columns)
        lines << QStringLiteral("  ") + column->getSQLCreate(false);
    // The separator stands only between lines, so columns A and B give "A," and "B" with no comma
    // after the last. One arg call fills both places, so a "%2" inside a table name is not
    // replaced.
    return QStringLiteral("CREATE TABLE %1 (\n%2\n);\n").arg(tsName(table->getModel(), table->getName()),
        lines.join(QStringLiteral(",\n")));
}

QString tableDrop(PMTableBase* table)
{
    return QStringLiteral("DROP TABLE %1;\n").arg(tsName(table->getModel(), table->getName()));
}

} // namespace

const QString TSTableParts::columnTag = QStringLiteral("TSColumn");
const QString TSTableParts::indexTag = QStringLiteral("TSIndex");

TSColumn::TSColumn(PMTableBase* table)
    : PMColumn(table, nullptr)
{ }

QString TSColumn::getSQLCreate(bool)
{
    // Name ID, type NUMBER, default 0 and mandatory give ID NUMBER DEFAULT 0 NOT NULL, with the
    // name as the model's quoting rule writes it.
    QString text = tsName(getModel(), getName()) + QLatin1Char(' ') + getDataTypeWithArgs();
    if (!getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + getDefault();
    if (getMandatory())
        text += QStringLiteral(" NOT NULL");
    return text;
}

TSIndex::TSIndex(PMTableBase* table)
    : PMIndex(table, nullptr)
{ }

TSTable::TSTable(const QPoint& pos, PMModel* model)
    : PMTableNormal(pos, model, nullptr)
{ }

bool TSTable::doLoad(QDomElement* element)
{
    // The parts are read after the table's own data and whatever the base returned; only the
    // base's result is passed on.
    const bool loaded = PMTableNormal::doLoad(element);
    doLoadParts(element, TSTableParts::columnTag, TSTableParts::indexTag);
    return loaded;
}

PMColumn* TSTable::getNewColumn()
{
    return newColumn(this);
}

PMIndex* TSTable::getNewIndex()
{
    return newIndex(this);
}

TSTableDerived::TSTableDerived(const QPoint& pos, PMModel* model)
    : PMTableDerived(pos, model, nullptr)
{ }

bool TSTableDerived::doLoad(QDomElement* element)
{
    const bool loaded = PMTableDerived::doLoad(element);
    doLoadParts(element, TSTableParts::columnTag, TSTableParts::indexTag);
    return loaded;
}

PMColumn* TSTableDerived::getNewColumn()
{
    return newColumn(this);
}

PMIndex* TSTableDerived::getNewIndex()
{
    return newIndex(this);
}

QString TSTable::getSQLCreate(bool)
{
    // Stored before the text is chosen, so it is also updated when a manual text is returned.
    createOptionSeen = getModel()->getCreateOption();
    return tsScriptText(this, true, tableCreate(this, getChildrenOf("PMColumn")));
}

QString TSTable::getSQLDrop(bool)
{
    return tsScriptText(this, false, tableDrop(this));
}

QString TSTableDerived::getSQLCreate(bool)
{
    createOptionSeen = getModel()->getCreateOption();
    return tsScriptText(this, true, tableCreate(this, getChildrenOf("PMColumn")));
}

QString TSTableDerived::getSQLDrop(bool)
{
    return tsScriptText(this, false, tableDrop(this));
}
