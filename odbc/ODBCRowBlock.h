// Reads the rows of a statement's open result a block at a time: every column is bound as wide text
// into an array of a block's rows, and one fetch fills the block (SQL_ATTR_ROW_ARRAY_SIZE with
// SQL_ATTR_ROWS_FETCHED_PTR), so that a result of many rows costs a call per block, not a call per
// value, and memory holds one block of it.
//
// A value longer than its column's buffer is never cut: the block ends before the row that holds
// it, the column's buffer grows to the value's length, and the reading goes on from that row,
// fetched again (alone when the value is too long for a block of its size). Fetching a row again
// needs a cursor that can go back: prepareStatement asks for a static one before the statement is
// prepared or run. On a driver that refuses row arrays or such a cursor, on a statement that runs
// asynchronously, or with a block of one row, the rows are read one by one with SQLGetData, as
// ODBCStatement::getWideData reads them.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <vector>

class ODBCStatement;

class ODBCRowBlock
{
public:
    // Rows of a block unless the caller gives another number.
    static constexpr size_t defaultRows = 128;

    // Asks for a static read-only cursor on the statement, allocating its handle when needed. Call
    // it before the statement is prepared or run; a driver may keep another cursor type.
    static void prepareStatement(ODBCStatement* pstatement);

    // A reader of the statement's open result; it binds nothing until the first getNextRow.
    explicit ODBCRowBlock(ODBCStatement* pstatement, size_t nRows = defaultRows);
    // Unbinds the columns and gives the statement back its single-row fetch.
    ~ODBCRowBlock();
    ODBCRowBlock(const ODBCRowBlock&) = delete;
    ODBCRowBlock& operator=(const ODBCRowBlock&) = delete;

    // Moves to the next row, fetching the next block when the current one is used up; false after
    // the last row or when the rows could not be read (getFailed, with the statement's messages).
    bool getNextRow();
    bool getFailed() const { return bFailed; }
    // The result's number of columns, known after the first getNextRow.
    int getColumnCount() const { return int(vecColumns.size()); }
    // The value of a column (counted from 1) of the current row: *pnUnits UTF-16 units (no
    // terminating 0) valid until the next getNextRow; null for NULL or a column out of range.
    const SQLWCHAR* getCell(int nColumn, size_t* pnUnits) const;
    // Leaves the statement alone from now on, also when the reader goes: for a statement whose
    // handle went with its session.
    void doForget()
    {
        bBound = false;
        nMode = Mode::Ended;
    }
    // Whether the rows come in blocks (false: one by one); known after the first getNextRow.
    bool getInBlocks() const { return bInBlocks; }

private:
    enum class Mode
    {
        Unset,
        Blocks,
        Single,
        Ended
    };
    struct Column
    {
        std::vector<SQLWCHAR> vecData; // the block's values, nStride units each
        std::vector<SQLLEN> vecIndicators; // one per row of the block
        size_t nWidth = 0; // units of a value's place in a full block, its terminator included
        size_t nStride = 0; // units of a value's place as bound now
    };

    void doStart();
    bool getIsDriverCuttingBound() const;
    bool getBlock();
    bool getSingleRow();
    // Binds a column (counted from 0) with nUnits for each of nArray rows.
    bool doBind(size_t nColumn, size_t nUnits, size_t nArray);
    bool setArraySize(size_t nRows);
    // Fetches the one row at nPosition again until every value of it fits.
    bool getRowWhole(SQLLEN nPosition);
    // Units that the value of a bound column at nRow needs (terminator included), 0 when it fits.
    size_t getNeeded(const Column& column, size_t nRow) const;
    void doFail();

    ODBCStatement* pstatement;
    size_t nRows;
    SQLHSTMT hBound = SQL_NULL_HSTMT; // the handle that the columns are bound on
    bool bBound = false; // the handle's row array and columns are this reader's
    std::vector<SQLUSMALLINT> vecStatus; // the row status of each row of the block
    Mode nMode = Mode::Unset;
    bool bFailed = false;
    bool bInBlocks = false;
    std::vector<Column> vecColumns;
    SQLULEN nFetched = 0; // rows the last fetch gave
    size_t nBlockRows = 0; // rows of the current block to be read
    size_t nRow = 0; // the current row of the block, counted from 1 (0 before its first)
    SQLLEN nNextPosition = 1; // the position (from 1) in the result of the next block's first row
    bool bResume = false; // the next block is fetched from nNextPosition, not after the last one
    bool bRestore = false; // the block's array size and widths are to be bound again
    // The single-row reading's current values: each column's units, or none for NULL.
    std::vector<std::vector<SQLWCHAR>> vecSingle;
    std::vector<bool> vecSingleNull;
};
