/*
 * Cuts the text of a SELECT into tokens and works on those, so that commas, parentheses and
 * keywords inside quotes or comments are not taken for syntax. Reader pairs the text with its
 * tokens. getParsed goes from the outer SELECT to FROM and on to the next clause, and splits the
 * stretches between into column and table entries; getFormatted writes the tokens out again with
 * new line breaks. No grammar is checked: an unclosed quote or comment runs to the end of the
 * text.
 */
#include "PMViewSql.h"

#include <QList>
#include <QStringView>

namespace {

enum class Kind
{
    Space,
    Word,
    Quoted,
    LineComment,
    BlockComment,
    // Any other single character, such as a comma, a parenthesis or an operator sign; "<=" gives
    // two of these.
    Mark
};

// A stretch of the text given by offsets, so it has a meaning only beside the text it was cut
// from.
struct Token
{
    Kind kind;
    qsizetype start;
    qsizetype length;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#')
        || c == QLatin1Char('@');
}

// The end (one past) of a text quoted by `close`, where a doubled `close` stands for itself; the
// end of the text when it is not closed.
qsizetype quotedEnd(QStringView text, qsizetype i, QChar close)
{
    for (++i; i < text.size(); ++i) {
        if (text[i] != close)
            continue;
        // In 'it''s' the quote at index 3 is followed by another, so both are skipped and the
        // result is 7, one past the last quote.
        if (i + 1 < text.size() && text[i + 1] == close) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return text.size();
}

// The end of a dollar-quoted text starting at `i` ("$tag$...$tag$"), or -1 when no tag starts here.
qsizetype dollarEnd(QStringView text, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < text.size() && (text[j].isLetter() || text[j] == QLatin1Char('_')))
        ++j;
    // "$1" ends here with -1, since a digit does not belong to a tag; the tokenizer then reads it
    // as a word.
    if (j >= text.size() || text[j] != QLatin1Char('$'))
        return -1;
    const QStringView tag = text.mid(i, j - i + 1);
    const qsizetype close = text.indexOf(tag, j + 1);
    return close < 0 ? text.size() : close + tag.size();
}

// The tokens follow one another without gap or overlap, so their texts joined give the whole text
// back. Each takes at least one character, which keeps the loop moving.
QList<Token> tokenize(QStringView text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        Kind kind = Kind::Mark;
        qsizetype end = i + 1;
        if (c.isSpace()) {
            kind = Kind::Space;
            while (end < n && text[end].isSpace())
                ++end;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            kind = Kind::LineComment;
            while (end < n && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
                ++end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            kind = Kind::BlockComment;
            const qsizetype close = text.indexOf(u"*/", i + 2);
            end = close < 0 ? n : close + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            kind = Kind::Quoted;
            end = quotedEnd(text, i, c);
        } else if (c == QLatin1Char('[')) {
            kind = Kind::Quoted;
            end = quotedEnd(text, i, QLatin1Char(']'));
        } else if (c == QLatin1Char('$') && dollarEnd(text, i) > 0) {
            // Tested before the word case because "$" is a word character too. Within a word, as
            // in "a$b$", it opens no quote.
            kind = Kind::Quoted;
            end = dollarEnd(text, i);
        } else if (isWordChar(c)) {
            kind = Kind::Word;
            while (end < n && isWordChar(text[end]))
                ++end;
        }
        tokens.append(Token {kind, i, end - i});
        i = end;
    }
    return tokens;
}

class Reader
{
public:
    explicit Reader(const QString& text)
        : text(text)
        , tokens(tokenize(text))
    { }

    QStringView textOf(const Token& token) const { return QStringView(text).mid(token.start, token.length); }

    bool isWord(qsizetype index, const char* word) const
    {
        const Token& token = tokens.at(index);
        // Only unquoted words match, so a column written as "from" in double quotes is not
        // mistaken for the keyword.
        return token.kind == Kind::Word && textOf(token).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    bool isMark(qsizetype index, char mark) const
    {
        const Token& token = tokens.at(index);
        return token.kind == Kind::Mark && text.at(token.start) == QLatin1Char(mark);
    }

    // The first token from `from` on, outside parentheses, that ends a part (`ends` says which);
    // the number of tokens when none does.
    template<typename Ends> qsizetype find(qsizetype from, Ends ends) const
    {
        // In "SELECT (SELECT max(x) FROM t) AS m FROM u" the inner FROM lies at depth 1 and is
        // passed over; the outer one is found. A surplus ")" leaves the depth at 0.
        int depth = 0;
        for (qsizetype i = from; i < tokens.size(); ++i) {
            if (isMark(i, '('))
                ++depth;
            else if (isMark(i, ')'))
                depth = qMax(0, depth - 1);
            else if (depth == 0 && ends(i))
                return i;
        }
        return tokens.size();
    }

    // The parts of the tokens [from, to) between commas outside parentheses, each without its
    // comments and trimmed; empty parts are left out.
    QStringList split(qsizetype from, qsizetype to) const
    {
        QStringList parts;
        QString part;
        int depth = 0;
        for (qsizetype i = from; i < to; ++i) {
            const Token& token = tokens.at(i);
            if (isMark(i, '('))
                ++depth;
            else if (isMark(i, ')'))
                depth = qMax(0, depth - 1);
            // Only a comma at depth 0 separates: "a, f(b, c) AS d" gives "a" and "f(b, c) AS d".
            if (depth == 0 && isMark(i, ',')) {
                appendPart(parts, part);
                continue;
            }
            if (token.kind == Kind::LineComment || token.kind == Kind::BlockComment)
                part += QLatin1Char(' ');
            else
                part += textOf(token);
        }
        appendPart(parts, part);
        return parts;
    }

    // A reference, not a copy: the string passed in has to outlive the Reader.
    const QString& text;
    const QList<Token> tokens;

private:
    static void appendPart(QStringList& parts, QString& part)
    {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
        part.clear();
    }
};

// Tells where a column or table list stops. FROM is not among the words, as getParsed looks for it
// separately.
bool endsClause(const Reader& reader, qsizetype i)
{
    static const char* const clauses[] = {"WHERE", "GROUP", "HAVING", "ORDER", "UNION", "INTERSECT", "EXCEPT",
        "MINUS", "LIMIT", "OFFSET", "FETCH", "WINDOW"};
    if (reader.isMark(i, ';'))
        return true;
    for (const char* clause : clauses) {
        if (reader.isWord(i, clause))
            return true;
    }
    return false;
}

} // namespace

void PMViewSql::getParsed(const QString& definition, QStringList* columns, QStringList* tables)
{
    // Cleared first, so that the early returns below leave empty lists and no old entries.
    columns->clear();
    tables->clear();
    const Reader reader(definition);
    // Starting at depth 0 skips the SELECTs inside a leading "WITH c AS (...)" and finds the main
    // one.
    const qsizetype select = reader.find(0, [&](qsizetype i) { return reader.isWord(i, "SELECT"); });
    if (select >= reader.tokens.size())
        return;
    const qsizetype from = reader.find(
        select + 1, [&](qsizetype i) { return reader.isWord(i, "FROM") || endsClause(reader, i); });
    *columns = reader.split(select + 1, from);
    // The search may have stopped at another clause or at the end, as in "SELECT 1"; the columns
    // are then kept and the tables stay empty.
    if (from >= reader.tokens.size() || !reader.isWord(from, "FROM"))
        return;
    const qsizetype end = reader.find(from + 1, [&](qsizetype i) { return endsClause(reader, i); });
    *tables = reader.split(from + 1, end);
}

// For example "select a,b FROM t" becomes "select a,", " b " and "from t" on three lines. Quoted
// texts and comments are copied whole, with the line breaks inside them.
QString PMViewSql::getFormatted(const QString& definition)
{
    const Reader reader(definition);
    QString out;
    out.reserve(definition.size() + definition.size() / 8);
    bool afterLineComment = false;
    // A comma's line break is followed by one blank, whether or not the text had white space
    // there, so that a formatted text formats to itself.
    bool afterComma = false;
    for (qsizetype i = 0; i < reader.tokens.size(); ++i) {
        const Token& token = reader.tokens.at(i);
        if (token.kind == Kind::Space) {
            // Leading and trailing white space goes; a "--" comment keeps its line break.
            if (!out.isEmpty() && i + 1 < reader.tokens.size())
                out += afterLineComment ? QLatin1Char('\n') : QLatin1Char(' ');
            afterLineComment = false;
            afterComma = false;
            continue;
        }
        if (afterComma)
            out += QLatin1Char(' ');
        afterComma = false;
        afterLineComment = token.kind == Kind::LineComment;
        if (reader.isMark(i, ',')) {
            out += QStringLiteral(",\n");
            afterComma = true;
        } else if (reader.isWord(i, "FROM") || reader.isWord(i, "WHERE") || reader.isWord(i, "JOIN")
            || reader.isWord(i, "AND")) {
            // No second break is added where one was just written, as after a "--" comment, so no
            // empty line appears.
            if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
                out += QLatin1Char('\n');
            out += reader.textOf(token).toString().toLower();
        } else {
            out += reader.textOf(token);
        }
    }
    return out;
}
