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

    ODBCObjectList listMessages; // owns its messages

protected:
    // Adds one of the wrappers' own messages: no SQLSTATE, native code -1.
    void doMessage(ODBCMessage::MessageTypes nType, const char* pszText);
};
