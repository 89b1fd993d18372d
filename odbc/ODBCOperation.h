// Base of the wrapper classes that own an ODBC handle: keeps the list of messages that their
// operations produce. The classes never throw; every failure, warning or note becomes a message.
#pragma once

#include "ODBCMessage.h"
#include "ODBCObject.h"

#include <sqltypes.h>

// True for SQL_SUCCESS and SQL_SUCCESS_WITH_INFO.
inline bool ODBCSucceeded(SQLRETURN n)
{
    return n == 0 || n == 1;
}

class ODBCOperation : public ODBCObject
{
public:
    explicit ODBCOperation(ODBCObject* pParent);
    ~ODBCOperation() override;

    // Creates a new message; the caller appends it to its own list at once. Override to see every
    // message as it is created (the override must still return a new message).
    virtual ODBCMessage* getNewMessage(
        ODBCMessage::MessageTypes nType, const char* pszSqlState, const char* pszText, long nNativeCode);
    // The messages; callers read them and clear the list when they have shown them.
    virtual ODBCObjectList* getMessages();
    // Turns the diagnostic records of a handle (type 1 environment, 2 connection, 3 statement)
    // into messages of the given type.
    virtual void doErrors(ODBCMessage::MessageTypes nType, int nHandleType, void* hHandle);
    // The diagnostic records of this object's own handle as messages of the given type.
    virtual void doErrors(ODBCMessage::MessageTypes nType) = 0;

    ODBCObjectList listMessages; // owns its messages

protected:
    // Adds one of the wrappers' own messages: no SQLSTATE, native code -1.
    void doMessage(ODBCMessage::MessageTypes nType, const char* pszText);
    // Marks the connection of this object (itself, or a statement's) lost.
    void doNoteLost();
    // Notes on the connection of this object that the server rolled back its transaction.
    void doNoteRolledBack();
    // Reports what a call on this object's handle returned. SQL_SUCCESS (and SQL_NO_DATA when
    // `bNoData`) is given back as it is; SQL_SUCCESS_WITH_INFO after the handle's records became
    // Info messages; SQL_ERROR and SQL_INVALID_HANDLE after they became Error messages. Any other
    // value is not a valid result: Error messages, then `pszInvalid` (when given), and SQL_ERROR.
    SQLRETURN doReturn(SQLRETURN nReturn, const char* pszInvalid, bool bNoData = false);
    // The shorter form for calls whose result is only reported: Info messages for
    // SQL_SUCCESS_WITH_INFO, Error messages for anything else but SQL_SUCCESS.
    void doReport(SQLRETURN nReturn);
};
