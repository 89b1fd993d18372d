#include "SQLTableModel.h"

#include "SQLDataSource.h"
#include "SQLValueText.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <tuple>

bool compare(const QVariant* a, const QVariant* b)
{
    switch (a->metaType().id()) {
    case QMetaType::Int:
        return a->toInt() > b->toInt();
    case QMetaType::UInt:
        return a->toUInt() > b->toUInt();
    case QMetaType::LongLong:
        return a->toLongLong() > b->toLongLong();
    case QMetaType::ULongLong:
        return a->toULongLong() > b->toULongLong();
    case QMetaType::Double:
        return a->toDouble() > b->toDouble();
    case QMetaType::QString:
        return b->toString() < a->toString();
    case QMetaType::QDate:
        return b->toDate() < a->toDate();
    case QMetaType::QTime:
        return b->toTime() < a->toTime();
    case QMetaType::QDateTime:
        return b->toDateTime() < a->toDateTime();
    case QMetaType::QByteArray:
        return b->toByteArray() < a->toByteArray();
    default:
        return false;
    }
}

namespace {

// A value of a time column as signed microseconds: a time of day (a QTime), or the text of a time
// (as the server writes it, "23:59:59.999999", and MySQL's times beyond a day: "838:59:59",
// "-00:00:01.5"); false for NULL and any other value.
bool getTimeKey(const QVariant* value, qint64* key)
{
    if (!value || value->isNull())
        return false;
    if (value->metaType().id() == QMetaType::QTime) {
        const QTime time = value->toTime();
        *key = qint64(time.msecsSinceStartOfDay()) * 1000;
        return time.isValid();
    }
    if (value->metaType().id() != QMetaType::QString)
        return false;
    static const QRegularExpression kInterval(
        QStringLiteral("^(-)?(\\d{1,9}):(\\d\\d)(?::(\\d\\d)(?:\\.(\\d{1,6})\\d*)?)?$"));
    const QRegularExpressionMatch match = kInterval.match(value->toString());
    if (!match.hasMatch())
        return false;
    const QString fraction = match.captured(5);
    const qint64 microseconds = ((match.captured(2).toLongLong() * 60 + match.captured(3).toLongLong()) * 60
                                    + match.captured(4).toLongLong())
            * 1000000
        + (fraction.isEmpty() ? 0 : QString(fraction).append(QStringLiteral("000000")).left(6).toLongLong());
    *key = match.captured(1).isEmpty() ? microseconds : -microseconds;
    return true;
}

// compare() for a time column: by the time, NULL and unreadable values below every time.
bool compareTimes(const QVariant* a, const QVariant* b)
{
    qint64 ka = 0;
    qint64 kb = 0;
    if (!getTimeKey(a, &ka))
        return false;
    if (!getTimeKey(b, &kb))
        return true;
    return ka > kb;
}

// A decimal number as a server writes one ("-1234.5600", "+7", ".5"): its sign and its digits
// before and after the point, without leading and trailing zeros; false for any other text.
struct Decimal
{
    bool negative = false;
    QStringView whole;
    QStringView fraction;
};

bool getDecimal(const QString& text, Decimal* decimal)
{
    QStringView rest = QStringView(text).trimmed();
    if (rest.isEmpty())
        return false;
    if (rest.front() == QLatin1Char('-') || rest.front() == QLatin1Char('+')) {
        decimal->negative = rest.front() == QLatin1Char('-');
        rest = rest.mid(1);
    }
    const qsizetype point = rest.indexOf(QLatin1Char('.'));
    QStringView whole = point < 0 ? rest : rest.left(point);
    QStringView fraction = point < 0 ? QStringView() : rest.mid(point + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    const auto digits = [](QStringView part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (!digits(whole) || !digits(fraction))
        return false;
    while (!whole.isEmpty() && whole.front() == QLatin1Char('0'))
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);
    decimal->whole = whole;
    decimal->fraction = fraction;
    if (whole.isEmpty() && fraction.isEmpty())
        decimal->negative = false; // -0 is 0
    return true;
}

// -1, 0 or 1 as the magnitude of a is below, equal to or above that of b.
int compareMagnitudes(const Decimal& a, const Decimal& b)
{
    if (a.whole.size() != b.whole.size())
        return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int c = a.whole.compare(b.whole); c != 0)
        return c < 0 ? -1 : 1;
    const int c = a.fraction.compare(b.fraction);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A number as servers write floating-point numbers: decimal and exponent forms ("1e+28",
// "1.0e-07"), "NaN", "Infinity" and "Inf" with their signs, in any case; false for any other
// text. NaN is above every number, as servers order it.
bool getFloat(const QString& text, double* value)
{
    const QString t = text.trimmed().toLower();
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QStringView rest = QStringView(t).mid(negative || t.startsWith(QLatin1Char('+')) ? 1 : 0);
    if (rest == QLatin1String("nan")) {
        *value = std::numeric_limits<double>::quiet_NaN();
        return !negative;
    }
    if (rest == QLatin1String("inf") || rest == QLatin1String("infinity")) {
        *value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    const QByteArray digits = t.startsWith(QLatin1Char('+')) ? t.mid(1).toLatin1() : t.toLatin1();
    const char* end = digits.constData() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.constData(), end, *value);
    if (result.ptr != end || digits.isEmpty())
        return false;
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond a double (SQLite writes its largest numbers rounded up): infinite, or zero.
        const qsizetype e = digits.indexOf('e');
        const bool large = e > 0 && digits.mid(e + 1).toInt() > 0;
        const double magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
        *value = negative ? -magnitude : magnitude;
        return true;
    }
    return result.ec == std::errc();
}

// A number written as text (integers, exact numerics, floating-point numbers as the server writes
// them), as a key: two decimal texts compare exactly, any other numbers as doubles ("1e+28"),
// NaN above "Infinity". The key refers to the text it was read from.
struct NumberKey
{
    bool exact = false;
    Decimal decimal;
    double value = 0;
    bool nan = false;

    bool operator<(const NumberKey& o) const
    {
        if (exact && o.exact) {
            if (decimal.negative != o.decimal.negative)
                return decimal.negative;
            const int c = compareMagnitudes(decimal, o.decimal);
            return decimal.negative ? c > 0 : c < 0;
        }
        if (nan || o.nan)
            return !nan && o.nan;
        return value < o.value;
    }
};

bool getNumberKey(const QString& text, NumberKey* key)
{
    key->exact = getDecimal(text, &key->decimal);
    if (!getFloat(text, &key->value))
        return key->exact;
    key->nan = std::isnan(key->value);
    return true;
}

// A date or a timestamp as a server writes one, as a key that orders them: "2024-02-29",
// "4713-01-01 BC", "2024-01-01 04:30:00.5+05:30", "0044-03-15 12:00:00+00 BC",
// "294276-12-31 23:59:59.999999", "-4713-01-01" (a year before the era written with a sign),
// MySQL's zero dates ("0000-00-00 00:00:00"), "infinity" and "-infinity". A value with an offset
// is keyed by its instant.
struct DateTimeKey
{
    int infinity = 0; // -1 for "-infinity", 1 for "infinity"
    qint64 year = 0; // astronomical: 1 BC is 0
    int month = 0;
    int day = 0;
    qint64 microseconds = 0; // since the day's start

    bool operator<(const DateTimeKey& o) const
    {
        return std::tie(infinity, year, month, day, microseconds)
            < std::tie(o.infinity, o.year, o.month, o.day, o.microseconds);
    }
};

bool getDateTimeKey(const QString& text, DateTimeKey* key)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("infinity"), Qt::CaseInsensitive) == 0) {
        key->infinity = 1;
        return true;
    }
    if (t.compare(QLatin1String("-infinity"), Qt::CaseInsensitive) == 0) {
        key->infinity = -1;
        return true;
    }
    static const QRegularExpression kDateTime(QStringLiteral(
        "^(-)?(\\d{1,9})-(\\d\\d)-(\\d\\d)(?:[ T](\\d\\d):(\\d\\d)(?::(\\d\\d)(?:\\.(\\d{1,9}))?)?)?"
        "(?:(Z)|([+-])(\\d\\d)(?::?(\\d\\d))?(?::?(\\d\\d))?)?(?: (BC|AD))?$"));
    const QRegularExpressionMatch match = kDateTime.match(t);
    if (!match.hasMatch())
        return false;
    qint64 year = match.captured(2).toLongLong();
    if (match.captured(14) == QLatin1String("BC"))
        year = 1 - year;
    else if (!match.captured(1).isEmpty())
        year = -year;
    key->year = year;
    key->month = match.captured(3).toInt();
    key->day = match.captured(4).toInt();
    const QString fraction = match.captured(8);
    key->microseconds = ((match.captured(5).toLongLong() * 60 + match.captured(6).toLongLong()) * 60
                            + match.captured(7).toLongLong())
            * 1000000
        + (fraction.isEmpty() ? 0 : QString(fraction).append(QStringLiteral("000000")).left(6).toLongLong());
    if (match.captured(10).isEmpty())
        return true;
    // The instant: the time less its offset, on the day before or after where it crosses midnight.
    const qint64 offset = (match.captured(11).toLongLong() * 60 + match.captured(12).toLongLong()) * 60
        + match.captured(13).toLongLong();
    key->microseconds -= (match.captured(10) == QLatin1String("-") ? -offset : offset) * 1000000;
    const qint64 kDay = qint64(86400) * 1000000;
    const int shift = key->microseconds < 0 ? -1 : (key->microseconds >= kDay ? 1 : 0);
    if (shift == 0)
        return true;
    key->microseconds -= shift * kDay;
    // QDate counts no year 0: 1 BC is its year -1.
    const QDate date = QDate(int(year <= 0 ? year - 1 : year), key->month, key->day).addDays(shift);
    if (!date.isValid())
        return true;
    key->year = date.year() < 0 ? date.year() + 1 : date.year();
    key->month = date.month();
    key->day = date.day();
    return true;
}

// Sorts the source rows `next` (a permutation of the first rows) by the values of a column written
// as text, by the keys that `read` gives them, each read once: NULL below every value, texts that
// `read` cannot read above the others in text order (a truth value's "t" and SQLite's texts in a
// number column above the numbers, as SQLite orders them), values that are no text by compare().
// Stable: rows of equal values keep their order either way.
template<typename Key>
void sortByKeys(QVector<int>& next, const std::function<const QVariant*(int)>& value,
    bool (*read)(const QString&, Key*), bool ascending)
{
    enum Kind
    {
        Null,
        Keyed,
        Unread,
        Other
    };
    struct Entry
    {
        Kind kind = Null;
        Key key;
        QString text; // the key may refer to it
        const QVariant* cell = nullptr;
    };
    std::vector<Entry> entries(size_t(next.size()));
    for (const int row : next) {
        Entry& entry = entries[size_t(row)];
        entry.cell = value(row);
        if (!entry.cell || entry.cell->isNull())
            continue;
        if (entry.cell->metaType().id() != QMetaType::QString) {
            entry.kind = Other;
            continue;
        }
        entry.text = entry.cell->toString();
        entry.kind = read(entry.text, &entry.key) ? Keyed : Unread;
    }
    const auto greater = [](const Entry& a, const Entry& b) {
        if (a.kind == Null)
            return false;
        if (b.kind == Null)
            return true;
        if (a.kind == Other || b.kind == Other)
            return compare(a.cell, b.cell);
        if (a.kind != b.kind)
            return b.kind == Keyed;
        return a.kind == Keyed ? b.key < a.key : b.text < a.text;
    };
    if (ascending)
        std::stable_sort(next.begin(), next.end(),
            [&](int x, int y) { return greater(entries[size_t(y)], entries[size_t(x)]); });
    else
        std::stable_sort(next.begin(), next.end(),
            [&](int x, int y) { return greater(entries[size_t(x)], entries[size_t(y)]); });
}

} // namespace

QColor SQLTableModel::getNullColor()
{
    return QColor(255, 255, 200);
}

SQLTableModel::SQLTableModel(SQLDataSource* source, QObject* parent)
    : QAbstractTableModel(parent)
    , source(source)
    , shownRows(source->numRows())
    , shownCols(source->numCols())
{
    connect(source, &SQLDataSource::dataChanged, this, &SQLTableModel::slotUpdateContents);
    connect(source, &SQLDataSource::dataHeaderChanged, this, &SQLTableModel::slotUpdateHeaderContents);
}

int SQLTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownRows;
}

int SQLTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shownCols;
}

QVariant* SQLTableModel::getValue(int row, int col) const
{
    if (row < 0 || col < 0 || row >= shownRows || col >= shownCols || row >= source->numRows()
        || col >= source->numCols())
        return nullptr;
    return source->cell(getSourceRow(row), col);
}

QString SQLTableModel::getText(int row, int col) const
{
    const QVariant* value = getValue(row, col);
    return value ? SQLValueText::getDisplayText(*value, SQLValueText::BinaryForm(source->binaryForm)) : QString();
}

QString SQLTableModel::getFullText(int row, int col) const
{
    const QVariant* value = getValue(row, col);
    return value ? SQLValueText::getFullText(*value, SQLValueText::BinaryForm(source->binaryForm)) : QString();
}

QVariant SQLTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return getText(index.row(), index.column());
    case Qt::EditRole: {
        const QVariant* value = getValue(index.row(), index.column());
        return value ? *value : QVariant();
    }
    case Qt::BackgroundRole:
        if (getText(index.row(), index.column()).isNull())
            return getNullColor();
        return QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignTop);
    default:
        return QVariant();
    }
}

QVariant SQLTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::InitialSortOrderRole && orientation == Qt::Horizontal)
        return int(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < source->columnNames.size() ? source->columnNames.at(section)
                                                : QString::number(section + 1);
}

Qt::ItemFlags SQLTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void SQLTableModel::sort(int column, Qt::SortOrder sortOrder)
{
    const int rows = std::min(shownRows, source->numRows());
    if (column < 0 || column >= std::min(shownCols, source->numCols()) || rows < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QVector<int> next(rows);
    for (int r = 0; r < rows; ++r)
        next[r] = getSourceRow(r);
    const auto value = [this, column](int sourceRow) { return source->cell(sourceRow, column); };
    // Exact numbers and times come as the server's text of them: their column says how they are
    // ordered. A column of times (its NULLs are null QTimes too) may hold texts of times that are
    // no time of day (see OdixSqlResult): all of it is ordered by the time.
    const int columnOrder = source->columnOrders.value(column, SQLDataSource::ByType);
    bool times = columnOrder == SQLDataSource::ByTime;
    for (int r = 0; r < rows && !times; ++r) {
        const QVariant* cell = value(r);
        times = cell && cell->metaType().id() == QMetaType::QTime;
    }
    const bool ascending = sortOrder == Qt::AscendingOrder;
    if (!times && columnOrder == SQLDataSource::ByNumber) {
        sortByKeys<NumberKey>(next, value, getNumberKey, ascending);
    } else if (!times && columnOrder == SQLDataSource::ByDateTime) {
        sortByKeys<DateTimeKey>(next, value, getDateTimeKey, ascending);
    } else {
        const auto greater = times ? compareTimes : compare;
        if (ascending)
            std::stable_sort(next.begin(), next.end(), [&](int x, int y) { return greater(value(y), value(x)); });
        else
            std::stable_sort(next.begin(), next.end(), [&](int x, int y) { return greater(value(x), value(y)); });
    }
    // Persistent indexes follow their rows.
    QVector<int> position(rows);
    for (int r = 0; r < rows; ++r)
        position[next[r]] = r;
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        const int sourceRow = getSourceRow(index.row());
        const int row = sourceRow < rows ? position[sourceRow] : index.row();
        after.append(createIndex(row, index.column()));
    }
    order = std::move(next);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SQLTableModel::slotUpdateContents()
{
    const int rows = source->numRows();
    const int cols = source->numCols();
    if (cols != shownCols || rows < shownRows) {
        slotUpdateHeaderContents();
        return;
    }
    if (rows > shownRows) {
        beginInsertRows(QModelIndex(), shownRows, rows - 1);
        shownRows = rows;
        endInsertRows();
    }
    if (shownRows > 0 && shownCols > 0)
        emit dataChanged(index(0, 0), index(shownRows - 1, shownCols - 1));
}

void SQLTableModel::slotUpdateHeaderContents()
{
    beginResetModel();
    order.clear();
    shownRows = source->numRows();
    shownCols = source->numCols();
    endResetModel();
}
