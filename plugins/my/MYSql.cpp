#include "MYSql.h"

#include "MYModel.h"
#include "OdixSqlDriver.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QRegularExpression>
#include <QSet>

namespace mysqlsql {

QString name(PMModel* model, const QString& text)
{
    return MYModel::getScriptName(model, text);
}

QString identifier(const QString& name)
{
    return MYModel::getQuoting().getIdentifier(name);
}

QStringList parts(const QString& name)
{
    return PMScriptText::getCatalogParts(name, QLatin1Char('`'));
}

QString catalogName(const QStringList& parts)
{
    return PMScriptText::getCatalogName(parts, QLatin1Char('`'));
}

QString catalogTarget(const QString& schema, const QString& name)
{
    const QString quote = QStringLiteral("`");
    const QString table = OdixSqlDriver::getQuoted(name, quote);
    return schema.isEmpty() ? table : OdixSqlDriver::getQuoted(schema, quote) + QLatin1Char('.') + table;
}

QString literal(const QString& text)
{
    return PMSqlQuoting::getLiteral(QString(text).replace(QLatin1Char('\\'), QStringLiteral("\\\\")));
}

bool flag(const QString& text)
{
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    return ok && value != 0;
}

bool isNumeric(const QString& typeName)
{
    static const QSet<QString> names {QStringLiteral("REAL"), QStringLiteral("DOUBLE"),
        QStringLiteral("FLOAT"), QStringLiteral("DECIMAL"), QStringLiteral("NUMERIC"),
        QStringLiteral("TINYINT"), QStringLiteral("SMALLINT"), QStringLiteral("MEDIUMINT"),
        QStringLiteral("INT"), QStringLiteral("INTEGER"), QStringLiteral("BIGINT")};
    return names.contains(typeName);
}

QString unit(const QString& statement)
{
    QString text = statement;
    if (text.trimmed().endsWith(QLatin1Char(';'))) {
        text = text.trimmed();
        while (text.endsWith(QLatin1Char(';')))
            text = text.left(text.size() - 1).trimmed();
    }
    if (!text.contains(QLatin1Char(';')))
        return text + QStringLiteral(";\n");
    text = text.trimmed();
    QString delimiter;
    for (const char* candidate : {"$$", "//", "$$$", "@@", "##"}) {
        if (!text.contains(QLatin1String(candidate))) {
            delimiter = QString::fromLatin1(candidate);
            break;
        }
    }
    for (int n = 4; delimiter.isEmpty(); ++n) {
        if (!text.contains(QString(n, QLatin1Char('$'))))
            delimiter = QString(n, QLatin1Char('$'));
    }
    return QStringLiteral("DELIMITER ") + delimiter + QLatin1Char('\n') + text + delimiter
        + QStringLiteral("\nDELIMITER ;\n");
}

namespace {

// The end of a name or account part that starts at `from`: a quoted part (backquotes, single or
// double quotes, the quote doubled inside) or a run of characters up to a blank, "@", "." or "(".
int getPartEnd(const QString& text, int from)
{
    if (from >= text.size())
        return from;
    const QChar quote = text.at(from);
    if (quote == QLatin1Char('`') || quote == QLatin1Char('\'') || quote == QLatin1Char('"')) {
        int i = from + 1;
        while (i < text.size()) {
            if (text.at(i) == quote) {
                if (i + 1 < text.size() && text.at(i + 1) == quote) {
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        return i;
    }
    int i = from;
    while (i < text.size() && !text.at(i).isSpace() && text.at(i) != QLatin1Char('@')
        && text.at(i) != QLatin1Char('.') && text.at(i) != QLatin1Char('('))
        ++i;
    return i;
}

int getSpaceEnd(const QString& text, int from)
{
    while (from < text.size() && text.at(from).isSpace())
        ++from;
    return from;
}

} // namespace

QString withoutDefiner(const QString& statement, const QString& name)
{
    static const QRegularExpression head(QStringLiteral("^\\s*CREATE\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch create = head.match(statement);
    if (!create.hasMatch())
        return statement;
    int at = create.capturedEnd();
    static const QRegularExpression definer(QStringLiteral("^DEFINER\\s*=\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch account = definer.match(statement.mid(at));
    if (account.hasMatch()) {
        // DEFINER=user@host, DEFINER=CURRENT_USER[()] or DEFINER=role
        int end = getPartEnd(statement, at + account.capturedEnd());
        if (end < statement.size() && statement.at(end) == QLatin1Char('@'))
            end = getPartEnd(statement, end + 1);
        if (statement.mid(end, 2) == QLatin1String("()"))
            end += 2;
        at = getSpaceEnd(statement, end);
    }
    // The kind words up to the name: [AGGREGATE] FUNCTION, PROCEDURE, TRIGGER, [IF NOT EXISTS].
    static const QRegularExpression kind(
        QStringLiteral("^((AGGREGATE\\s+)?FUNCTION|PROCEDURE|TRIGGER|EVENT)\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch word = kind.match(statement.mid(at));
    if (!word.hasMatch())
        return statement;
    const int nameStart = at + word.capturedEnd();
    int nameEnd = getPartEnd(statement, nameStart);
    if (nameEnd < statement.size() && statement.at(nameEnd) == QLatin1Char('.'))
        nameEnd = getPartEnd(statement, nameEnd + 1);
    return QStringLiteral("CREATE ") + statement.mid(at, word.capturedEnd()) + name + statement.mid(nameEnd);
}

namespace {

// A character of a name that MySQL reads without quotes: ASCII letters, digits, "$", "_" and
// whatever lies beyond ASCII.
bool isNameCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('$')
        || c.unicode() >= 0x80;
}

// The end of the name at `from` (between backquotes, the backquote doubled inside, or a run of
// name characters that is no number), with the name it stands for in `value`; -1 when there is
// none or its quote is not closed.
int getNameEnd(const QString& text, int from, QString* value)
{
    if (from >= text.size())
        return -1;
    if (text.at(from) == QLatin1Char('`')) {
        QString name;
        for (int i = from + 1; i < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('`')) {
                name += text.at(i);
            } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('`')) {
                name += QLatin1Char('`');
                ++i;
            } else {
                *value = name;
                return i + 1;
            }
        }
        return -1;
    }
    int end = from;
    bool digits = true;
    while (end < text.size() && isNameCharacter(text.at(end))) {
        digits = digits && text.at(end).isDigit();
        ++end;
    }
    if (end == from || digits)
        return -1;
    *value = text.mid(from, end - from);
    return end;
}

// The end of the literal that opens with the quote at `from`: the quote doubled or after a
// backslash stays inside.
int getLiteralEnd(const QString& text, int from)
{
    const QChar quote = text.at(from);
    for (int i = from + 1; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\'))
            ++i;
        else if (text.at(i) == quote) {
            if (i + 1 < text.size() && text.at(i + 1) == quote)
                ++i;
            else
                return i + 1;
        }
    }
    return text.size();
}

// The end of the comment that starts at `from`, or -1 when none starts there.
int getCommentEnd(const QString& text, int from)
{
    const QStringView rest = QStringView(text).mid(from);
    int end = -1;
    if (rest.startsWith(QLatin1String("/*"))) {
        end = text.indexOf(QLatin1String("*/"), from + 2);
        return end < 0 ? text.size() : end + 2;
    }
    if (rest.startsWith(QLatin1Char('#'))
        || (rest.startsWith(QLatin1String("--")) && (rest.size() == 2 || rest.at(2).isSpace() || rest.at(2).unicode() < 32)))
        end = text.indexOf(QLatin1Char('\n'), from);
    else
        return -1;
    return end < 0 ? text.size() : end;
}

// The end of the user or system variable whose "@" is at `from`.
int getVariableEnd(const QString& text, int from)
{
    int i = from;
    while (i < text.size() && text.at(i) == QLatin1Char('@'))
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('\'') || text.at(i) == QLatin1Char('"')))
        return getLiteralEnd(text, i);
    QString name;
    if (i < text.size() && text.at(i) == QLatin1Char('`')) {
        const int end = getNameEnd(text, i, &name);
        return end < 0 ? text.size() : end;
    }
    while (i < text.size() && (isNameCharacter(text.at(i)) || text.at(i) == QLatin1Char('.')))
        ++i;
    return i;
}

// Whether the text before `at`, blanks aside, ends with a dot: a name there is not the first of
// its parts.
bool followsDot(const QString& text, int at)
{
    int i = at - 1;
    while (i >= 0 && text.at(i).isSpace())
        --i;
    return i >= 0 && text.at(i) == QLatin1Char('.');
}

// The position of the name that follows the dot after `from` (blanks around the dot skipped),
// with its end in `end`; -1 when no dot and name follow.
int getNextPart(const QString& text, int from, int* end)
{
    const int dot = getSpaceEnd(text, from);
    if (dot >= text.size() || text.at(dot) != QLatin1Char('.'))
        return -1;
    const int next = getSpaceEnd(text, dot + 1);
    QString name;
    *end = getNameEnd(text, next, &name);
    return *end < 0 ? -1 : next;
}

} // namespace

QString withoutDatabase(const QString& text, const QString& database, const QStringList& tables)
{
    if (database.isEmpty() || (!database.contains(QLatin1Char('`')) && !text.contains(database)))
        return text;
    const bool mayBeTable = database.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0
        || database.compare(QLatin1String("OLD"), Qt::CaseInsensitive) == 0
        || tables.contains(database, Qt::CaseInsensitive);
    QString result;
    int copied = 0;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const int commentEnd = getCommentEnd(text, i);
        if (commentEnd >= 0) {
            i = commentEnd;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            i = getLiteralEnd(text, i);
        } else if (c == QLatin1Char('@')) {
            i = getVariableEnd(text, i);
        } else if (c == QLatin1Char('`') || isNameCharacter(c)) {
            QString name;
            int end = getNameEnd(text, i, &name);
            if (end < 0) {
                // A number, or a quote that is not closed.
                end = c == QLatin1Char('`') ? text.size() : i + 1;
                while (end < text.size() && isNameCharacter(text.at(end)))
                    ++end;
                i = end;
                continue;
            }
            int secondEnd = -1;
            const int second = name == database && !followsDot(text, i) ? getNextPart(text, end, &secondEnd) : -1;
            int thirdEnd = -1;
            if (second >= 0 && (!mayBeTable || getNextPart(text, secondEnd, &thirdEnd) >= 0)) {
                result += QStringView(text).mid(copied, i - copied);
                copied = second;
                end = second;
            }
            i = end;
        } else {
            ++i;
        }
    }
    if (copied == 0)
        return text;
    result += QStringView(text).mid(copied);
    return result;
}

} // namespace mysqlsql
