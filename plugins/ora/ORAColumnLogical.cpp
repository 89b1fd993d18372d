// ORAColumn: the parts of the logical-model conversion that are Oracle's own: the NUMBER, RAW and
// VARCHAR2 sizes of the types it takes from the logical model and its forms of defaults.
#include "ORAColumn.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "ORASql.h"
#include "PMLogical.h"
#include "PMModel.h"
#include "PMScriptText.h"
#include "PMSequence.h"
#include "PMTableBase.h"

#include <QHash>
#include <algorithm>

const PMLogical::DialectForms& ORAColumn::getLogicalForms()
{
    static const PMLogical::DialectForms forms {
        "CURRENT_TIMESTAMP", "CURRENT_DATE", "CURRENT_TIMESTAMP", "1", "0", false, false};
    return forms;
}

QString ORAColumn::getValuesOperand(const QString& name, const QString& domain)
{
    // A domain is an object type of one attribute named as the type: the check compares the
    // attribute (CHECK (column.attribute IN ...), as Oracle names an object column's attributes).
    const QStringList parts = PMScriptText::getParts(domain);
    return parts.isEmpty() ? name : name + QLatin1Char('.') + orasql::bareName(getModel(), parts.last());
}

bool ORAColumn::getLogicalIdentity()
{
    return PMColumn::getLogicalIdentity();
}

void ORAColumn::setLogicalIdentity(bool on)
{
    // The model's table column takes no auto-number of its own here: a sequence named after the
    // table gives the values, as Oracle designs do it, through the column's default (Oracle 12c
    // and later take a sequence's NEXTVAL there; the script makes the sequences before the tables).
    PMModel* model = getModel();
    PMTableBase* table = getTable();
    if (!on || !model || !table)
        return;
    const QString name = table->getName() + QStringLiteral("_seq");
    if (model->getModels(name, QString(), QStringLiteral("PMSequence"), -1).empty()) {
        PMSequence* sequence = model->getNewSequence();
        if (!sequence) {
            PMColumn::setLogicalIdentity(on);
            return;
        }
        sequence->setName(name);
    }
    setDefault(orasql::name(model, name) + QStringLiteral(".NEXTVAL"));
    doMessageGeneral(QStringLiteral("INFO"),
        tr("%1 takes its values from the sequence %2").arg(PMLogical::getColumnPath(this), name));
}

void ORAColumn::doAdaptLogicalType(LMAttribute* attribute)
{
    if (attribute->getDomain())
        return;
    // The digits of a NUMBER that holds each kind of integer, and of a truth value.
    static const QHash<QString, QString> digits {{QStringLiteral("TINYINT"), QStringLiteral("3")},
        {QStringLiteral("SMALLINT"), QStringLiteral("5")}, {QStringLiteral("INTEGER"), QStringLiteral("10")},
        {QStringLiteral("BIGINT"), QStringLiteral("19")}, {QStringLiteral("BIT"), QStringLiteral("1")}};
    const QString logical = attribute->getDataType();
    QString type = getDataType();
    if (type.isEmpty() && !logical.isEmpty()) {
        // A type without counterpart (another database's enumeration or array): a text that
        // holds its values, which a check of them can compare (a CLOB it cannot).
        QString length;
        type = PMLogical::getTextForValues(
            attribute->getValues(), QStringLiteral("VARCHAR2"), 4000, true, QStringLiteral("CLOB"), QString(), &length);
        setLength(length);
        setPrecision1(QString());
        setScale(QString());
        PMLogical::doReportUnknownTaken(this, PMLogical::getColumnPath(this),
            length.isEmpty() ? type : type + QLatin1Char('(') + length + QLatin1Char(')'), logical);
    } else if (digits.contains(logical)) {
        setLength(QString());
        setPrecision1(digits.value(logical));
        setScale(QString());
    } else if (logical == QLatin1String("GUID")) {
        setLength(QStringLiteral("36"));
    } else if (type == QLatin1String("VARCHAR2") || type == QLatin1String("NVARCHAR2")) {
        if (getLength().isEmpty()) {
            qsizetype longest = 0;
            for (const QString& value : attribute->getValues())
                longest = std::max(longest, value.size());
            if (longest > 0)
                setLength(QString::number(longest));
        }
        if (getLength().isEmpty() || getLength().toInt() > 4000) {
            setLength(QString());
            type = type == QLatin1String("VARCHAR2") ? QStringLiteral("CLOB") : QStringLiteral("NCLOB");
        }
    } else if (type == QLatin1String("RAW") && (getLength().isEmpty() || getLength().toInt() > 2000)) {
        setLength(QString());
        type = QStringLiteral("BLOB");
    } else if (type == QLatin1String("TIMESTAMP") && getPrecision1().toInt() > 9) {
        setPrecision1(QString());
    } else if (type == QLatin1String("DECIMAL") && getPrecision1().toInt() > 38) {
        setPrecision1(QStringLiteral("38"));
    }
    setDataType(type);
}

void ORAColumn::doAdaptLogicalItem(LMDataItem* item)
{
    // A NUMBER without decimals is an integer of its size.
    if (getDataType() != QLatin1String("DECIMAL") || !(getScale().isEmpty() || getScale() == QLatin1String("0")))
        return;
    const int precision = getPrecision1().toInt();
    if (precision <= 0 || precision > 18)
        return;
    item->setPrecision1(QString());
    item->setScale(QString());
    item->setDataType(precision == 1 ? QStringLiteral("BIT")
            : precision <= 4         ? QStringLiteral("SMALLINT")
            : precision <= 9         ? QStringLiteral("INTEGER")
                                     : QStringLiteral("BIGINT"));
}
