/*
 * Turns values into the text a given database product writes, and rewrites a query so that the
 * server does this itself. The driver's name for the database selects a product, and that product
 * and the backslash flag held by the object then steer the methods that append bytes and literals.
 * These add to the caller's string without clearing it. The flag has to be set before string
 * literals are written. The static checks keep no state: the number test guards the SQLite
 * conversion, and the plain query test guards the rewriting.
 */
#include "ISQLValueText.h"

#include "SQLSplitter.h"

#include <QString>
#include <QStringList>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// Only the searched text is lowered, so `pszPart` has to be in lower case already.
bool containsNoCase(const std::string& string, const char* pszPart)
{
    std::string stringLower = string;
    // tolower() is undefined for negative values, which a plain char above 0x7F can hold, hence
    // the cast.
    for (char& c : stringLower)
        c = char(tolower(static_cast<unsigned char>(c)));
    return stringLower.find(pszPart) != std::string::npos;
}

void appendHex(std::string* pstringOut, const std::string& stringBytes, bool bUpper)
{
    const char* pszDigits = bUpper ? "0123456789ABCDEF" : "0123456789abcdef";
    pstringOut->reserve(pstringOut->size() + 2 * stringBytes.size() + 4);
    for (const char c : stringBytes) {
        // Without the unsigned copy a byte such as 0xE9 could give a negative index; here it gives
        // 14 and 9, the digits "E9".
        const unsigned char n = static_cast<unsigned char>(c);
        pstringOut->push_back(pszDigits[n >> 4]);
        pstringOut->push_back(pszDigits[n & 0x0F]);
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

ISQLValueText::Product ISQLValueText::getProduct(const std::string& stringDbmsName)
{
    if (containsNoCase(stringDbmsName, "postgresql"))
        return Product::PostgreSQL;
    if (containsNoCase(stringDbmsName, "mariadb") || containsNoCase(stringDbmsName, "mysql"))
        return Product::MySQL;
    if (containsNoCase(stringDbmsName, "sqlite"))
        return Product::SQLite;
    return Product::Other;
}

void ISQLValueText::appendBytes(std::string* pstringOut, const std::string& stringBytes) const
{
    switch (product) {
    case Product::PostgreSQL:
        *pstringOut += "\\x";
        appendHex(pstringOut, stringBytes, false);
        break;
    case Product::MySQL:
        *pstringOut += "0x";
        appendHex(pstringOut, stringBytes, true);
        break;
    case Product::SQLite:
        *pstringOut += "X'";
        appendHex(pstringOut, stringBytes, true);
        *pstringOut += '\'';
        break;
    case Product::Other:
        appendHex(pstringOut, stringBytes, true);
        break;
    }
}

// The bytes 01 AB become E'\\x01AB' on PostgreSQL, where the escape string reads the two
// backslashes as one, and X'01AB' elsewhere.
void ISQLValueText::appendBinaryLiteral(std::string* pstringOut, const std::string& stringBytes) const
{
    *pstringOut += product == Product::PostgreSQL ? "E'\\\\x" : "X'";
    appendHex(pstringOut, stringBytes, true);
    *pstringOut += '\'';
}

void ISQLValueText::appendStringLiteral(
    std::string* pstringOut, const std::string& stringText, const std::string& stringQuote) const
{
    *pstringOut += stringQuote;
    pstringOut->reserve(pstringOut->size() + stringText.size() + stringQuote.size() + 8);
    size_t n = 0;
    while (n < stringText.size()) {
        // An empty quote text would match at every position without moving `n` on, so it is
        // excluded to keep the loop finite. With a single quote, it's becomes 'it''s'.
        if (!stringQuote.empty() && stringText.compare(n, stringQuote.size(), stringQuote) == 0) {
            *pstringOut += stringQuote;
            *pstringOut += stringQuote;
            n += stringQuote.size();
            continue;
        }
        const char c = stringText[n++];
        if (bBackslashEscapes && c == '\\')
            *pstringOut += "\\\\";
        else if (bBackslashEscapes && c == '\0' && product == Product::MySQL)
            *pstringOut += "\\0";
        // The client of MySQL and MariaDB drops a carriage return before a line end it reads.
        else if (bBackslashEscapes && c == '\r' && product == Product::MySQL)
            *pstringOut += "\\r";
        else
            pstringOut->push_back(c);
    }
    *pstringOut += stringQuote;
}

// The scan must consume the whole text: "-.5e3" and "1." pass, while an empty text, "1e", " 1" and
// "0x10" do not.
bool ISQLValueText::getIsNumber(const std::string& stringText)
{
    size_t n = 0;
    const size_t nSize = stringText.size();
    if (n < nSize && (stringText[n] == '-' || stringText[n] == '+'))
        ++n;
    size_t nDigits = 0;
    while (n < nSize && isDigit(stringText[n])) {
        ++n;
        ++nDigits;
    }
    if (n < nSize && stringText[n] == '.') {
        ++n;
        while (n < nSize && isDigit(stringText[n])) {
            ++n;
            ++nDigits;
        }
    }
    // Digits on both sides of the point share one count, so "5." and ".5" are numbers but "." and
    // "+" are not.
    if (nDigits == 0)
        return false;
    if (n < nSize && (stringText[n] == 'e' || stringText[n] == 'E')) {
        ++n;
        if (n < nSize && (stringText[n] == '-' || stringText[n] == '+'))
            ++n;
        size_t nExponent = 0;
        while (n < nSize && isDigit(stringText[n])) {
            ++n;
            ++nExponent;
        }
        if (nExponent == 0)
            return false;
    }
    return n == nSize;
}

std::string ISQLValueText::getSQLiteReal(const std::string& stringText)
{
    // 1e999 is beyond the range of a double, so it reads back as infinity.
    if (stringText == "Inf")
        return "1e999";
    if (stringText == "-Inf")
        return "-1e999";
    // strtod() also takes texts such as "nan" or a number followed by other characters, so these
    // are returned unchanged first.
    if (!getIsNumber(stringText))
        return stringText;
    const double d = strtod(stringText.c_str(), nullptr);
    // The largest double rounded to 15 digits, 1.79769313486232e+308, lies above the range and
    // parses as infinity; 17 digits bring back the finite value.
    if (std::isinf(d))
        return d < 0 ? "-1.7976931348623157e+308" : "1.7976931348623157e+308";
    return stringText;
}

bool ISQLValueText::getIsPlainQuery(const std::string& stringSQL)
{
    const QString statement = QString::fromStdString(stringSQL);
    const int nSyntax = SQLSplitter::getSyntax(QStringLiteral("PG/SQL"));
    QStringList statements;
    SQLSplitter::doSplit(statement, statements, nSyntax);
    // An empty input or several statements can't stand as one subquery.
    if (statements.size() != 1)
        return false;
    const QStringList words = SQLSplitter::getWords(statement, nSyntax);
    auto is = [](const QString& word, const char* pszWord) {
        return word.compare(QLatin1String(pszWord), Qt::CaseInsensitive) == 0;
    };
    if (words.isEmpty()
        || !(is(words.first(), "select") || is(words.first(), "values") || is(words.first(), "table")
            || is(words.first(), "with")))
        return false;
    // A query that changes data (in a WITH part), locks rows or stores them is no plain query.
    for (const QString& word : words) {
        // Whole words are compared, so "updated" does not count as "update". FOR UPDATE and FOR
        // SHARE are caught by their last word.
        for (const char* pszWord : {"insert", "update", "delete", "merge", "into", "share"}) {
            if (is(word, pszWord))
                return false;
        }
    }
    return true;
}

std::string ISQLValueText::getTextQuery(const std::string& stringSQL, const std::vector<bool>& vectorAsText)
{
    // There must be a flag for each column: PostgreSQL refuses more alias names than columns, and
    // with fewer the remaining columns would be missing from the result.
    if (vectorAsText.empty() || !getIsPlainQuery(stringSQL))
        return std::string();
    std::string stringColumns;
    std::string stringNames;
    // For flags {true, false} the list is a CASE expression over hk_q.c1, then hk_q.c2. The CASE
    // keeps NULL apart from an empty text, since format() with %s writes NULL as an empty string.
    for (size_t n = 0; n < vectorAsText.size(); ++n) {
        // Names by position keep the outer references unambiguous even when the query's own
        // columns share a name or have none.
        const std::string stringName = "c" + std::to_string(n + 1);
        if (n > 0) {
            stringColumns += ", ";
            stringNames += ", ";
        }
        // format() writes a value through its type's output function, as psql shows it (a cast
        // to text would make "true" of t).
        if (vectorAsText[n])
            stringColumns += "CASE WHEN hk_q." + stringName + " IS NULL THEN NULL ELSE format('%s', hk_q." + stringName
                + ") END";
        else
            stringColumns += "hk_q." + stringName;
        stringNames += stringName;
    }
    // Line ends around the statement: a line comment at its end stays inside.
    return "SELECT " + stringColumns + " FROM (\n" + stringSQL + "\n) AS hk_q (" + stringNames + ")";
}
