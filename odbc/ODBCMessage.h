// One ODBC diagnostic: its type, SQLSTATE, native code and UTF-8 text.
#pragma once

#include "ODBCObject.h"

class ODBCMessage : public ODBCObject
{
public:
    // Any other value reads as "UNKNOWN".
    enum MessageTypes : int
    {
        Info = 0,
        Error = 1
    };

    // Copies the first five characters of the SQLSTATE (five blanks when null) and the whole text.
    ODBCMessage(MessageTypes nType, const char* pszSqlState, const char* pszText, long nNativeCode);
    ~ODBCMessage() override;

    const char* getZClassName() const override { return "ODBCMessage"; }

    // "INFO", "ERROR" or "UNKNOWN".
    const char* getTypeText() const;

    MessageTypes nType;
    char szSqlState[6];
    char* pszMessage = nullptr; // UTF-8, owned; null when no text was given
    long nNativeCode; // the driver's code; -1 for the wrappers' own messages
};
