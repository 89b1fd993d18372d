#include "MSSView.h"

#include "MSSCatalogStatement.h"
#include "MSSModel.h"
#include "MSSRoutineText.h"
#include "MSSSql.h"
#include "PMScriptText.h"

#include <QRegularExpression>

namespace {

// The whole definition, however long (INFORMATION_SCHEMA.VIEWS cuts it at 4,000 characters).
const char* const stringSQLView = "SELECT   m.definition AS VIEW_DEFINITION FROM   sys.views v   JOIN "
                                  "sys.sql_modules m   ON m.object_id = "
                                  "v.object_id WHERE   db_name()              = ? AND   SCHEMA_NAME "
                                  "(v.schema_id) = ? AND   v.name                 "
                                  "= ? ";

// Blanks and comments ("--" to the line's end, "/* */") from `at` on skipped.
qsizetype skipSpace(const QString& text, qsizetype at)
{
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

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#')
        || c == QLatin1Char('$');
}

// Whether the keyword `keyword` stands at `at` (after blanks and comments); `at` then follows it.
bool takeKeyword(const QString& text, qsizetype* at, const char* keyword)
{
    const qsizetype start = skipSpace(text, *at);
    const QLatin1String word(keyword);
    if (text.mid(start, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const qsizetype end = start + word.size();
    if (end < text.size() && isNameCharacter(text.at(end)))
        return false;
    *at = end;
    return true;
}

// Skips a name of one or more parts ([a]]b].dbo."v" ...) at `at`; false when none stands there.
bool takeName(const QString& text, qsizetype* at)
{
    qsizetype i = skipSpace(text, *at);
    bool any = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            for (++i; i < text.size(); ++i) {
                if (text.at(i) != close)
                    continue;
                if (i + 1 < text.size() && text.at(i + 1) == close)
                    ++i;
                else
                    break;
            }
            if (i >= text.size())
                return false;
            ++i;
        } else if (isNameCharacter(c)) {
            while (i < text.size() && isNameCharacter(text.at(i)))
                ++i;
        } else
            break;
        any = true;
        if (i < text.size() && text.at(i) == QLatin1Char('.'))
            ++i;
        else
            break;
    }
    *at = i;
    return any;
}

// The query of a CREATE [OR ALTER] VIEW statement as the catalog keeps it: what follows its AS,
// after the name, a column list and the view's WITH attributes; comments before the statement
// are no part of it. Empty when the text is not such a statement.
QString getViewQuery(const QString& statement)
{
    qsizetype at = 0;
    if (!takeKeyword(statement, &at, "CREATE"))
        return QString();
    if (takeKeyword(statement, &at, "OR") && !takeKeyword(statement, &at, "ALTER"))
        return QString();
    if (!takeKeyword(statement, &at, "VIEW") || !takeName(statement, &at))
        return QString();
    at = skipSpace(statement, at);
    if (at < statement.size() && statement.at(at) == QLatin1Char('(')) {
        const qsizetype close = statement.indexOf(QLatin1Char(')'), at);
        if (close < 0)
            return QString();
        at = close + 1;
    }
    if (takeKeyword(statement, &at, "WITH")) {
        do {
            if (!takeName(statement, &at))
                return QString();
            at = skipSpace(statement, at);
        } while (at < statement.size() && statement.at(at) == QLatin1Char(',') && ++at);
    }
    if (!takeKeyword(statement, &at, "AS"))
        return QString();
    return statement.mid(skipSpace(statement, at));
}

} // namespace

MSSView::MSSView(const QPoint& position, MSSModel* model, const char* name)
    : PMView(position, model, name)
{ }

MSSView::~MSSView() = default;

QString MSSView::getSQLCreate(bool)
{
    return PMScriptText::getManualOr(this, true,
        QStringLiteral("CREATE VIEW ") + msssql::name(getModel(), getName()) + QStringLiteral(" \n  AS ")
            + getDef() + QStringLiteral("\n\n"));
}

QString MSSView::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP VIEW IF EXISTS ") + msssql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool MSSView::doLoad(OdixConnection* connection, const QString& name)
{
    const msssql::CatalogName parts(name);
    setName(parts.getModelName());
    geometry.setRight(geometry.left() + 49);
    geometry.setBottom(geometry.top() + 49);
    QStringList texts;
    const MSSCatalogStatement::enumOutcome outcome = MSSCatalogStatement::doReadRow(connection,
        QString::fromLatin1(stringSQLView), {parts.catalog, parts.schema, parts.object}, {1}, &texts);
    QString definition = texts.first();
    // The catalog keeps the whole CREATE VIEW statement: the definition is its query, all that
    // follows the statement's AS (a WITH of common table expressions included). A text of another
    // form is taken from its first word SELECT on.
    const QString query = getViewQuery(definition);
    if (!query.isEmpty()) {
        definition = query;
    } else {
        static const QRegularExpression word(
            QStringLiteral("\\bSELECT\\s"), QRegularExpression::CaseInsensitiveOption);
        const qsizetype select = definition.indexOf(word);
        if (select > 0)
            definition = definition.mid(select);
    }
    setDef(MSSRoutineText::getWithoutReturns(definition));
    return outcome != MSSCatalogStatement::outcomeNotPrepared;
}
