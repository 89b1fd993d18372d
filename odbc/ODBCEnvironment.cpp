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

SQLRETURN ODBCEnvironment::getDriver(SQLUSMALLINT nDirection, SQLWCHAR* pszDriverDescription,
    SQLSMALLINT nBufferLength1, SQLSMALLINT* pnDescriptionLengthPtr, SQLWCHAR* pszDriverAttributes,
    SQLSMALLINT nBufferLength2, SQLSMALLINT* pnAttributesLengthPtr)
{
    if (!hEnv && !doAlloc())
        return SQL_ERROR;
    const SQLRETURN nReturn = SQLDriversW(hEnv, nDirection, pszDriverDescription, nBufferLength1,
        pnDescriptionLengthPtr, pszDriverAttributes, nBufferLength2, pnAttributesLengthPtr);
    switch (nReturn) {
    case SQL_SUCCESS:
    case SQL_NO_DATA:
        return nReturn;
    case SQL_SUCCESS_WITH_INFO:
        doErrors(ODBCMessage::Info);
        return nReturn;
    case SQL_ERROR:
    case SQL_INVALID_HANDLE:
        doErrors(ODBCMessage::Error);
        return nReturn;
    default:
        doErrors(ODBCMessage::Error);
        doMessage(ODBCMessage::Error, "[Varnix++] getDriver(): Invalid return value from SQLDrivers()");
        return SQL_ERROR;
    }
}

SQLRETURN ODBCEnvironment::getDataSource(SQLUSMALLINT nDirection, SQLWCHAR* pszServerName,
    SQLSMALLINT nBufferLength1, SQLSMALLINT* pnNameLength1Ptr, SQLWCHAR* pszDescription,
    SQLSMALLINT nBufferLength2, SQLSMALLINT* pnNameLength2Ptr)
{
    if (!hEnv && !doAlloc())
        return SQL_ERROR;
    const SQLRETURN nReturn = SQLDataSourcesW(hEnv, nDirection, pszServerName, nBufferLength1,
        pnNameLength1Ptr, pszDescription, nBufferLength2, pnNameLength2Ptr);
    switch (nReturn) {
    case SQL_SUCCESS:
    case SQL_NO_DATA:
        return nReturn;
    case SQL_SUCCESS_WITH_INFO:
        doErrors(ODBCMessage::Info);
        return nReturn;
    case SQL_ERROR:
    case SQL_INVALID_HANDLE:
        doErrors(ODBCMessage::Error);
        return nReturn;
    default:
        doErrors(ODBCMessage::Error);
        doMessage(
            ODBCMessage::Error, "[Varnix++] getDataSource(): Invalid return value from SQLDataSources()");
        return SQL_ERROR;
    }
}

SQLHENV ODBCEnvironment::getEnv()
{
    return hEnv;
}

bool ODBCEnvironment::doManageDataSources(void* hWnd)
{
    return SQLManageDataSources(static_cast<HWND>(hWnd)) != 0;
}

bool ODBCEnvironment::doAlloc()
{
    if (hEnv) {
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): hEnv already allocated");
        return false;
    }
    SQLRETURN nReturn = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv);
    switch (nReturn) {
    case SQL_SUCCESS:
    case SQL_SUCCESS_WITH_INFO:
        break;
    case SQL_ERROR:
    case SQL_INVALID_HANDLE:
        doErrors(ODBCMessage::Error);
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): Failed to allocate environment");
        hEnv = SQL_NULL_HENV;
        return false;
    default:
        doErrors(ODBCMessage::Error);
        doMessage(ODBCMessage::Error, "[Varnix++] doAlloc(): Invalid return value from SQLAllocHandle()");
        hEnv = SQL_NULL_HENV;
        return false;
    }
    if (nReturn == SQL_SUCCESS_WITH_INFO)
        doErrors(ODBCMessage::Info);

    nReturn = SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (nReturn == SQL_SUCCESS_WITH_INFO)
        doErrors(ODBCMessage::Info);
    else if (nReturn != SQL_SUCCESS) {
        // Without ODBC 3 behaviour the handle is of no use to the classes: give it back.
        doErrors(ODBCMessage::Error);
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
