/*
 * Builds Oracle script text and runs the dictionary queries that the Oracle classes share. A
 * source makes a round trip: doLoadSource splits the name, runs a Query and stores the joined text
 * as the routine's definition; routine later finds the end of the leading name with getAfterName,
 * puts the model's name in its place and lets unit close the text. Apart from constant statics
 * nothing is kept between calls; a Query holds its own database handle and result.
 */
#include "ORASql.h"

#include "OdixConnection.h"
#include "PMModel.h"
#include "PMRoutine.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QtDebug>

namespace orasql {

QString name(PMModel* model, const QString& text)
{
    static const PMSqlQuoting standard;
    const PMSqlQuoting& quoting = model ? model->getSqlQuoting() : standard;
    return quoting.getQualifiedIdentifier(text);
}

QString bareName(PMModel* model, const QString& text)
{
    static const PMSqlQuoting standard;
    return (model ? model->getSqlQuoting() : standard).getIdentifier(text);
}

bool getOwnerAndName(const QString& name, const char* kind, const char* file, int line, QStringList* result)
{
    *result = PMScriptText::getParts(name);
    // The parts are stored before this test, so after false the list still holds whatever the
    // split gave, which need not be two entries.
    if (result->size() == 2)
        return true;
    qDebug("[%s][%d] Given %s name is not in the form SCHEMA.%s", file, line, kind,
        qPrintable(QString::fromLatin1(kind).toUpper()));
    return false;
}

QString text(const QVariant& value)
{
    QString result = value.toString();
    const qsizetype end = result.indexOf(QChar(0));
    if (end >= 0)
        result.truncate(end);
    return result;
}

QString drop(const QString& statement, const QList<int>& codes)
{
    QStringList numbers;
    // SQLCODE is negative for ORA errors, so 942 becomes -942; qAbs lets a caller pass either
    // sign.
    for (int code : codes)
        numbers << QString::number(-qAbs(code));
    // The statement travels as a string literal, and an error whose number is not listed is raised
    // again. `codes` needs at least one number, since NOT IN () is not valid PL/SQL.
    return QStringLiteral("BEGIN\n  EXECUTE IMMEDIATE ") + PMSqlQuoting::getLiteral(statement)
        + QStringLiteral(";\nEXCEPTION\n  WHEN OTHERS THEN\n    IF SQLCODE NOT IN (")
        + numbers.join(QStringLiteral(", ")) + QStringLiteral(") THEN\n      RAISE;\n    END IF;\nEND;\n/\n");
}

QString unit(const QString& text)
{
    QString result = text;
    while (!result.isEmpty() && result.back().isSpace())
        result.chop(1);
    // Without a line end lastIndexOf gives -1, so the start becomes 0 and the whole text counts as
    // the last line.
    const qsizetype lineStart = result.lastIndexOf(QLatin1Char('\n')) + 1;
    if (result.mid(lineStart).trimmed() == QLatin1String("/"))
        return result + QLatin1Char('\n');
    return result + QStringLiteral("\n/\n");
}

namespace {

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Skips blanks, line ends and comments from `at` on.
qsizetype skipSpace(const QString& text, qsizetype at)
{
    // A comment that is not closed runs to the end of the text, so the result can be text.size()
    // and callers must allow for that before reading a character there.
    while (at < text.size()) {
        if (text.at(at).isSpace())
            ++at;
        else if (text.mid(at, 2) == QLatin1String("--")) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
            at = end < 0 ? text.size() : end + 1;
        } else if (text.mid(at, 2) == QLatin1String("/*")) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), at + 2);
            at = end < 0 ? text.size() : end + 2;
        } else
            break;
    }
    return at;
}

// The end of one name part (plain or between double quotes) that starts at `at`, or -1.
qsizetype skipNamePart(const QString& text, qsizetype at)
{
    if (at >= text.size())
        return -1;
    if (text.at(at) == QLatin1Char('"')) {
        const qsizetype end = text.indexOf(QLatin1Char('"'), at + 1);
        return end < 0 || end == at + 1 ? -1 : end + 1;
    }
    qsizetype end = at;
    while (end < text.size() && isNameCharacter(text.at(end)))
        ++end;
    return end == at ? -1 : end;
}

} // namespace

QString manual(const QString& text)
{
    const qsizetype at = skipSpace(text, 0);
    if (text.mid(at, 6).compare(QLatin1String("CREATE"), Qt::CaseInsensitive) == 0)
        return unit(text);
    return text;
}

bool getAfterName(const QString& definition, const QString& keyword, QString* rest)
{
    qsizetype at = skipSpace(definition, 0);
    if (!keyword.isEmpty()) {
        if (definition.mid(at, keyword.size()).compare(keyword, Qt::CaseInsensitive) != 0)
            return false;
        at += keyword.size();
        // The keyword must end here: for PROCEDURE, a text beginning PROCEDURES is refused, while
        // a quoted name directly after the keyword passes.
        if (at >= definition.size()
            || !(definition.at(at).isSpace() || definition.at(at) == QLatin1Char('"')))
            return false;
        at = skipSpace(definition, at);
    }
    at = skipNamePart(definition, at);
    // OWNER.NAME: at most one more part after a point.
    if (at > 0 && at < definition.size() && definition.at(at) == QLatin1Char('.'))
        at = skipNamePart(definition, at + 1);
    // Catches a missing first part as well as a point with no name after it; `rest` is then left
    // untouched.
    if (at < 0)
        return false;
    *rest = definition.mid(at);
    return true;
}

QString routine(PMModel* model, const QString& objectName, const QString& definition, const QString& keyword)
{
    if (definition.trimmed().isEmpty())
        return QString();
    const bool trigger = keyword == QLatin1String("TRIGGER");
    QString rest;
    bool named = getAfterName(definition, trigger ? QString() : keyword, &rest);
    // A trigger's description goes on with its timing (or FOR of a compound trigger).
    static const QRegularExpression timing(
        QStringLiteral("^\\s*(BEFORE|AFTER|INSTEAD\\s+OF|FOR)\\b"), QRegularExpression::CaseInsensitiveOption);
    // Any first word passes as a name, so the timing must follow it: in BEFORE INSERT ON t the
    // word BEFORE is taken as the name, the rest starts with INSERT, and the text counts as
    // unnamed.
    if (named && trigger)
        named = timing.match(rest).hasMatch();
    QString text = QStringLiteral("CREATE OR REPLACE ");
    if (named)
        text += keyword + QLatin1Char(' ') + name(model, objectName) + rest;
    else if (trigger && timing.match(definition.mid(skipSpace(definition, 0))).hasMatch())
        // A description that begins with its timing takes the trigger's name before it.
        text += keyword + QLatin1Char(' ') + name(model, objectName) + QLatin1Char(' ')
            + definition.mid(skipSpace(definition, 0));
    else
        text += (trigger ? keyword + QLatin1Char(' ') : QString()) + definition;
    return unit(text);
}

QString withoutBlankLines(const QString& text)
{
    QStringList kept;
    bool quoted = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (quoted || !line.trimmed().isEmpty())
            kept << line;
        // An odd number of quotes on a line opens or closes a literal, so a blank line after x :=
        // 'a is kept; a doubled quote counts as two and changes nothing.
        quoted = quoted != (line.count(QLatin1Char('\'')) % 2 == 1);
    }
    return kept.join(QLatin1Char('\n'));
}

bool getIsInteger(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]{1,28}$"));
    return pattern.match(text.trimmed()).hasMatch();
}

QString integer(const QString& text)
{
    if (!getIsInteger(text))
        return text;
    QString digits = text.trimmed();
    QString sign;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
        if (digits.startsWith(QLatin1Char('-')))
            sign = QStringLiteral("-");
        digits.remove(0, 1);
    }
    // The last digit stays, so 000 ends as 0; +007 gives 7, and -0 gives 0 without its sign.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits == QLatin1String("0") ? digits : sign + digits;
}

// The database handle is declared before the query, so it is initialised first and destroyed last,
// as the query works on it.
Query::Query(OdixConnection* connection)
    : database(connection ? connection->getDatabase(true, QString()) : QSqlDatabase())
    , query(database)
{ }

bool Query::run(const QString& sql, const Binds& binds)
{
    // Qt wants the forward-only mode set before the statement is prepared.
    query.setForwardOnly(true);
    bool done = query.prepare(sql);
    if (done) {
        for (const auto& bind : binds)
            query.bindValue(bind.first, QVariant(bind.second), QSql::In);
        done = query.exec();
    }
    if (!done)
        qDebug("[%s][%d] Dictionary query failed: %s", "ORASql.cpp", __LINE__,
            qPrintable(query.lastError().text()));
    return done;
}

bool doLoadSource(PMRoutine* routine, OdixConnection* connection, const QString& name, const QString& sql,
    const QString& placeholder, const char* kind, bool trigger)
{
    QStringList names;
    if (!getOwnerAndName(name, kind, "ORASql.cpp", __LINE__, &names))
        return false;
    Query query(connection);
    const bool result = query.run(sql, {{QStringLiteral(":owner"), names.at(0)}, {placeholder, names.at(1)}});
    if (result) {
        QString definition;
        if (trigger) {
            if (query.next()) {
                definition = query.value(0).toString();
                const QString when = text(query.value(1)).trimmed();
                if (!when.isEmpty()) {
                    if (!definition.isEmpty() && !definition.back().isSpace())
                        definition += QLatin1Char('\n');
                    definition += QStringLiteral("WHEN (") + when + QStringLiteral(")\n");
                }
                definition += text(query.value(2));
            }
        } else {
            // Rows are joined with nothing between them, in the order the query returns them, so
            // `sql` must sort them and the rows must bring their own line ends.
            while (query.next())
                definition += text(query.value(0));
        }
        // A query that succeeds without a row stores an empty definition over the earlier one.
        routine->setDef(definition);
    }
    // Reached after a failed query too: the routine is renamed although its definition stays.
    routine->setName(trigger ? name : names.at(0) + QLatin1Char('.') + names.at(1));
    return result;
}

} // namespace orasql
