// The result data source of the SQL editor: what the result grid (SQLTable, through its model)
// asks for the rows and columns of a result, the column names and the value of each cell. Its
// signals tell the grid and the editor window what the query thread reported. SQLThreadSource is
// the one implementation.
#pragma once

#include "SQLThreadEvents.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

class SQLDataSource : public QObject
{
    Q_OBJECT
public:
    SQLDataSource() = default;

    // How a column's values are ordered when the grid sorts by it: by their Qt type (compare()),
    // as numbers written as text (values come as the server's text of them: exact numerics that
    // no C++ type holds, floating-point numbers with "NaN" and "Infinity"), as times (times of day
    // and MySQL's times beyond a day, written as text), or as dates and timestamps written as text
    // (with an era, an offset, "infinity").
    enum ColumnOrder
    {
        ByType = 0,
        ByNumber = 1,
        ByTime = 2,
        ByDateTime = 3
    };

    // The names of the current result's columns, in column order.
    QStringList columnNames;
    // The order of each column (ColumnOrder); a column without one is ordered by type.
    QVector<int> columnOrders;
    // How the current result's binary values are written (SQLValueText::BinaryForm).
    int binaryForm = 0;

    // The stored value of a cell; it stays the source's, valid until the source is cleared or
    // destroyed. Callers keep row below numRows() and col below numCols().
    virtual QVariant* cell(int row, int col) = 0;
    virtual void setCell(int row, int col, const QVariant* value) = 0;
    virtual int numRows() const = 0;
    virtual int numCols() const = 0;
    virtual void swapRows(int a, int b) = 0;
    // Forgets the current result; emits nothing.
    virtual void clearContents() = 0;

    // The rows that have actually arrived (numRows() may count a storage block ahead while rows
    // load) and whether the result has delivered its last row.
    virtual int getRowsLoaded() const = 0;
    virtual bool getIsComplete() const = 0;

signals:
    void dataChanged();
    void updateStatusAboutData(const QString& status);
    void isSelect();
    void dataHeaderChanged();
    void finished(const QString& msg = QString(), const int type = 0);
    // The run has ended (just before its last finished()): how many statements ran, failed and
    // did not run.
    void runCounted(int ran, int failed, int notRun);
    void exception(const int type, const Exception& exception);
    void transactionStatusChanged();
};
