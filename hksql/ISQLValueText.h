// How the database products write values, for the SQL shell's output: binary values as each
// product's own client shows them, the literals of INSERT statements that the product reads back as
// the same values, and the statement that has PostgreSQL give as text the values whose text its
// driver would change.
#pragma once

#include <string>
#include <vector>

class ISQLValueText
{
public:
    enum class Product
    {
        Other,
        PostgreSQL,
        MySQL, // MySQL and MariaDB
        SQLite
    };

    // The product of the name its driver gives (SQL_DBMS_NAME).
    static Product getProduct(const std::string& stringDbmsName);

    ISQLValueText() = default;
    explicit ISQLValueText(Product product)
        : product(product)
    { }

    Product getProduct() const { return product; }
    // Whether a backslash in a string literal escapes the character after it: on MySQL and MariaDB
    // unless the session's sql_mode holds NO_BACKSLASH_ESCAPES, on PostgreSQL when
    // standard_conforming_strings is off. Off at first.
    void setBackslashEscapes(bool b) { bBackslashEscapes = b; }
    bool getBackslashEscapes() const { return bBackslashEscapes; }

    // Bytes as the product's own client shows them: PostgreSQL "\x" and lower-case hexadecimal
    // digits (psql), MySQL and MariaDB "0x" and upper-case digits (their client's binary-as-hex
    // form), SQLite X'...' with upper-case digits (its quote()), any other the upper-case digits.
    void appendBytes(std::string* pstringOut, const std::string& stringBytes) const;
    // A literal that the product reads back as the same bytes: PostgreSQL's hex form of bytea in
    // an escape string (E'\\x...', read the same whatever standard_conforming_strings is),
    // X'...' elsewhere.
    void appendBinaryLiteral(std::string* pstringOut, const std::string& stringBytes) const;
    // A text between two copies of the quote text, the quote text inside it doubled; with
    // backslash escapes also a backslash doubled, and on MySQL a NUL character written as \0 and a
    // carriage return as \r (which the client would drop before a line end).
    void appendStringLiteral(
        std::string* pstringOut, const std::string& stringText, const std::string& stringQuote) const;

    // Whether a text stands in SQL as a number without quotes: an optional sign, digits with at
    // most one decimal point between or around them, and an optional exponent.
    static bool getIsNumber(const std::string& stringText);
    // SQLite's text of a REAL (15 significant digits) as a number that reads back as the same
    // text: "Inf" and "-Inf" as 1e999 and -1e999, a text that rounds beyond the largest double as
    // the largest double; any other text as it is.
    static std::string getSQLiteReal(const std::string& stringText);

    // Whether a statement is one plain query of PostgreSQL: one SELECT, VALUES, TABLE or WITH
    // statement that changes no data, locks no rows and stores none (no INSERT, UPDATE, DELETE,
    // MERGE, INTO or SHARE outside quotes and comments).
    static bool getIsPlainQuery(const std::string& stringSQL);
    // PostgreSQL: a query (the statement) that gives the columns marked in `vectorAsText` (one
    // flag per column, from column 1) as the server's own text (their types' output) and the others
    // as they are, in the
    // same order and rows; empty when the statement is no plain query.
    static std::string getTextQuery(const std::string& stringSQL, const std::vector<bool>& vectorAsText);

private:
    Product product = Product::Other;
    bool bBackslashEscapes = false;
};
