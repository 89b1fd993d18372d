#include "PMCheckNames.h"

#include "PMModel.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"
#include "PMTableBase.h"
#include "PMTableDerived.h"

#include <QRegularExpression>
#include <QSet>

#include <utility>
#include <vector>

namespace {

enum TokenKind
{
    tokenSpace,
    tokenComment,
    // A text between single quotes, with its prefix.
    tokenText,
    // A name between double quotes, backquotes or brackets.
    tokenQuoted,
    tokenNumber,
    tokenWord,
    tokenOther
};

struct Token
{
    TokenKind kind;
    qsizetype start;
    qsizetype length;
};

// The words of the expression syntax: never a column where they stand in a check.
const QSet<QString>& getSyntaxWords()
{
    static const QSet<QString> words {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"),
        QStringLiteral("IN"), QStringLiteral("IS"), QStringLiteral("NULL"), QStringLiteral("LIKE"),
        QStringLiteral("ILIKE"), QStringLiteral("BETWEEN"), QStringLiteral("SYMMETRIC"), QStringLiteral("SIMILAR"),
        QStringLiteral("ESCAPE"), QStringLiteral("CASE"), QStringLiteral("WHEN"), QStringLiteral("THEN"),
        QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("TRUE"), QStringLiteral("FALSE"),
        QStringLiteral("UNKNOWN"), QStringLiteral("DISTINCT"), QStringLiteral("FROM"), QStringLiteral("AS"),
        QStringLiteral("COLLATE"), QStringLiteral("ANY"), QStringLiteral("ALL"), QStringLiteral("SOME"),
        QStringLiteral("EXISTS"), QStringLiteral("CHECK"), QStringLiteral("CONSTRAINT"), QStringLiteral("REGEXP"),
        QStringLiteral("RLIKE"), QStringLiteral("NULLS")};
    return words;
}

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The end of a quoted text that opens at `at` and closes with `close` (doubled inside); with
// `backslashes` a backslash escapes the character after it. The text's end when it does not close.
qsizetype getQuotedEnd(const QString& text, qsizetype at, QChar close, bool backslashes)
{
    qsizetype i = at + 1;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (backslashes && c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (c == close) {
            if (i + 1 < text.size() && text.at(i + 1) == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return text.size();
}

// The end of Oracle's q'<delimiter>...<delimiter>' text whose quote is at `at`.
qsizetype getAlternativeQuotedEnd(const QString& text, qsizetype at)
{
    if (at + 1 >= text.size())
        return text.size();
    const QChar open = text.at(at + 1);
    QChar close = open;
    if (open == QLatin1Char('('))
        close = QLatin1Char(')');
    else if (open == QLatin1Char('['))
        close = QLatin1Char(']');
    else if (open == QLatin1Char('{'))
        close = QLatin1Char('}');
    else if (open == QLatin1Char('<'))
        close = QLatin1Char('>');
    const qsizetype end = text.indexOf(QString(close) + QLatin1Char('\''), at + 2);
    return end < 0 ? text.size() : end + 2;
}

// The text's tokens, in order; together they cover it whole.
std::vector<Token> getTokens(const QString& text, bool brackets, bool backslashes)
{
    static const QRegularExpression dollarTag(QStringLiteral("\\$(?:[A-Za-z_][A-Za-z0-9_]*)?\\$"));
    std::vector<Token> tokens;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < size ? text.at(i + 1) : QChar();
        qsizetype end = i + 1;
        TokenKind kind = tokenOther;
        if (c.isSpace()) {
            while (end < size && text.at(end).isSpace())
                ++end;
            kind = tokenSpace;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            end = text.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? size : end;
            kind = tokenComment;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            end = text.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? size : end + 2;
            kind = tokenComment;
        } else if (c == QLatin1Char('\'')) {
            end = getQuotedEnd(text, i, QLatin1Char('\''), backslashes);
            kind = tokenText;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            end = getQuotedEnd(text, i, c, false);
            kind = tokenQuoted;
        } else if (c == QLatin1Char('[') && brackets) {
            end = getQuotedEnd(text, i, QLatin1Char(']'), false);
            kind = tokenQuoted;
        } else if (c == QLatin1Char('$')) {
            const QRegularExpressionMatch tag
                = dollarTag.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (tag.hasMatch()) {
                end = text.indexOf(tag.captured(0), tag.capturedEnd(0));
                end = end < 0 ? size : end + tag.capturedLength(0);
                kind = tokenText;
            }
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            while (end < size && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_')
                                     || text.at(end) == QLatin1Char('.')))
                ++end;
            kind = tokenNumber;
        } else if (isWordStart(c)) {
            while (end < size && isWordPart(text.at(end)))
                ++end;
            kind = tokenWord;
            // A prefix of the quoted text right after it (E'...', N'...', q'[...]', U&'...').
            const QString word = text.mid(i, end - i).toUpper();
            qsizetype quote = end;
            if (word == QLatin1String("U") && quote + 1 < size && text.at(quote) == QLatin1Char('&'))
                ++quote;
            if (quote < size && text.at(quote) == QLatin1Char('\'')) {
                if (word == QLatin1String("Q") || word == QLatin1String("NQ"))
                    end = getAlternativeQuotedEnd(text, quote);
                else
                    end = getQuotedEnd(text, quote, QLatin1Char('\''), backslashes || word == QLatin1String("E"));
                kind = tokenText;
            }
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            end = i + 2;
        }
        tokens.push_back(Token {kind, i, end - i});
        i = end;
    }
    return tokens;
}

// A quoted name without its quotes.
QString getUnquoted(const QString& quoted)
{
    if (quoted.size() < 2)
        return quoted;
    const QChar open = quoted.at(0);
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    QString inner = quoted.mid(1, quoted.endsWith(close) ? quoted.size() - 2 : quoted.size() - 1);
    return inner.replace(QString(2, close), QString(close));
}

} // namespace

PMCheckNames::PMCheckNames(PMTableBase* table, Declared declared)
    : declared(std::move(declared))
{
    if (!table)
        return;
    QStringList names = table->getColumnNames(0);
    if (auto* derived = qobject_cast<PMTableDerived*>(table))
        names = derived->getInheritedColumnNames(names);
    for (const QString& name : std::as_const(names)) {
        if (name.isEmpty() || columns.contains(name))
            continue;
        columns.insert(name, name);
        const QString folded = name.toLower();
        const auto found = columnsFolded.constFind(folded);
        columnsFolded.insert(folded, found == columnsFolded.constEnd() ? name : QString());
    }
    const QStringList parts = PMScriptText::getCatalogParts(table->getName());
    stringTable = parts.isEmpty() ? table->getName() : parts.last();
    if (PMModel* model = table->getModel()) {
        const QString quote = model->getSqlQuoting().getQuote();
        bBrackets = quote == QLatin1String("[");
        bBackslashes = quote == QLatin1String("`");
    }
}

QString PMCheckNames::getColumn(const QString& word) const
{
    const auto exact = columns.constFind(word);
    if (exact != columns.constEnd())
        return exact.value();
    return columnsFolded.value(word.toLower());
}

bool PMCheckNames::getIsTable(const QString& text, bool quoted) const
{
    if (stringTable.isEmpty())
        return false;
    if (quoted)
        return getUnquoted(text) == stringTable;
    return text.compare(stringTable, Qt::CaseInsensitive) == 0;
}

QString PMCheckNames::getText(const QString& check) const
{
    if (columns.isEmpty() || !declared || check.isEmpty())
        return check;
    const std::vector<Token> tokens = getTokens(check, bBrackets, bBackslashes);
    // The tokens that are neither blanks nor comments, by their places in `tokens`.
    std::vector<qsizetype> meaningful;
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        if (tokens[i].kind != tokenSpace && tokens[i].kind != tokenComment)
            meaningful.push_back(i);
    }
    const qsizetype count = qsizetype(meaningful.size());
    auto kindAt = [&](qsizetype k) { return k >= 0 && k < count ? tokens[meaningful[k]].kind : tokenSpace; };
    auto textAt = [&](qsizetype k) {
        if (k < 0 || k >= count)
            return QString();
        const Token& token = tokens[meaningful[k]];
        return check.mid(token.start, token.length);
    };
    auto isName = [&](qsizetype k) { return kindAt(k) == tokenWord || kindAt(k) == tokenQuoted; };
    // The column that the name at `k` (bare or quoted) names, or an empty text.
    auto columnAt = [&](qsizetype k) {
        if (kindAt(k) == tokenWord)
            return getColumn(textAt(k));
        const QString name = getUnquoted(textAt(k));
        return columns.contains(name) ? name : QString();
    };
    // The name as declared, where that differs from the bare name.
    auto declaredOf = [this](const QString& name) {
        const QString text = declared(name);
        return text == name ? QString() : text;
    };

    QHash<qsizetype, QString> replaced;
    const QLatin1String dot(".");
    for (qsizetype k = 0; k < count; ++k) {
        if (kindAt(k) != tokenWord)
            continue;
        const QString word = textAt(k);
        const QString previous = textAt(k - 1);
        const QString next = textAt(k + 1);
        // A dotted name: only the table's own name followed by one of its columns.
        if (previous == dot) {
            const bool ofTable = isName(k - 2) && textAt(k - 3) != dot
                && getIsTable(textAt(k - 2), kindAt(k - 2) == tokenQuoted);
            const QString column = ofTable && next != dot && next != QLatin1String("(") ? getColumn(word) : QString();
            const QString text = column.isEmpty() ? QString() : declaredOf(column);
            if (!text.isEmpty())
                replaced.insert(meaningful[k], text);
            continue;
        }
        if (next == dot) {
            const QString after = textAt(k + 3);
            if (getIsTable(word, false) && isName(k + 2) && after != dot && after != QLatin1String("(")
                && !columnAt(k + 2).isEmpty()) {
                const QString text = declaredOf(stringTable);
                if (!text.isEmpty())
                    replaced.insert(meaningful[k], text);
            }
            continue;
        }
        const QString upper = word.toUpper();
        const QString previousUpper = kindAt(k - 1) == tokenWord ? previous.toUpper() : QString();
        // Syntax, a function, a type (DATE '2024-01-01', x::date, CAST(x AS date), x AT TIME
        // ZONE ..., INTERVAL '1' DAY), a field of EXTRACT or a constraint's name.
        if (getSyntaxWords().contains(upper) || next == QLatin1String("(") || kindAt(k + 1) == tokenText
            || previous == QLatin1String("::") || previousUpper == QLatin1String("AS")
            || previousUpper == QLatin1String("AT") || previousUpper == QLatin1String("CONSTRAINT")
            || (upper == QLatin1String("ZONE") && previousUpper == QLatin1String("TIME"))
            || (kindAt(k - 1) == tokenText && textAt(k - 2).compare(QLatin1String("INTERVAL"), Qt::CaseInsensitive) == 0)
            || (previous == QLatin1String("(")
                && textAt(k - 2).compare(QLatin1String("EXTRACT"), Qt::CaseInsensitive) == 0))
            continue;
        const QString column = getColumn(word);
        const QString text = column.isEmpty() ? QString() : declaredOf(column);
        if (!text.isEmpty())
            replaced.insert(meaningful[k], text);
    }
    if (replaced.isEmpty())
        return check;
    QString result;
    result.reserve(check.size() + 8 * replaced.size());
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        const auto found = replaced.constFind(i);
        if (found != replaced.constEnd())
            result += found.value();
        else
            result += QStringView(check).mid(tokens[i].start, tokens[i].length);
    }
    return result;
}
