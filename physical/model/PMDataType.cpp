#include "PMDataType.h"

bool PMDataType::isNamed(const QString& name) const
{
    // Compared without copies: every column asks the grammar once per type it sets.
    const qsizetype count = nAlias == 0 ? qMin<qsizetype>(1, listNames.size()) : listNames.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (listNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString PMDataType::getExpanded(
    const QString& length, const QString& precision1, const QString& precision2, const QString& scale) const
{
    // The syntax names the arguments by letters inside parentheses: n length, p precision 1,
    // q precision 2, s scale.
    QString result;
    QStringList arguments;
    bool inside = false;
    bool dropped = false;
    for (const QChar c : stringSyntax) {
        if (c == QLatin1Char('(')) {
            arguments << QString();
            inside = true;
        } else if (c == QLatin1Char(')')) {
            const QString first = arguments.value(0);
            const QString second = arguments.value(1);
            // A list whose first argument is empty gives nothing: the servers refuse a precision
            // of 0 ("numeric(0,2)"), and a scale cannot be written without one.
            if ((arguments.size() == 1 || arguments.size() == 2) && !first.isEmpty()) {
                result += QLatin1Char('(') + first;
                if (arguments.size() == 2 && !second.isEmpty())
                    result += QLatin1Char(',') + second;
                result += QLatin1Char(')');
            } else
                dropped = true;
            arguments.clear();
            inside = false;
        } else if (inside) {
            if (c == QLatin1Char(','))
                arguments << QString();
            else if (c == QLatin1Char('n'))
                arguments.last() = length;
            else if (c == QLatin1Char('p'))
                arguments.last() = precision1;
            else if (c == QLatin1Char('q'))
                arguments.last() = precision2;
            else if (c == QLatin1Char('s'))
                arguments.last() = scale;
        } else {
            // A list left out between two words leaves them apart ("TIMESTAMP(p)WITH TIME ZONE").
            if (dropped && c.isLetterOrNumber() && !result.isEmpty() && result.back().isLetterOrNumber())
                result += QLatin1Char(' ');
            dropped = false;
            result += c;
        }
    }
    return result;
}
