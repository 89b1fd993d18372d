/*
 * Writes the create and drop statements of an index and builds its columns, both for new ones and
 * for those read from XML. Loading puts the columns under the index through getNewIndexColumn, and
 * getSQLCreate later collects them again as child objects.
 */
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
    // Only for warnings, such as Orders.IX1, so it carries the names without quoting; an index
    // without a table shows its own name alone.
    const QString path = (table ? table->getName() + QLatin1Char('.') : QString()) + getName();
    QStringList columns;
    for (MVCModel* object : getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1)) {
        auto* column = static_cast<PMIndexColumn*>(object);
        QString line = QStringLiteral("  ") + msssql::bareName(model, column->getName());
        // Only the two orders SQL Server knows reach the script.
        const QString order = column->getOrder().trimmed().toUpper();
        // The order was trimmed and put in capitals first, so " desc " is written as DESC. An
        // empty order adds nothing, and any other text is reported while its column still goes
        // into the statement.
        if (order == QLatin1String("ASC") || order == QLatin1String("DESC"))
            line += QLatin1Char(' ') + order;
        else if (!order.isEmpty())
            msssql::warn(model,
                tr("Index %1: the order %2 of column %3 is not ASC or DESC and is not written.")
                    .arg(path, column->getOrder(), column->getName()));
        columns << line;
    }
    if (columns.isEmpty()) {
        msssql::warn(model, tr("Index %1 has no columns and is not written.").arg(path));
        return QString();
    }
    QString text = getUnique() ? QStringLiteral("CREATE UNIQUE INDEX") : QStringLiteral("CREATE INDEX");
    text += QLatin1Char(' ') + msssql::bareName(model, getName()) + QStringLiteral(" ON ")
        + (table ? msssql::name(model, table->getName()) : QString());
    return text + QStringLiteral("\n(\n") + columns.join(QStringLiteral(",\n")) + QStringLiteral("\n);\n");
}

QString MSSIndex::getSQLDrop(bool)
{
    // An index is dropped on its table.
    PMTableBase* table = getTable();
    return QStringLiteral("DROP INDEX IF EXISTS ") + msssql::bareName(getModel(), getName())
        + QStringLiteral(" ON ") + (table ? msssql::name(getModel(), table->getName()) : QString())
        + QStringLiteral(";\n");
}

bool MSSIndex::doLoad(QDomElement* element)
{
    const bool loaded = PMIndex::doLoad(element);
    // Runs after the base has read its part, so these columns follow the ones it made. Their own
    // load results are not counted: the return value is the base's alone.
    for (QDomElement child = element->firstChildElement(QStringLiteral("MSSIndexColumn")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("MSSIndexColumn")))
        getNewIndexColumn()->doLoad(&child);
    return loaded;
}

PMIndexColumn* MSSIndex::getNewIndexColumn()
{
    auto* column = new MSSIndexColumn(this);
    // The tree row is passed on only when the index has one already.
    if (getListViewItem())
        column->setListViewItem(getListViewItem());
    return column;
}

MSSIndexColumn::MSSIndexColumn(MSSIndex* index)
    : PMIndexColumn(index, nullptr)
{ }

MSSIndexColumn::~MSSIndexColumn() = default;
