// Text helpers of the SQL shell, shared by its source files: UTF-8 texts cut on whole characters,
// padded fields, HTML escapes, doubled quotes, the locale's character set and the driver manager's
// wide characters.
#pragma once

#include "utf8.h"

#include <sql.h>
#include <sqltypes.h>

#include <string>
#include <vector>

namespace isqltext {

// Cuts a UTF-8 text to at most `nBytes` bytes without splitting a character.
void cutText(std::string* pstring, size_t nBytes);

// Appends a text left-aligned in a field of `nWidth` bytes, cut to the field when longer.
void appendField(std::string* pstringOut, const std::string& string, int nWidth);

// Appends a text padded with blanks to at least `nWidth` bytes (never cut).
void appendPadded(std::string* pstringOut, const std::string& string, size_t nWidth);

// Appends a text with the characters that HTML gives a meaning escaped.
void appendHTML(std::string* pstringOut, const std::string& string);

// Appends a text with every occurrence of the quote text doubled.
void appendQuoted(std::string* pstringOut, const std::string& string, const std::string& stringQuote);

// Number of characters of a UTF-8 text.
int characterCount(const std::string& string);

// Converts text of the locale's multibyte character set to UTF-8; false when it is not valid.
bool localeToUTF8(const char* psz, std::string* pstringOut);

// The UTF-8 form of wide text of `nUnits` units, up to the first NUL.
std::string fromWide(const SQLWCHAR* p, size_t nUnits);

// Overwrites a text in place, so that a password leaves no copy behind.
void wipe(std::string* pstring);

// A wide text for the driver manager, or null for a missing text.
struct WideText
{
    explicit WideText(const char* psz)
    {
        if (psz) {
            vector = u8_toSQLTCHAR(psz);
            bValid = true;
        }
    }
    SQLWCHAR* data() { return bValid ? vector.data() : nullptr; }
    SQLSMALLINT length() const { return bValid ? SQLSMALLINT(SQL_NTS) : SQLSMALLINT(0); }

    std::vector<SQLWCHAR> vector;
    bool bValid = false;
};

} // namespace isqltext
