/*
 * Turns an index and its columns into SQL, into a saved element and into an export description.
 * The standalone statement and the clause for CREATE TABLE share one helper for the column list,
 * so a column reads the same in both. Loading restores the base first, then the full-text flag,
 * then makes one column object per child element and lets it read its own name, order and prefix
 * length.
 */
#include "MYIndex.h"

#include "MVCExportHTML.h"
#include "MYPropIndex.h"
#include "MYSql.h"
#include "PMHtml.h"
#include "PMTableBase.h"

#include <QDomElement>

MYIndex::MYIndex(PMTableBase* table)
    : PMIndex(table, nullptr)
{ }

MYIndex::~MYIndex() = default;

QWidget* MYIndex::getPropertiesWidget(QWidget* parent)
{
    return new MYPropIndex(this, parent);
}

namespace {

// The index's columns as MySQL writes them: "name(length) ASC".
QStringList columnTexts(MYIndex* index)
{
    QStringList columns;
    // The class name given to getModels is what makes the cast below valid.
    for (MVCModel* object : index->getModels(QString(), QString(), QStringLiteral("MYIndexColumn"), -1)) {
        auto* column = static_cast<MYIndexColumn*>(object);
        QString line = mysqlsql::identifier(column->getName());
        // The prefix length has to stand before the order in MySQL's syntax: a length of 10 and an
        // order of " desc " give the quoted name followed by "(10) DESC".
        if (!column->getLength().isEmpty())
            line += QLatin1Char('(') + column->getLength() + QLatin1Char(')');
        // An order that is empty or some other word is left out, and the server then sorts
        // ascending.
        const QString order = column->getOrder().trimmed().toUpper();
        if (order == QLatin1String("ASC") || order == QLatin1String("DESC"))
            line += QLatin1Char(' ') + order;
        columns << line;
    }
    return columns;
}

} // namespace

QString MYIndex::getSQLCreate(bool)
{
    PMModel* model = getModel();
    PMTableBase* table = getTable();
    // Unique is asked first because MySQL has no index that is both UNIQUE and FULLTEXT; with both
    // flags set the statement says UNIQUE. getSQLInline decides in the same order, and the two
    // must stay alike.
    QString text = getUnique() ? QStringLiteral("CREATE UNIQUE INDEX")
        : bFullText            ? QStringLiteral("CREATE FULLTEXT INDEX")
                               : QStringLiteral("CREATE INDEX");
    text += QLatin1Char(' ') + mysqlsql::identifier(getName()) + QStringLiteral(" ON ")
        + (table ? mysqlsql::name(model, table->getName()) : QString());
    QStringList lines;
    for (const QString& column : columnTexts(this))
        lines << QStringLiteral("  ") + column;
    return text + QStringLiteral("\n(\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n);\n\n");
}

QString MYIndex::getSQLInline()
{
    // The clause names no table and ends without a semicolon, as it stands among the column
    // definitions of the table's own statement.
    const QString kind = getUnique() ? QStringLiteral("UNIQUE KEY ")
        : bFullText                  ? QStringLiteral("FULLTEXT KEY ")
                                     : QStringLiteral("KEY ");
    return kind + mysqlsql::identifier(getName()) + QStringLiteral(" ( ")
        + columnTexts(this).join(QStringLiteral(", ")) + QStringLiteral(" )");
}

QString MYIndex::getSQLDrop(bool)
{
    PMTableBase* table = getTable();
    QString text = QStringLiteral("DROP INDEX ") + mysqlsql::identifier(getName());
    if (table)
        text += QStringLiteral(" ON ") + mysqlsql::name(getModel(), table->getName());
    return text + QStringLiteral(";\n");
}

bool MYIndex::doLoad(QDomElement* element)
{
    const bool loaded = PMIndex::doLoad(element);
    // The presence of the attribute is enough, whatever its value, because doSave leaves it out
    // when the flag is off. Writing "0" for an unset flag would therefore load as set.
    if (element->hasAttribute(QStringLiteral("FullText")))
        bFullText = true;
    for (QDomElement child = element->firstChildElement(QStringLiteral("MYIndexColumn")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("MYIndexColumn"))) {
        if (PMIndexColumn* column = getNewIndexColumn())
            column->doLoad(&child);
    }
    return loaded;
}

PMIndexColumn* MYIndex::getNewIndexColumn()
{
    auto* column = new MYIndexColumn(this);
    // A column joins the list view item of its index if there is one; an index loaded without a
    // view simply skips this.
    if (getListViewItem())
        column->setListViewItem(getListViewItem());
    return column;
}

QDomElement MYIndex::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMIndex::doSave(doc, parent);
    if (bFullText)
        element.setAttribute(QStringLiteral("FullText"), 1);
    return element;
}

QString MYIndex::getExportDescription(MVCExportHTML*)
{
    return PMHtml::getDetails(getDescription(),
        {{QStringLiteral("Unique"), PMHtml::getFlag(getUnique())},
            {QStringLiteral("Full Text"), PMHtml::getFlag(bFullText)}});
}

bool MYIndex::getFullText() const
{
    return bFullText;
}

void MYIndex::setFullText(bool on)
{
    bFullText = on;
}

MYIndexColumn::MYIndexColumn(MYIndex* index)
    : PMIndexColumn(index, nullptr)
{ }

MYIndexColumn::~MYIndexColumn() = default;

QDomElement MYIndexColumn::doSave(QDomDocument* doc, QDomElement* indexElement)
{
    QDomElement element = PMIndexColumn::doSave(doc, indexElement);
    if (!stringLength.isEmpty())
        element.setAttribute(QStringLiteral("Length"), stringLength);
    return element;
}

bool MYIndexColumn::doLoad(QDomElement* element)
{
    PMIndexColumn::doLoad(element);
    // The lower-case spelling counts just for an element without a name. "Length" is read after it
    // and wins if both are present; with neither, the length stays as it was.
    if (element->attribute(QStringLiteral("Name")).isEmpty()
        && element->hasAttribute(QStringLiteral("length")))
        stringLength = element->attribute(QStringLiteral("length"));
    if (element->hasAttribute(QStringLiteral("Length")))
        stringLength = element->attribute(QStringLiteral("Length"));
    return true;
}

QString MYIndexColumn::getExportDescription(MVCExportHTML*)
{
    return PMHtml::getDetails(getDescription(),
        {{QStringLiteral("Order"), MVCExportHTML::escape(getOrder())},
            {QStringLiteral("Length"), MVCExportHTML::escape(stringLength)}});
}
