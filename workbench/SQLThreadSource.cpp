/*
 * Takes in the rows that a query thread posts and passes the run's news on as signals. A header
 * event fixes the column count and replaces the blocks, page events then fill cells through
 * setPage(), and rows events set the count that numRows() gives. The header has to come before the
 * pages of its result, because cell offsets are computed from the column count.
 */
#include "SQLThreadSource.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

SQLThreadSource::SQLThreadSource(unsigned, unsigned)
{
    blocks.push_back(getNewBlock());
    rowCount = kBlockRows;
}

SQLThreadSource::~SQLThreadSource() = default;

SQLThreadSource::Block SQLThreadSource::getNewBlock() const
{
    // The array holds invalid QVariants until a page fills it, and is at least one column wide
    // even when the column count is 0.
    return Block(new QVariant[size_t(kBlockRows) * size_t(std::max(columnCount, 1))]);
}

QVariant* SQLThreadSource::cell(int row, int col)
{
    // With 10 columns, row 5000 and column 3 lie in block 1 at offset 904 * 10 + 3 = 9043. The row
    // must fall into an existing block; nothing is checked here.
    return &blocks[size_t(row / kBlockRows)][size_t(row % kBlockRows) * size_t(columnCount) + size_t(col)];
}

void SQLThreadSource::setCell(int row, int col, const QVariant* value)
{
    *cell(row, col) = *value;
}

void SQLThreadSource::swapRows(int a, int b)
{
    for (int c = 0; c < columnCount; ++c)
        std::swap(*cell(a, c), *cell(b, c));
}

void SQLThreadSource::clearContents()
{
    // The kept block still has its old width, but with a column count of 0 setPage() drops what
    // arrives until a header makes a new block.
    blocks.resize(1);
    columnOrders.clear();
    columnCount = 0;
    rowCount = 0;
    rowsLoaded = 0;
    complete = false;
}

void SQLThreadSource::addChunks(int n)
{
    for (int i = 0; i < n; ++i) {
        blocks.push_back(getNewBlock());
        rowCount += kBlockRows;
        emit dataChanged();
    }
}

void SQLThreadSource::setPage(int firstRow, QVector<QVariant> cells)
{
    if (columnCount <= 0 || firstRow < 0)
        return;
    const int rows = int(cells.size()) / columnCount;
    if (rows == 0)
        return;
    // Rows 4090 to 5113 end in block 5113 / 4096 = 1, so with only block 0 present one block is
    // added before a cell is written.
    const int lastBlock = (firstRow + rows - 1) / kBlockRows;
    if (int(blocks.size()) < lastBlock + 1)
        addChunks(lastBlock + 1 - int(blocks.size()));
    // The values move from the page into the blocks.
    QVariant* from = cells.data();
    for (int r = firstRow; r < firstRow + rows; ++r) {
        // Looked up anew for each row, as only the cells of one block lie side by side.
        QVariant* to = cell(r, 0);
        for (int c = 0; c < columnCount; ++c)
            to[c] = std::move(*from++);
    }
    rowsLoaded = std::max(rowsLoaded, firstRow + rows);
}

void SQLThreadSource::customEvent(QEvent* event)
{
    switch (int(event->type())) {
    case SQLThreadEvent::HeaderInfo: {
        auto* header = static_cast<HeaderInfoEvent*>(event);
        // A new result: its own first block, made for its column count.
        blocks.clear();
        columnNames = header->names;
        columnOrders = header->orders;
        binaryForm = header->binaryForm;
        columnCount = std::max(header->count, 0);
        blocks.push_back(getNewBlock());
        rowCount = 0;
        rowsLoaded = 0;
        complete = false;
        emit dataHeaderChanged();
        // Released only now, with the new block in place, as the worker may send pages once it
        // wakes.
        SQLThreadEvent::doRelease(header->semaphore);
        break;
    }
    case SQLThreadEvent::Time: {
        auto* time = static_cast<TimeEvent*>(event);
        const QString text = time->rows == 1
            ? QCoreApplication::translate("SQLThreadSource", "%1 row retrived in %2 s")
            : QCoreApplication::translate("SQLThreadSource", "%1 rows retrived in %2 s");
        emit updateStatusAboutData(text.arg(unsigned(std::max(time->rows, 0))).arg(time->seconds));
        SQLThreadEvent::doRelease(time->semaphore);
        break;
    }
    case SQLThreadEvent::Failure: {
        auto* failure = static_cast<ExceptionEvent*>(event);
        emit exception(failure->type, failure->exception);
        break;
    }
    case SQLThreadEvent::Information: {
        const QString text = static_cast<SQLInformationEvent*>(event)->message.simplified();
        if (text.contains(QLatin1String("rows"), Qt::CaseInsensitive))
            emit transactionStatusChanged();
        emit updateStatusAboutData(text);
        break;
    }
    case SQLThreadEvent::Finished: {
        auto* done = static_cast<FinishedEvent*>(event);
        if (done->counted)
            emit runCounted(done->counts.ran, done->counts.failed, done->counts.notRun);
        emit finished(done->msg, done->type);
        break;
    }
    case SQLThreadEvent::IsSelect:
        emit isSelect();
        break;
    case SQLThreadEvent::Rows: {
        auto* rows = static_cast<RowsEvent*>(event);
        // Clamped to what the blocks can hold, so that each row counted has a cell: with one
        // block, 5000 becomes 4096.
        rowCount = std::clamp(rows->rows, 0, int(blocks.size()) * kBlockRows);
        rowsLoaded = std::min(rowsLoaded, rowCount);
        complete = rows->complete;
        emit dataChanged();
        break;
    }
    case SQLThreadEvent::Page: {
        auto* page = static_cast<PageEvent*>(event);
        setPage(page->firstRow, std::move(page->cells));
        SQLThreadEvent::doRelease(page->semaphore);
        break;
    }
    default:
        break;
    }
}
