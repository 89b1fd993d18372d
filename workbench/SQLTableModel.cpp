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

// A value of a time column as signed milliseconds: a time of day (a QTime), or the text of a time
// that is none (MySQL's TIME is an interval: "838:59:59", "-00:00:01.5"); false for NULL and any
// other value.
bool getTimeKey(const QVariant* value, qint64* key)
{
    if (!value || value->isNull())
        return false;
    if (value->metaType().id() == QMetaType::QTime) {
        const QTime time = value->toTime();
        *key = time.msecsSinceStartOfDay();
        return time.isValid();
    }
    if (value->metaType().id() != QMetaType::QString)
        return false;
    static const QRegularExpression kInterval(
        QStringLiteral("^(-)?(\\d{1,9}):(\\d\\d)(?::(\\d\\d)(?:\\.(\\d{1,3})\\d*)?)?$"));
    const QRegularExpressionMatch match = kInterval.match(value->toString());
    if (!match.hasMatch())
        return false;
    const QString fraction = match.captured(5);
    const qint64 milliseconds = ((match.captured(2).toLongLong() * 60 + match.captured(3).toLongLong()) * 60
                                    + match.captured(4).toLongLong())
            * 1000
        + (fraction.isEmpty() ? 0 : QString(fraction).append(QStringLiteral("00")).left(3).toLongLong());
    *key = match.captured(1).isEmpty() ? milliseconds : -milliseconds;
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
    // A column of times (its NULLs are null QTimes too) may hold texts of times that are no time
    // of day (see OdixSqlResult): all of it is ordered by the time.
    bool times = false;
    for (int r = 0; r < rows && !times; ++r) {
        const QVariant* cell = value(r);
        times = cell && cell->metaType().id() == QMetaType::QTime;
    }
    const auto greater = times ? compareTimes : compare;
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
