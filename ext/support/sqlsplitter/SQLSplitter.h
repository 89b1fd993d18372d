// Reading SQL script text: splitting it into statements the way each dialect's own client does,
// deciding whether a statement may carry bind placeholders, and finding them. The reader knows
// single and double quotes (inside them a backslash keeps the character after it, and a quote
// right after a backslash outside them opens none, except in Oracle and SQL Server texts, and in
// PostgreSQL texts, where only E'...' strings know backslashes), "--" line comments (dropped, the
// line break stays), "/*...*/" block comments (kept; in "PG/SQL" they nest, so that
// "/* a /* b */ c */" is one comment, where the other dialects end it at the first "*/"), and per
// dialect: back quotes and "#" line comments ("MY/SQL"), dollar quotes ("PG/SQL" and the generic
// "SQL": $$...$$ or $tag$...$tag$, where the first "$" does not follow a letter, digit, "_" or
// "$") and square brackets ("MSS/SQL"). A ";", a placeholder, a key word or a client line inside
// quotes or a comment counts for nothing.
//
// Statements end at ";" except where the dialect's client says otherwise:
// - "MY/SQL": a line "DELIMITER xx" at the start of a statement makes xx the end of statements
//   until the next such line (the line itself is not sent); while ";" is the delimiter, the
//   BEGIN ... END body of a routine or trigger (CREATE ... PROCEDURE, FUNCTION, TRIGGER, EVENT)
//   stays whole.
// - "PL/SQL": a PL/SQL unit (CREATE ... PROCEDURE, FUNCTION, PACKAGE [BODY], TRIGGER, TYPE [BODY],
//   or a block starting with DECLARE or BEGIN) runs, its ";" kept, to a line holding only "/";
//   other statements end at ";" (not sent) or at such a line.
// - "MSS/SQL": a line holding only GO (an optional count and "--" comment may follow) ends a
//   batch, which is sent whole, ";" and all; GO n sends the batch n times.
// The lines of the client and a blank piece before them give no statement.
//
// Splitting is one pass over the text and grows linearly with it. A splitter object reads a
// script piece by piece (a line at a time, as a shell reads its input) and tells what is open at
// the end of what it read; doSplit reads a whole text at once.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>

class SQLSplitter
{
public:
    enum Syntax
    {
        SyntaxStandard = 0,
        SyntaxBackQuotes = 1,
        SyntaxHashComments = 2,
        SyntaxDollarQuotes = 4,
        SyntaxDelimiter = 8,
        SyntaxSlashUnits = 16,
        SyntaxGoBatches = 32,
        SyntaxBrackets = 64,
        SyntaxNoBackslash = 128,
        SyntaxEStrings = 256, // backslash escapes in E'...' strings only
        SyntaxNestedComments = 512 // a "/*" inside a block comment opens one more, which its own "*/" closes
    };

    // The syntax of a highlight mode of the text editor.
    static int getSyntax(const QString& highlightMode);
    // The highlight mode of the SQL of a product as its driver names it (SQL_DBMS_NAME:
    // "PostgreSQL" gives "PG/SQL", "MariaDB" and "MySQL" give "MY/SQL" ...); empty when there is
    // none of its own.
    static QString getModeOfProduct(const QString& productName);
    // The syntax in which the client of a product (SQL_DBMS_NAME) reads a script: that of its
    // mode, where only MySQL and MariaDB take a backslash as an escape in every quote (SQLite,
    // PostgreSQL outside E'...' and the others keep a backslash as it stands).
    static int getSyntaxOfProduct(const QString& productName);

    // Appends the statements of `text` to `list` (it is not cleared). A statement is the text
    // up to a ";" outside quotes and comments, without the ";" and without its "--" comments, as
    // it stands (also when empty); the rest after the last ";" counts only when it holds more
    // than white space.
    static void doSplit(const QString& text, QStringList& list, int syntax);

    // A reader of one script in pieces; `terminator` ends a statement where the dialect's ";"
    // would (a null character: nothing but the dialect's client lines does).
    explicit SQLSplitter(int syntax, QChar terminator = u';');
    ~SQLSplitter();
    SQLSplitter(const SQLSplitter&) = delete;
    SQLSplitter& operator=(const SQLSplitter&) = delete;

    // Reads the next piece of the script and appends the statements it ends to `list`, as
    // doSplit does. A piece is made of whole lines, each with its line break; only the last piece
    // of a script may end without one.
    void doRead(const QString& piece, QStringList& list);
    // Ends the script: the statement begun goes to `list` when it holds more than white space.
    void doFinish(QStringList& list);
    // Forgets the statement begun; quotes and comments that are open stay open.
    void doDropStatement();
    // Forgets the statement begun and any quote or comment open in it, as when the user drops what
    // was typed; a delimiter set by a DELIMITER line stays.
    void doDropAll();
    // Whether the statement begun holds more than white space.
    bool getIsPending() const;
    // What is open at the end of what was read: a quote or a dollar quote (its opening text: "'",
    // "\"", "`", "[", "$$", "$tag$"), a block comment ("/*"), or nothing (empty).
    QString getOpenText() const;
    bool getInComment() const;

    // Whether a statement is searched for placeholders: the whole word "create" (in any case,
    // outside quotes and comments) rules it out; otherwise one of "begin", "select", "update",
    // "insert" or "delete" must occur as a whole word.
    static bool getIsBindable(const QString& statement, int syntax);

    // The whole words of a statement outside quotes and comments, in order: runs of letters,
    // digits, "_" and "$".
    static QStringList getWords(const QString& statement, int syntax);

    // The placeholders of a statement in the order they appear, repeated ones repeated: ":" or
    // "&" followed by letters, digits, marks or "_", right after white space, "=", "(", ",", "<"
    // or ">", outside quotes and comments. Each keeps its ":" or "&".
    static QStringList getPlaceholders(const QString& statement, int syntax);

private:
    struct Reader;
    std::unique_ptr<Reader> reader;
};

// getIsBindable with the syntax of the generic "SQL" mode.
bool isBindable(const QString& statement);

// The word `n` (from 0) of `text`, words being runs of characters other than white space; empty
// when there are fewer words. A text of length 0 is given back as it is.
QString extractWord(QString& text, int n);
