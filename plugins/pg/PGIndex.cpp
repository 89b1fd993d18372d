/*
 * Scripts an index and its columns and keeps both in the model's XML. The CREATE statement is put
 * together from the index's own fields and one piece of text from each column object; loading
 * makes those column objects from the child elements. A column is either a table column or an
 * expression, and that mark decides how its name is written, set and validated, so it has to be
 * known before the name is. Access method, storage parameters and condition are kept as entered,
 * and the method is checked only when the script is written.
 */
#include "PGIndex.h"

#include "MVCExportHTML.h"
#include "PGPropIndex.h"
#include "PGSql.h"
#include "PMHtml.h"
#include "PMIndexColumn.h"
#include "PMModel.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"
#include "PMTableBase.h"

#include <QDomElement>
#include <QRegularExpression>

PGIndex::PGIndex(PMTableBase* table)
    : PMIndex(table, nullptr)
{ }

PGIndex::~PGIndex() = default;

QString PGIndex::getSQLCreate(bool)
{
    PMModel* model = getModel();
    PMTableBase* table = getTable();
    QString text = getUnique() ? QStringLiteral("CREATE UNIQUE INDEX") : QStringLiteral("CREATE INDEX");
    text += QLatin1Char(' ') + getScriptName(false) + QStringLiteral(" ON ")
        + (table ? pgsql::name(model, table->getName()) : QString());
    // Without a USING clause the server builds a btree index.
    const QString method = getAccessMethodScript();
    if (!method.isEmpty())
        text += QStringLiteral(" USING ") + method;
    QStringList columns;
    for (MVCModel* column : getModels(QString(), QString(), QStringLiteral("PGIndexColumn"), -1)) {
        if (auto* element = qobject_cast<PGIndexColumn*>(column))
            columns << QStringLiteral("  ") + element->getSQLElement();
    }
    text += QStringLiteral("\n(\n") + columns.join(QStringLiteral(",\n")) + QStringLiteral("\n)");
    // The prepared text is tested, not the raw field, so that an empty "WITH ()" cannot appear.
    // The order matters too: PostgreSQL expects WITH before WHERE.
    const QString storage = pgsql::storageParameters(stringWith);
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
    // Compared in lower case but returned as typed: "BTREE" needs no quoting, because the server
    // folds unquoted names to lower case.
    if (known.contains(method.toLower()))
        return method;
    // Any other method has to look like one plain identifier, as an extension's method would.
    // Empty text or "foo bar" gives an empty result, and getSQLCreate then leaves out USING.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!identifier.match(method).hasMatch())
        return QString();
    PMModel* model = const_cast<PGIndex*>(this)->getModel();
    return model ? model->getSqlQuoting().getIdentifier(method) : method;
}

QString PGIndex::getSQLDrop(bool)
{
    // Asks for the schema because an index lives in the schema of its table; a bare name would be
    // looked up through the search path.
    return QStringLiteral("DROP INDEX ") + getScriptName(true) + QStringLiteral(";\n");
}

QString PGIndex::getScriptName(bool qualified)
{
    PMModel* model = getModel();
    PMTableBase* table = getTable();
    const QStringList tableParts = table ? PMScriptText::getCatalogParts(table->getName()) : QStringList();
    const QString schema = tableParts.size() == 2 ? tableParts.first() : QString();
    // A name given with its table's schema (SCHEMA.NAME) is written as such.
    const QStringList parts = PMScriptText::getCatalogParts(getName());
    if (!schema.isEmpty() && parts.size() == 2 && parts.first() == schema)
        return pgsql::name(model, getName());
    const QString bare = pgsql::bareName(model, getName());
    // For an index ix on table app.orders this gives app.ix when qualified and ix otherwise, apart
    // from quoting. If the table has no schema, both calls give the bare name.
    return qualified && !schema.isEmpty() ? pgsql::bareName(model, schema) + QLatin1Char('.') + bare : bare;
}

bool PGIndex::doLoad(QDomElement* element)
{
    const bool loaded = PMIndex::doLoad(element);
    // An absent access method keeps the value the index already has, whereas absent storage
    // parameters or an absent condition clear theirs.
    if (element->hasAttribute(QStringLiteral("AccessMethod")))
        stringAccessMethod = element->attribute(QStringLiteral("AccessMethod"));
    stringWith = element->attribute(QStringLiteral("With"));
    stringWhere = element->attribute(QStringLiteral("Where"));
    // The columns are made in the order of their elements; each is attached to this index before
    // it reads its own attributes.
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
    // A column made while the index already has a list item shares that item; otherwise none is
    // set here.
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
    // The access method may hold any text, so it is escaped before it goes into the HTML.
    return PMHtml::getDetails(getDescription(), {{QStringLiteral("Unique"), PMHtml::getFlag(getUnique())},
                                                    {QStringLiteral("Access Method"),
                                                        MVCExportHTML::escape(stringAccessMethod)}});
}

void PGIndex::setAccessMethod(const QString& method)
{
    // Stored unchecked: a text that getAccessMethodScript rejects is still shown and saved, though
    // it never reaches the script.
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

QString PGIndexColumn::getSQLElement()
{
    PGIndex* owner = qobject_cast<PGIndex*>(getIndex());
    PMModel* model = owner ? owner->getModel() : nullptr;
    // An expression is written exactly as it stands, so it must bring the parentheses PostgreSQL
    // asks for: "(a + b)" needs them, while a plain call such as "lower(email)" does not. The
    // parts after it follow the order of the server's grammar: collation, operator class,
    // direction, nulls.
    QString text = bExpression ? getName() : pgsql::bareName(model, getName());
    if (!stringCollation.isEmpty())
        text += QStringLiteral(" COLLATE ") + pgsql::identifierText(stringCollation);
    if (!stringOperatorClass.isEmpty())
        text += QLatin1Char(' ') + pgsql::identifierText(stringOperatorClass);
    // A descending column says so: without it the server would build the index ascending.
    if (getOrder().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
        text += QStringLiteral(" DESC");
    // Left out when empty; the server then puts nulls last in an ascending column and first in a
    // descending one.
    if (!stringNulls.isEmpty())
        text += QStringLiteral(" NULLS ") + stringNulls;
    return text;
}

void PGIndexColumn::setName(const QString& name)
{
    // An expression skips the index column's own handling of names, as it names no table column.
    // The mark therefore has to be set before the name.
    if (bExpression)
        MVCModel::setName(name);
    else
        PMIndexColumn::setName(name);
}

void PGIndexColumn::setNulls(const QString& text)
{
    // " last " becomes "LAST"; any word other than the two is stored as empty, so getSQLElement
    // can append the field unchecked.
    const QString word = text.trimmed().toUpper();
    stringNulls = word == QLatin1String("FIRST") || word == QLatin1String("LAST") ? word : QString();
}

QDomElement PGIndexColumn::doSave(QDomDocument* doc, QDomElement* indexElement)
{
    QDomElement element = PMIndexColumn::doSave(doc, indexElement);
    if (bExpression)
        element.setAttribute(QStringLiteral("Expression"), 1);
    if (!stringCollation.isEmpty())
        element.setAttribute(QStringLiteral("Collation"), stringCollation);
    if (!stringOperatorClass.isEmpty())
        element.setAttribute(QStringLiteral("OperatorClass"), stringOperatorClass);
    if (!stringNulls.isEmpty())
        element.setAttribute(QStringLiteral("Nulls"), stringNulls);
    return element;
}

bool PGIndexColumn::doLoad(QDomElement* element)
{
    // The mark comes first: the name of an expression binds to no column.
    bExpression = pgsql::flag(element->attribute(QStringLiteral("Expression")));
    const bool loaded = PMIndexColumn::doLoad(element);
    // Absent attributes read as empty, which matches doSave leaving out empty fields.
    setCollation(element->attribute(QStringLiteral("Collation")));
    setOperatorClass(element->attribute(QStringLiteral("OperatorClass")));
    setNulls(element->attribute(QStringLiteral("Nulls")));
    return loaded;
}

void PGIndexColumn::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    // The generic rules are skipped altogether for an expression, whose name refers to no column.
    if (!bExpression)
        PMIndexColumn::doValidate(kind, path);
}
