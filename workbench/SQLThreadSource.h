// The result source that receives the query thread's events (SQLThreadEvents.h) in the GUI
// thread: it keeps the rows of a select in blocks of 4096 rows, releases the waiting worker once
// it has taken an event's data, and turns every event into a signal of SQLDataSource.
//
// A new source holds one empty block of 4096 rows and 100 columns; clearing keeps that first
// block and frees the others. A header event starts a new result (also the second select of a
// run): the first block is made anew for the result's column count, so that any number of
// columns fits. While rows load, numRows() grows a block at a time as rows fall into a new block;
// the rows events then set the exact count.
#pragma once

#include "SQLDataSource.h"

#include <memory>
#include <vector>

class SQLThreadSource : public SQLDataSource
{
    Q_OBJECT
public:
    static const int kBlockRows = 4096;

    SQLThreadSource(unsigned rows = 0, unsigned cols = 0);
    ~SQLThreadSource() override;

    QVariant* cell(int row, int col) override;
    void setCell(int row, int col, const QVariant* value) override;
    int numRows() const override { return rowCount; }
    int numCols() const override { return columnCount; }
    void swapRows(int a, int b) override;
    void clearContents() override;
    int getRowsLoaded() const override { return rowsLoaded; }
    bool getIsComplete() const override { return complete; }

    // Appends n blocks for the current column count; each adds 4096 rows and emits dataChanged().
    void addChunks(int n);
    // Stores rows given row after row, numCols() values a row, the first of them at firstRow.
    void setPage(int firstRow, QVector<QVariant> cells);

protected:
    void customEvent(QEvent* event) override;

private:
    typedef std::unique_ptr<QVariant[]> Block;
    Block getNewBlock() const;

    std::vector<Block> blocks;
    int rowCount = 0;
    int columnCount = 100;
    int rowsLoaded = 0;
    bool complete = false;
};
