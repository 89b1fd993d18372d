#include "MSSIndex.h"

#include "MSSSql.h"
#include "PMTableBase.h"

#include <QDomElement>

MSSIndex::MSSIndex(PMTableBase* table, const char* name)
    : PMIndex(table, name)
{ }

MSSIndex::~MSSIndex() = default;

QString MSSIndex::getSQLCreate(bool)
{
    PMModel* model = getModel();
    PMTableBase* table = getTable();
    QString text = getUnique() ? QStringLiteral("CREATE UNIQUE INDEX") : QStringLiteral("CREATE INDEX");
    text += QLatin1Char(' ') + msssql::name(model, getName()) + QStringLiteral(" ON ")
        + (table ? msssql::name(model, table->getName()) : QString()) + QStringLiteral("\n(\n");
    bool first = true;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
        auto* column = static_cast<PMIndexColumn*>(object);
        if (!first)
            text += QStringLiteral(",\n");
        first = false;
        text += QStringLiteral("  ") + msssql::name(model, column->getName());
        if (!column->getOrder().isEmpty())
            text += QLatin1Char(' ') + column->getOrder();
    }
    return text + QStringLiteral("\n);\n");
}

QString MSSIndex::getSQLDrop(bool)
{
    return QStringLiteral("DROP INDEX ") + msssql::name(getModel(), getName()) + QStringLiteral(";\n");
}

bool MSSIndex::doLoad(QDomElement* element)
{
    const bool loaded = PMIndex::doLoad(element);
    for (QDomElement child = element->firstChildElement(QStringLiteral("MSSIndexColumn")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("MSSIndexColumn")))
        getNewIndexColumn()->doLoad(&child);
    return loaded;
}

PMIndexColumn* MSSIndex::getNewIndexColumn()
{
    auto* column = new MSSIndexColumn(this);
    if (getListViewItem())
        column->setListViewItem(getListViewItem());
    return column;
}

MSSIndexColumn::MSSIndexColumn(MSSIndex* index)
    : PMIndexColumn(index, nullptr)
{ }

MSSIndexColumn::~MSSIndexColumn() = default;
