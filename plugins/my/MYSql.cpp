#include "MYSql.h"

#include "MYModel.h"
#include "PMSqlQuoting.h"

#include <QRegularExpression>
#include <QSet>

namespace mysqlsql {

QString name(PMModel* model, const QString& text)
{
    return MYModel::getScriptName(model, text);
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

} // namespace mysqlsql
