/*
 * Expands a title template by one search and replacement per macro, each working on the text left
 * by the one before.
 */
#include "DTitleTemplate.h"

namespace {

// With "ap" in the format, hh counts twelve hours: 15:04:05 becomes 03:04:05 followed by the pm
// mark.
const QString dateTimeFormat = QStringLiteral("dd.MM.yyyy  hh:mm:ss ap");
const QString dateFormat = QStringLiteral("dd.MM.yyyy");
const QString timeFormat = QStringLiteral("hh:mm:ss ap");

void replaceFirst(QString& text, const QString& macro, const QString& value)
{
    const int at = text.indexOf(macro, 0, Qt::CaseSensitive);
    if (at >= 0)
        text.replace(at, macro.size(), value);
}

} // namespace

QString DTitleTemplate::expand(const QString& text, const Values& v)
{
    QString s = text;
    if (s.isEmpty())
        return s;
    // The order shows in the result, because inserted values are searched too: a description
    // containing %NAME% has it replaced by the next step, while %AUTHOR% in a description stays,
    // since its step is over.
    replaceFirst(s, QStringLiteral("%AUTHOR%"), v.author);
    replaceFirst(s, QStringLiteral("%DESC%"), v.description);
    replaceFirst(s, QStringLiteral("%NAME%"), v.name);
    replaceFirst(s, QStringLiteral("%MDATETIME%"), v.modified.toString(dateTimeFormat));
    replaceFirst(s, QStringLiteral("%MDATE%"), v.modified.date().toString(dateFormat));
    replaceFirst(s, QStringLiteral("%MTIME%"), v.modified.time().toString(timeFormat));
    replaceFirst(s, QStringLiteral("%CDATETIME%"), v.created.toString(dateTimeFormat));
    replaceFirst(s, QStringLiteral("%CDATE%"), v.created.date().toString(dateFormat));
    replaceFirst(s, QStringLiteral("%CTIME%"), v.created.time().toString(timeFormat));
    replaceFirst(s, QStringLiteral("%DATETIME%"), v.now.toString(dateTimeFormat));
    replaceFirst(s, QStringLiteral("%DATE%"), v.now.date().toString(dateFormat));
    replaceFirst(s, QStringLiteral("%TIME%"), v.now.time().toString(timeFormat));
    return s;
}
