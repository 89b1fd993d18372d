// MYColumn: the parts of the logical-model conversion that are MySQL's own: the sizes of the
// types it takes from the logical model (a VARCHAR always has a length), the logical types of its
// unsigned integers (wide enough for their whole range, which goes with them), its forms of
// defaults, and auto-increment columns.
#include "MYColumn.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "PMLogical.h"

#include <QStringList>
#include <algorithm>

namespace {

// An unsigned integer type (a ZEROFILL one is unsigned too): its largest value, and the logical
// type that holds every value up to it, with its digits where the type is a number of digits.
struct UnsignedType
{
    const char* type;
    const char* largest;
    const char* logical;
    const char* digits;
};

const UnsignedType unsignedTypes[] = {
    {"TINYINT", "255", "SMALLINT", nullptr},
    {"SMALLINT", "65535", "INTEGER", nullptr},
    {"MEDIUMINT", "16777215", "INTEGER", nullptr},
    {"INT", "4294967295", "BIGINT", nullptr},
    {"INTEGER", "4294967295", "BIGINT", nullptr},
    {"BIGINT", "18446744073709551615", "NUMERIC", "20"},
};

const UnsignedType* findUnsigned(const QString& type)
{
    for (const UnsignedType& entry : unsignedTypes) {
        if (type == QLatin1String(entry.type))
            return &entry;
    }
    return nullptr;
}

// The unsigned type whose range a logical item of an integer or exact number type `logical`
// states: 0 to its largest value. The range is what tells the type: a trip through another
// dialect may give the item another of those types (Oracle's NUMBER(5) comes back as INTEGER,
// its NUMBER(20) as DECIMAL).
const UnsignedType* findUnsignedRange(const QString& logical, const QString& minimum, const QString& maximum)
{
    static const QStringList exact {QStringLiteral("TINYINT"), QStringLiteral("SMALLINT"),
        QStringLiteral("INTEGER"), QStringLiteral("BIGINT"), QStringLiteral("NUMERIC"), QStringLiteral("DECIMAL")};
    if (minimum.trimmed() != QLatin1String("0") || !exact.contains(logical))
        return nullptr;
    for (const UnsignedType& entry : unsignedTypes) {
        if (maximum.trimmed() == QLatin1String(entry.largest))
            return &entry;
    }
    return nullptr;
}

// The integer type that MySQL numbers (AUTO_INCREMENT) in place of an exact number of `digits`
// digits: the smallest that holds every value of them, and for more than 18 digits BIGINT
// UNSIGNED, whose range holds every number the column gives up to 18446744073709551615.
struct NumberedType
{
    int digits;
    const char* type;
};

const NumberedType numberedTypes[] = {
    {2, "TINYINT"}, {4, "SMALLINT"}, {6, "MEDIUMINT"}, {9, "INT"}, {18, "BIGINT"}};

} // namespace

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

void MYColumn::doLoadNativeType(LMAttribute* attribute)
{
    // The unsigned integer says so by its range.
    if (!attribute->getDomain()
        && findUnsignedRange(attribute->getDataType(), attribute->getMinimum(), attribute->getMaximum()))
        bUnsigned = true;
}

QString MYColumn::getLogicalGenerated(bool* stored)
{
    if (stored)
        *stored = bStored;
    return stringGenerated;
}

bool MYColumn::setLogicalGenerated(const QString& expression, bool stored)
{
    // A generated column takes no default.
    stringGenerated = expression;
    bStored = stored;
    setDefault(QString());
    return true;
}

QString MYColumn::getLogicalOnUpdate()
{
    return stringOnUpdate;
}

bool MYColumn::setLogicalOnUpdate(const QString& value)
{
    stringOnUpdate = value;
    return true;
}

void MYColumn::doAdaptLogicalType(LMAttribute* attribute)
{
    const QString logical = attribute->getDataType();
    QString type = getDataType();
    const UnsignedType* unsignedType = attribute->getDomain()
        ? nullptr
        : findUnsignedRange(logical, attribute->getMinimum(), attribute->getMaximum());
    if (unsignedType) {
        // The unsigned integer that a MySQL model put into the logical model comes back as it was.
        type = QString::fromLatin1(unsignedType->type);
        if (unsignedType->digits)
            setPrecision1(QString());
        // A display width wider than the type's values (another dialect's digits) says nothing.
        const qsizetype widest = qstrlen(unsignedType->largest);
        if (getLength().toInt() > widest || getPrecision1().toInt() > widest) {
            setLength(QString());
            setPrecision1(QString());
        }
        bUnsigned = true;
    } else if (type.isEmpty() && !logical.isEmpty()) {
        // A type without counterpart: the list of its values is MySQL's ENUM, else a long text.
        setLength(QString());
        type = attribute->getValues().isEmpty() ? QStringLiteral("LONGTEXT") : QStringLiteral("ENUM");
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
    } else if ((type == QLatin1String("BINARY") || type == QLatin1String("VARBINARY"))
        && (getLength().isEmpty() || getLength().toInt() > (type == QLatin1String("BINARY") ? 255 : 8000))) {
        // A binary of no stated length, or longer than a row holds well, is a long binary.
        setLength(QString());
        setPrecision1(QString());
        type = QStringLiteral("LONGBLOB");
    } else if (type == QLatin1String("DATETIME") || type == QLatin1String("TIME") || type == QLatin1String("TIMESTAMP")) {
        // The digits of the fractions of a second, up to the microseconds MySQL holds.
        QString fraction = getPrecision1().isEmpty() ? getLength() : getPrecision1();
        if (fraction.toInt() > 6)
            fraction = QStringLiteral("6");
        if (fraction.toInt() <= 0)
            fraction.clear();
        setLength(fraction);
        setPrecision1(fraction);
    } else if (type == QLatin1String("BOOL") || type.endsWith(QLatin1String("BLOB"))
        || type.endsWith(QLatin1String("TEXT"))) {
        setLength(QString());
        setPrecision1(QString());
    }
    setDataType(type);
    if (attribute->getIdentity())
        doAdaptNumberedType();
}

void MYColumn::doAdaptNumberedType()
{
    // MySQL numbers integer (and floating-point) columns only: an exact number such as
    // Oracle's NUMBER(20) becomes the integer that holds its digits.
    const QString type = getDataType();
    if (type != QLatin1String("DECIMAL") && type != QLatin1String("NUMERIC") && type != QLatin1String("DEC"))
        return;
    const QString before = getDataTypeWithArgs().isEmpty() ? type : getDataTypeWithArgs();
    const QString given = getPrecision1().isEmpty() ? getLength() : getPrecision1();
    // MySQL's DECIMAL without a precision has ten digits.
    const int digits = given.trimmed().isEmpty() ? 10 : given.toInt();
    QString integer = QStringLiteral("BIGINT");
    bool unsignedType = true;
    for (const NumberedType& entry : numberedTypes) {
        if (digits <= entry.digits) {
            integer = QString::fromLatin1(entry.type);
            unsignedType = false;
            break;
        }
    }
    setLength(QString());
    setPrecision1(QString());
    setScale(QString());
    setDataType(integer);
    if (unsignedType)
        bUnsigned = true;
    // A column made for a foreign key (named once its type is set) follows its parent, which
    // says so.
    if (getName().isEmpty())
        return;
    const QString after = integer + (bUnsigned ? QStringLiteral(" UNSIGNED") : QString());
    PMLogical::doWarn(this,
        tr("%1 takes %2 in place of %3: this database numbers the values of integer columns only")
            .arg(PMLogical::getColumnPath(this), after, before),
        "MYColumnLogical.cpp", __LINE__);
}

void MYColumn::doTakeNumberedKeyType(MYColumn* parent)
{
    const QString type = getDataType();
    if (!parent || !parent->getAutoInc() || getDomain()
        || (type != QLatin1String("DECIMAL") && type != QLatin1String("NUMERIC") && type != QLatin1String("DEC")))
        return;
    const QString before = getDataTypeWithArgs().isEmpty() ? type : getDataTypeWithArgs();
    setLength(QString());
    setPrecision1(QString());
    setScale(QString());
    setDataType(parent->getDataType());
    bUnsigned = parent->getUnsigned();
    PMLogical::doWarn(this,
        tr("%1 takes %2 in place of %3: it carries the key of %4")
            .arg(PMLogical::getColumnPath(this),
                getDataType() + (bUnsigned ? QStringLiteral(" UNSIGNED") : QString()), before,
                PMLogical::getColumnPath(parent)),
        "MYColumnLogical.cpp", __LINE__);
}

void MYColumn::doAdaptLogicalItem(LMDataItem* item)
{
    const QString type = getDataType();
    const UnsignedType* unsignedType
        = getDomain() || !(bUnsigned || bZeroFill) ? nullptr : findUnsigned(type);
    // A TINYINT(1) holds a truth value; a TINYTEXT is a VARCHAR of 255.
    if (type == QLatin1String("TINYINT") && getLength() == QLatin1String("1")) {
        item->setLength(QString());
        item->setDataType(QStringLiteral("BIT"));
    } else if (unsignedType) {
        // The logical type that holds the whole range, and the range itself, by which a MySQL
        // model made from the logical model knows the unsigned type again.
        item->setDataType(QString::fromLatin1(unsignedType->logical));
        if (unsignedType->digits) {
            item->setLength(QString::fromLatin1(unsignedType->digits));
            item->setPrecision1(QString::fromLatin1(unsignedType->digits));
            item->setScale(QString());
        }
        if (item->getMinimum().isEmpty() && item->getMaximum().isEmpty()) {
            item->setMinimum(QStringLiteral("0"));
            item->setMaximum(QString::fromLatin1(unsignedType->largest));
        }
    } else if (type == QLatin1String("BIT") && getLength().toInt() > 1) {
        // A string of bits is a number of them: the integer that holds its largest value.
        const int bits = getLength().toInt();
        item->setLength(QString());
        item->setPrecision1(QString());
        item->setDataType(bits < 16 ? QStringLiteral("SMALLINT")
                : bits < 32         ? QStringLiteral("INTEGER")
                : bits < 64         ? QStringLiteral("BIGINT")
                                    : QStringLiteral("NUMERIC"));
        if (bits >= 64)
            item->setPrecision1(QStringLiteral("20"));
        item->setSubstitute(true);
    } else if (type == QLatin1String("BIT") || type == QLatin1String("BOOL")) {
        item->setLength(QString());
    } else if (type == QLatin1String("TINYTEXT")) {
        item->setLength(QStringLiteral("255"));
    } else if (type == QLatin1String("ENUM")) {
        // A text as long as the longest value.
        qsizetype longest = 1;
        for (const QString& value : getValues())
            longest = std::max(longest, value.size());
        item->setLength(QString::number(longest));
    } else if (type == QLatin1String("SET")) {
        // A SET holds any of its values joined by commas: a text long enough for all of them, and
        // no list of values that one of them would have to be.
        const QStringList values = getValues();
        item->setLength(QString::number(std::max<qsizetype>(1, values.join(QLatin1Char(',')).size())));
        item->setValues(QStringList());
        item->setSubstitute(true);
    }
}
