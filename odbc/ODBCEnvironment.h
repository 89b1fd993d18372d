// The ODBC environment handle, with the lists of installed drivers and configured data sources.
// Its children are its connections.
#pragma once

#include "ODBCOperation.h"

#include <sql.h>

class ODBCEnvironment : public ODBCOperation
{
public:
    ODBCEnvironment();
    ~ODBCEnvironment() override;

    const char* getZClassName() const override { return "ODBCEnvironment"; }

    // One step of the driver list: nDirection is SQL_FETCH_FIRST or SQL_FETCH_NEXT. Buffer sizes
    // are in wide characters. Returns SQL_NO_DATA after the last driver.
    virtual SQLRETURN getDriver(SQLUSMALLINT nDirection, SQLWCHAR* pszDriverDescription,
        SQLSMALLINT nBufferLength1, SQLSMALLINT* pnDescriptionLengthPtr, SQLWCHAR* pszDriverAttributes,
        SQLSMALLINT nBufferLength2, SQLSMALLINT* pnAttributesLengthPtr);
    // One step of the data-source list, in the same way.
    virtual SQLRETURN getDataSource(SQLUSMALLINT nDirection, SQLWCHAR* pszServerName,
        SQLSMALLINT nBufferLength1, SQLSMALLINT* pnNameLength1Ptr, SQLWCHAR* pszDescription,
        SQLSMALLINT nBufferLength2, SQLSMALLINT* pnNameLength2Ptr);
    virtual SQLHENV getEnv();
    // Opens the installer's data-source manager; true when it reports success.
    virtual bool doManageDataSources(void* hWnd);
    virtual bool doAlloc();
    virtual bool doFree();
    using ODBCOperation::doErrors;
    void doErrors(ODBCMessage::MessageTypes nType) override;

    SQLHENV hEnv = SQL_NULL_HENV;
};
