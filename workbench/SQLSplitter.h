// Reading SQL script text: splitting it into statements the way each dialect's own client does,
// deciding whether a statement may carry bind placeholders, and finding them. The reader knows
// single and double quotes (a quote right after a backslash does not count, except in Oracle and
// SQL Server texts), "--" line comments (dropped, the line break stays), "/*...*/" block comments
// (kept), and per dialect: back quotes and "#" line comments ("MY/SQL"), dollar quotes ("PG/SQL"
// and the generic "SQL": $$...$$ or $tag$...$tag$, where the first "$" does not follow a letter,
// digit, "_" or "$") and square brackets ("MSS/SQL"). A ";", a placeholder, a key word or a client
// line inside quotes or a comment counts for nothing.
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
// Splitting is one pass over the text and grows linearly with it.
#pragma once

#include <QString>
#include <QStringList>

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
        SyntaxNoBackslash = 128
    };

    // The syntax of a highlight mode of the text editor.
    static int getSyntax(const QString& highlightMode);

    // Appends the statements of `text` to `list` (it is not cleared). A statement is the text
    // up to a ";" outside quotes and comments, without the ";" and without its "--" comments, as
    // it stands (also when empty); the rest after the last ";" counts only when it holds more
    // than white space.
    static void doSplit(const QString& text, QStringList& list, int syntax);

    // Whether a statement is searched for placeholders: the whole word "create" (in any case,
    // outside quotes and comments) rules it out; otherwise one of "begin", "select", "update",
    // "insert" or "delete" must occur as a whole word.
    static bool getIsBindable(const QString& statement, int syntax);

    // The placeholders of a statement in the order they appear, repeated ones repeated: ":" or
    // "&" followed by letters, digits, marks or "_", right after white space, "=", "(", ",", "<"
    // or ">", outside quotes and comments. Each keeps its ":" or "&".
    static QStringList getPlaceholders(const QString& statement, int syntax);
};

// getIsBindable with the syntax of the generic "SQL" mode.
bool isBindable(const QString& statement);

// The word `n` (from 0) of `text`, words being runs of characters other than white space; empty
// when there are fewer words. A text of length 0 is given back as it is.
QString extractWord(QString& text, int n);
