/*
 * Writes an index's CREATE and DROP statements and restores its columns from the model file.
 * Loading makes a column object for each ORAIndexColumn element through getNewIndexColumn, and
 * getSQLCreate later walks those children to build the column list.
 */
#include "ORAIndex.h"

#include "ORASql.h"
#include "PMTableBase.h"

#include <QDomElement>

ORAIndex::ORAIndex(PMTableBase* table, const char* name)
    : PMIndex(table, name)
{ }

ORAIndex::~ORAIndex() = default;

QString ORAIndex::getSQLCreate(bool)
{
    PMModel* model = getModel();
    // An index without columns has no statement (the table's script says so).
    if (getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).empty())
        return QString();
    PMTableBase* table = getTable();
    QString text = getUnique() ? QStringLiteral("CREATE UNIQUE INDEX") : QStringLiteral("CREATE INDEX");
    text += QLatin1Char(' ') + orasql::name(model, getName()) + QStringLiteral(" ON ")
        + (table ? orasql::name(model, table->getName()) : QString());
    QStringList columns;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
        auto* column = static_cast<PMIndexColumn*>(object);
        // The column's bare name is used here, while the index and its table go through
        // orasql::name.
        QString line = QStringLiteral("  ") + orasql::bareName(model, column->getName());
        // Only the two orders Oracle knows reach the script.
        const QString order = column->getOrder().trimmed().toUpper();
        // An empty or other order adds nothing, which leaves Oracle's default, ascending; " desc "
        // is written as DESC.
        if (order == QLatin1String("ASC") || order == QLatin1String("DESC"))
            line += QLatin1Char(' ') + order;
        columns << line;
    }
    return text + QStringLiteral("\n(\n") + columns.join(QStringLiteral(",\n")) + QStringLiteral("\n);\n");
}

QString ORAIndex::getSQLDrop(bool)
{
    // ORA-01418: specified index does not exist.
    return orasql::drop(QStringLiteral("DROP INDEX ") + orasql::name(getModel(), getName()), {1418});
}

bool ORAIndex::doLoad(QDomElement* element)
{
    // The base reads the element first, then the columns are added in document order, which
    // matters because the order of an index's columns is part of its meaning. The result is the
    // base's alone; a column's own result is not looked at.
    const bool loaded = PMIndex::doLoad(element);
    for (QDomElement child = element->firstChildElement(QStringLiteral("ORAIndexColumn")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("ORAIndexColumn")))
        getNewIndexColumn()->doLoad(&child);
    return loaded;
}

PMIndexColumn* ORAIndex::getNewIndexColumn()
{
    // The new column gets this index as its parent, and the index's list item when there is one.
    auto* column = new ORAIndexColumn(this);
    if (getListViewItem())
        column->setListViewItem(getListViewItem());
    return column;
}

ORAIndexColumn::ORAIndexColumn(ORAIndex* index)
    : PMIndexColumn(index, nullptr)
{ }

ORAIndexColumn::~ORAIndexColumn() = default;
