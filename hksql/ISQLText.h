// Text helpers of the SQL shell, shared by its source files: UTF-8 texts cut on whole characters,
// fields padded and cut by the columns a terminal shows, values cut with a mark, HTML escapes, the
// locale's character set and the driver manager's wide characters.
#pragma once

#include "utf8.h"

#include <sql.h>
#include <sqltypes.h>

#include <cstdint>
#include <string>
#include <vector>

namespace isqltext {

// Cuts a UTF-8 text to at most `nBytes` bytes without splitting a character.
void cutText(std::string* pstring, size_t nBytes);

// Columns a terminal gives one character: 2 for East Asian wide and full-width characters, 0 for
// combining marks and other characters of no width of their own, 1 for every other one.
int characterWidth(uint32_t nChar);

// Columns a UTF-8 text takes on a terminal.
int displayWidth(const std::string& string);

// Appends a text left-aligned in a field of `nWidth` terminal columns: cut to the field when wider
// (never inside a character; the marks that belong to the last character kept go with it), then
// padded with blanks to the field's width.
void appendField(std::string* pstringOut, const std::string& string, int nWidth);

// Appends a text padded with blanks to at least `nWidth` terminal columns (never cut).
void appendPadded(std::string* pstringOut, const std::string& string, size_t nWidth);

// The character that ends a value cut to the columns the user allowed it.
constexpr char cCutMark = '~';

// Appends a value in a field of `nWidth` terminal columns: whole and padded with blanks to the
// field's width, or, when `nLimit` is above 0 and the value takes more than `nLimit` columns, cut
// to `nLimit` - 1 columns (never inside a character) and ended by cCutMark, then padded.
void appendCell(std::string* pstringOut, const std::string& string, int nWidth, int nLimit);

// Appends a text with the characters that HTML gives a meaning escaped.
void appendHTML(std::string* pstringOut, const std::string& string);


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
