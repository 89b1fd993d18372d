/*
 * Reads the text of check constraints by cutting it into tokens, and builds on those tokens the
 * writing, splitting and renaming of checks. getTokens covers the text without gaps, so
 * getReplaced can swap single tokens and copy the rest as it was. Meaningful gives a view of the
 * tokens without blanks and comments, in which the neighbours of a word tell its role. getRenamed
 * is the one walk over possible column names; getColumns and getStandard run it with callbacks of
 * their own. The Syntax passed in decides what quotes, brackets, backslashes and # mean, so one
 * check needs the same Syntax throughout.
 */
#include "PMCheckText.h"

#include "PMModel.h"
#include "PMSqlQuoting.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// The words are held in upper case, so a caller has to raise its word before looking it up. DATE,
// ZONE and INTERVAL are absent because they can also be column names; getRenamed judges them by
// their neighbours.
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

// A dollar sign may continue a word but not begin one; getTokens handles a leading one on its own.
bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The end of a quoted text that opens at `at` and closes with `close` (doubled inside); with
// `backslashes` a backslash escapes the character after it. The text's end when it does not close.
qsizetype getQuotedEnd(const QString& text, qsizetype at, QChar close, bool backslashes)
{
    // In 'it''s' the two inner quotes are stepped over as a pair, and the result is the position
    // just after the last quote, 7.
    qsizetype i = at + 1;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (backslashes && c == QLatin1Char('\\')) {
            // This may step past the end when the text stops at a backslash; the loop then ends
            // and the text's size is returned.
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
    // A delimiter other than an opening bracket closes with itself, as in q'!...!'.
    QChar close = open;
    if (open == QLatin1Char('('))
        close = QLatin1Char(')');
    else if (open == QLatin1Char('['))
        close = QLatin1Char(']');
    else if (open == QLatin1Char('{'))
        close = QLatin1Char('}');
    else if (open == QLatin1Char('<'))
        close = QLatin1Char('>');
    // Only the closing delimiter directly followed by a quote ends the text, so single quotes
    // inside need no doubling: in q'[it's]' the quote after "it" is passed over and the end is 9.
    const qsizetype end = text.indexOf(QString(close) + QLatin1Char('\''), at + 2);
    return end < 0 ? text.size() : end + 2;
}

// The tokens of a text that are neither blanks nor comments, with the text of each at hand.
class Meaningful
{
public:
    // Both arguments are kept by reference, so the text and the token list must outlive this
    // object; do not pass temporaries.
    Meaningful(const QString& text, const std::vector<PMCheckText::Token>& tokens)
        : text(text)
        , tokens(tokens)
    {
        for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
            if (tokens[i].kind != PMCheckText::tokenSpace && tokens[i].kind != PMCheckText::tokenComment)
                places.push_back(i);
        }
    }
    qsizetype count() const { return qsizetype(places.size()); }
    qsizetype place(qsizetype k) const { return places[k]; }
    PMCheckText::TokenKind kind(qsizetype k) const
    {
        // A place before the first or after the last token reads as a blank, and `at` gives an
        // empty text for it, so callers may ask for k - 3 or k + 1 freely. `place` has no such
        // check and needs a valid k.
        return k >= 0 && k < count() ? tokens[places[k]].kind : PMCheckText::tokenSpace;
    }
    QString at(qsizetype k) const
    {
        if (k < 0 || k >= count())
            return QString();
        const PMCheckText::Token& token = tokens[places[k]];
        return text.mid(token.start, token.length);
    }
    bool isWord(qsizetype k, const char* word) const
    {
        return kind(k) == PMCheckText::tokenWord && at(k).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isName(qsizetype k) const { return kind(k) == PMCheckText::tokenWord || kind(k) == PMCheckText::tokenQuoted; }

private:
    const QString& text;
    const std::vector<PMCheckText::Token>& tokens;
    std::vector<qsizetype> places;
};

// The text with the tokens at the places of `replaced` (places in `tokens`) replaced.
QString getReplaced(
    const QString& text, const std::vector<PMCheckText::Token>& tokens, const QHash<qsizetype, QString>& replaced)
{
    if (replaced.isEmpty())
        return text;
    QString result;
    result.reserve(text.size() + 8 * replaced.size());
    // Places here count all tokens, blanks included, which is why callers convert theirs with
    // Meaningful::place first.
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        const auto found = replaced.constFind(i);
        if (found != replaced.constEnd())
            result += found.value();
        else
            result += QStringView(text).mid(tokens[i].start, tokens[i].length);
    }
    return result;
}

// The column of `columns` that a name names: a quoted one as spelled; a bare one as spelled, or in
// another letter case when exactly one column has its name so.
QString getMatch(const QString& name, bool quoted, const QStringList& columns)
{
    if (columns.contains(name))
        return name;
    if (quoted)
        return QString();
    QString found;
    for (const QString& column : columns) {
        if (column.compare(name, Qt::CaseInsensitive) == 0) {
            // A second match makes the name ambiguous: with columns Qty and QTY, a bare qty names
            // neither.
            if (!found.isEmpty())
                return QString();
            found = column;
        }
    }
    return found;
}

} // namespace

PMCheckText::Syntax PMCheckText::getSyntax(PMModel* model)
{
    Syntax syntax;
    if (model) {
        // The dialect is told by its opening quote alone. Any quote other than a bracket or a
        // backquote leaves both switches off, the same as having no model.
        const QString quote = model->getSqlQuoting().getQuote();
        syntax.brackets = quote == QLatin1String("[");
        syntax.backquotes = quote == QLatin1String("`");
    }
    return syntax;
}

bool PMCheckText::getIsSyntaxWord(const QString& word)
{
    return getSyntaxWords().contains(word.toUpper());
}

// Each pass takes at least one character and starts where the last token ended, so the loop
// finishes and the tokens join without gaps. The order of the branches matters: comments are tried
// before single signs, and MySQL's double-quoted texts before double-quoted names. Whatever is
// left unclosed runs to the end of the text.
std::vector<PMCheckText::Token> PMCheckText::getTokens(const QString& text, const Syntax& syntax)
{
    static const QRegularExpression dollarTag(QStringLiteral("\\$(?:[A-Za-z_][A-Za-z0-9_]*)?\\$"));
    const bool backslashes = syntax.backquotes;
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
            // The line break stays outside the comment and goes into the blank token after it.
            end = text.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? size : end;
            kind = tokenComment;
        } else if (c == QLatin1Char('#') && syntax.backquotes) {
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
        } else if (c == QLatin1Char('"') && syntax.backquotes) {
            end = getQuotedEnd(text, i, c, true);
            kind = tokenText;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // A backquote encloses a name in every dialect here, not only where it is the
            // dialect's own quote.
            end = getQuotedEnd(text, i, c, false);
            kind = tokenQuoted;
        } else if (c == QLatin1Char('[') && syntax.brackets) {
            end = getQuotedEnd(text, i, QLatin1Char(']'), false);
            kind = tokenQuoted;
        } else if (c == QLatin1Char('$')) {
            const QRegularExpressionMatch tag
                = dollarTag.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (tag.hasMatch()) {
                // The closing tag must repeat the opening one, so $body$ ... $$ ... $body$ is a
                // single text and the $$ inside does not end it.
                end = text.indexOf(tag.captured(0), tag.capturedEnd(0));
                end = end < 0 ? size : end + tag.capturedLength(0);
                kind = tokenText;
            } else {
                // A parameter ($1) or a name that begins with "$": no column's.
                while (end < size && isWordPart(text.at(end)))
                    ++end;
            }
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            // Letters are taken along so that the e of 1e5 does not become a word that could match
            // a column e. A sign ends the number: 1e-5 gives 1e, the sign and 5.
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
            // Any word touching the quote joins the text, not only the known prefixes:
            // DATE'2024-01-01' is one text token. With a blank between, the word stays a token of
            // its own, and the callers recognise it by the text that follows.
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
            // Both colons form one token, so that callers can compare a neighbour with "::" to
            // recognise a cast.
            end = i + 2;
        }
        tokens.push_back(Token {kind, i, end - i});
        i = end;
    }
    return tokens;
}

QString PMCheckText::getUnquoted(const QString& quoted)
{
    // A single character cannot hold a pair of quotes and is given back as it is.
    if (quoted.size() < 2)
        return quoted;
    const QChar open = quoted.at(0);
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    // A name that was never closed loses only its opening quote. Undoubling follows the closing
    // sign, so [a]]b] becomes a]b and "a""b" becomes a"b.
    QString inner = quoted.mid(1, quoted.endsWith(close) ? quoted.size() - 2 : quoted.size() - 1);
    return inner.replace(QString(2, close), QString(close));
}

QString PMCheckText::getClause(const QString& check, const Syntax& syntax)
{
    const QString text = check.trimmed();
    const std::vector<Token> tokens = getTokens(text, syntax);
    const Meaningful words(text, tokens);
    // A text of nothing but blanks and comments holds no condition, and the empty result tells the
    // caller so.
    if (words.count() == 0)
        return QString();
    // A "--" comment at the end would take what follows it on its line.
    const bool commentLast = !tokens.empty() && tokens.back().kind == tokenComment
        && text.at(tokens.back().start) != QLatin1Char('/');
    // Any closing comment that does not start with a slash counts, so MySQL's # comments get the
    // break too. Without it, "qty > 0 -- note" would swallow the closing bracket that is added
    // below.
    const QString end = commentLast ? QStringLiteral("\n") : QString();
    // Whether the bracket that the meaningful token `from` opens closes at the last one.
    auto enclosed = [&](qsizetype from) {
        // Looking at the first and last signs is not enough: (a > 0) AND (b > 0) begins and ends
        // with brackets, but the depth is back at zero before AND, so the result is false and the
        // whole text gets brackets of its own.
        if (words.at(from) != QLatin1String("(") || words.at(words.count() - 1) != QLatin1String(")"))
            return false;
        int depth = 0;
        for (qsizetype k = from; k < words.count(); ++k) {
            const QString sign = words.at(k);
            if (sign == QLatin1String("("))
                ++depth;
            else if (sign == QLatin1String(")") && --depth == 0)
                return k == words.count() - 1;
        }
        return false;
    };
    if (words.isWord(0, "CHECK")) {
        if (enclosed(1))
            return text + end;
        // Reached when the brackets after CHECK do not hold all of the rest: CHECK (a > 0) OR (b >
        // 0) becomes CHECK ((a > 0) OR (b > 0)). The word CHECK with nothing after it gives an
        // empty clause.
        const QString condition = text.mid(tokens[words.place(0)].start + tokens[words.place(0)].length).trimmed();
        return condition.isEmpty() ? QString() : QStringLiteral("CHECK (") + condition + end + QLatin1Char(')');
    }
    if (enclosed(0))
        return QStringLiteral("CHECK ") + text + end;
    return QStringLiteral("CHECK (") + text + end + QLatin1Char(')');
}

QList<PMCheckText::Check> PMCheckText::getChecks(
    const QString& names, const QString& text, const Syntax& syntax, bool* matched)
{
    // Names are trimmed and blank lines dropped, so the size of this list is the number of checks
    // expected below.
    QStringList nameList;
    for (const QString& name : names.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            nameList << name.trimmed();
    }
    QList<Check> checks;
    // Set at the start because only the failed pairing near the end clears it; callers that do not
    // need the answer may pass null.
    if (matched)
        *matched = true;
    if (text.trimmed().isEmpty()) {
        // Names without a condition: the caller tells that it writes nothing of them.
        for (const QString& name : std::as_const(nameList))
            checks.append({name, QString()});
        return checks;
    }
    // The text cut before each CHECK that begins a check (outside brackets, texts and comments).
    const std::vector<Token> tokens = getTokens(text, syntax);
    const Meaningful words(text, tokens);
    QStringList pieces;
    qsizetype from = 0;
    int depth = 0;
    // The first word never cuts, since the first piece starts there anyway. In "CHECK (a > 0)
    // CHECK (b > 0)" the second CHECK is at depth zero, so the text is cut at offset 14 into two
    // pieces. A CHECK inside brackets or right after a comma does not cut.
    for (qsizetype k = 0; k < words.count(); ++k) {
        const QString word = words.at(k);
        if (word == QLatin1String("("))
            ++depth;
        else if (word == QLatin1String(")"))
            --depth;
        else if (depth == 0 && k > 0 && words.isWord(k, "CHECK") && words.at(k - 1) != QLatin1String(",")) {
            const qsizetype at = tokens[words.place(k)].start;
            pieces << text.mid(from, at - from).trimmed();
            from = at;
        }
    }
    pieces << text.mid(from).trimmed();
    pieces.removeAll(QString());
    // With no name or one, there is nothing to pair: the first piece takes the name, if there is
    // one, and the others stay unnamed.
    if (nameList.size() <= 1) {
        for (int i = 0; i < pieces.size(); ++i)
            checks.append({i == 0 ? nameList.value(0) : QString(), pieces.at(i)});
        return checks;
    }
    // This happens when the conditions do not begin with CHECK: two names with "x > 0" and "y > 0"
    // on separate lines give one piece above, but two here.
    if (pieces.size() != nameList.size()) {
        // One check a line, as a catalog read keeps them: each line with its brackets closed.
        pieces.clear();
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty())
                continue;
            const std::vector<Token> lineTokens = getTokens(line, syntax);
            const Meaningful lineWords(line, lineTokens);
            int open = 0;
            // The loop stops as soon as the count falls below zero, so a line like ") (" is not
            // taken for balanced although its brackets add up to zero.
            for (qsizetype k = 0; k < lineWords.count() && open >= 0; ++k) {
                if (lineWords.at(k) == QLatin1String("("))
                    ++open;
                else if (lineWords.at(k) == QLatin1String(")"))
                    --open;
            }
            // An open bracket means that a check runs over several lines. Pairing by line would
            // tear it apart, so the whole attempt is dropped, and the empty list fails the
            // comparison below.
            if (open != 0) {
                pieces.clear();
                break;
            }
            pieces << line.trimmed();
        }
    }
    // Names are not paired by guesswork: when the counts still differ, the list returned is empty
    // and `matched` is the only sign of it.
    if (pieces.size() != nameList.size()) {
        if (matched)
            *matched = false;
        return checks;
    }
    for (int i = 0; i < pieces.size(); ++i)
        checks.append({nameList.at(i), pieces.at(i)});
    return checks;
}

// Candidates are passed to `rename` one by one in the order of the text, and the same name is
// passed again at each place where it stands. The callback's answers are applied only after the
// walk, so they do not affect how later names are judged.
QString PMCheckText::getRenamed(const QString& check, const Syntax& syntax, const Rename& rename)
{
    if (check.isEmpty() || !rename)
        return check;
    const std::vector<Token> tokens = getTokens(check, syntax);
    const Meaningful words(check, tokens);
    const QLatin1String dot(".");
    QHash<qsizetype, QString> replaced;
    for (qsizetype k = 0; k < words.count(); ++k) {
        const TokenKind kind = words.kind(k);
        if (kind != tokenWord && kind != tokenQuoted)
            continue;
        const QString text = words.at(k);
        const QString previous = words.at(k - 1);
        const QString next = words.at(k + 1);
        // A qualifier, a function's name, or a type's after "::".
        if (next == dot || next == QLatin1String("(") || previous == QLatin1String("::"))
            continue;
        // Only the column of a name qualified once (table.column).
        if (previous == dot && (!words.isName(k - 2) || words.at(k - 3) == dot))
            continue;
        // The keyword tests are for bare words only: between quotes, "date" or "in" is a name
        // whatever stands beside it.
        if (kind == tokenWord) {
            const QString upper = text.toUpper();
            // Syntax, a type (DATE '2024-01-01', CAST(x AS date), x AT TIME ZONE ..., INTERVAL
            // '1' DAY), a field of EXTRACT or a constraint's name.
            if (getSyntaxWords().contains(upper) || words.kind(k + 1) == tokenText || words.isWord(k - 1, "AS")
                || words.isWord(k - 1, "AT") || words.isWord(k - 1, "CONSTRAINT")
                || (upper == QLatin1String("ZONE") && words.isWord(k - 1, "TIME"))
                || (words.kind(k - 1) == tokenText && words.isWord(k - 2, "INTERVAL"))
                || (previous == QLatin1String("(") && words.isWord(k - 2, "EXTRACT")))
                continue;
        }
        const QString written = rename(kind == tokenQuoted ? getUnquoted(text) : text, kind == tokenQuoted);
        // The comparison is with the token as typed, quotes included. A callback that returns qty
        // for a quoted "qty" therefore takes its quotes off; to keep a name as it is, it must
        // return an empty text.
        if (!written.isEmpty() && written != text)
            replaced.insert(words.place(k), written);
    }
    return getReplaced(check, tokens, replaced);
}

QStringList PMCheckText::getColumns(const QString& check, const Syntax& syntax, const QStringList& columns)
{
    QSet<QString> named;
    // The walk serves only to visit the names: the callback notes each column it recognises and
    // returns an empty text, so nothing is replaced and the returned check can be ignored.
    getRenamed(check, syntax, [&](const QString& name, bool quoted) {
        const QString column = getMatch(name, quoted, columns);
        if (!column.isEmpty())
            named.insert(column);
        return QString();
    });
    QStringList found;
    // Going through `columns` rather than the set gives a stable order, since a QSet has none; the
    // second test covers a column listed twice.
    for (const QString& column : columns) {
        if (named.contains(column) && !found.contains(column))
            found << column;
    }
    return found;
}

QString PMCheckText::getName(const QString& name, const Syntax& syntax)
{
    // Only ASCII letters count as plain, so a name such as Größe is quoted although getTokens
    // reads it as one word.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Reserved words outside the syntax set, such as order, stay bare, while in or case get
    // quotes. Letter case plays no part in this: Credit stays bare.
    const QString upper = name.toUpper();
    // A reserved word stays bare too: the script names a column as it declares it.
    if (plain.match(name).hasMatch() && !getSyntaxWords().contains(upper))
        return name;
    return getQuotedName(name, syntax);
}

QString PMCheckText::getQuotedName(const QString& name, const Syntax& syntax)
{
    QString open = QStringLiteral("\"");
    QString close = open;
    // Backquotes win if both switches are set.
    if (syntax.backquotes)
        open = close = QStringLiteral("`");
    else if (syntax.brackets) {
        open = QStringLiteral("[");
        close = QStringLiteral("]");
    }
    // The name is copied first because replace changes its string in place. Only the closing sign
    // is doubled: with brackets, a]b becomes [a]]b].
    return open + QString(name).replace(close, close + close) + close;
}

QString PMCheckText::getStandard(const QString& check, const Syntax& syntax, const QStringList& columns)
{
    QString text = check;
    // The texts have to be converted before the names. Under this syntax double quotes enclose
    // texts, so names already written between double quotes would be taken for texts in this step.
    if (syntax.backquotes) {
        // MySQL's texts between double quotes: between single quotes, as every other dialect reads.
        const std::vector<Token> tokens = getTokens(text, syntax);
        QHash<qsizetype, QString> replaced;
        for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
            const Token& token = tokens[i];
            // Texts between single quotes, with or without a prefix, do not start with a double
            // quote and stay as they are.
            if (token.kind != tokenText || text.at(token.start) != QLatin1Char('"'))
                continue;
            // The doubled quotes are undone by getUnquoted and the escaped ones here, so "say
            // \"hi\"" is passed on as say "hi".
            QString inner = getUnquoted(text.mid(token.start, token.length));
            inner.replace(QStringLiteral("\\\""), QStringLiteral("\""));
            replaced.insert(i, PMSqlQuoting::getLiteral(inner));
        }
        text = getReplaced(text, tokens, replaced);
    }
    // A default Syntax has both switches off, which makes getName quote with double quotes. The
    // check itself is still read with the caller's `syntax`.
    const Syntax standard;
    return getRenamed(text, syntax, [&](const QString& name, bool quoted) {
        const QString column = getMatch(name, quoted, columns);
        if (column.isEmpty())
            return QString();
        // For a column Credit, a bare credit stays as typed, and a backquoted `Credit` becomes a
        // bare Credit. For a column Größe, a bare größe becomes "Größe", since that name needs
        // quotes.
        const QString written = getName(column, standard);
        // A bare name stays as typed when standard SQL reads it as the column's.
        return !quoted && written == column ? QString() : written;
    });
}
