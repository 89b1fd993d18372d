/*
 * Holds one diagnostic with its own copies of the SQLSTATE and text, so the caller's buffers may
 * go once the constructor returns.
 */
#include "ODBCMessage.h"

#include "Diagnostics.h"

#include <cstring>

ODBCMessage::ODBCMessage(MessageTypes nType, const char* pszSqlState, const char* pszText, long nNativeCode)
    : ODBCObject(nullptr)
    , nType(nType)
    , nNativeCode(nNativeCode)
{
    // Five blanks and the terminator; a shorter state keeps the rest of the padding, so "HY" is
    // stored with three blanks after it.
    memcpy(szSqlState, "     ", 6);
    if (pszSqlState) {
        for (int i = 0; i < 5 && pszSqlState[i]; ++i)
            szSqlState[i] = pszSqlState[i];
    }
    if (pszText) {
        // A byte from 0x80 to 0xBF can only continue a UTF-8 character; such a text is reported
        // but still stored.
        const unsigned char first = static_cast<unsigned char>(pszText[0]);
        if (first >= 0x80 && first <= 0xBF)
            vtDiag(DiagChannel::Output, nullptr, 0,
                "ODBCMessage::ODBCMessage input message string is not UTF8\n");
        const size_t n = strlen(pszText);
        pszMessage = new char[n + 1];
        memcpy(pszMessage, pszText, n + 1);
    }
}

ODBCMessage::~ODBCMessage()
{
    delete[] pszMessage;
}

const char* ODBCMessage::getTypeText() const
{
    switch (nType) {
    case Info:
        return "INFO";
    case Error:
        return "ERROR";
    }
    return "UNKNOWN";
}
