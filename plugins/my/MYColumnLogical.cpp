// MYColumn: the parts of the logical-model conversion that are MySQL's own: the sizes of the
// types it takes from the logical model (a VARCHAR always has a length), the logical types of its
// unsigned integers (wide enough for their whole range), its forms of defaults, and
// auto-increment columns.
#include "MYColumn.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "PMLogical.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

const PMLogical::DialectForms& MYColumn::getLogicalForms()
{
    static const PMLogical::DialectForms forms {
        "CURRENT_TIMESTAMP", "(CURRENT_DATE)", "(CURRENT_TIME)", "TRUE", "FALSE", false, true};
    return forms;
}

bool MYColumn::getLogicalIdentity()
{
    return bAutoInc || PMColumn::getLogicalIdentity();
}

void MYColumn::setLogicalIdentity(bool on)
{
    bAutoInc = on;
}

void MYColumn::doAdaptLogicalType(LMAttribute* attribute)
{
    const QString logical = attribute->getDataType();
    QString type = getDataType();
    if (type.isEmpty() && !logical.isEmpty()) {
        setLength(QString());
        type = QStringLiteral("LONGTEXT");
    } else if (logical == QLatin1String("GUID")) {
        setLength(QStringLiteral("36"));
    } else if (type == QLatin1String("VARCHAR") && getLength().isEmpty()) {
        // A VARCHAR needs a length: the longest of its values, or a long text without values.
        qsizetype longest = 0;
        for (const QString& value : attribute->getValues())
            longest = std::max(longest, value.size());
        if (longest > 0)
            setLength(QString::number(longest));
        else
            type = QStringLiteral("LONGTEXT");
    } else if (type == QLatin1String("VARCHAR") && getLength().toInt() > 16383) {
        setLength(QString());
        type = QStringLiteral("LONGTEXT");
    } else if (type == QLatin1String("BOOL") || type == QLatin1String("DATETIME")
        || type.endsWith(QLatin1String("BLOB")) || type.endsWith(QLatin1String("TEXT"))) {
        setLength(QString());
        setPrecision1(QString());
    }
    setDataType(type);
}

void MYColumn::doAdaptLogicalItem(LMDataItem* item)
{
    const QString type = getDataType();
    // An unsigned integer (a ZEROFILL one is unsigned too) holds values up to twice its signed
    // range: the logical type is the next integer that holds them all, and for BIGINT UNSIGNED
    // (up to 18446744073709551615) a number of 20 digits.
    static const QHash<QString, QString> wider {{QStringLiteral("TINYINT"), QStringLiteral("SMALLINT")},
        {QStringLiteral("SMALLINT"), QStringLiteral("INTEGER")},
        {QStringLiteral("MEDIUMINT"), QStringLiteral("INTEGER")},
        {QStringLiteral("INT"), QStringLiteral("BIGINT")},
        {QStringLiteral("INTEGER"), QStringLiteral("BIGINT")}};
    const bool isUnsigned = (bUnsigned || bZeroFill) && !getDomain();
    // A TINYINT(1) holds a truth value; a TINYTEXT is a VARCHAR of 255.
    if (type == QLatin1String("TINYINT") && getLength() == QLatin1String("1")) {
        item->setLength(QString());
        item->setDataType(QStringLiteral("BIT"));
    } else if (isUnsigned && type == QLatin1String("BIGINT")) {
        item->setDataType(QStringLiteral("NUMERIC"));
        item->setLength(QStringLiteral("20"));
        item->setPrecision1(QStringLiteral("20"));
        item->setScale(QString());
    } else if (isUnsigned && wider.contains(type)) {
        item->setDataType(wider.value(type));
    } else if (type == QLatin1String("BIT") || type == QLatin1String("BOOL")) {
        item->setLength(QString());
    } else if (type == QLatin1String("TINYTEXT")) {
        item->setLength(QStringLiteral("255"));
    } else if (type == QLatin1String("ENUM")) {
        item->setLength(QString());
    } else if (type == QLatin1String("SET")) {
        // A SET holds any of its values joined by commas: a text long enough for all of them, and
        // no list of values that one of them would have to be.
        const QStringList values = getValues();
        item->setLength(QString::number(std::max<qsizetype>(1, values.join(QLatin1Char(',')).size())));
        item->setValues(QStringList());
    }
}
