// The text of a check constraint read as a dialect reads it: its texts between quotes (with the
// prefixes E, N, B, X and U&, Oracle's q'[...]' and PostgreSQL's dollar quotes), its quoted names,
// its comments, numbers, words and signs. On these tokens rest the few things the model does with
// a check's text: the clause a script writes ("CHECK (...)" whatever the user typed), the checks
// that a table's name and text fields hold, and the names of columns in it, which a rename or a
// conversion rewrites without touching a text, a comment or a longer name.
//
// Double quotes enclose names, except in MySQL, where they enclose texts as single quotes do, a
// backslash escaping the character after it, and names go between backquotes; SQL Server also
// encloses names in brackets. A model-less reading (the logical model's) is standard SQL.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class PMModel;

class PMCheckText
{
public:
    struct Syntax
    {
        // Names also between brackets (SQL Server).
        bool brackets = false;
        // Names between backquotes, texts between double quotes too, backslashes escaping (MySQL).
        bool backquotes = false;
    };
    // The syntax of the model's dialect; standard SQL without a model.
    static Syntax getSyntax(PMModel* model);

    enum TokenKind
    {
        tokenSpace,
        tokenComment,
        // A text between quotes, with its prefix.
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
    // The text's tokens, in order; together they cover it whole.
    static std::vector<Token> getTokens(const QString& text, const Syntax& syntax);
    // A quoted name without its quotes (the closing quote undoubled).
    static QString getUnquoted(const QString& quoted);

    // The clause a script writes for a check, "CHECK (condition)": a text that begins with the word
    // CHECK and its bracket is kept, a text in brackets of its own takes the word, any other text
    // takes both. A text that ends in a "--" comment gets a line break before anything follows.
    // Empty for a text that holds no condition.
    static QString getClause(const QString& check, const Syntax& syntax);

    // One check constraint: its name (empty: the server names it) and its text.
    struct Check
    {
        QString name;
        QString text;
    };
    // The checks that a table's name and text fields hold. The Additional Checks page holds one
    // name (or none) for a text of any number of lines; a catalog read holds names line by line
    // with their checks, each beginning with CHECK or on a line of its own. A text holding several
    // checks that each begin with CHECK gives them all, the first under the one name. `matched` is
    // false (and nothing is given) when several names cannot be paired with the checks.
    static QList<Check> getChecks(const QString& names, const QString& text, const Syntax& syntax, bool* matched);

    // What a name that may name a column is to be written as: `name` unquoted, `quoted` when it
    // was between quotes; an empty text keeps it as written.
    typedef std::function<QString(const QString& name, bool quoted)> Rename;
    // The check with every name that stands where a column can stand passed to `rename`: bare or
    // quoted names, and the last part of a name qualified by a table's; never a text, a comment, a
    // number, a word of the expression syntax, a function's or a type's name, nor a name that only
    // contains the name.
    static QString getRenamed(const QString& check, const Syntax& syntax, const Rename& rename);
    // The names of `columns` that a check names (a bare name in any letter case, a quoted one as
    // spelled), each once, in the order of `columns`.
    static QStringList getColumns(const QString& check, const Syntax& syntax, const QStringList& columns);
    // A name as written into a check of `syntax`'s kind: bare when it is a plain identifier (and
    // no word of the expression syntax), otherwise between the syntax's quotes.
    static QString getName(const QString& name, const Syntax& syntax);
    // A name between the syntax's quotes, its closing quote doubled.
    static QString getQuotedName(const QString& name, const Syntax& syntax);
    // The check as standard SQL writes it: each name of `columns` (as getColumns finds them)
    // bare or between double quotes, and MySQL's texts between double quotes between single ones.
    static QString getStandard(const QString& check, const Syntax& syntax, const QStringList& columns);

    // Whether `word` is a word of the expression syntax (AND, IN, CASE ...), never a column.
    static bool getIsSyntaxWord(const QString& word);
};
