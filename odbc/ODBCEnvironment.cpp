/*
 * Owns the ODBC environment handle under which connections are allocated, and lists the installed
 * drivers and data sources. hEnv is the state everything shares: doAlloc() sets it, doFree()
 * clears it, and the two listing calls allocate it on first use. A handle that doAlloc() leaves in
 * hEnv has been switched to ODBC 3 behaviour. Teardown runs from the children up, connections
 * first and then the environment.
 */
#include "ODBCEnvironment.h"

#include "ODBCConnection.h"

#include <odbcinst.h>
#include <sqlext.h>
#include <sqlucode.h>

ODBCEnvironment::ODBCEnvironment()
    : ODBCOperation(nullptr)
{ }

ODBCEnvironment::~ODBCEnvironment()
{
    // Free the handles while the connections still exist; the base parts then delete them.
    if (hEnv)
        doFree();
}

// One call gives one driver: the position in the list is kept with hEnv between calls, so freeing
// the environment in the middle of a listing loses it.
SQLRETURN ODBCEnvironment::getDriver(SQLUSMALLINT nDirection, SQLWCHAR* pszDriverDescription,
    SQLSMALLINT nBufferLength1, SQLSMALLINT* pnDescriptionLengthPtr, SQLWCHAR* pszDriverAttributes,
    SQLSMALLINT nBufferLength2, SQLSMALLINT* pnAttributesLengthPtr)
{
    if (!hEnv && !doAlloc())
        return SQL_ERROR;
    const SQLRETURN nReturn = SQLDriversW(hEnv, nDirection, pszDriverDescription, nBufferLength1,
        pnDescriptionLengthPtr, pszDriverAttributes, nBufferLength2, pnAttributesLengthPtr);
    return doReturn(nReturn, "[Varnix++] getDriver(): Invalid return value from SQLDrivers()", true);
}

SQLRETURN ODBCEnvironment::getDataSource(SQLUSMALLINT nDirection, SQLWCHAR* pszServerName,
    SQLSMALLINT nBufferLength1, SQLSMALLINT* pnNameLength1Ptr, SQLWCHAR* pszDescription,
    SQLSMALLINT nBufferLength2, SQLSMALLINT* pnNameLength2Ptr)
{
    if (!hEnv && !doAlloc())
        return SQL_ERROR;
    const SQLRETURN nReturn = SQLDataSourcesW(hEnv, nDirection, pszServerName, nBufferLength1,
        pnNameLength1Ptr, pszDescription, nBufferLength2, pnNameLength2Ptr);
    return doReturn(nReturn, "[Varnix++] getDataSource(): Invalid return value from SQLDataSources()", true);
}

SQLHENV ODBCEnvironment::getEnv()
{
    return hEnv;
}

bool ODBCEnvironment::doManageDataSources(void* hWnd)
{
    // Needs no hEnv, so it works before doAlloc().
    return SQLManageDataSources(static_cast<HWND>(hWnd)) != 0;
}

bool ODBCEnvironment::doAlloc()
{
    if (hEnv) {
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): hEnv already allocated");
        return false;
    }
    SQLRETURN nReturn = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv);
    if (!ODBCSucceeded(
            doReturn(nReturn, "[Varnix++] doAlloc(): Invalid return value from SQLAllocHandle()"))) {
        if (nReturn == SQL_ERROR || nReturn == SQL_INVALID_HANDLE)
            doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): Failed to allocate environment");
        hEnv = SQL_NULL_HENV;
        return false;
    }

    // The version is passed as the pointer value itself, not as an address. It has to be set
    // before a connection is allocated on the handle.
    nReturn = SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    // Reported before the handle is freed below, because the diagnostics belong to it.
    doReport(nReturn);
    if (!ODBCSucceeded(nReturn)) {
        // Without ODBC 3 behaviour the handle is of no use to the classes: give it back.
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): Failed to set SQL_ATTR_ODBC_VERSION");
        SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
        hEnv = SQL_NULL_HENV;
        return false;
    }
    return true;
}

bool ODBCEnvironment::doFree()
{
    if (!hEnv) {
        doMessage(ODBCMessage::Error, "[Varnix++] doFree(): hEnv not allocated");
        return false;
    }
    // The driver manager refuses to free an environment that still has connections. If one cannot
    // be freed, the loop stops and hEnv stays allocated, though connections earlier in the list
    // have already been freed.
    for (ODBCObject* p = listChildren.pFirst; p; p = p->pNext) {
        ODBCConnection* pConnection = dynamic_cast<ODBCConnection*>(p);
        if (pConnection && pConnection->getDbc() && !ODBCSucceeded(pConnection->doFree(false)))
            return false;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
    hEnv = SQL_NULL_HENV;
    return true;
}

void ODBCEnvironment::doErrors(ODBCMessage::MessageTypes nType)
{
    ODBCOperation::doErrors(nType, SQL_HANDLE_ENV, hEnv);
}
