/*
 * Turns the results of ODBC calls into messages that gather on the wrapper of the handle. doReturn
 * and doReport sort a return code and call the derived class's one-argument doErrors; the
 * three-argument form reads a handle's diagnostic records and appends the messages. While reading,
 * it also checks the SQLSTATEs and marks the connection concerned as lost or rolled back. ODBC
 * keeps records only for the latest call on a handle, so they must be read before the next one.
 */
#include "ODBCOperation.h"

#include "ODBCConnection.h"
#include "ODBCStatement.h"
#include "utf8.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <cstring>
#include <vector>

ODBCOperation::ODBCOperation(ODBCObject* pParent)
    : ODBCObject(pParent)
{
    // Messages are made without a parent, so this list has to delete them.
    listMessages.bAutoDelete = true;
}

ODBCOperation::~ODBCOperation()
{
    listMessages.doClear();
}

ODBCMessage* ODBCOperation::getNewMessage(
    ODBCMessage::MessageTypes nType, const char* pszSqlState, const char* pszText, long nNativeCode)
{
    return new ODBCMessage(nType, pszSqlState, pszText, nNativeCode);
}

ODBCObjectList* ODBCOperation::getMessages()
{
    return &listMessages;
}

void ODBCOperation::doMessage(ODBCMessage::MessageTypes nType, const char* pszText)
{
    listMessages.doAppend(getNewMessage(nType, nullptr, pszText, -1));
}

SQLRETURN ODBCOperation::doReturn(SQLRETURN nReturn, const char* pszInvalid, bool bNoData)
{
    switch (nReturn) {
    case SQL_SUCCESS:
        return nReturn;
    case SQL_NO_DATA:
        if (bNoData)
            return nReturn;
        // Where the caller did not allow for it, SQL_NO_DATA (100) goes on to the tail below:
        // Error messages are added and SQL_ERROR (-1) is returned.
        break;
    case SQL_SUCCESS_WITH_INFO:
        doErrors(ODBCMessage::Info);
        return nReturn;
    case SQL_ERROR:
    case SQL_INVALID_HANDLE:
        doErrors(ODBCMessage::Error);
        return nReturn;
    default:
        break;
    }
    doErrors(ODBCMessage::Error);
    if (pszInvalid)
        doMessage(ODBCMessage::Error, pszInvalid);
    return SQL_ERROR;
}

void ODBCOperation::doReport(SQLRETURN nReturn)
{
    if (nReturn == SQL_SUCCESS_WITH_INFO)
        doErrors(ODBCMessage::Info);
    else if (nReturn != SQL_SUCCESS)
        doErrors(ODBCMessage::Error);
}

void ODBCOperation::doNoteRolledBack()
{
    // The connection is found by the object's real type; for an environment, or a statement
    // without a connection, nothing is marked.
    if (auto* pconnection = dynamic_cast<ODBCConnection*>(this))
        pconnection->setRolledBack();
    else if (auto* pstatement = dynamic_cast<ODBCStatement*>(this); pstatement && pstatement->pconnection)
        pstatement->pconnection->setRolledBack();
}

void ODBCOperation::doNoteLost()
{
    if (auto* pconnection = dynamic_cast<ODBCConnection*>(this))
        pconnection->setLost();
    else if (auto* pstatement = dynamic_cast<ODBCStatement*>(this); pstatement && pstatement->pconnection)
        pstatement->pconnection->setLost();
}

void ODBCOperation::doErrors(ODBCMessage::MessageTypes nType, int nHandleType, void* hHandle)
{
    const SQLSMALLINT nBuffer = 513;
    SQLSMALLINT nRecord = 1;
    for (;;) {
        SQLWCHAR szState[6] = {};
        SQLINTEGER nNative = 0;
        std::vector<SQLWCHAR> text(nBuffer);
        SQLSMALLINT nLength = 0;
        SQLRETURN nReturn = SQLGetDiagRecW(
            SQLSMALLINT(nHandleType), hHandle, nRecord, szState, &nNative, text.data(), nBuffer, &nLength);
        // nLength leaves out the terminator, so 513 or more cannot have fitted; a text of 600
        // characters is read again into 601.
        if (nReturn == SQL_SUCCESS_WITH_INFO && nLength >= nBuffer) {
            // A long text: read the record again into a buffer that holds it whole.
            text.assign(size_t(nLength) + 1, 0);
            nReturn = SQLGetDiagRecW(SQLSMALLINT(nHandleType), hHandle, nRecord, szState, &nNative,
                text.data(), SQLSMALLINT(text.size()), &nLength);
        }
        // A handle without records ends here on the first pass and adds no message.
        if (nReturn == SQL_NO_DATA)
            break;
        ODBCMessage* pMessage = nullptr;
        if (nReturn == SQL_SUCCESS) {
            const std::string state = str_convertFromSQLTCHAR(szState, 5);
            // Keeps the length below the buffer's size, so a driver that reports more than it
            // wrote cannot make the conversion read past the end.
            const int nChars = nLength < SQLSMALLINT(text.size()) ? nLength : SQLSMALLINT(text.size() - 1);
            const std::string message = str_convertFromSQLTCHAR(text.data(), nChars);
            pMessage = getNewMessage(nType, state.c_str(), message.c_str(), long(nNative));
        } else {
            // The record could not be read, so a message of our own takes its place, as an Error
            // even when the caller asked for Info.
            const char* pszText = nullptr;
            switch (nReturn) {
            case SQL_SUCCESS_WITH_INFO:
                pszText
                    = "[Varnix++] doErrors(): Failed to get error information from driver or data source. "
                      "Buffer to small.";
                break;
            case SQL_ERROR:
                pszText
                    = "[Varnix++] doErrors(): Failed to get error information from driver or data source.";
                break;
            case SQL_INVALID_HANDLE:
                pszText
                    = "[Varnix++] doErrors(): Failed to get error information from driver or data source. "
                      "Invalid handle.";
                break;
            default:
                pszText
                    = "[Varnix++] doErrors(): Failed to get error information from driver or data source. "
                      "Unknown return code from SQLGetDiagRec().";
                break;
            }
            pMessage = getNewMessage(ODBCMessage::Error, nullptr, pszText, -1);
        }
        // From here the list owns the message; the checks below still read it.
        listMessages.doAppend(pMessage);
        // A failure that says the session has ended marks its connection lost.
        if (pMessage->nType == ODBCMessage::Error && ODBCConnection::isLostState(pMessage->szSqlState))
            doNoteLost();
        // PostgreSQL answers 25P02 to every statement of a transaction that it has aborted.
        if (pMessage->nType == ODBCMessage::Error && strncmp(pMessage->szSqlState, "25P02", 5) == 0)
            doNoteRolledBack();
        ++nRecord;
        // A text that did not fit even the second time costs only its own record and the next is
        // read; any other failure ends the loop after one message, so a bad handle cannot keep it
        // running.
        if (nReturn != SQL_SUCCESS && nReturn != SQL_SUCCESS_WITH_INFO)
            break;
    }
}
