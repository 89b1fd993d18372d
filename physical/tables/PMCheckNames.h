// The column names in the checks that a table's script writes. A dialect declares a column whose
// name is no plain identifier of its own between quotes ("qty" in Oracle, which reads a bare qty
// as QTY; "Credit" in PostgreSQL, which reads a bare Credit as credit), so a check typed with the
// bare name would name no column of the table. getText writes each bare name of a check that
// names one of the table's columns as the script declares that column, and keeps the rest of the
// text as the user wrote it.
//
// A bare name is a column's when it equals the column's name (ignoring case where no column has
// exactly its spelling and no two columns differ only in case) and it stands where a column can
// stand. Left as written are: texts between single quotes (with the prefixes E, N, B, X and U&,
// Oracle's q'[...]' and PostgreSQL's dollar quotes), names between double quotes, backquotes or,
// where the dialect quotes with them, brackets, comments, numbers, the words of the expression
// syntax (AND, IN, CASE ...), a function's name (a name before "("), a type's name (after "::" or
// AS, or before a quoted text), a field of EXTRACT, and a name that is part of a dotted name,
// unless the dotted name is the table's own name and a column (item.qty), whose parts are then
// both written as declared. A column whose declared form is its bare name is left as typed.
//
// One instance serves all the checks of one table, so that the columns are indexed once.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

class PMTableBase;

class PMCheckNames
{
public:
    // How the script declares a name: a column's, or the table's own name without its schema.
    typedef std::function<QString(const QString& name)> Declared;

    PMCheckNames(PMTableBase* table, Declared declared);

    // `check` with the table's columns named as declared.
    QString getText(const QString& check) const;

private:
    // The column that a bare name names, or an empty text.
    QString getColumn(const QString& word) const;
    // Whether a name (bare, or between double quotes when `quoted`) is the table's own name.
    bool getIsTable(const QString& text, bool quoted) const;

    Declared declared;
    QHash<QString, QString> columns;
    // The columns by their names in lower case; an empty text where two differ only in case.
    QHash<QString, QString> columnsFolded;
    QString stringTable;
    bool bBrackets = false;
    bool bBackslashes = false;
};
