#include "PGIndex.h"

#include "MVCExportHTML.h"
#include "PGPropIndex.h"
#include "PGSql.h"
#include "PMHtml.h"
#include "PMIndexColumn.h"
#include "PMModel.h"
#include "PMSqlQuoting.h"
#include "PMTableBase.h"

#include <QDomElement>
#include <QRegularExpression>

namespace {

// The storage parameters that can go into the script: each "name=value" with a plain name and a
// plain value (a number, a word); anything else is left out rather than pasted into the statement.
QString getStorageScript(const QString& text)
{
    static const QRegularExpression parameter(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*=\\s*([A-Za-z0-9_.+-]+)\\s*$"));
    QStringList parameters;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = parameter.match(item);
        if (match.hasMatch())
            parameters << match.captured(1) + QLatin1Char('=') + match.captured(2);
    }
    return parameters.join(QStringLiteral(", "));
}

} // namespace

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
    const QString method = getAccessMethodScript();
    if (!method.isEmpty())
        text += QStringLiteral(" USING ") + method;
    QStringList columns;
    // A descending column says so: without it the server would build the index ascending.
    for (MVCModel* column : getModels(QString(), QString(), QStringLiteral("PGIndexColumn"), -1)) {
        QString line = QStringLiteral("  ") + pgsql::name(model, column->getName());
        auto* indexColumn = qobject_cast<PMIndexColumn*>(column);
        if (indexColumn && indexColumn->getOrder().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            line += QStringLiteral(" DESC");
        columns << line;
    }
    text += QStringLiteral("\n(\n") + columns.join(QStringLiteral(",\n")) + QStringLiteral("\n)");
    const QString storage = getStorageScript(stringWith);
    if (!storage.isEmpty())
        text += QStringLiteral(" WITH (") + storage + QLatin1Char(')');
    if (!stringWhere.isEmpty())
        text += QStringLiteral(" WHERE ") + stringWhere;
    return text + QStringLiteral(";\n\n");
}

QString PGIndex::getAccessMethodScript() const
{
    const QString method = stringAccessMethod.trimmed();
    static const QStringList known = {QStringLiteral("btree"), QStringLiteral("hash"), QStringLiteral("gist"),
        QStringLiteral("gin"), QStringLiteral("spgist"), QStringLiteral("brin")};
    if (known.contains(method.toLower()))
        return method;
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!identifier.match(method).hasMatch())
        return QString();
    PMModel* model = const_cast<PGIndex*>(this)->getModel();
    return model ? model->getSqlQuoting().getIdentifier(method) : method;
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
    stringWith = element->attribute(QStringLiteral("With"));
    stringWhere = element->attribute(QStringLiteral("Where"));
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
    if (!stringWith.isEmpty())
        element.setAttribute(QStringLiteral("With"), stringWith);
    if (!stringWhere.isEmpty())
        element.setAttribute(QStringLiteral("Where"), stringWhere);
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
