// UTF-8 helpers of the ODBC classes and the SQL shell: decoding to and encoding from code points,
// stepping through UTF-8 text, escapes, a UTF-8 aware printf, locale and input checks, and the
// conversions to and from the driver manager's wide characters.
//
// The driver manager's wide character (SQLWCHAR) is a 16-bit UTF-16 code unit: characters outside
// the Basic Multilingual Plane cross the ODBC boundary as surrogate pairs.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sqltypes.h>

// Decodes UTF-8 `src` (`srcsz` bytes, or -1 for NUL-terminated) into at most `sz` - 1 code points
// and a terminating 0. Returns the number of code points stored.
int u8_toucs(uint32_t* dest, int sz, const char* src, int srcsz);
// Encodes code points (`srcsz` of them, or -1 for 0-terminated) into `dest` of `sz` bytes. Values
// from 0x110000 up are skipped. Returns the number of code points consumed.
int u8_toutf8(char* dest, int sz, const uint32_t* src, int srcsz);
// Writes the UTF-8 form of `ch` (1 to 4 bytes) and returns its length; 0 for values from 0x110000.
int u8_wc_toutf8(char* dest, uint32_t ch);

// Converts NUL-terminated UTF-8 to wide characters for the driver manager, into `dest` of
// `nDestBytes` bytes; the result is always terminated. Returns the number of wide units stored.
int u8_convertToSQLTCHAR(const char* src, SQLWCHAR* dest, int nDestBytes);
// The UTF-8 form of `nCount` wide characters, up to the first NUL. Unpaired surrogates become
// U+FFFD.
std::string str_convertFromSQLTCHAR(const SQLWCHAR* src, int nCount);
// Appends the UTF-8 form of `nCount` wide characters (all of them, NULs included) to `out`.
void str_appendFromSQLTCHAR(std::string& out, const SQLWCHAR* src, size_t nCount);
// Number of wide units that the NUL-terminated UTF-8 text needs, the terminator not counted.
int u8_sqltcharlen(const char* src);
// NUL-terminated wide form of a UTF-8 text, ready to be passed with SQL_NTS.
std::vector<SQLWCHAR> u8_toSQLTCHAR(const char* src);
inline std::vector<SQLWCHAR> u8_toSQLTCHAR(const std::string& src)
{
    return u8_toSQLTCHAR(src.c_str());
}

// printf into UTF-8, written to standard output in the locale's character set.
int u8_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int u8_vprintf(const char* fmt, va_list ap);

// Whether a locale name (as setlocale gives it) names the UTF-8 code set.
bool locale_is_utf8(const char* locale);
// Whether every sequence of the NUL-terminated text is complete and well formed; otherwise
// `*pnCode` is 1 (a sequence runs past the end) or 2 (an ill-formed sequence).
bool isUTF8String(const char* psz, unsigned char* pnCode);

// Character stepping inside NUL-terminated UTF-8 text.
int u8_seqlen(const char* s);
uint32_t u8_nextchar(const char* s, int* i);
int u8_strlen(const char* s);
int u8_offset(const char* str, int charnum);
int u8_charnum(const char* s, int offset);
void u8_inc(const char* s, int* i);
void u8_dec(const char* s, int* i);
const char* u8_strchr(const char* s, uint32_t ch, int* charn);
const char* u8_memchr(const char* s, uint32_t ch, size_t sz, int* charn);

// Escapes.
bool octal_digit(char c);
bool hex_digit(char c);
int u8_read_escape_sequence(const char* src, uint32_t* dest);
int u8_unescape(char* buf, int sz, const char* src);
int u8_escape_wchar(char* buf, int sz, uint32_t ch);
int u8_escape(char* buf, int sz, const char* src, bool escape_quotes);

// Prints `prompt` and reads one line (at most 4095 bytes) from standard input as UTF-8, converted
// from the locale's character set when `locale` is not a UTF-8 locale. The caller frees the
// result with free(); null at the end of input.
char* get_utf8_input(const char* prompt, const char* locale);

// Converts NUL-terminated UTF-8 into UTF-16 (`nDestBytes` bytes, one unit kept for the terminating
// zero), leniently; reports a problem on standard error with the caller's file and line. Returns
// the conversion result (0 when complete).
int u8_toutf16_priv(const char* src, uint16_t* dest, int nDestBytes, const char* file, int line);
