// A script read as SQL*Plus (and SQLcl) reads a file, for the Oracle tests: outside a statement,
// blank lines and "--" lines are passed over; a statement that begins with CREATE [OR REPLACE]
// PROCEDURE, FUNCTION, TRIGGER, TYPE, PACKAGE or LIBRARY, or with DECLARE or BEGIN, is a PL/SQL
// unit and ends only at a line holding "/"; any other statement ends with the ";" that closes a
// line (outside a quoted text, and sent without it) or at a "/" line. What SQL*Plus would not run
// as written is a fault: a blank line inside an SQL statement (it ends the entry without running
// it), a "/" line with nothing entered (it runs the last statement again) and a statement left
// open at the end.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace sqlplus {

struct Script
{
    QStringList statements;
    QStringList faults;
};

inline Script split(const QString& text)
{
    static const QRegularExpression unitStart(
        QStringLiteral(
            "^\\s*(CREATE\\s+(OR\\s+REPLACE\\s+)?((NON)?EDITIONABLE\\s+)?(PROCEDURE|FUNCTION|TRIGGER|TYPE|"
            "PACKAGE|LIBRARY)\\b|DECLARE\\b|BEGIN\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    Script script;
    enum
    {
        none,
        sql,
        plsql
    } mode
        = none;
    QStringList buffer;
    bool quoted = false; // inside a '...' text of an SQL statement
    int number = 0;
    auto finish = [&](QString statement) {
        while (!statement.isEmpty() && statement.back().isSpace())
            statement.chop(1);
        script.statements << statement;
        buffer.clear();
        quoted = false;
        mode = none;
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        ++number;
        const QString trimmed = line.trimmed();
        if (mode == none) {
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
                continue;
            if (trimmed == QLatin1String("/")) {
                script.faults << QStringLiteral(
                    "line %1: \"/\" with nothing entered runs the last statement again")
                                     .arg(number);
                continue;
            }
            mode = unitStart.match(line).hasMatch() ? plsql : sql;
        }
        if (mode == plsql) {
            if (trimmed == QLatin1String("/"))
                finish(buffer.join(QLatin1Char('\n')));
            else
                buffer << line;
            continue;
        }
        if (trimmed.isEmpty() && !quoted) {
            script.faults << QStringLiteral("line %1: a blank line ends the statement without running it: %2")
                                 .arg(number)
                                 .arg(buffer.join(QLatin1Char('\n')));
            buffer.clear();
            mode = none;
            continue;
        }
        if (trimmed == QLatin1String("/") && !quoted) {
            finish(buffer.join(QLatin1Char('\n')));
            continue;
        }
        buffer << line;
        for (QChar c : line) {
            if (c == QLatin1Char('\''))
                quoted = !quoted;
        }
        if (!quoted && trimmed.endsWith(QLatin1Char(';'))) {
            QString statement = buffer.join(QLatin1Char('\n'));
            statement.truncate(statement.lastIndexOf(QLatin1Char(';')));
            finish(statement);
        }
    }
    if (mode != none)
        script.faults
            << QStringLiteral("the script ends inside a statement: %1").arg(buffer.join(QLatin1Char('\n')));
    return script;
}

} // namespace sqlplus
