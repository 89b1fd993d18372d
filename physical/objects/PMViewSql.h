// The SQL of a view's definition read as tokens: words, quoted texts and names ('...', "...",
// `...`, [...], $tag$...$tag$), comments (-- to the end of the line, /* ... */), white space and
// single marks. The view derives its columns and tables from the SELECT and lays the text out in
// lines; neither ever looks inside a quoted text, a comment or a longer word, so that "brand" keeps
// its "and" and "fromage" its "from".
#pragma once

#include <QString>
#include <QStringList>

class PMViewSql
{
public:
    // The columns and the tables of the first SELECT of `definition` outside parentheses. The
    // columns are the parts between SELECT and FROM, split at the commas outside parentheses, each
    // as written (without comments) and trimmed; the tables the parts after FROM up to the next
    // clause (WHERE, GROUP, HAVING, ORDER, UNION, INTERSECT, EXCEPT, MINUS, LIMIT, OFFSET, FETCH,
    // WINDOW) or ";", split the same way, aliases and joins kept in the part. Without SELECT both
    // lists are empty; without FROM there are no tables.
    static void getParsed(const QString& definition, QStringList* columns, QStringList* tables);
    // The definition laid out in lines: white space outside quoted texts and comments becomes one
    // blank (a line break after a "--" comment), the ends are trimmed, a line break follows every
    // comma and goes before every FROM, WHERE, JOIN and AND, which are written in lower case.
    // Formatting a formatted text gives it back unchanged.
    static QString getFormatted(const QString& definition);
};
