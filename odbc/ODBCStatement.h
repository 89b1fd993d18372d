// One ODBC statement handle on a connection: prepare and execute, the catalog functions, fetching,
// column attributes and values (as UTF-8 text through getStringData), column and parameter binds,
// and asynchronous execution with a waiting hook that may cancel the running call.
#pragma once

#include "ODBCOperation.h"

#include <sql.h>

#include <ctime>
#include <string>
#include <vector>

class ODBCConnection;

class ODBCStatement : public ODBCOperation
{
public:
    explicit ODBCStatement(ODBCConnection* pconnection);
    ~ODBCStatement() override;

    const char* getZClassName() const override { return "ODBCStatement"; }

    // True for the SQL types of character columns, narrow and wide.
    static bool getIsCharacterType(SQLLEN nType);

    // Statement attributes; without a handle the value is held and applied when it is allocated.
    virtual SQLRETURN setSQL_ATTR_ASYNC_ENABLE(unsigned long nValue);
    virtual SQLRETURN setSQL_ATTR_CONCURRENCY(unsigned long nValue);

    // Runs the prepared statement.
    virtual SQLRETURN getExecute();
    // Allocates the handle when needed, closes an open cursor and runs the text. Lengths are in wide
    // characters or SQL_NTS.
    virtual SQLRETURN getExecDirect(SQLWCHAR* pszStatement, SQLINTEGER nLength);

    // Catalog functions (texts with 16-bit lengths or SQL_NTS); each allocates the handle when
    // needed and closes an open cursor first.
    virtual SQLRETURN getTables(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3, SQLWCHAR* pszTableType,
        SQLSMALLINT nLength4);
    virtual SQLRETURN getColumns(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3, SQLWCHAR* pszColumnName,
        SQLSMALLINT nLength4);
    virtual SQLRETURN getStatistics(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3, SQLUSMALLINT nUnique,
        SQLUSMALLINT nReserved);
    virtual SQLRETURN getSpecialColumns(SQLSMALLINT nIdentifierType, SQLWCHAR* pszCatalogName,
        SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszTableName,
        SQLSMALLINT nLength3, SQLSMALLINT nScope, SQLSMALLINT nNullable);
    virtual SQLRETURN getPrimaryKeys(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszTableName, SQLSMALLINT nLength3);
    virtual SQLRETURN getForeignKeys(SQLWCHAR* pszPKCatalogName, SQLSMALLINT nLength1,
        SQLWCHAR* pszPKSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszPKTableName, SQLSMALLINT nLength3,
        SQLWCHAR* pszFKCatalogName, SQLSMALLINT nLength4, SQLWCHAR* pszFKSchemaName, SQLSMALLINT nLength5,
        SQLWCHAR* pszFKTableName, SQLSMALLINT nLength6);
    virtual SQLRETURN getProcedures(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1, SQLWCHAR* pszSchemaName,
        SQLSMALLINT nLength2, SQLWCHAR* pszProcName, SQLSMALLINT nLength3);
    virtual SQLRETURN getProcedureColumns(SQLWCHAR* pszCatalogName, SQLSMALLINT nLength1,
        SQLWCHAR* pszSchemaName, SQLSMALLINT nLength2, SQLWCHAR* pszProcName, SQLSMALLINT nLength3,
        SQLWCHAR* pszColumnName, SQLSMALLINT nLength4);
    // nDataType 0 (SQL_ALL_TYPES) lists every type.
    virtual SQLRETURN getTypeInfo(SQLSMALLINT nDataType);

    // Next row; SQL_NO_DATA after the last, without a message.
    virtual SQLRETURN getFetch();
    // Fetches a rowset by SQLFetchScroll (SQL_FETCH_NEXT is what SQLFetch does, SQL_FETCH_ABSOLUTE
    // fetches from the row nOffset counted from 1) and gives back what the driver returned without
    // a message: a reader of bound columns tells a truncated value by its length and row status
    // (some drivers fail the fetch of a rowset with a truncated value) and reports the rest with
    // doErrors.
    SQLRETURN getFetchScroll(SQLSMALLINT nOrientation, SQLLEN nOffset);
    // Moves to the statement's next result (a procedure's further select, a batch's next
    // statement); SQL_NO_DATA, without a message, when there is none.
    SQLRETURN getMoreResults();
    virtual SQLRETURN getColAttribute(SQLUSMALLINT nColumnNumber, SQLUSMALLINT nFieldIdentifier,
        SQLPOINTER pCharacterAttribute, SQLSMALLINT nBufferLength, SQLSMALLINT* pnStringLength,
        SQLLEN* pnNumericAttribute);
    virtual SQLRETURN getNumResultCols(SQLSMALLINT* pnColumnCount);
    virtual SQLRETURN getRowCount(SQLLEN* pnRowCount);
    virtual SQLRETURN getSQL_ATTR_ASYNC_ENABLE(unsigned long* pnValue);
    virtual SQLRETURN getSQL_ATTR_CONCURRENCY(unsigned long* pnValue);
    virtual bool getHaveCursor() const;
    virtual ODBCConnection* getConnection();
    virtual SQLHSTMT getStmt();
    // Whole seconds that the last execution or catalog call took.
    virtual double getElapsedSeconds();
    // The value of a column of the current row as UTF-8 text of any length. nColumnSize -1 asks for
    // the column to be described; bWide reads it as wide characters. A NULL value gives the empty
    // text and, when pbNull is given, sets *pbNull (which is cleared otherwise).
    virtual std::string getStringData(int nColumn, int nColumnSize, bool bWide, bool* pbNull = nullptr);
    // The same value as wide characters, read as getStringData reads it: *pnUnits characters (no
    // terminating 0) in a buffer of the statement that the next read reuses. Null for NULL (and
    // *pbNull set) or when the value cannot be read.
    const SQLWCHAR* getWideData(int nColumn, int nColumnSize, bool* pbNull, size_t* pnUnits);

    virtual SQLRETURN doAlloc();
    // Forgets the handle without a call: it is freed with its connection's session, by whoever
    // ends that (a session given up while another thread held it).
    void doForgetHandle();
    // Frees the handle; pszFile and nLine name the caller in the "not allocated" message.
    virtual SQLRETURN doFree(bool bForce, const char* pszFile, int nLine);
    virtual SQLRETURN doCloseCursor();
    virtual SQLRETURN doPrepare(SQLWCHAR* pszStatement, SQLINTEGER nLength);
    virtual SQLRETURN doBindCol(SQLUSMALLINT nColumnNumber, SQLSMALLINT nTargetType, SQLPOINTER pTargetValue,
        SQLLEN nBufferLength, SQLLEN* pnStrLen_or_Ind);
    virtual SQLRETURN doBindParameter(SQLUSMALLINT nParameterNumber, SQLSMALLINT nInputOutputType,
        SQLSMALLINT nValueType, SQLSMALLINT nParameterType, SQLULEN nColumnSize, SQLSMALLINT nDecimalDigits,
        SQLPOINTER pParameterValue, SQLLEN nBufferLength, SQLLEN* pnStrLen_or_Ind);
    // Cancels the running call. It may be called from another thread while a call runs; that
    // thread must not read or clear the messages until the running call has returned.
    virtual SQLRETURN doCancel();
    // Asked between polls while an asynchronous call is still executing: true to keep waiting,
    // false to cancel it. This version waits one second.
    virtual bool doWaiting();
    using ODBCOperation::doErrors;
    void doErrors(ODBCMessage::MessageTypes nType) override;
    // Input parameters: a signed and an unsigned 32-bit integer, and wide text of nLength bytes
    // (the indicator may hold SQL_NULL_DATA, otherwise it is set to the length). The values must
    // stay valid until the statement has run.
    virtual bool doInputBind(SQLUSMALLINT nParameterNumber, SQLINTEGER* pnValue);
    virtual bool doInputBind(SQLUSMALLINT nParameterNumber, SQLUINTEGER* pnValue);
    virtual bool doInputBind(
        SQLUSMALLINT nParameterNumber, SQLCHAR* pBuffer, int nLength, SQLLEN* pnIndicator);
    // Next part of a column value; SQL_NO_DATA when all was read, without a message.
    virtual SQLRETURN getData(SQLUSMALLINT nColumnNumber, SQLSMALLINT nTargetType, SQLPOINTER pTargetValue,
        SQLLEN nBufferLength, SQLLEN* pnStrLen_or_Ind);

    ODBCConnection* pconnection;
    SQLHSTMT hStmt = SQL_NULL_HSTMT;
    bool bHaveCursor = false;
    double dElapsedSeconds = 0.0;
    unsigned long nSQL_ATTR_ASYNC_ENABLE = 0;
    bool bSQL_ATTR_ASYNC_ENABLE = false;
    unsigned long nSQL_ATTR_CONCURRENCY = 0;
    bool bSQL_ATTR_CONCURRENCY = false;

private:
    enum class Handling
    {
        Plain,
        Execution,
        Catalog
    };

    template<typename Call> SQLRETURN doWait(Call call, bool& bCancelRequested);
    SQLRETURN doResult(SQLRETURN nReturn, Handling nHandling, bool bCancelRequested, time_t tStart);
    SQLRETURN doPrepareHandle();
    template<typename Call> SQLRETURN doCatalog(Call call);
    SQLRETURN setStmtAttr(
        SQLINTEGER nAttribute, unsigned long nValue, const char* pszName, bool& bSet, unsigned long& nCached);
    SQLRETURN getStmtAttr(
        SQLINTEGER nAttribute, unsigned long* pnValue, const char* pszName, unsigned long& nCached);
    long getColumnSize(int nColumn);
    void doResetColumns();

    SQLLEN nZeroIndicator = 0; // indicator of the integer binds, read when the statement runs
    // Reads a value into vecBuffer (see getStringData): *pnBytes bytes of it; false for NULL or
    // when it cannot be read.
    bool doReadData(int nColumn, int nColumnSize, bool bWide, bool* pbNull, size_t* pnBytes);

    std::vector<char> vecBuffer; // reused by getStringData
    std::vector<long> vecColumnSize; // described column sizes of the open result, -2 when unknown
};
