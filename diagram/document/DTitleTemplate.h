// The text of a title block: a template in which macros stand for the diagram's name, author,
// description and dates.
#pragma once

#include <QDateTime>
#include <QString>

class DTitleTemplate
{
public:
    // What the macros stand for.
    struct Values
    {
        QString author;
        QString description;
        QString name;
        QDateTime modified;
        QDateTime created;
        QDateTime now;
    };

    // The template with each macro replaced, in a fixed order, at its first place only (a
    // case-sensitive search from the start of the text produced so far); a macro that is not in
    // the text is skipped.
    static QString expand(const QString& text, const Values& values);
};
