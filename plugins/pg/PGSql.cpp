/*
 * Turns catalog and model texts into the pieces that PostgreSQL scripts are built from, and
 * catalog texts into values. The functions keep no state beyond regular expressions compiled once,
 * so they can be called in any order and on their own. Input that does not parse is not reported:
 * a flag reads as false, a sequence option or storage parameter is left out, and an odd identifier
 * is quoted whole.
 */
#include "PGSql.h"

#include "PGModel.h"

#include <QRegularExpression>

#include <limits>

namespace pgsql {

QString name(PMModel* model, const QString& text)
{
    return PGModel::getScriptName(model, text);
}

QString bareName(PMModel* model, const QString& text)
{
    return PGModel::getBareName(model, text);
}

QString arrayBrackets(const QString& vector)
{
    // Only the first character decides: "3" becomes "[3]", while "[3][]" stays as it is.
    const QString text = vector.trimmed();
    if (text.isEmpty())
        return QString();
    return text.startsWith(QLatin1Char('[')) ? text : QLatin1Char('[') + text + QLatin1Char(']');
}

bool flag(const QString& text)
{
    const QString value = text.trimmed().toLower();
    if (value == QLatin1String("t") || value == QLatin1String("true"))
        return true;
    // toLongLong gives 0 for a text that is no number, so "f", "false" and an empty text all read
    // as false.
    return value.toLongLong() != 0;
}

void splitType(const QString& text, QString* typeName, QStringList* arguments, bool* isArray)
{
    QString type = text.trimmed();
    *isArray = false;
    // Each trailing pair is cut, so "integer[][]" becomes "integer"; the number of dimensions is
    // lost here, and a caller that needs it must take it from elsewhere.
    while (type.endsWith(QLatin1String("[]"))) {
        *isArray = true;
        type.chop(2);
    }
    arguments->clear();
    static const QRegularExpression argumentList(QStringLiteral("\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = argumentList.match(type);
    if (match.hasMatch()) {
        *arguments = match.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString& argument : *arguments)
            argument = argument.trimmed();
        // The list is cut out together with its parentheses, and simplified() then closes the gap:
        // "timestamp (3) with time zone" gives "timestamp with time zone" and the argument "3".
        type.remove(match.capturedStart(0), match.capturedLength(0));
    }
    *typeName = type.simplified().toLower();
}

QString sequenceOptions(const QString& type, const QString& increment, const QString& minimum,
    const QString& maximum, const QString& start, const QString& cache, bool cycle)
{
    const QString kind = type.trimmed().toLower();
    // Any type other than the two below, "bigint" included, keeps the full 64-bit range.
    qlonglong typeMax = std::numeric_limits<qlonglong>::max();
    qlonglong typeMin = std::numeric_limits<qlonglong>::min();
    if (kind == QLatin1String("smallint")) {
        typeMax = 32767;
        typeMin = -32768;
    } else if (kind == QLatin1String("integer")) {
        typeMax = 2147483647;
        typeMin = -2147483648LL;
    }
    const qlonglong step = increment.toLongLong();
    const bool ascending = step >= 0;
    // The defaults depend on the direction: an ascending integer sequence runs from 1 to
    // 2147483647, a descending one from -2147483648 to -1.
    const qlonglong defaultMin = ascending ? 1 : typeMin;
    const qlonglong defaultMax = ascending ? typeMax : -1;
    QStringList options;
    auto add = [&options](const char* words, const QString& value, qlonglong fallback) {
        bool ok = false;
        const qlonglong number = value.trimmed().toLongLong(&ok);
        if (ok && number != fallback)
            options << QLatin1String(words) + QString::number(number);
    };
    bool ok = false;
    const qlonglong min = minimum.toLongLong(&ok);
    const qlonglong max = maximum.toLongLong();
    // An ascending sequence starts at its minimum by default, so a start of 100 with a minimum of
    // 100 writes only "MINVALUE 100".
    add("START WITH ", start, ascending ? (ok ? min : defaultMin) : max);
    add("INCREMENT BY ", increment, 1);
    add("MINVALUE ", minimum, defaultMin);
    add("MAXVALUE ", maximum, defaultMax);
    add("CACHE ", cache, 1);
    if (cycle)
        options << QStringLiteral("CYCLE");
    return options.join(QLatin1Char(' '));
}

QString storageParameters(const QString& text)
{
    // The pattern is anchored at both ends, so an item must match whole: "fillfactor=70, note=a b"
    // gives "fillfactor=70", as the blank inside the second value rules that item out.
    static const QRegularExpression parameter(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*=\\s*([A-Za-z0-9_.+-]+)\\s*$"));
    QStringList parameters;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = parameter.match(item);
        if (match.hasMatch())
            parameters << match.captured(1) + QLatin1Char('=') + match.captured(2);
    }
    return parameters.join(QStringLiteral(", "));
}

QString identifierText(const QString& text)
{
    // One or two parts match, each plain or quoted; a text of three parts such as a.b.c does not
    // and ends up as the single identifier "a.b.c".
    static const QRegularExpression identifier(QStringLiteral(
        "^(\"([^\"]|\"\")+\"|[A-Za-z_][A-Za-z0-9_$]*)(\\.(\"([^\"]|\"\")+\"|[A-Za-z_][A-Za-z0-9_$]*))?$"));
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || identifier.match(trimmed).hasMatch())
        return trimmed;
    return QLatin1Char('"') + QString(trimmed).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace pgsql
