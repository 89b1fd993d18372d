// One data type of a dialect's grammar: its names (the first is the type's name, the others are
// further names of the same type), its written form with argument placeholders ("CHAR(n)",
// "NUMBER(p,s)"), a help text in HTML and the alias flag. With the alias flag 1 every name counts
// when a type is looked up by name; with 0 only the first one does. The model owns its records.
#pragma once

#include <QString>
#include <QStringList>

class PMDataType
{
public:
    PMDataType() = default;
    PMDataType(const QStringList& names, const QString& syntax, const QString& description, int alias = 0)
        : listNames(names)
        , stringSyntax(syntax)
        , stringDescription(description)
        , nAlias(alias)
    { }

    // Whether `name` names this type, compared in upper case: the first name, or any name when the
    // alias flag is set.
    bool isNamed(const QString& name) const;
    // The syntax with its argument letters replaced by the values given: "numeric(p,s)" gives
    // numeric(10,2), numeric(10) with only a precision, and numeric with neither or with only a
    // scale (no server takes a precision of 0). One rule for columns and domains.
    QString getExpanded(
        const QString& length, const QString& precision1, const QString& precision2, const QString& scale) const;

    QStringList listNames;
    QString stringSyntax;
    QString stringDescription;
    int nAlias = 0;
};
