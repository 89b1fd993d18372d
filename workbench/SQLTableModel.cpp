#include "SQLTableModel.h"

#include "SQLDataSource.h"
#include "SQLValueText.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <numeric>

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

// compare() for a column of numbers written as text (exact numerics, unsigned integers beyond a
// signed 64-bit number): by the number, exactly. Numbers that are no decimal text (as a
// floating-point number's "1e+28" or "NaN") compare as doubles; NULL and unreadable values are
// below every number.
bool compareNumbers(const QVariant* a, const QVariant* b)
{
    if (!a || a->isNull())
        return false;
    if (!b || b->isNull())
        return true;
    if (a->metaType().id() != QMetaType::QString || b->metaType().id() != QMetaType::QString)
        return compare(a, b);
    const QString ta = a->toString();
    const QString tb = b->toString();
    Decimal da;
    Decimal db;
    if (getDecimal(ta, &da) && getDecimal(tb, &db)) {
        if (da.negative != db.negative)
            return db.negative;
        const int c = compareMagnitudes(da, db);
        return da.negative ? c < 0 : c > 0;
    }
    bool oka = false;
    bool okb = false;
    const double va = ta.toDouble(&oka);
    const double vb = tb.toDouble(&okb);
    if (oka && okb)
        return va > vb;
    if (oka != okb)
        return oka;
    return tb < ta;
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
    return value ? SQLValueText::getDisplayText(*value) : QString();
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
    const auto greater
        = times ? compareTimes : (columnOrder == SQLDataSource::ByNumber ? compareNumbers : compare);
    if (sortOrder == Qt::AscendingOrder)
        std::stable_sort(next.begin(), next.end(), [&](int x, int y) { return greater(value(y), value(x)); });
    else
        std::stable_sort(next.begin(), next.end(), [&](int x, int y) { return greater(value(x), value(y)); });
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
