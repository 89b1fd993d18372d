#include "SQLSplitter.h"

#include <QStringView>

#include <initializer_list>

namespace {

enum LexState
{
    Plain,
    Single,
    Double,
    Back,
    Bracket,
    Line,
    Block,
    Dollar
};

// Where a reading of SQL text stands between two pieces: inside what, and for a dollar quote its
// delimiter.
struct Lexer
{
    LexState state = Plain;
    QString tag;
    // The open quote takes backslash escapes.
    bool escapes = false;
    // How many block comments are open, one inside the other (only where the dialect nests them).
    int depth = 0;
};

// Reads SQL text one character at a time and tells the visitor, for each character in order,
// whether it is code (outside quotes and comments), kept text inside quotes or a block comment,
// or dropped (a line comment). Visitors have code(i), kept(i) and dropped(i). The reading starts
// and ends in the lexer's state, so that a text can be read in pieces of whole lines.
template<class Visitor> void walk(const QString& text, int syntax, Visitor& visitor, Lexer& lexer)
{
    const bool hashComments = syntax & SQLSplitter::SyntaxHashComments;
    const bool backQuotes = syntax & SQLSplitter::SyntaxBackQuotes;
    const bool dollarQuotes = syntax & SQLSplitter::SyntaxDollarQuotes;
    const bool brackets = syntax & SQLSplitter::SyntaxBrackets;
    const bool nested = syntax & SQLSplitter::SyntaxNestedComments;
    // Backslash escapes: in every quote, unless the dialect has none or has them only in E'...'.
    const bool eStrings = syntax & SQLSplitter::SyntaxEStrings;
    const bool backslash = !(syntax & SQLSplitter::SyntaxNoBackslash) && !eStrings;
    const QChar* s = text.constData();
    const qsizetype n = text.size();
    auto identifierChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    // The length of the dollar-quote delimiter that starts at i ("$$", "$tag$"), or 0.
    auto dollarTag = [&](qsizetype i) -> qsizetype {
        if (i > 0 && identifierChar(s[i - 1]))
            return 0;
        qsizetype j = i + 1;
        if (j < n && (s[j].isLetter() || s[j] == u'_')) {
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_'))
                ++j;
        }
        return j < n && s[j] == u'$' ? j - i + 1 : 0;
    };
    auto escaped = [&](qsizetype i) { return backslash && i > 0 && s[i - 1] == u'\\'; };

    LexState state = lexer.state;
    // Keeps the delimiter that starts at i and leaves i on its last character.
    auto keepTag = [&](qsizetype& i) {
        for (const qsizetype end = i + lexer.tag.size(); i < end; ++i)
            visitor.kept(i);
        --i;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s[i];
        qsizetype tagLength = 0;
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
                lexer.depth = 1;
            } else if (c == u'\'' && !escaped(i)) {
                visitor.kept(i);
                state = Single;
                // E'...' (not the end of a longer name).
                lexer.escapes = backslash
                    || (eStrings && i > 0 && (s[i - 1] == u'E' || s[i - 1] == u'e')
                        && !(i > 1 && identifierChar(s[i - 2])));
            } else if (c == u'"' && !escaped(i)) {
                visitor.kept(i);
                state = Double;
                lexer.escapes = backslash;
            } else if (backQuotes && c == u'`') {
                visitor.kept(i);
                state = Back;
            } else if (brackets && c == u'[') {
                visitor.kept(i);
                state = Bracket;
            } else if (dollarQuotes && c == u'$' && (tagLength = dollarTag(i)) > 0) {
                lexer.tag = text.mid(i, tagLength);
                keepTag(i);
                state = Dollar;
            } else {
                visitor.code(i);
            }
            break;
        case Single:
        case Double:
        case Back:
        case Bracket:
            visitor.kept(i);
            // A backslash keeps the character after it in the quote, a backslash too.
            if ((state == Single || state == Double) && lexer.escapes && c == u'\\' && i + 1 < n) {
                visitor.kept(++i);
                break;
            }
            if (state == Bracket && c == u']' && i + 1 < n && s[i + 1] == u']') {
                visitor.kept(++i);
                break;
            }
            if ((state == Single && c == u'\'') || (state == Double && c == u'"')
                || (state == Back && c == u'`') || (state == Bracket && c == u']'))
                state = Plain;
            break;
        case Line:
            if (c == u'\n') {
                visitor.code(i);
                state = Plain;
            } else {
                visitor.dropped(i);
            }
            break;
        case Block:
            visitor.kept(i);
            // "*/" closes the comment opened last; where comments nest, "/*" opens one more inside.
            if (c == u'*' && i + 1 < n && s[i + 1] == u'/') {
                visitor.kept(++i);
                if (--lexer.depth <= 0) {
                    lexer.depth = 0;
                    state = Plain;
                }
            } else if (nested && c == u'/' && i + 1 < n && s[i + 1] == u'*') {
                visitor.kept(++i);
                ++lexer.depth;
            }
            break;
        case Dollar:
            if (c == u'$' && QStringView(text).mid(i, lexer.tag.size()) == lexer.tag) {
                keepTag(i);
                lexer.tag.clear();
                state = Plain;
            } else {
                visitor.kept(i);
            }
            break;
        }
    }
    lexer.state = state;
}

template<class Visitor> void walk(const QString& text, int syntax, Visitor& visitor)
{
    Lexer lexer;
    walk(text, syntax, visitor, lexer);
}

// Whether `word` is one of the (upper-case) words given.
bool isOneOf(QStringView word, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The words after CREATE that say what a statement makes: the first of them in the head of a
// statement decides whether it is a routine (a body of its own) or not.
bool isRoutineKind(QStringView word)
{
    return isOneOf(word, {"PROCEDURE", "FUNCTION", "TRIGGER", "EVENT", "PACKAGE", "TYPE"});
}
bool isOtherKind(QStringView word)
{
    return isOneOf(word,
        {"TABLE", "VIEW", "INDEX", "DATABASE", "SCHEMA", "SEQUENCE", "SYNONYM", "USER", "ROLE", "SERVER",
            "TABLESPACE", "DOMAIN", "CONSTRAINT", "DIRECTORY", "LIBRARY", "MATERIALIZED", "UNIQUE", "BITMAP",
            "FULLTEXT", "SPATIAL", "CLUSTER", "CONTEXT"});
}

// Builds the statements from runs of kept characters, and follows the dialect's client rules:
// DELIMITER lines and BEGIN ... END bodies of routines (MySQL), PL/SQL units up to a "/" line
// (Oracle), batches up to a GO line (SQL Server).
struct Splitter
{
    Splitter(int syntax, QChar terminator)
        : syntax(syntax)
        , terminator(terminator)
        , delimiter(terminator.isNull() ? QString() : QString(terminator))
    { }

    // The piece being read and the list it appends to; indexes below count in the piece.
    QString text;
    QStringList* list = nullptr;
    int syntax;
    // What ends a statement outside the dialect's client lines; null for nothing.
    QChar terminator;
    QString current;
    qsizetype runStart = -1;
    // Characters before this index belong to a line of the client (DELIMITER, "/", GO) or to a
    // delimiter, and are not sent.
    qsizetype skipTo = 0;
    // The statement has more than white space.
    bool hasContent = false;
    // MySQL: the text that ends a statement (at first the terminator).
    QString delimiter;

    // The words of the current statement's code.
    qsizetype wordStart = -1;
    int words = 0;
    bool firstIsCreate = false;
    // The statement makes a routine or is a PL/SQL block: ";" inside its body does not end it.
    bool routine = false;
    bool kindKnown = false;
    // MySQL: BEGIN and CASE blocks open in a routine's body, and an END whose block is not known
    // until the next word (END IF, END LOOP ... close no counted block).
    int depth = 0;
    bool pendingEnd = false;

    bool has(int flag) const { return (syntax & flag) != 0; }
    // MySQL: the delimiter is the terminator itself (as it is until a DELIMITER line).
    bool isTerminatorDelimiter() const { return !terminator.isNull() && delimiter == QString(terminator); }

    void doStartStatement()
    {
        current = QString();
        hasContent = false;
        wordStart = -1;
        words = 0;
        firstIsCreate = false;
        routine = false;
        kindKnown = false;
        depth = 0;
        pendingEnd = false;
    }
    void keep(qsizetype i)
    {
        if (i < skipTo)
            return;
        if (runStart < 0)
            runStart = i;
        if (!text.at(i).isSpace())
            hasContent = true;
    }
    void flush(qsizetype end)
    {
        if (runStart >= 0) {
            current.append(QStringView(text).mid(runStart, end - runStart));
            runStart = -1;
        }
    }
    // Ends the statement before index i; `always` hands it on even when it is blank. A statement
    // ended by a line of the client leaves the blanks before it on that line.
    void doEndStatement(qsizetype i, bool always, int times = 1, bool atLine = false)
    {
        endWord(i);
        flush(i);
        while (atLine && !current.isEmpty() && (current.back() == u' ' || current.back() == u'\t'))
            current.chop(1);
        if (always || hasContent) {
            for (int n = 0; n < times; ++n)
                list->append(current);
        }
        doStartStatement();
    }
    void doApplyEnd()
    {
        if (pendingEnd && depth > 0)
            --depth;
        pendingEnd = false;
    }
    void doWord(QStringView word)
    {
        ++words;
        if (words == 1) {
            firstIsCreate = isOneOf(word, {"CREATE"});
            if (has(SQLSplitter::SyntaxSlashUnits) && isOneOf(word, {"DECLARE", "BEGIN"})) {
                routine = true;
                kindKnown = true;
            } else if (!firstIsCreate) {
                kindKnown = true;
            }
        } else if (!kindKnown) {
            if (isRoutineKind(word)) {
                routine = true;
                kindKnown = true;
            } else if (isOtherKind(word) || words > 12) {
                kindKnown = true;
            }
        }
        if (!routine || !has(SQLSplitter::SyntaxDelimiter))
            return;
        if (pendingEnd) {
            const bool closesOther = isOneOf(word, {"IF", "LOOP", "WHILE", "REPEAT"});
            if (closesOther)
                pendingEnd = false;
            else
                doApplyEnd();
            if (closesOther)
                return;
            if (isOneOf(word, {"CASE"}))
                return; // END CASE closed the CASE block counted above
        }
        if (isOneOf(word, {"BEGIN", "CASE"}))
            ++depth;
        else if (isOneOf(word, {"END"}))
            pendingEnd = true;
    }
    void endWord(qsizetype i)
    {
        if (wordStart < 0)
            return;
        const qsizetype start = wordStart;
        wordStart = -1;
        doWord(QStringView(text).mid(start, i - start));
    }
    // The line around i without its line break, and where it starts.
    QStringView lineOf(qsizetype i, qsizetype* lineStart) const
    {
        qsizetype from = i;
        while (from > 0 && text.at(from - 1) != u'\n')
            --from;
        qsizetype to = i;
        while (to < text.size() && text.at(to) != u'\n')
            ++to;
        *lineStart = from;
        return QStringView(text).mid(from, to - from);
    }
    // Whether only blanks stand before i on its line.
    bool startsLine(qsizetype i) const
    {
        for (qsizetype j = i - 1; j >= 0 && text.at(j) != u'\n'; --j) {
            if (!text.at(j).isSpace())
                return false;
        }
        return true;
    }
    // The index of the line break that ends the line of i (or the end of the text).
    qsizetype lineEnd(qsizetype i) const
    {
        while (i < text.size() && text.at(i) != u'\n')
            ++i;
        return i;
    }
    // SQL Server: a line holding GO, an optional count and an optional "--" comment; the count,
    // or 0 when the line is no GO line.
    int goLine(qsizetype i) const
    {
        qsizetype lineStart = 0;
        const QStringView line = lineOf(i, &lineStart);
        if (i - lineStart + 2 > line.size() || !startsLine(i))
            return 0;
        QStringView rest = line.mid(i - lineStart);
        if (rest.left(2).compare(QLatin1String("GO"), Qt::CaseInsensitive) != 0)
            return 0;
        rest = rest.mid(2);
        if (!rest.isEmpty() && !rest.front().isSpace() && !rest.startsWith(QLatin1String("--")))
            return 0;
        rest = rest.trimmed();
        qsizetype digits = 0;
        while (digits < rest.size() && rest.at(digits).isDigit())
            ++digits;
        const int count = digits > 0 ? rest.left(digits).toInt() : 1;
        rest = rest.mid(digits).trimmed();
        if (!rest.isEmpty() && !rest.startsWith(QLatin1String("--")))
            return 0;
        return count > 0 ? count : 1;
    }
    // MySQL: a DELIMITER line at the start of a statement; the new delimiter, or empty.
    QString delimiterLine(qsizetype i) const
    {
        if (hasContent || !startsLine(i))
            return QString();
        const QStringView rest = QStringView(text).mid(i, lineEnd(i) - i);
        if (rest.size() < 10 || rest.left(9).compare(QLatin1String("DELIMITER"), Qt::CaseInsensitive) != 0
            || !rest.at(9).isSpace())
            return QString();
        const QStringView value = rest.mid(10).trimmed();
        qsizetype end = 0;
        while (end < value.size() && !value.at(end).isSpace())
            ++end;
        return value.left(end).toString();
    }
    static bool wordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

    void code(qsizetype i)
    {
        if (i < skipTo) {
            dropped(i);
            return;
        }
        const QChar c = text.at(i);
        if (has(SQLSplitter::SyntaxDelimiter)) {
            if ((c == u'd' || c == u'D') && wordStart < 0) {
                const QString next = delimiterLine(i);
                if (!next.isEmpty()) {
                    flush(i);
                    delimiter = next;
                    skipTo = lineEnd(i);
                    doStartStatement();
                    return;
                }
            }
            if (!isTerminatorDelimiter() && !delimiter.isEmpty()
                && QStringView(text).mid(i).startsWith(delimiter)) {
                doEndStatement(i, true);
                skipTo = i + delimiter.size();
                return;
            }
        }
        if (has(SQLSplitter::SyntaxGoBatches) && (c == u'g' || c == u'G') && wordStart < 0) {
            if (const int times = goLine(i)) {
                doEndStatement(i, false, times, true);
                skipTo = lineEnd(i);
                return;
            }
        }
        if (has(SQLSplitter::SyntaxSlashUnits) && c == u'/') {
            qsizetype lineStart = 0;
            if (lineOf(i, &lineStart).trimmed() == QLatin1String("/")) {
                doEndStatement(i, false, 1, true);
                skipTo = lineEnd(i);
                return;
            }
        }
        if (wordChar(c)) {
            if (wordStart < 0)
                wordStart = i;
        } else {
            endWord(i);
        }
        if (!terminator.isNull() && c == terminator && !has(SQLSplitter::SyntaxGoBatches)
            && !(has(SQLSplitter::SyntaxDelimiter) && !isTerminatorDelimiter())) {
            if (has(SQLSplitter::SyntaxDelimiter))
                doApplyEnd();
            // The body of a routine or a PL/SQL unit keeps its ";".
            const bool inBody = routine
                && (has(SQLSplitter::SyntaxSlashUnits) || (has(SQLSplitter::SyntaxDelimiter) && depth > 0));
            if (!inBody) {
                doEndStatement(i, true);
                skipTo = i + 1;
                return;
            }
        }
        keep(i);
    }
    void kept(qsizetype i)
    {
        endWord(i);
        keep(i);
    }
    void dropped(qsizetype i)
    {
        endWord(i);
        flush(i);
    }
    void finish() { doEndStatement(text.size(), false); }
    // The piece has been read: what it holds of the statement begun moves into `current`, and
    // the next piece counts its indexes from 0.
    void endPiece()
    {
        endWord(text.size());
        flush(text.size());
        skipTo = skipTo > text.size() ? skipTo - text.size() : 0;
    }
};

// The whole words of the code, in order.
struct CodeWords
{
    const QString& text;
    QStringList words;
    qsizetype wordStart = -1;

    void end(qsizetype i)
    {
        if (wordStart < 0)
            return;
        words.append(text.mid(wordStart, i - wordStart));
        wordStart = -1;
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
        return SyntaxBackQuotes | SyntaxHashComments | SyntaxDelimiter;
    if (highlightMode == QLatin1String("PL/SQL"))
        return SyntaxSlashUnits | SyntaxNoBackslash;
    if (highlightMode == QLatin1String("MSS/SQL"))
        return SyntaxGoBatches | SyntaxBrackets | SyntaxNoBackslash;
    if (highlightMode == QLatin1String("PG/SQL"))
        return SyntaxDollarQuotes | SyntaxEStrings | SyntaxNestedComments;
    if (highlightMode == QLatin1String("SQL"))
        return SyntaxDollarQuotes;
    return SyntaxStandard;
}

struct SQLSplitter::Reader
{
    Reader(int syntax, QChar terminator)
        : syntax(syntax)
        , splitter(syntax, terminator)
    { }
    int syntax;
    Splitter splitter;
    Lexer lexer;
};

SQLSplitter::SQLSplitter(int syntax, QChar terminator)
    : reader(std::make_unique<Reader>(syntax, terminator))
{ }

SQLSplitter::~SQLSplitter() = default;

void SQLSplitter::doSplit(const QString& text, QStringList& list, int syntax)
{
    SQLSplitter splitter(syntax);
    splitter.doRead(text, list);
    splitter.doFinish(list);
}

void SQLSplitter::doRead(const QString& piece, QStringList& list)
{
    Splitter& splitter = reader->splitter;
    splitter.text = piece;
    splitter.list = &list;
    walk(piece, reader->syntax, splitter, reader->lexer);
    splitter.endPiece();
    splitter.text.clear();
    splitter.list = nullptr;
}

void SQLSplitter::doFinish(QStringList& list)
{
    Splitter& splitter = reader->splitter;
    splitter.list = &list;
    splitter.finish();
    splitter.list = nullptr;
}

void SQLSplitter::doDropStatement()
{
    reader->splitter.doStartStatement();
}

void SQLSplitter::doDropAll()
{
    reader->splitter.doStartStatement();
    reader->splitter.skipTo = 0;
    reader->lexer = Lexer();
}

bool SQLSplitter::getIsPending() const
{
    return reader->splitter.hasContent;
}

QString SQLSplitter::getOpenText() const
{
    switch (reader->lexer.state) {
    case Single:
        return QStringLiteral("'");
    case Double:
        return QStringLiteral("\"");
    case Back:
        return QStringLiteral("`");
    case Bracket:
        return QStringLiteral("[");
    case Block:
        return QStringLiteral("/*");
    case Dollar:
        return reader->lexer.tag;
    case Plain:
    case Line:
        break;
    }
    return QString();
}

bool SQLSplitter::getInComment() const
{
    return reader->lexer.state == Block;
}

QString SQLSplitter::getModeOfProduct(const QString& productName)
{
    static const struct
    {
        const char* product;
        const char* mode;
    } table[] = {
        {"ORACLE", "PL/SQL"},
        {"DB2", "DB2/SQL"},
        {"SQL SERVER", "MSS/SQL"},
        {"SQLBASE", "SB/SQL"},
        {"MYSQL", "MY/SQL"},
        {"MARIADB", "MY/SQL"},
        {"POSTGRESQL", "PG/SQL"},
        {"FIREBIRD", "FB/SQL"},
    };
    const QString upper = productName.toUpper();
    for (const auto& entry : table) {
        if (upper.contains(QLatin1String(entry.product)))
            return QLatin1String(entry.mode);
    }
    return QString();
}

int SQLSplitter::getSyntaxOfProduct(const QString& productName)
{
    const QString mode = getModeOfProduct(productName);
    const int syntax = getSyntax(mode);
    return mode == QLatin1String("MY/SQL") ? syntax : syntax | SyntaxNoBackslash;
}

bool SQLSplitter::getIsBindable(const QString& statement, int syntax)
{
    bool statementWord = false;
    for (const QString& word : getWords(statement, syntax)) {
        auto is = [&word](const char* w) { return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
        if (is("create"))
            return false;
        if (is("begin") || is("select") || is("update") || is("insert") || is("delete"))
            statementWord = true;
    }
    return statementWord;
}

QStringList SQLSplitter::getWords(const QString& statement, int syntax)
{
    CodeWords found {statement, QStringList()};
    walk(statement, syntax, found);
    found.end(statement.size());
    return found.words;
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
        if (word == n)
            return text.mid(start, i - start);
        ++word;
    }
    return QString();
}
