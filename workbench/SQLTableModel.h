// The table model of the result grid (SQLTable): shows the rows of a result data source
// (SQLDataSource) in the grid's order. The model stores no cell: it reads each visible value from
// the source and keeps only the row order of a sort (one number a row). Display texts are the
// grid's short forms (SQLValueText), which it only paints; what leaves the grid (its copy and
// exports) is each value's whole text (getFullText). A cell whose text is null has a light yellow
// background.
//
// Sorting compares values with compare() (greater-than by the type of the first value) in a
// stable O(n log n) sort; rows that compare equal keep their order either way. A column with a
// time (QTime) among its values is ordered by the time, also where a value is the text of a time
// that is no time of day (MySQL's "838:59:59", "-00:00:01"), NULLs first. Columns of numbers,
// dates and timestamps written as text are ordered by what the text says (SQLDataSource's
// column orders): "-Infinity" below every number and "NaN" above, a date of an era before one
// after it ("4713-01-01 BC" before "2000-01-01"), timestamps with offsets by their instant,
// "-infinity" and "infinity" at the ends, NULLs first. Rows that arrive after a sort follow the
// sorted ones in the source's order.
#pragma once

#include <QAbstractTableModel>
#include <QVector>

class SQLDataSource;

// True exactly when a is greater than b, judged by the type of a (b converted to it): numbers,
// texts (UTF-16 code units), dates, times, date-times and bytes; other types never compare
// greater.
bool compare(const QVariant* a, const QVariant* b);

class SQLTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The background of cells whose display text is null (NULL values and empty cells).
    static QColor getNullColor();

    explicit SQLTableModel(SQLDataSource* source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    SQLDataSource* getSource() const { return source; }
    // The source's row shown at a grid row.
    int getSourceRow(int row) const { return row < order.size() ? order.at(row) : row; }
    // The stored value of a grid cell (a pointer into the source), or null outside the result.
    QVariant* getValue(int row, int col) const;
    // The grid's text of a cell, as it paints it.
    QString getText(int row, int col) const;
    // The whole text of a cell's value, as it leaves the grid.
    QString getFullText(int row, int col) const;

public slots:
    // The source's row count or values changed.
    void slotUpdateContents();
    // The source's columns changed: a new result.
    void slotUpdateHeaderContents();

private:
    SQLDataSource* source;
    QVector<int> order;
    int shownRows = 0;
    int shownCols = 0;
};
