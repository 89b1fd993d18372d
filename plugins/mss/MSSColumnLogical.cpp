// MSSColumn: the parts of the logical-model conversion that are SQL Server's own: the sizes of the
// types it takes from the logical model (MAX for long texts and binaries), its forms of defaults
// and checks, and identity columns.
#include "MSSColumn.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "PMLogical.h"

#include <algorithm>

const PMLogical::DialectForms& MSSColumn::getLogicalForms()
{
    // The date and the time of day are each cast out of GETDATE(), which returns both together.
    static const PMLogical::DialectForms forms {
        "CURRENT_TIMESTAMP", "CAST(GETDATE() AS DATE)", "CAST(GETDATE() AS TIME)", "1", "0", true, false};
    return forms;
}

bool MSSColumn::getLogicalIdentity()
{
    return bAutoInc || PMColumn::getLogicalIdentity();
}

// Switching the identity off keeps the seed and increment, so switching it on again restores the
// same numbering. Only the pair 0 and 0 is replaced by 1 and 1; a seed of 0 with an increment of 1
// is a valid numbering and stays.
void MSSColumn::setLogicalIdentity(bool on)
{
    bAutoInc = on;
    if (on && nSeed == 0 && nIncrement == 0) {
        nSeed = 1;
        nIncrement = 1;
    }
}

void MSSColumn::doAdaptLogicalType(LMAttribute* attribute)
{
    // A column on a domain takes type and sizes from the domain, so its own are not adapted.
    if (attribute->getDomain())
        return;
    const QString logical = attribute->getDataType();
    QString type = getDataType();
    // Covers LONG VARCHAR, LONGWVARCHAR and LONG VARBINARY. The test needs the logical name,
    // because the mapped VARCHAR no longer shows that the type was a long one.
    const bool longForm = logical.startsWith(QLatin1String("LONG"));
    if (type.isEmpty() && !logical.isEmpty()) {
        // A type without counterpart (another database's enumeration or array): a text that
        // holds its values.
        QString length;
        type = PMLogical::getTextForValues(attribute->getValues(), QStringLiteral("NVARCHAR"), 4000, false,
            QStringLiteral("NVARCHAR"), QStringLiteral("MAX"), &length);
        setLength(length);
        // Sizes brought along from the foreign type would have no meaning for a text.
        setPrecision1(QString());
        setScale(QString());
        PMLogical::doReportUnknownTaken(
            this, PMLogical::getColumnPath(this), type + QLatin1Char('(') + length + QLatin1Char(')'), logical);
    } else if (type == QLatin1String("VARCHAR") || type == QLatin1String("NVARCHAR")
        || type == QLatin1String("VARBINARY")) {
        if (getLength().isEmpty() && !longForm) {
            // A text without a length but with a list of allowed values is made as long as the
            // longest: "open" and "closed" give 6. Without values the length stays empty and
            // becomes MAX below.
            qsizetype longest = 0;
            for (const QString& value : attribute->getValues())
                longest = std::max(longest, value.size());
            if (longest > 0)
                setLength(QString::number(longest));
        }
        // SQL Server's largest stated lengths: 4000 for NVARCHAR, 8000 for the other two. A length
        // of 5000 thus stays in a VARCHAR but becomes MAX in an NVARCHAR. A length that is already
        // MAX reads as 0 and passes unchanged.
        const int limit = type == QLatin1String("NVARCHAR") ? 4000 : 8000;
        if (longForm || getLength().isEmpty() || getLength().toInt() > limit)
            setLength(QStringLiteral("MAX"));
    } else if (type == QLatin1String("BINARY") && (getLength().isEmpty() || getLength().toInt() > 8000)) {
        // BINARY has no MAX form, and without a length SQL Server would make it a single byte, so
        // both cases move to VARBINARY(MAX).
        type = QStringLiteral("VARBINARY");
        setLength(QStringLiteral("MAX"));
    } else if ((type == QLatin1String("DATETIME2") || type == QLatin1String("DATETIMEOFFSET")
                   || type == QLatin1String("TIME"))
        && getPrecision1().toInt() > 7) {
        // These types hold at most 7 digits of fractional seconds; with a precision of 9 the size
        // is dropped, and SQL Server then uses its default of 7.
        setPrecision1(QString());
    } else if (type == QLatin1String("BIT") || type == QLatin1String("SMALLINT")
        || type == QLatin1String("INTEGER") || type == QLatin1String("BIGINT")) {
        setLength(QString());
    }
    // Reached by every branch, so a type that needed no change is set again as it was.
    setDataType(type);
}

void MSSColumn::doAdaptLogicalItem(LMDataItem* item)
{
    // The length comes from the column, the type from the item, which the mapping has already
    // filled.
    doAdaptLongItem(item, getLength());
}

void MSSColumn::doAdaptLongItem(LMTypedItem* item, const QString& length)
{
    // A text or binary of MAX length is a long one.
    if (length.compare(QLatin1String("MAX"), Qt::CaseInsensitive) != 0)
        return;
    // MAX is no length in the logical model; the long type name carries that meaning instead.
    // NVARCHAR(MAX) arrives here as VARWCHAR and leaves as LONGWVARCHAR, which doAdaptLogicalType
    // turns back into NVARCHAR(MAX). Any other type keeps its name and only loses the length.
    item->setLength(QString());
    const QString type = item->getDataType();
    if (type == QLatin1String("VARCHAR"))
        item->setDataType(QStringLiteral("LONG VARCHAR"));
    else if (type == QLatin1String("VARWCHAR"))
        item->setDataType(QStringLiteral("LONGWVARCHAR"));
    else if (type == QLatin1String("VARBINARY"))
        item->setDataType(QStringLiteral("LONG VARBINARY"));
}
