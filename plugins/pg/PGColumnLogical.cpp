// PGColumn: the parts of the logical-model conversion that are PostgreSQL's own: the sizes of the
// types it takes from the logical model, its forms of defaults and checks, and serial columns.
#include "PGColumn.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMTypedItem.h"
#include "PGSql.h"
#include "PMLogical.h"
#include "PMModel.h"
#include "PMScriptText.h"
#include "PMSequence.h"
#include "PMSqlQuoting.h"
#include "PMTableBase.h"

#include <QHash>

const PMLogical::DialectForms& PGColumn::getLogicalForms()
{
    static const PMLogical::DialectForms forms {
        "CURRENT_TIMESTAMP", "CURRENT_DATE", "CURRENT_TIME", "true", "false", true, false};
    return forms;
}

QString PGColumn::getValuesOperand(const QString& name, const QString& domain)
{
    // The check's literals are texts, and a domain over an enumeration has no operator with a
    // text: the column's values are compared as texts.
    return domain.isEmpty() ? name : name + QStringLiteral("::text");
}

bool PGColumn::getLogicalIdentity()
{
    const QString type = getDataType();
    return PMColumn::getLogicalIdentity() || !getIdentity().isEmpty() || type == QLatin1String("serial") || type == QLatin1String("serial4")
        || type == QLatin1String("bigserial") || type == QLatin1String("serial8");
}

void PGColumn::setLogicalIdentity(bool on)
{
    if (!on)
        return;
    // The serial types number the column through a sequence of their own.
    const QString type = getDataType();
    if (type == QLatin1String("bigint"))
        setDataType(QStringLiteral("bigserial"));
    else if (type == QLatin1String("integer"))
        setDataType(QStringLiteral("serial"));
    else if (type == QLatin1String("smallint"))
        setDataType(QStringLiteral("smallserial"));
    else if (getLogicalIdentity())
        return;
    else if ((type == QLatin1String("numeric") || type == QLatin1String("decimal")) && getScale().toInt() == 0
        && doNumberBySequence())
        return;
    else
        PMColumn::setLogicalIdentity(on);
}

QString PGColumn::getLogicalGenerated(bool* stored)
{
    if (stored)
        *stored = bStored;
    return stringGenerated;
}

bool PGColumn::setLogicalGenerated(const QString& expression, bool stored)
{
    // A generated column has no default. PostgreSQL keeps the values of every generated column.
    setGenerated(expression);
    setStored(true);
    setDefault(QString());
    if (!stored)
        doMessageGeneral(QStringLiteral("INFO"),
            tr("%1 keeps its generated values: this database has no virtual column").arg(PMLogical::getColumnPath(this)));
    return true;
}

bool PGColumn::doNumberBySequence()
{
    // A whole number of digits (a MySQL BIGINT UNSIGNED) has no serial type: a sequence of its own
    // gives its values through its default, as PostgreSQL's serial types do it. The script makes
    // the sequences before the tables.
    PMModel* model = getModel();
    PMTableBase* table = getTable();
    if (!model || !table)
        return false;
    const QStringList parts = PMScriptText::getCatalogParts(table->getName());
    if (parts.isEmpty())
        return false;
    QStringList sequenceParts = parts;
    sequenceParts.last() += QLatin1Char('_') + getName() + QStringLiteral("_seq");
    const QString name = PMScriptText::getCatalogName(sequenceParts);
    if (model->getModels(name, QString(), QStringLiteral("PMSequence"), -1).empty()) {
        PMSequence* sequence = model->getNewSequence();
        if (!sequence)
            return false;
        sequence->setName(name);
    }
    setDefault(QStringLiteral("nextval(") + PMSqlQuoting::getLiteral(pgsql::name(model, name))
        + QStringLiteral("::regclass)"));
    doMessageGeneral(QStringLiteral("INFO"),
        tr("%1 takes its values from the sequence %2").arg(PMLogical::getColumnPath(this), name));
    return true;
}

void PGColumn::doAdaptLogicalType(LMAttribute* attribute)
{
    if (attribute->getDomain())
        return;
    const QString logical = attribute->getDataType();
    const QString type = getDataType();
    if (type.isEmpty() && !logical.isEmpty()) {
        // A type without counterpart: text holds any value written as text.
        setLength(QString());
        setPrecision1(QString());
        setScale(QString());
        setDataType(QStringLiteral("text"));
    } else if (logical == QLatin1String("GUID") || logical == QLatin1String("JSON")) {
        // uuid and jsonb take no length.
        setLength(QString());
        setDataType(type);
    } else if (type.startsWith(QLatin1String("time")) && getPrecision1().toInt() > 6) {
        setPrecision1(QString());
        setDataType(type);
    } else if (type == QLatin1String("boolean") || type == QLatin1String("bytea") || type == QLatin1String("text")) {
        setLength(QString());
        setDataType(type);
    }
}

void PGColumn::doAdaptLogicalItem(LMDataItem* item)
{
    // A text of the type's longest value: an IPv6 network with its mask, the two forms of MAC
    // address, a log sequence number, a name (63 bytes) and a qualified one.
    // An interval's longest text ("-178956970 years -8 mons -2147483648 days -2562047788:00:54.775807").
    static const QHash<QString, int> lengths {{"inet", 43}, {"cidr", 43}, {"macaddr", 17}, {"macaddr8", 23},
        {"pg_lsn", 17}, {"name", 63}, {"tid", 32}, {"\"char\"", 1}, {"interval", 80}};
    const QString type = getDataType().toLower();
    const int length = lengths.value(type, type.startsWith(QLatin1String("reg")) || type == QLatin1String("refcursor") ? 127 : 0);
    if (length > 0 && item->getLength().isEmpty())
        item->setLength(QString::number(length));
    // A type that another database holds only as a text of its values (an interval, a network
    // address, text search, geometry, a range), or a bit string as a text of its bits, is a
    // substitute there, which its model names.
    const QString logical = item->getDataType();
    if ((length > 0 && type != QLatin1String("\"char\"")) || (logical == QLatin1String("LONG VARCHAR") && type != QLatin1String("text")))
        item->setSubstitute(true);
    if (type == QLatin1String("bit varying") || type == QLatin1String("varbit")
        || (type == QLatin1String("bit") && getLength().toInt() > 1)) {
        item->setDataType(getLength().isEmpty() ? QStringLiteral("LONG VARCHAR") : QStringLiteral("VARCHAR"));
        item->setPrecision1(QString());
        item->setSubstitute(true);
    }
    // A time of day or a time stamp without a precision keeps microseconds.
    if (type.startsWith(QLatin1String("time")) && item->getLength().isEmpty() && item->getPrecision1().isEmpty())
        item->setPrecision1(QStringLiteral("6"));
    doAdaptLogicalSizes(item, type);
}

void PGColumn::doAdaptLogicalSizes(LMTypedItem* item, const QString& type)
{
    // money holds amounts of up to 92,233,720,368,547,758.07: 19 digits, 2 of them after the
    // point (as a numeric type's arguments are read, the first as length and precision).
    if (type.compare(QLatin1String("money"), Qt::CaseInsensitive) == 0) {
        item->setLength(QStringLiteral("19"));
        item->setPrecision1(QStringLiteral("19"));
        item->setScale(QStringLiteral("2"));
    }
}
