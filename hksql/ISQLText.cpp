#include "ISQLText.h"

#include <QChar>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace isqltext {

namespace {

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the first `nBytes` bytes or less of a UTF-8 text that ends on a whole character.
size_t cutLength(const std::string& string, size_t nBytes)
{
    if (string.size() <= nBytes)
        return string.size();
    size_t n = nBytes;
    while (n > 0 && isContinuation(string[n]))
        --n;
    return n;
}

// The East Asian wide and full-width characters (Unicode 14), as ranges of code points; gaps that
// hold only unassigned code points are closed.
struct Range
{
    uint32_t nFirst;
    uint32_t nLast;
};
const Range rangesWide[] = {{0x1100, 0x115F}, {0x231A, 0x231B}, {0x2329, 0x232A}, {0x23E9, 0x23EC},
    {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615}, {0x2648, 0x2653},
    {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},
    {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3},
    {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B},
    {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757},
    {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50},
    {0x2B55, 0x2B55}, {0x2E80, 0x3029}, {0x302E, 0x303E}, {0x3041, 0x3096}, {0x309B, 0x3247},
    {0x3250, 0x4DBF}, {0x4E00, 0xA4C6}, {0xA960, 0xA97C}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
    {0xFE10, 0xFE19}, {0xFE30, 0xFE6B}, {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6}, {0x16FE0, 0x16FE3},
    {0x16FF0, 0x1B2FB}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A},
    {0x1F200, 0x1F320}, {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA},
    {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440},
    {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A},
    {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F}, {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC},
    {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7F0},
    {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FAF6}, {0x20000, 0x3FFFD}};

// The next character of a UTF-8 text from byte `*pn` on, which moves past it. A byte that starts
// no well-formed sequence counts as one character of its own.
uint32_t nextCharacter(const std::string& string, size_t* pn)
{
    const size_t n = *pn;
    const unsigned char c = static_cast<unsigned char>(string[n]);
    size_t nLength = 1;
    uint32_t nChar = c;
    if (c >= 0xC2 && c <= 0xDF) {
        nLength = 2;
        nChar = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        nLength = 3;
        nChar = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        nLength = 4;
        nChar = c & 0x07;
    }
    if (nLength > 1) {
        if (n + nLength > string.size()) {
            nLength = 1;
        } else {
            for (size_t i = 1; i < nLength; ++i) {
                if (!isContinuation(string[n + i])) {
                    nLength = 1;
                    break;
                }
                nChar = (nChar << 6) | (static_cast<unsigned char>(string[n + i]) & 0x3F);
            }
        }
        if (nLength == 1)
            nChar = c;
    }
    *pn = n + nLength;
    return nChar;
}

} // namespace

int characterWidth(uint32_t nChar)
{
    // Below the combining marks: control characters count as one, as bytes did.
    if (nChar < 0x300)
        return 1;
    // Hangul vowels and final consonants that join the syllable before them.
    if (nChar >= 0x1160 && nChar <= 0x11FF)
        return 0;
    if (nChar <= 0x10FFFF) {
        switch (QChar::category(char32_t(nChar))) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
            return 0;
        default:
            break;
        }
    }
    const Range* pEnd = std::end(rangesWide);
    const Range* p = std::lower_bound(
        std::begin(rangesWide), pEnd, nChar, [](const Range& range, uint32_t n) { return range.nLast < n; });
    return p != pEnd && p->nFirst <= nChar ? 2 : 1;
}

int displayWidth(const std::string& string)
{
    // ASCII takes a column a byte.
    size_t n = 0;
    while (n < string.size() && static_cast<unsigned char>(string[n]) < 0x80)
        ++n;
    int nWidth = int(n);
    while (n < string.size())
        nWidth += characterWidth(nextCharacter(string, &n));
    return nWidth;
}

void cutText(std::string* pstring, size_t nBytes)
{
    pstring->resize(cutLength(*pstring, nBytes));
}

namespace {

// The bytes of the longest start of a text that takes at most `nField` terminal columns, never
// inside a character (the marks that belong to the last character kept go with it); the columns
// it takes go to *pnUsed.
size_t fieldLength(const std::string& string, int nField, int* pnUsed)
{
    int nUsed = 0;
    size_t n = 0;
    while (n < string.size()) {
        size_t nNext = n;
        const int nChar = characterWidth(nextCharacter(string, &nNext));
        if (nUsed + nChar > nField)
            break;
        nUsed += nChar;
        n = nNext;
    }
    *pnUsed = nUsed;
    return n;
}

} // namespace

void appendField(std::string* pstringOut, const std::string& string, int nWidth)
{
    const int nField = std::max(nWidth, 0);
    int nUsed = 0;
    pstringOut->append(string, 0, fieldLength(string, nField, &nUsed));
    pstringOut->append(size_t(nField - nUsed), ' ');
}

void appendCell(std::string* pstringOut, const std::string& string, int nWidth, int nLimit)
{
    if (nLimit <= 0 || displayWidth(string) <= nLimit) {
        appendPadded(pstringOut, string, size_t(std::max(nWidth, 0)));
        return;
    }
    int nUsed = 0;
    pstringOut->append(string, 0, fieldLength(string, nLimit - 1, &nUsed));
    pstringOut->push_back(cCutMark);
    ++nUsed;
    if (nUsed < nWidth)
        pstringOut->append(size_t(nWidth - nUsed), ' ');
}

void appendPadded(std::string* pstringOut, const std::string& string, size_t nWidth)
{
    pstringOut->append(string);
    const size_t nShown = size_t(displayWidth(string));
    if (nShown < nWidth)
        pstringOut->append(nWidth - nShown, ' ');
}

void appendHTML(std::string* pstringOut, const std::string& string)
{
    for (char c : string) {
        switch (c) {
        case '<':
            pstringOut->append("&lt;");
            break;
        case '>':
            pstringOut->append("&gt;");
            break;
        case '&':
            pstringOut->append("&amp;");
            break;
        case '"':
            pstringOut->append("&quot;");
            break;
        case '\'':
            pstringOut->append("&#39;");
            break;
        default:
            pstringOut->push_back(c);
        }
    }
}

bool localeToUTF8(const char* psz, std::string* pstringOut)
{
    std::mbstate_t state {};
    const char* p = psz;
    size_t nLeft = strlen(psz);
    while (nLeft > 0) {
        wchar_t wc = 0;
        const size_t n = mbrtowc(&wc, p, nLeft, &state);
        if (n == size_t(-1) || n == size_t(-2))
            return false;
        if (n == 0)
            break;
        char buffer[4];
        const int nBytes = u8_wc_toutf8(buffer, uint32_t(wc));
        pstringOut->append(buffer, size_t(nBytes));
        p += n;
        nLeft -= n;
    }
    return true;
}

std::string fromWide(const SQLWCHAR* p, size_t nUnits)
{
    size_t n = 0;
    while (n < nUnits && p[n])
        ++n;
    std::string string;
    str_appendFromSQLTCHAR(string, p, n);
    return string;
}

void wipe(std::string* pstring)
{
    volatile char* p = pstring->data();
    for (size_t n = 0; n < pstring->size(); ++n)
        p[n] = 0;
    pstring->clear();
}

} // namespace isqltext
