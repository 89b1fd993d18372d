/*
 * Checks that the values of an import row survive storage in their target columns, and rewrites
 * them into the form to be bound. doDescribe runs first: it asks the database for the type, size
 * and scale of each column through a query without rows and remembers whether the server is SQLite
 * or PostgreSQL. doConvert then takes each row value by value and stops at the first one the
 * column would change, with its index and a reason. Numbers are compared as Decimal, a normalized
 * decimal form, so that "1.50" and "1.5" count as the same value while a rounded one is noticed.
 */
#include "HKImportColumns.h"

#include "OdixEnvironment.h"
#include "OdixSession.h"
#include "OdixSqlDriver.h"

#include <QReadLocker>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <charconv>
#include <cmath>
#include <limits>

#include <sqlext.h>
#include <sqlucode.h>

namespace {

// Values longer than this are cut in messages.
const int kShownValue = 80;

// The name of a described column or its type, from a wide buffer of `bytes` bytes.
QString wideText(const SQLWCHAR* text, SQLSMALLINT bytes, int capacity)
{
    // The length arrives in bytes and may exceed the buffer when the driver had to cut the text,
    // so it is halved or quartered into units by the character size and held within the buffer.
    const int units = qBound(0, int(bytes / SQLSMALLINT(sizeof(SQLWCHAR))), capacity - 1);
    return ConvFromSQLTCHAR(text, units);
}

// Whether SQLite gives a column of this declared type numeric affinity, under which it stores a
// number written as text as an integer or a double (its rules: INT, CHAR/CLOB/TEXT, BLOB or no
// type, and everything else).
bool isSQLiteNumeric(const QString& typeName)
{
    // The order of the tests matters: INT wins over the text names, and a name that matches none
    // of them, such as DATE or DECIMAL(10,2), is numeric.
    const QString name = typeName.toUpper();
    if (name.contains(QLatin1String("INT")))
        return true;
    if (name.contains(QLatin1String("CHAR")) || name.contains(QLatin1String("CLOB"))
        || name.contains(QLatin1String("TEXT")))
        return false;
    return !(name.isEmpty() || name.contains(QLatin1String("BLOB")));
}

// The integer of a whole decimal number, when a 64-bit integer holds it.
bool toLongLong(const HKImportColumns::Decimal& number, qlonglong* value)
{
    // More than 19 digits cannot fit, and refusing them here also keeps a huge exponent from
    // building a huge string. Of the numbers with 19 digits, those beyond the 64-bit range are
    // caught by the conversion below.
    if (number.exponent < 0 || number.digits.size() + number.exponent > 19)
        return false;
    QString text = number.digits.isEmpty() ? QStringLiteral("0") : number.digits;
    text += QString(number.exponent, QLatin1Char('0'));
    if (number.negative)
        text.prepend(QLatin1Char('-'));
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

QString shown(const QString& value)
{
    return value.size() > kShownValue ? value.left(kShownValue) + QStringLiteral("...") : value;
}

} // namespace

// Zero has no digits, so its sign and exponent are left out of the comparison: "-0" equals "0.00".
// Other values need no scaling, because getDecimal gives equal numbers the same digits and
// exponent.
bool HKImportColumns::Decimal::operator==(const Decimal& other) const
{
    return valid == other.valid && digits == other.digits
        && (digits.isEmpty() || (negative == other.negative && exponent == other.exponent));
}

// For 123.45 the digits are "12345" with exponent -2, which gives 3. For 0.05 they are "5" with
// -2, and the negative result becomes 0.
int HKImportColumns::Decimal::getIntegerDigits() const
{
    return qMax(0, int(digits.size()) + exponent);
}

int HKImportColumns::Decimal::getFractionDigits() const
{
    return qMax(0, -exponent);
}

// Reads sign, digits with at most one point, and an optional exponent, then normalizes to digits
// without outer zeros times a power of ten. "-012.3400e2" gives digits "0123400" with exponent -4;
// e2 makes it -2, and dropping the two trailing zeros makes it 0, so the result is negative
// "1234". The result stays invalid if anything else stands in the text, spaces included.
HKImportColumns::Decimal HKImportColumns::getDecimal(const QString& text)
{
    Decimal number;
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number.negative = text.at(i++) == QLatin1Char('-');
    QString digits;
    int pointAt = -1;
    bool any = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
            any = true;
        } else if (c == QLatin1Char('.') && pointAt < 0) {
            // Holds how many digits precede the point. A second point ends the loop and makes the
            // text invalid at the check for leftover characters.
            pointAt = int(digits.size());
        } else {
            break;
        }
    }
    // A lone sign, a lone point and an empty text have no digit, whereas "5." and ".5" are
    // numbers.
    if (!any)
        return number;
    qint64 exponent = pointAt < 0 ? 0 : -(qint64(digits.size()) - pointAt);
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        bool negative = false;
        if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
            negative = text.at(i++) == QLatin1Char('-');
        qint64 value = 0;
        bool anyExponent = false;
        for (; i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
            // The cap keeps a long run of exponent digits from overflowing; a capped value
            // normally falls to the range check further down.
            value = qMin<qint64>(value * 10 + (text.at(i).unicode() - '0'), 1000000000);
            anyExponent = true;
        }
        if (!anyExponent)
            return number;
        exponent += negative ? -value : value;
    }
    if (i != n)
        return number;
    qsizetype first = 0;
    // Leading zeros do not alter the value, but each trailing zero removed has to be made up for
    // in the exponent.
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    qsizetype last = digits.size();
    while (last > first && digits.at(last - 1) == QLatin1Char('0')) {
        --last;
        ++exponent;
    }
    // Within these bounds the exponent fits an int, and adding the digit count to it cannot
    // overflow.
    if (exponent > 100000000 || exponent < -100000000)
        return number;
    number.digits = digits.mid(first, last - first);
    number.exponent = number.digits.isEmpty() ? 0 : int(exponent);
    number.valid = true;
    return number;
}

// The shortest text that reads back as the same double, independent of the locale. The comparisons
// rest on it: it shows 0.1 as "0.1" and not with the long tail of its binary value.
QString HKImportColumns::getShortest(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// The float needs its own overload: 0.1f gives "0.1" here, but "0.10000000149011612" once widened
// to a double. NaN and the infinities are spelled by the other overload.
QString HKImportColumns::getShortest(float value)
{
    if (std::isnan(value) || std::isinf(value))
        return getShortest(double(value));
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// The table and column names go into the SQL as they come, so the caller must have quoted them. On
// failure columns stays empty, and doConvert then lets rows through unchanged.
bool HKImportColumns::doDescribe(const QSqlDatabase& database, const QString& product, const QString& quotedTable,
    const QStringList& quotedNames)
{
    columns.clear();
    sqlite = product.contains(QLatin1String("SQLITE"), Qt::CaseInsensitive);
    postgres = product.contains(QLatin1String("POSTGRESQL"), Qt::CaseInsensitive);
    auto* driver = qobject_cast<OdixSqlDriver*>(database.driver());
    if (!driver)
        return false;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // The condition is never true, so the server describes the result columns without sending a
    // row.
    const QString sql = QStringLiteral("select %1 from %2 where 1 = 0")
                            .arg(quotedNames.join(QStringLiteral(", ")), quotedTable);
    if (!query.exec(sql))
        return false;
    const QSqlRecord record = query.record();
    // Columns are matched to row values by position, so a differing count would assign types to
    // the wrong values.
    if (record.count() != quotedNames.size())
        return false;
    // The names of the column types, which the record does not carry, from the statement itself
    // while no other thread can free it.
    QStringList typeNames;
    {
        // The shared pointer is declared before the locker and therefore outlives it, so the lock
        // is released while the session still exists.
        const std::shared_ptr<OdixSession> session = driver->getSession();
        QReadLocker locker(&session->lock);
        auto hStmt = static_cast<SQLHSTMT>(query.result()->handle().value<void*>());
        if (!hStmt)
            return false;
        for (int n = 1; n <= record.count(); ++n) {
            SQLWCHAR szTypeName[128] = {};
            SQLSMALLINT nTypeBytes = 0;
            // The size passed is one character less than the buffer, which leaves the final zero
            // in place. A failed call only leaves the type name empty and does not end the
            // description.
            if (!SQL_SUCCEEDED(SQLColAttributeW(hStmt, SQLUSMALLINT(n), SQL_DESC_TYPE_NAME, szTypeName,
                    SQLSMALLINT(sizeof(szTypeName) - sizeof(SQLWCHAR)), &nTypeBytes, nullptr)))
                nTypeBytes = 0;
            typeNames.append(wideText(szTypeName, nTypeBytes, 128));
        }
    }
    // The record is a copy, so the statement can be finished before the catalog query runs on the
    // same connection.
    query.finish();
    QList<Column> described;
    QStringList names;
    for (int n = 0; n < record.count(); ++n) {
        const QSqlField field = record.field(n);
        Column column;
        column.typeName = typeNames.value(n);
        // An unknown length becomes 0, which turns off the digit check for exact columns in
        // doConvertNumber.
        column.size = field.length() < 0 ? 0 : qint64(field.length());
        column.digits = field.precision();
        const QString lower = column.typeName.toLower();
        switch (field.typeID()) {
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            column.kind = Kind::Integer;
            break;
        case SQL_NUMERIC:
        case SQL_DECIMAL:
            column.kind = Kind::Exact;
            break;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            // A type reported as floating point is treated as binary only if its name confirms it;
            // otherwise the column keeps the kind that a new Column starts with.
            if (OdixSqlDriver::getIsBinaryFloatType(column.typeName))
                column.kind = field.typeID() == SQL_REAL ? Kind::Float : Kind::Double;
            break;
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
            column.kind = Kind::Text;
            break;
        // Drivers may report the ODBC 3 code or the older ODBC 2 one, so both are listed for
        // dates, times and timestamps.
        case SQL_TYPE_DATE:
        case SQL_DATE:
            column.kind = Kind::Date;
            break;
        case SQL_TYPE_TIME:
        case SQL_TIME:
            column.kind = Kind::Time;
            break;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            column.kind = Kind::Timestamp;
            break;
        default:
            break;
        }
        column.zoned = lower.contains(QLatin1String("tz")) || lower.contains(QLatin1String("zone"));
        described.append(column);
        names.append(field.name());
    }
    columns = described;
    // Needs columns filled in already, as it marks them in place. If its query fails, the
    // description still stands, with the reported size and scale in force.
    if (postgres)
        doReadUnconstrained(database, quotedTable, names);
    return true;
}

// psqlODBC describes a numeric column without precision and scale as numeric(28,6); the catalog
// tells them apart.
void HKImportColumns::doReadUnconstrained(
    const QSqlDatabase& database, const QString& quotedTable, const QStringList& names)
{
    bool anyExact = false;
    for (const Column& column : std::as_const(columns))
        anyExact = anyExact || column.kind == Kind::Exact;
    // Spares the catalog query when no column could be marked.
    if (!anyExact)
        return;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral(
            "SELECT a.attname FROM pg_catalog.pg_attribute a WHERE a.attrelid = pg_catalog.to_regclass(?) "
            "AND a.attnum > 0 AND NOT a.attisdropped AND a.atttypmod < 0 "
            "AND a.atttypid = 'pg_catalog.numeric'::pg_catalog.regtype")))
        return;
    // to_regclass parses its argument like an identifier in SQL, so it needs the quoted form of
    // the name; for an unknown table it gives null and the query returns no row.
    query.addBindValue(quotedTable);
    if (!query.exec())
        return;
    while (query.next()) {
        // The catalog lists matching columns of the whole table, so those that are not part of the
        // import are not found in names and are skipped.
        const qsizetype at = names.indexOf(query.value(0).toString());
        if (at >= 0 && columns.at(at).kind == Kind::Exact)
            columns[at].unconstrained = true;
    }
}

// Only an exact column with a declared size shows it, as in "numeric(10,2)". An index out of range
// gives an empty text.
QString HKImportColumns::getShownType(int column) const
{
    if (column < 0 || column >= columns.size())
        return QString();
    const Column& described = columns.at(column);
    if (described.kind == Kind::Exact && !described.unconstrained)
        return QStringLiteral("%1(%2,%3)")
            .arg(described.typeName, QString::number(described.size), QString::number(described.digits));
    return described.typeName;
}

// On failure the values before the reported column have already been rewritten in row, while
// column and reason are set only in that case.
bool HKImportColumns::doConvert(QVariantList& row, int* column, QString* reason) const
{
    if (columns.size() != row.size())
        return true;
    for (int c = 0; c < int(row.size()); ++c) {
        if (!doConvertValue(columns.at(c), row[c], reason)) {
            *column = c;
            return false;
        }
    }
    return true;
}

// True means that the value can be bound, possibly after being rewritten; false comes with a
// reason. Null, bytes and booleans pass as they are.
bool HKImportColumns::doConvertValue(const Column& column, QVariant& value, QString* reason) const
{
    if (value.isNull())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::QByteArray:
    case QMetaType::Bool:
        return true;
    case QMetaType::Int:
    case QMetaType::LongLong: {
        if (sqlite || column.kind == Kind::Integer)
            return true;
        return doConvertNumber(column, getDecimal(value.toString()), value, reason);
    }
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (sqlite || column.kind == Kind::Double)
            return true;
        // 0.1 passes, since its float also has the shortest text "0.1". 0.123456789 is refused,
        // because the float reads back as 0.12345679.
        if (column.kind == Kind::Float) {
            // Drivers give a float either as its exact value or as the double of its shortest
            // text ("0.1"): either is the float's.
            if (!std::isfinite(number) || double(float(number)) == number
                || getDecimal(getShortest(float(number))) == getDecimal(getShortest(number))) {
                // The float's own value, which a server of single precision takes as it is.
                if (std::isfinite(number))
                    value = double(float(number));
                return true;
            }
            *reason = tr("%1 reads back from a %2 column as %3")
                          .arg(getShortest(number), column.typeName, getShortest(float(number)));
            return false;
        }
        // NaN and the infinities have no decimal form to check, so they go on as text and the
        // server decides.
        if (!std::isfinite(number)) {
            value = getShortest(number);
            return true;
        }
        // The shortest text is what gets measured, so the double 0.1 counts as one decimal in an
        // exact column.
        return doConvertNumber(column, getDecimal(getShortest(number)), value, reason);
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        if ((postgres || sqlite) && text.contains(QChar(0))) {
            // PostgreSQL holds no NUL in a text, and both drivers would send the text up to it.
            *reason = tr("%1 holds a NUL character, which %2 does not keep in a text")
                          .arg(shown(QString(text).replace(QChar(0), QStringLiteral("\\0"))),
                              postgres ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"));
            return false;
        }
        // The number test comes before the column's kind is looked at, so numeric text takes the
        // same path as a real number; in a text column it comes back unchanged.
        const Decimal number = getDecimal(text);
        if (number.valid)
            return doConvertNumber(column, number, value, reason);
        if (!sqlite
            && (column.kind == Kind::Date || column.kind == Kind::Time || column.kind == Kind::Timestamp))
            return doCheckTemporal(column, text, reason);
        return true;
    }
    default:
        return true;
    }
}

// number must be the parsed form of value: number is used for checking, while the text of value
// goes into messages and, for exact columns, into the binding.
bool HKImportColumns::doConvertNumber(
    const Column& column, const Decimal& number, QVariant& value, QString* reason) const
{
    const QString text = value.metaType().id() == QMetaType::QString ? value.toString()
        : value.metaType().id() == QMetaType::Double                 ? getShortest(value.toDouble())
                                                                     : value.toString();
    qlonglong whole = 0;
    if (sqlite) {
        // SQLite keeps a number written as text in a column of numeric affinity as an integer or
        // a double: the one bound as what it is stays whole; one that neither holds does not.
        if (!isSQLiteNumeric(column.typeName))
            return true;
        // Whole numbers are tried first because a 64-bit integer holds all of them exactly, and a
        // double does so only up to 2^53.
        if (toLongLong(number, &whole)) {
            value = whole;
            return true;
        }
        double d = 0;
        const QByteArray latin = text.toLatin1();
        const std::from_chars_result result
            = std::from_chars(latin.constData(), latin.constData() + latin.size(), d);
        if (result.ec == std::errc() && getDecimal(getShortest(d)) == number) {
            value = d;
            return true;
        }
        *reason = tr("SQLite keeps %1 as a double, %2").arg(shown(text), getShortest(d));
        return false;
    }
    switch (column.kind) {
    case Kind::Integer:
        // Trailing zeros are gone from the digits, so "5.00" has exponent 0 and passes as 5, while
        // "1.5" has -1 and is refused.
        if (number.exponent < 0) {
            *reason = tr("%1 has decimals, which an integer column does not keep").arg(shown(text));
            return false;
        }
        // A whole number beyond 64 bits is written out in full without an exponent, and the server
        // decides whether it fits the column.
        if (toLongLong(number, &whole))
            value = whole;
        else
            value = (number.negative ? QStringLiteral("-") : QString()) + number.digits
                + QString(number.exponent, QLatin1Char('0'));
        return true;
    case Kind::Exact:
        // numeric(10,2) leaves 8 digits before the point and 2 after it: "12.50" counts as one
        // decimal and passes, "123.456" has three and is refused.
        if (!column.unconstrained && column.size > 0) {
            const int fraction = number.getFractionDigits();
            const int integer = number.getIntegerDigits();
            if (fraction > column.digits || integer > column.size - column.digits) {
                *reason
                    = tr("%1 has %2 digits before the point and %3 after it; the column keeps %4 and %5")
                          .arg(shown(text), QString::number(integer), QString::number(fraction),
                              QString::number(column.size - column.digits), QString::number(column.digits));
                return false;
            }
        }
        // Bound as text, so no conversion to a double can round it.
        value = text;
        return true;
    case Kind::Double:
    case Kind::Float: {
        const QByteArray latin = text.toLatin1();
        const char* begin = latin.constData();
        const char* end = begin + latin.size();
        // std::from_chars accepts a minus sign but no plus sign.
        if (!latin.isEmpty() && *begin == '+')
            ++begin;
        QString back;
        double d = 0;
        // The text is parsed straight to a float, since going through a double could round twice.
        // "16777217" becomes 16777216, which differs from the number and is refused.
        if (column.kind == Kind::Float) {
            float f = 0;
            if (std::from_chars(begin, end, f).ec == std::errc())
                back = getShortest(f);
            d = double(f);
        } else if (std::from_chars(begin, end, d).ec == std::errc()) {
            back = getShortest(d);
        }
        // back is empty when the parse failed, for instance with a number beyond the range of the
        // type.
        if (back.isEmpty() || !(getDecimal(back) == number)) {
            *reason = tr("%1 reads back from a %2 column as %3")
                          .arg(shown(text), column.typeName, back.isEmpty() ? tr("nothing") : back);
            return false;
        }
        value = d;
        return true;
    }
    default:
        if (value.metaType().id() != QMetaType::QString)
            value = text;
        return true;
    }
}

// Compares the time of day at the end of the text with what the column keeps. The pattern is
// anchored only at the end, so the date before it is not examined, and text without a time passes
// for the server to judge.
bool HKImportColumns::doCheckTemporal(const Column& column, const QString& text, QString* reason) const
{
    // The time of day: hours, minutes, seconds, the decimals of a second and a time zone.
    static const QRegularExpression time(QStringLiteral(
        "(\\d+):(\\d\\d)(?::(\\d\\d)(?:\\.(\\d+))?)?\\s*(Z|[+-]\\d\\d(?::?\\d\\d){0,2})?(?:\\s*BC)?\\s*$"));
    const QRegularExpressionMatch match = time.match(text);
    if (!match.hasMatch())
        return true;
    QString fraction = match.captured(4);
    // Zeros at the end lose nothing, so ".500" counts as one decimal.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (column.kind == Kind::Date) {
        // Midnight carries no information for a date, so "2024-05-01 00:00:00" passes and
        // "2024-05-01 10:20" does not. Seconds that are absent read as 0.
        if (match.captured(1).toInt() != 0 || match.captured(2).toInt() != 0 || match.captured(3).toInt() != 0
            || !fraction.isEmpty()) {
            *reason = tr("%1 has a time of day, which a %2 column does not keep")
                          .arg(shown(text), column.typeName);
            return false;
        }
        return true;
    }
    if (fraction.size() > column.digits) {
        *reason = tr("%1 has %2 decimals of a second; the column keeps %3")
                      .arg(shown(text), QString::number(fraction.size()), QString::number(column.digits));
        return false;
    }
    if (!match.captured(5).isEmpty() && !column.zoned) {
        *reason = tr("%1 has a time zone, which a %2 column does not keep").arg(shown(text), column.typeName);
        return false;
    }
    return true;
}
