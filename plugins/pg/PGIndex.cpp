#include "PGIndex.h"

#include "MVCExportHTML.h"
#include "PGPropIndex.h"
#include "PGSql.h"
#include "PMHtml.h"
#include "PMIndexColumn.h"
#include "PMTableBase.h"

#include <QDomElement>

PGIndex::PGIndex(PMTableBase* table)
    : PMIndex(table, nullptr)
{ }

PGIndex::~PGIndex() = default;

QString PGIndex::getSQLCreate(bool)
{
    PMModel* model = getModel();
    PMTableBase* table = getTable();
    QString text = getUnique() ? QStringLiteral("CREATE UNIQUE INDEX") : QStringLiteral("CREATE INDEX");
    text += QLatin1Char(' ') + pgsql::name(model, getName()) + QStringLiteral(" ON ")
        + (table ? pgsql::name(model, table->getName()) : QString());
    if (!stringAccessMethod.isEmpty())
        text += QStringLiteral(" USING ") + stringAccessMethod;
    QStringList columns;
    // A descending column says so: without it the server would build the index ascending.
    for (MVCModel* column : getModels(QString(), QString(), QStringLiteral("PGIndexColumn"), -1)) {
        QString line = QStringLiteral("  ") + pgsql::name(model, column->getName());
        auto* indexColumn = qobject_cast<PMIndexColumn*>(column);
        if (indexColumn && indexColumn->getOrder().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            line += QStringLiteral(" DESC");
        columns << line;
    }
    return text + QStringLiteral("\n(\n") + columns.join(QStringLiteral(",\n")) + QStringLiteral("\n);\n\n");
}

QString PGIndex::getSQLDrop(bool)
{
    return QStringLiteral("DROP INDEX ") + pgsql::name(getModel(), getName()) + QStringLiteral(";\n");
}

bool PGIndex::doLoad(QDomElement* element)
{
    const bool loaded = PMIndex::doLoad(element);
    if (element->hasAttribute(QStringLiteral("AccessMethod")))
        stringAccessMethod = element->attribute(QStringLiteral("AccessMethod"));
    for (QDomElement child = element->firstChildElement(QStringLiteral("PGIndexColumn")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("PGIndexColumn"))) {
        if (PMIndexColumn* column = getNewIndexColumn())
            column->doLoad(&child);
    }
    return loaded;
}

PMIndexColumn* PGIndex::getNewIndexColumn()
{
    auto* column = new PGIndexColumn(this);
    if (getListViewItem())
        column->setListViewItem(getListViewItem());
    return column;
}

QDomElement PGIndex::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMIndex::doSave(doc, parent);
    if (!stringAccessMethod.isEmpty())
        element.setAttribute(QStringLiteral("AccessMethod"), stringAccessMethod);
    return element;
}

QString PGIndex::getExportDescription(MVCExportHTML*)
{
    return PMHtml::getDetails(getDescription(), {{QStringLiteral("Unique"), PMHtml::getFlag(getUnique())},
                                                    {QStringLiteral("Access Method"),
                                                        MVCExportHTML::escape(stringAccessMethod)}});
}

void PGIndex::setAccessMethod(const QString& method)
{
    stringAccessMethod = method;
}

QString PGIndex::getAccessMethod() const
{
    return stringAccessMethod;
}

QWidget* PGIndex::getPropertiesWidget(QWidget* parent)
{
    return new PGPropIndex(this, parent);
}

PGIndexColumn::PGIndexColumn(PGIndex* index)
    : PMIndexColumn(index, nullptr)
{ }

PGIndexColumn::~PGIndexColumn() = default;
