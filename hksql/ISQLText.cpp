#include "ISQLText.h"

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

} // namespace

void cutText(std::string* pstring, size_t nBytes)
{
    pstring->resize(cutLength(*pstring, nBytes));
}

void appendField(std::string* pstringOut, const std::string& string, int nWidth)
{
    const size_t nField = nWidth > 0 ? size_t(nWidth) : 0;
    const size_t n = cutLength(string, nField);
    pstringOut->append(string, 0, n);
    pstringOut->append(nField - n, ' ');
}

void appendPadded(std::string* pstringOut, const std::string& string, size_t nWidth)
{
    pstringOut->append(string);
    if (string.size() < nWidth)
        pstringOut->append(nWidth - string.size(), ' ');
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

void appendQuoted(std::string* pstringOut, const std::string& string, const std::string& stringQuote)
{
    if (stringQuote.empty()) {
        pstringOut->append(string);
        return;
    }
    size_t nFrom = 0;
    for (;;) {
        const size_t n = string.find(stringQuote, nFrom);
        if (n == std::string::npos)
            break;
        pstringOut->append(string, nFrom, n + stringQuote.size() - nFrom);
        pstringOut->append(stringQuote);
        nFrom = n + stringQuote.size();
    }
    pstringOut->append(string, nFrom, std::string::npos);
}

int characterCount(const std::string& string)
{
    int n = 0;
    for (char c : string)
        if (!isContinuation(c))
            ++n;
    return n;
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
