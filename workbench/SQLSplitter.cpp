/*
 * Reads SQL text in one pass and classes each character, so that separators, key words and
 * placeholders count only where they are code. The scanner walk holds the quote and comment rules
 * and calls a visitor once per character, in order. Three visitors build on it: one cuts
 * statements, one looks for the words that decide binding, one collects placeholders. The first
 * two need a closing call after the pass, because the end of the text triggers no callback. The
 * syntax flags choose which dialect's quotes and comments the scanner honours.
 */
#include "SQLSplitter.h"

#include <QStringView>

namespace {

// Reads SQL text one character at a time and tells the visitor, for each character in order,
// whether it is code (outside quotes and comments), kept text inside quotes or a block comment,
// or dropped (a line comment). Visitors have code(i), kept(i) and dropped(i).
template<class Visitor> void walk(const QString& text, int syntax, Visitor& visitor)
{
    enum State
    {
        Plain,
        Single,
        Double,
        Back,
        Line,
        Block,
        Dollar
    };
    const bool hashComments = syntax & SQLSplitter::SyntaxHashComments;
    const bool backQuotes = syntax & SQLSplitter::SyntaxBackQuotes;
    const bool dollarQuotes = syntax & SQLSplitter::SyntaxDollarQuotes;
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    auto identifierChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    // The length of the dollar-quote delimiter that starts at i ("$$", "$tag$"), or 0.
    auto dollarTag = [&](qsizetype i) -> qsizetype {
        if (i > 0 && identifierChar(s[i - 1]))
            return 0;
        // For $$ at position 0, j stops at 1 and the length is 2; for $tag$ it stops at 4 and the
        // length is 5. In $1 the digit cannot start a tag, so the result is 0 and the text stays
        // code.
        qsizetype j = i + 1;
        if (j < n && (s[j].isLetter() || s[j] == u'_')) {
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_'))
                ++j;
        }
        return j < n && s[j] == u'$' ? j - i + 1 : 0;
    };
    auto escaped = [&](qsizetype i) { return i > 0 && s[i - 1] == u'\\'; };

    State state = Plain;
    qsizetype tagStart = 0;
    qsizetype tagLength = 0;
    // Keeps the delimiter that starts at i and leaves i on its last character.
    auto keepTag = [&](qsizetype& i) {
        for (const qsizetype end = i + tagLength; i < end; ++i)
            visitor.kept(i);
        // The main loop adds one afterwards, so i must not already stand past the delimiter.
        --i;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        switch (state) {
        case Plain:
            if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
                visitor.dropped(i);
                visitor.dropped(++i);
                state = Line;
            } else if (hashComments && c == u'#') {
                visitor.dropped(i);
                state = Line;
            } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
                visitor.kept(i);
                visitor.kept(++i);
                state = Block;
            } else if (c == u'\'' && !escaped(i)) {
                visitor.kept(i);
                state = Single;
            } else if (c == u'"' && !escaped(i)) {
                visitor.kept(i);
                state = Double;
            } else if (backQuotes && c == u'`') {
                visitor.kept(i);
                state = Back;
            } else if (dollarQuotes && c == u'$' && (tagLength = dollarTag(i)) > 0) {
                // Place and length of the opening delimiter are remembered so that only the same
                // tag closes the text: $a$ is not ended by $b$ or $$.
                tagStart = i;
                keepTag(i);
                state = Dollar;
            } else {
                visitor.code(i);
            }
            break;
        case Single:
        case Double:
        case Back:
            visitor.kept(i);
            // A doubled quote needs no case of its own: in 'it''s' the second quote closes and the
            // third opens again, with no code between them.
            if ((state == Single && c == u'\'' && !escaped(i))
                || (state == Double && c == u'"' && !escaped(i)) || (state == Back && c == u'`'))
                state = Plain;
            break;
        case Line:
            if (c == u'\n') {
                // The line break is reported as code, so the words on either side of a removed
                // comment stay apart.
                visitor.code(i);
                state = Plain;
            } else {
                visitor.dropped(i);
            }
            break;
        case Block:
            visitor.kept(i);
            if (c == u'*' && i + 1 < n && s[i + 1] == u'/') {
                visitor.kept(++i);
                state = Plain;
            }
            break;
        case Dollar:
            if (c == u'$' && i + tagLength <= n
                && QStringView(s + i, tagLength) == QStringView(s + tagStart, tagLength)) {
                keepTag(i);
                state = Plain;
            } else {
                visitor.kept(i);
            }
            break;
        }
    }
}

// Builds the statements from runs of kept characters.
struct Splitter
{
    const QString& text;
    QStringList& list;
    QString current;
    // Start of the run not yet copied into current, or -1 when none is open. A line comment inside
    // a statement closes one run and the line break after it opens the next; both end up in the
    // same statement.
    qsizetype runStart = -1;

    void keep(qsizetype i)
    {
        if (runStart < 0)
            runStart = i;
    }
    void flush(qsizetype end)
    {
        if (runStart >= 0) {
            current.append(QStringView(text).mid(runStart, end - runStart));
            runStart = -1;
        }
    }
    void code(qsizetype i)
    {
        if (text.at(i) != u';') {
            keep(i);
            return;
        }
        // The run stops before the ";", so the separator is not copied. The text a;;b gives a, an
        // empty statement and b.
        flush(i);
        list.append(current);
        current = QString();
    }
    void kept(qsizetype i) { keep(i); }
    void dropped(qsizetype i) { flush(i); }
    void finish()
    {
        flush(text.size());
        // A rest of white space gives no statement. A block comment alone is enough to give one,
        // since its text is kept.
        for (const QChar c : std::as_const(current)) {
            if (!c.isSpace()) {
                list.append(current);
                return;
            }
        }
    }
};

// The whole words of the code, checked against the words that decide binding.
struct BindableWords
{
    const QString& text;
    qsizetype wordStart = -1;
    bool create = false;
    bool statement = false;

    void end(qsizetype i)
    {
        if (wordStart < 0)
            return;
        const QStringView word = QStringView(text).mid(wordStart, i - wordStart);
        wordStart = -1;
        // Words are compared whole: selected and select$ do not match select, as "$" belongs to a
        // word here.
        auto is = [&word](const char* w) { return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
        if (is("create"))
            create = true;
        else if (is("begin") || is("select") || is("update") || is("insert") || is("delete"))
            statement = true;
    }
    void code(qsizetype i)
    {
        const QChar c = text.at(i);
        if (c.isLetterOrNumber() || c == u'_' || c == u'$') {
            if (wordStart < 0)
                wordStart = i;
        } else {
            end(i);
        }
    }
    void kept(qsizetype i) { end(i); }
    void dropped(qsizetype i) { end(i); }
};

// Placeholders in the code.
struct Placeholders
{
    const QString& text;
    QStringList names;
    qsizetype skipTo = 0;

    static bool nameChar(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == u'_'; }
    static bool leadsIn(QChar c)
    {
        return c.isSpace() || c == u'=' || c == u'(' || c == u',' || c == u'<' || c == u'>';
    }
    void code(qsizetype i)
    {
        const QChar c = text.at(i);
        // The character in front is taken from the raw text. In a = :id the space lets :id
        // through; in x::int the first colon follows x and the second follows a colon, so neither
        // counts. At position 0 nothing is in front, and nothing is found.
        if (i < skipTo || (c != u':' && c != u'&') || i == 0 || !leadsIn(text.at(i - 1)))
            return;
        qsizetype j = i + 1;
        while (j < text.size() && nameChar(text.at(j)))
            ++j;
        if (j > i + 1) {
            names.append(text.mid(i, j - i));
            skipTo = j;
        }
    }
    void kept(qsizetype) { }
    void dropped(qsizetype) { }
};

} // namespace

int SQLSplitter::getSyntax(const QString& highlightMode)
{
    if (highlightMode == QLatin1String("MY/SQL"))
        return SyntaxBackQuotes | SyntaxHashComments;
    if (highlightMode == QLatin1String("PG/SQL") || highlightMode == QLatin1String("SQL"))
        return SyntaxDollarQuotes;
    return SyntaxStandard;
}

void SQLSplitter::doSplit(const QString& text, QStringList& list, int syntax)
{
    Splitter splitter {text, list, QString()};
    walk(text, syntax, splitter);
    splitter.finish();
}

bool SQLSplitter::getIsBindable(const QString& statement, int syntax)
{
    BindableWords words {statement};
    walk(statement, syntax, words);
    // The last word has no character behind it to end it; without this call a statement that ends
    // in its only key word would be missed.
    words.end(statement.size());
    return !words.create && words.statement;
}

QStringList SQLSplitter::getPlaceholders(const QString& statement, int syntax)
{
    Placeholders found {statement, QStringList()};
    walk(statement, syntax, found);
    return found.names;
}

bool isBindable(const QString& statement)
{
    return SQLSplitter::getIsBindable(statement, SQLSplitter::getSyntax(QStringLiteral("SQL")));
}

QString extractWord(QString& text, int n)
{
    if (text.isEmpty())
        return text;
    int word = 0;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        while (i < size && text.at(i).isSpace())
            ++i;
        if (i == size)
            break;
        const qsizetype start = i;
        while (i < size && !text.at(i).isSpace())
            ++i;
        // For the text "a b" and n = 1 the second word starts at 2 and b is returned. A negative n
        // matches no word and gives an empty string.
        if (word == n)
            return text.mid(start, i - start);
        ++word;
    }
    return QString();
}
