/*
 * Converts text between UTF-8, code points and 16-bit wide units, and steps through, searches,
 * escapes and prints UTF-8. Decoding follows two paths: u8_toucs and nextCodePoint take the
 * sequence length from the lead byte, while nextCharWithin, behind u8_nextchar and u8_memchr,
 * gathers bytes until the next one that starts a character. Encoding goes through u8_wc_toutf8,
 * whose result of 0 to 4 its callers add to their write position. The functions keep no state
 * between calls: positions live in the caller's pointers and indexes.
 */
#include "utf8.h"

#include "ConvertUTF.h"
#include "Diagnostics.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// Continuation bytes have the form 10xxxxxx, so anything else starts a character. NUL counts as a
// start too, which is what halts the stepping chains below at the terminator.
inline bool isutf(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The cast matters where char is signed: the byte 0xC3 would otherwise become a negative index
// into the table.
inline int trailing(char c)
{
    return trailingBytesForUTF8[static_cast<unsigned char>(c)];
}

const uint32_t replacementChar = 0xFFFD;

// Decodes the character at `src` whose lead byte announces `nb` continuation bytes (all present).
uint32_t decode(const char*& src, int nb)
{
    const UTF8* p = reinterpret_cast<const UTF8*>(src);
    const uint32_t ch = readUTF8(p, nb);
    src = reinterpret_cast<const char*>(p);
    return ch;
}

// Decodes one character for the wide conversions; stops at the NUL (returns false).
bool nextCodePoint(const char*& src, uint32_t& ch)
{
    if (*src == 0)
        return false;
    const int nb = trailing(*src);
    // A lead byte that announces more than 3 continuation bytes gives U+FFFD for that one byte;
    // the bytes after it are decoded on their own by later calls.
    if (nb > 3) {
        ++src;
        ch = replacementChar;
        return true;
    }
    // Looks for the NUL before decode reads the sequence, since decode takes nb on trust. src then
    // lands on the NUL, so the next call returns false.
    for (int k = 1; k <= nb; ++k) {
        if (src[k] == 0) {
            // A sequence cut short by the end of the text.
            src += k;
            ch = replacementChar;
            return true;
        }
    }
    ch = decode(src, nb);
    return true;
}

} // namespace

// A sequence that is cut short ends the conversion and stores nothing, where nextCodePoint would
// yield U+FFFD. With sz of 0 or less dest is not touched; otherwise one slot is held back for the
// final 0.
int u8_toucs(uint32_t* dest, int sz, const char* src, int srcsz)
{
    if (sz <= 0)
        return 0;
    const char* const srcEnd = src + srcsz;
    int i = 0;
    while (i < sz - 1) {
        if (srcsz == -1) {
            if (*src == 0)
                break;
        } else if (src >= srcEnd) {
            break;
        }
        int nb = trailing(*src);
        if (srcsz == -1) {
            // A sequence cut short by the terminator ends the text: nothing past it is read.
            int k = 1;
            while (k <= nb && src[k] != 0)
                ++k;
            if (k <= nb)
                break;
        } else if (src + nb >= srcEnd) {
            // The last byte of the sequence must lie before srcEnd: a 2-byte character with srcsz
            // 1 has src + 1 >= srcEnd, so it is not read.
            break;
        }
        if (nb > 3) {
            // Sequences longer than 4 bytes are not UTF-8: skip them as one replacement character.
            src += nb + 1;
            dest[i++] = replacementChar;
            continue;
        }
        dest[i++] = decode(src, nb);
    }
    dest[i] = 0;
    return i;
}

// A character goes in whole or not at all, and the return value tells the caller where to resume
// in src. The terminator is written when a byte is left over: U+00E9 fills 2 bytes without one,
// while in 3 bytes it is followed by NUL.
int u8_toutf8(char* dest, int sz, const uint32_t* src, int srcsz)
{
    char* const destEnd = dest + sz;
    int i = 0;
    while (srcsz < 0 ? src[i] != 0 : i < srcsz) {
        const uint32_t ch = src[i];
        char buf[4];
        // n is 0 for values from 0x110000 up, so they pass the size test, copy nothing and still
        // advance i.
        const int n = u8_wc_toutf8(buf, ch);
        if (n > destEnd - dest)
            break;
        memcpy(dest, buf, size_t(n));
        dest += n;
        ++i;
    }
    if (dest < destEnd)
        *dest = '\0';
    return i;
}

// Writes no terminator. Surrogate values are not singled out and take the 3-byte form, so a caller
// that must not emit them replaces them first, as str_appendFromSQLTCHAR does.
int u8_wc_toutf8(char* dest, uint32_t ch)
{
    if (ch < 0x80) {
        dest[0] = char(ch);
        return 1;
    }
    // The top bits go into the lead byte and 6 bits into each continuation byte: for 0xE9, 0xE9 >>
    // 6 is 3, giving 0xC3, and 0x29 | 0x80 gives 0xA9.
    if (ch < 0x800) {
        dest[0] = char((ch >> 6) | 0xC0);
        dest[1] = char((ch & 0x3F) | 0x80);
        return 2;
    }
    if (ch < 0x10000) {
        dest[0] = char((ch >> 12) | 0xE0);
        dest[1] = char(((ch >> 6) & 0x3F) | 0x80);
        dest[2] = char((ch & 0x3F) | 0x80);
        return 3;
    }
    if (ch < 0x110000) {
        dest[0] = char((ch >> 18) | 0xF0);
        dest[1] = char(((ch >> 12) & 0x3F) | 0x80);
        dest[2] = char(((ch >> 6) & 0x3F) | 0x80);
        dest[3] = char((ch & 0x3F) | 0x80);
        return 4;
    }
    return 0;
}

int u8_convertToSQLTCHAR(const char* src, SQLWCHAR* dest, int nDestBytes)
{
    // The division drops an odd trailing byte. The tests against capacity - 1 below keep the last
    // unit for the terminator.
    const int capacity = nDestBytes / int(sizeof(SQLWCHAR));
    if (capacity <= 0)
        return 0;
    int n = 0;
    uint32_t ch = 0;
    while (nextCodePoint(src, ch)) {
        if (ch >= 0x110000)
            ch = replacementChar;
        // A pair is stored whole or not at all, so a full buffer does not split it. U+1F600 less
        // 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten bits 0x200 give
        // 0xDE00.
        if (ch >= 0x10000) {
            if (n + 2 > capacity - 1)
                break;
            ch -= 0x10000;
            dest[n++] = SQLWCHAR(0xD800 + (ch >> 10));
            dest[n++] = SQLWCHAR(0xDC00 + (ch & 0x3FF));
        } else {
            if (n + 1 > capacity - 1)
                break;
            dest[n++] = SQLWCHAR(ch);
        }
    }
    dest[n] = 0;
    return n;
}

void str_appendFromSQLTCHAR(std::string& out, const SQLWCHAR* src, size_t nCount)
{
    const size_t start = out.size();
    // Three bytes per unit is the upper bound: a single unit takes at most 3, and a surrogate pair
    // takes 4 for its two units. The final resize cuts off what was not used.
    out.resize(start + nCount * 3);
    char* p = &out[0] + start;
    for (size_t i = 0; i < nCount; ++i) {
        uint32_t ch = src[i];
        if (ch < 0x80) {
            *p++ = char(ch);
            continue;
        }
        if (ch >= 0xD800 && ch <= 0xDFFF) {
            // The i + 1 test keeps the look-ahead inside nCount. 0xD83D 0xDE00 becomes 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            if (ch <= 0xDBFF && i + 1 < nCount && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
                ch = 0x10000 + ((ch - 0xD800) << 10) + (uint32_t(src[i + 1]) - 0xDC00);
                ++i;
            } else {
                ch = replacementChar;
            }
        }
        p += u8_wc_toutf8(p, ch);
    }
    out.resize(size_t(p - out.data()));
}

std::string str_convertFromSQLTCHAR(const SQLWCHAR* src, int nCount)
{
    std::string out;
    if (!src || nCount <= 0)
        return out;
    // The text is cut at the first NUL here, because str_appendFromSQLTCHAR converts NULs like
    // other units.
    size_t n = 0;
    while (n < size_t(nCount) && src[n] != 0)
        ++n;
    str_appendFromSQLTCHAR(out, src, n);
    return out;
}

// Must count just as u8_convertToSQLTCHAR stores, because u8_toSQLTCHAR sizes its buffer from it.
// Values from 0x110000 count as one unit, since they are stored as U+FFFD.
int u8_sqltcharlen(const char* src)
{
    int n = 0;
    uint32_t ch = 0;
    while (nextCodePoint(src, ch))
        n += (ch >= 0x10000 && ch < 0x110000) ? 2 : 1;
    return n;
}

std::vector<SQLWCHAR> u8_toSQLTCHAR(const char* src)
{
    if (!src)
        src = "";
    // One unit more than the terminator: the driver manager's conversion of SQL_NTS texts reads a
    // little past the terminator.
    std::vector<SQLWCHAR> out(size_t(u8_sqltcharlen(src)) + 2, 0);
    // The size passed leaves out the spare unit, which stays 0. For "ab" the vector has 4 units,
    // of which 3 are offered: two characters and the terminator.
    u8_convertToSQLTCHAR(src, out.data(), int((out.size() - 1) * sizeof(SQLWCHAR)));
    return out;
}

// Formats in UTF-8 first, then prints as wide text so that the C library converts it to the
// locale. The result counts code points, not bytes, and is negative when formatting fails twice.
int u8_vprintf(const char* fmt, va_list ap)
{
    std::vector<char> buf(512);
    // vsnprintf uses up the list it is given, so each attempt gets its own copy and ap stays fresh
    // for a retry.
    va_list ap2;
    va_copy(ap2, ap);
    int cnt = vsnprintf(buf.data(), buf.size(), fmt, ap2);
    va_end(ap2);
    if (cnt < 0) {
        buf.resize(buf.size() * 2);
        va_copy(ap2, ap);
        cnt = vsnprintf(buf.data(), buf.size(), fmt, ap2);
        va_end(ap2);
        if (cnt < 0)
            return cnt;
    } else if (size_t(cnt) >= buf.size()) {
        // cnt is the full length without the NUL: 600 bytes of output do not fit in 512, and the
        // second attempt gets 601.
        buf.resize(size_t(cnt) + 1);
        va_copy(ap2, ap);
        cnt = vsnprintf(buf.data(), buf.size(), fmt, ap2);
        va_end(ap2);
    }
    // The C library's wide characters are UCS-4 code points here.
    static_assert(sizeof(wchar_t) == 4, "wchar_t must hold one code point");
    // One slot per byte is enough, as each code point consumes at least one byte.
    std::vector<wchar_t> wcs(strlen(buf.data()) + 1);
    const char* p = buf.data();
    size_t n = 0;
    uint32_t ch = 0;
    while (nextCodePoint(p, ch))
        wcs[n++] = wchar_t(ch);
    wcs[n] = 0;
    printf("%ls", wcs.data());
    return int(n);
}

int u8_printf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const int cnt = u8_vprintf(fmt, args);
    va_end(args);
    return cnt;
}

// Tests the code set after the first dot, ended by '@', '+' or ','. "en_US.UTF-8@euro" yields
// "UTF-8" and true. The comparison is exact, so "UTF8" and "utf-8" give false, as does a name
// without a dot.
bool locale_is_utf8(const char* locale)
{
    if (!locale)
        return false;
    const char* cp = locale;
    for (; *cp != '\0' && *cp != '@' && *cp != '+' && *cp != ','; ++cp) {
        if (*cp == '.') {
            const char* encoding = ++cp;
            for (; *cp != '\0' && *cp != '@' && *cp != '+' && *cp != ','; ++cp)
                ;
            const size_t len = size_t(cp - encoding);
            return (len == 5 && !strncmp(encoding, "UTF-8", 5))
                || (len == 4 && !strncmp(encoding, "utf8", 4));
        }
    }
    return false;
}

// An empty text counts as valid. On success *pnCode is left as it was, so it has meaning only
// after a false result.
bool isUTF8String(const char* psz, unsigned char* pnCode)
{
    const UTF8* p = reinterpret_cast<const UTF8*>(psz);
    const UTF8* const end = p + strlen(psz);
    while (p < end) {
        const int length = trailingBytesForUTF8[*p] + 1;
        // Must come before isLegalUTF8, which may read length bytes from p.
        if (length > end - p) {
            if (pnCode)
                *pnCode = 1;
            return false;
        }
        if (!isLegalUTF8(p, length)) {
            if (pnCode)
                *pnCode = 2;
            return false;
        }
        p += length;
    }
    return true;
}

// Goes by the lead byte alone; whether the continuation bytes are present is not checked.
int u8_seqlen(const char* s)
{
    return trailing(*s) + 1;
}

namespace {

// Decodes the character that starts at s[i] and moves i past it, reading no further than `sz`
// bytes and stopping at a NUL.
uint32_t nextCharWithin(const char* s, size_t& i, size_t sz)
{
    uint32_t ch = 0;
    int n = 0;
    do {
        ch <<= 6;
        ch += static_cast<unsigned char>(s[i++]);
        n++;
    } while (i < sz && s[i] && !isutf(s[i]));
    // The sum still holds the marker bits of the bytes, and the table entry for the length takes
    // them off at once. For 0xC3 0xA9 it is (0xC3 << 6) + 0xA9 = 0x3169, less 0x3080 = 0xE9. The
    // cap keeps the index inside the table.
    return ch - offsetsFromUTF8[(n > 6 ? 6 : n) - 1];
}

} // namespace

uint32_t u8_nextchar(const char* s, int* i)
{
    // The index moves past the terminator too, so a loop that ends on 0 must not go on reading at
    // *i.
    if (!s[*i]) {
        ++(*i);
        return 0;
    }
    size_t j = size_t(*i);
    const uint32_t ch = nextCharWithin(s, j, SIZE_MAX);
    *i = int(j);
    return ch;
}

int u8_strlen(const char* s)
{
    int count = 0;
    int i = 0;
    while (u8_nextchar(s, &i) != 0)
        count++;
    return count;
}

int u8_offset(const char* str, int charnum)
{
    int offs = 0;
    // Each round moves 1 to 4 bytes and stops early at the next character start or the NUL. A
    // charnum beyond the end gives the offset of the terminator.
    while (charnum > 0 && str[offs]) {
        (void)(isutf(str[++offs]) || isutf(str[++offs]) || isutf(str[++offs]) || ++offs);
        charnum--;
    }
    return offs;
}

int u8_charnum(const char* s, int offset)
{
    int charnum = 0;
    int offs = 0;
    // An offset inside a character counts that character as passed: offset 1 in a text that starts
    // with a 2-byte character gives 1.
    while (offs < offset && s[offs]) {
        (void)(isutf(s[++offs]) || isutf(s[++offs]) || isutf(s[++offs]) || ++offs);
        charnum++;
    }
    return charnum;
}

void u8_inc(const char* s, int* i)
{
    if (!s[*i])
        return;
    (void)(isutf(s[++(*i)]) || isutf(s[++(*i)]) || isutf(s[++(*i)]) || ++(*i));
}

// Steps back until a byte that starts a character, at most 4 bytes, and does not go below index 0.
void u8_dec(const char* s, int* i)
{
    if (*i <= 0)
        return;
    (void)((*i > 0 && isutf(s[--(*i)])) || (*i > 0 && isutf(s[--(*i)])) || (*i > 0 && isutf(s[--(*i)]))
        || (*i > 0 && --(*i)));
}

const char* u8_strchr(const char* s, uint32_t ch, int* charn)
{
    return u8_memchr(s, ch, strlen(s), charn);
}

// sz is in bytes, and a NUL ends the search earlier. nextCharWithin has already moved i past the
// match, so lasti keeps its start. Without a match *charn is the number of characters scanned.
const char* u8_memchr(const char* s, uint32_t ch, size_t sz, int* charn)
{
    size_t i = 0;
    size_t lasti = 0;
    int n = 0;
    while (i < sz && s[i]) {
        if (nextCharWithin(s, i, sz) == ch) {
            if (charn)
                *charn = n;
            return &s[lasti];
        }
        lasti = i;
        n++;
    }
    if (charn)
        *charn = n;
    return nullptr;
}

bool octal_digit(char c)
{
    return c >= '0' && c <= '7';
}

bool hex_digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// str points just after the backslash, and the result is the number of bytes used from there. An
// unknown ASCII letter stands for itself.
int u8_read_escape_sequence(const char* str, uint32_t* dest)
{
    // Room for the 8 digits of the longest form; the zero fill terminates them for strtoul.
    char digs[9] = {};
    int dno = 0;
    int i = 1;
    uint32_t ch = static_cast<unsigned char>(str[0]);
    switch (str[0]) {
    case 'n':
        ch = 10;
        break;
    case 't':
        ch = 9;
        break;
    case 'r':
        ch = 13;
        break;
    case 'b':
        ch = 8;
        break;
    case 'f':
        ch = 12;
        break;
    case 'v':
        ch = 11;
        break;
    case 'a':
        ch = 7;
        break;
    default:
        if (octal_digit(str[0])) {
            i = 0;
            do {
                digs[dno++] = str[i++];
            } while (octal_digit(str[i]) && dno < 3);
            ch = uint32_t(strtoul(digs, nullptr, 8));
        } else if (str[0] == 'x' || str[0] == 'u' || str[0] == 'U') {
            const int maxDigits = str[0] == 'x' ? 2 : (str[0] == 'u' ? 4 : 8);
            // "x41" gives 0x41 and uses 3 bytes. With no digit after it, the letter stands for
            // itself and 1 byte is used.
            while (hex_digit(str[i]) && dno < maxDigits)
                digs[dno++] = str[i++];
            if (dno > 0)
                ch = uint32_t(strtoul(digs, nullptr, 16));
        } else if (static_cast<unsigned char>(str[0]) >= 0x80) {
            // Any other character stands for itself, whole.
            i = 0;
            ch = u8_nextchar(str, &i);
        }
    }
    *dest = ch;
    return i;
}

int u8_unescape(char* buf, int sz, const char* src)
{
    int c = 0;
    while (*src && c < sz) {
        char temp[4];
        int amt = 0;
        // A backslash at the very end has nothing to escape and is copied as plain text.
        if (*src == '\\' && src[1] != 0) {
            uint32_t ch = 0;
            src += 1 + u8_read_escape_sequence(src + 1, &ch);
            amt = u8_wc_toutf8(temp, ch);
            if (amt > sz - c)
                break;
            memcpy(&buf[c], temp, size_t(amt));
        } else {
            // Plain text is copied one whole character at a time.
            int i = 0;
            u8_inc(src, &i);
            amt = i;
            if (amt > sz - c)
                break;
            memcpy(&buf[c], src, size_t(amt));
            src += amt;
        }
        c += amt;
    }
    // Output that fills buf exactly gets no terminator, so the returned byte count marks its end.
    if (c < sz)
        buf[c] = '\0';
    return c;
}

int u8_escape_wchar(char* buf, int sz, uint32_t ch)
{
    // A negative size would turn into a huge size_t. With 0, snprintf writes nothing but still
    // returns the length needed, which u8_escape relies on to notice a lack of room.
    const size_t n = sz > 0 ? size_t(sz) : 0;
    switch (ch) {
    case 10:
        return snprintf(buf, n, "\\n");
    case 9:
        return snprintf(buf, n, "\\t");
    case 13:
        return snprintf(buf, n, "\\r");
    case 8:
        return snprintf(buf, n, "\\b");
    case 12:
        return snprintf(buf, n, "\\f");
    case 11:
        return snprintf(buf, n, "\\v");
    case 7:
        return snprintf(buf, n, "\\a");
    case '\\':
        return snprintf(buf, n, "\\\\");
    default:
        break;
    }
    if (ch < 32 || ch == 0x7F)
        return snprintf(buf, n, "\\x%hhX", static_cast<unsigned char>(ch));
    if (ch > 0xFFFF)
        return snprintf(buf, n, "\\U%.8X", static_cast<unsigned int>(ch));
    if (ch >= 0x80)
        return snprintf(buf, n, "\\u%.4hX", static_cast<unsigned short>(ch));
    return snprintf(buf, n, "%c", static_cast<char>(ch));
}

int u8_escape(char* buf, int sz, const char* src, bool escape_quotes)
{
    int c = 0;
    int i = 0;
    while (src[i] && c < sz) {
        int amt = 0;
        int next = i;
        if (escape_quotes && src[i] == '"') {
            amt = snprintf(buf + c, size_t(sz - c), "\\\"");
            next = i + 1;
        } else {
            amt = u8_escape_wchar(buf + c, sz - c, u8_nextchar(src, &next));
        }
        // snprintf needs a byte for its NUL, hence >=: U+00E9 becomes 6 characters and needs 7
        // bytes.
        if (amt < 0 || amt >= sz - c) {
            // The escape did not fit whole: cut it off.
            buf[c] = '\0';
            return c;
        }
        i = next;
        c += amt;
    }
    if (c < sz)
        buf[c] = '\0';
    return c;
}

// The line keeps its newline if one was read. Text that the locale cannot decode is returned as
// read.
char* get_utf8_input(const char* prompt, const char* locale)
{
    printf("%s", prompt ? prompt : "");
    fflush(stdout);
    char line[4096];
    if (!fgets(line, sizeof line, stdin))
        return nullptr;
    if (locale_is_utf8(locale))
        return strdup(line);
    // Multibyte text of the locale: to wide characters, then to UTF-8.
    std::vector<wchar_t> wcs(sizeof line + 1);
    mbstate_t state {};
    const char* src = line;
    const size_t n = mbsrtowcs(wcs.data(), &src, wcs.size() - 1, &state);
    if (n == size_t(-1))
        return strdup(line);
    std::vector<uint32_t> ucs(n + 1);
    for (size_t k = 0; k < n; ++k)
        ucs[k] = uint32_t(wcs[k]);
    ucs[n] = 0;
    // Four bytes is the longest UTF-8 form of a character, plus one for the terminator.
    const int size = int(n * 4 + 1);
    char* out = static_cast<char*>(malloc(size_t(size)));
    if (out)
        u8_toutf8(out, size, ucs.data(), int(n));
    return out;
}

int u8_toutf16_priv(const char* src, uint16_t* dest, int nDestBytes, const char* file, int line)
{
    const UTF8* source = reinterpret_cast<const UTF8*>(src);
    const UTF8* const sourceEnd = source + strlen(src);
    UTF16* target = dest;
    // Keeps the last unit of dest out of the converter's reach.
    UTF16* const targetEnd = dest + nDestBytes / 2 - 1;
    const ConversionResult result
        = ConvertUTF8toUTF16(&source, sourceEnd, &target, targetEnd, lenientConversion);
    if (result != conversionOK)
        vtDiag(DiagChannel::Error, nullptr, 0, "Error file %s:%d (UTF8 -> UTF16) code (%d)\n", file, line,
            int(result));
    return int(result);
}
