/*
 * Converts a stored function between three forms: a row of the PostgreSQL catalog, attributes of
 * its XML element, and SQL text. Both loaders fill the same fields, which the CREATE, COMMENT and
 * DROP statements are then built from. Volatility and parallel mode pass through setters that drop
 * words equal to the server's default, so neither the script nor the saved element repeats them.
 * The argument types have to be set before the full argument list, because the second is kept only
 * where it differs from the first. Script and validation share one list of missing parts.
 */
#include "PGFunction.h"

#include "OdixStatement.h"
#include "PGModel.h"
#include "PGPropFunction.h"
#include "PGSql.h"
#include "PMOdbc.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"
#include "PMValidator.h"

#include <QDomElement>
#include <QtDebug>
#include <memory>

namespace {

// Functions only (prokind 'f': no aggregates, window functions or procedures); a signature
// given picks one of several functions of the name. Column 6 is the argument list with the
// arguments' defaults. A function that returns a table is a set-returning function whose result
// reads "TABLE(...)", without "setof". Columns 7 to 12: volatility, strict, security definer, the
// cost and rows where they differ from the defaults that the server gives a function of its
// language and result, and the parallel mode.
const char* const stringSQLfunction =
    "SELECT CASE WHEN p.proretset AND pg_catalog.pg_get_function_result(p.oid) !~ '^TABLE\\(' "
    "THEN 'setof ' ELSE ' ' END || "
    "pg_catalog.regexp_replace(pg_catalog.pg_get_function_result(p.oid), '^SETOF ', ''), "
    "pg_catalog.pg_get_function_identity_arguments(p.oid), l.lanname, p.prosrc, "
    "pg_catalog.obj_description(p.oid, 'pg_proc'), pg_catalog.pg_get_function_arguments(p.oid), "
    "CASE p.provolatile WHEN 'i' THEN 'IMMUTABLE' WHEN 's' THEN 'STABLE' ELSE '' END, "
    "CASE WHEN p.proisstrict THEN 1 ELSE 0 END, CASE WHEN p.prosecdef THEN 1 ELSE 0 END, "
    "CASE WHEN p.procost = CASE WHEN l.lanname IN ('internal', 'c') THEN 1 ELSE 100 END THEN '' "
    "ELSE CAST(p.procost AS text) END, "
    "CASE WHEN NOT p.proretset OR p.prorows = 1000 THEN '' ELSE CAST(p.prorows AS text) END, "
    "CASE p.proparallel WHEN 's' THEN 'SAFE' WHEN 'r' THEN 'RESTRICTED' ELSE '' END "
    "FROM pg_catalog.pg_proc p LEFT JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
    "LEFT JOIN pg_catalog.pg_language l ON l.oid = p.prolang "
    "WHERE p.prokind = 'f' AND n.nspname = ? AND p.proname = ? "
    "AND (CAST(? AS text) = '' OR pg_catalog.pg_get_function_identity_arguments(p.oid) = CAST(? AS text)) ORDER BY p.oid";

} // namespace

// The constructor does not apply these two: a function starts with an empty return type and
// language until a caller sets them.
const char* const PGFunction::defaultReturnType = "void";
const char* const PGFunction::defaultLanguage = "plpgsql";

PGFunction::PGFunction(PGModel* model)
    : PMFunction(model, nullptr)
{ }

PGFunction::~PGFunction() = default;

QString PGFunction::getSQLCreate(bool)
{
    // The manual text is returned before the check for missing parts, so it is scripted even when
    // the function has no return type or language.
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    const QString name = pgsql::name(getModel(), getName());
    // A statement without them would stop the script: a comment says what is missing instead.
    const QStringList missing = getMissingParts();
    // With both parts absent the comment reads "it has no return type and no language."
    if (!missing.isEmpty())
        return QStringLiteral("-- Function ") + PMScriptText::getCommentText(name)
            + QStringLiteral(" is not created: it has no ") + missing.join(QStringLiteral(" and no "))
            + QStringLiteral(".\n");
    // COMMENT ON FUNCTION finds a function by its argument types and accepts no defaults, so this
    // uses the argument types and not getArguments().
    const QString head = name + QStringLiteral("( ") + stringArgumentTypes + QStringLiteral(" )");
    // The body stands on lines of its own; a body that begins or ends with a line feed already
    // does, and gets no second one (which would grow it on every trip through the database).
    const QString body = getDef();
    // An empty body becomes two line feeds. Read back from the database, that text passes both
    // tests and is written unchanged.
    const QString open = body.startsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n");
    const QString close = body.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n");
    // The single quotes around the body are written here, so the body has to go through
    // getLiteralBody first: a bare quote inside it would end the literal early. No blank is needed
    // before the attributes, since each of them brings its own.
    QString text = QStringLiteral("CREATE OR REPLACE FUNCTION ") + name + QStringLiteral("( ")
        + getArguments() + QStringLiteral(" ) RETURNS ") + stringReturnType + QStringLiteral(" AS '") + open
        + PMSqlQuoting::getLiteralBody(body) + close + QStringLiteral("'LANGUAGE ") + stringLanguage
        + getAttributesText() + QStringLiteral(";\n");
    PMModel* model = getModel();
    if (model && model->getScriptCreateComments() && !getComment().isEmpty())
        text += QStringLiteral("COMMENT ON FUNCTION ") + head + QStringLiteral(" IS ")
            + PMSqlQuoting::getLiteral(getComment()) + QStringLiteral(";\n");
    return text;
}

QStringList PGFunction::getMissingParts() const
{
    QStringList missing;
    // Trimmed because a return type read from the catalog starts with a blank; blanks alone count
    // as missing.
    if (stringReturnType.trimmed().isEmpty())
        missing << QStringLiteral("return type");
    if (stringLanguage.trimmed().isEmpty())
        missing << QStringLiteral("language");
    return missing;
}

QWidget* PGFunction::getPropertiesWidget(QWidget* parent)
{
    return new PGPropFunction(this, parent);
}

void PGFunction::doValidate(FGWObjectPathItem::enumValueTypes kind, FGWObjectPathList path)
{
    PMFunction::doValidate(kind, path);
    // One error for each part, so a function without both gets two. Using the list that
    // getSQLCreate tests keeps the report and the script in agreement.
    for (const QString& part : getMissingParts())
        doMessageValidate(path, QStringLiteral("Error"),
            PMValidator::named(QStringLiteral("Function ") + part + QStringLiteral(" missing"),
                PMValidator::getLabel(this)));
}

void PGFunction::setVolatility(const QString& text)
{
    // " stable " is kept as "STABLE". Any other word, "VOLATILE" included, becomes empty, which
    // stands for the default.
    const QString word = text.trimmed().toUpper();
    stringVolatility = word == QLatin1String("IMMUTABLE") || word == QLatin1String("STABLE") ? word : QString();
}

void PGFunction::setParallel(const QString& text)
{
    // As with the volatility, "UNSAFE" and unknown words become empty, so no PARALLEL clause is
    // written for them.
    const QString word = text.trimmed().toUpper();
    stringParallel = word == QLatin1String("SAFE") || word == QLatin1String("RESTRICTED") ? word : QString();
}

// A stable, strict function with cost 5 gives " STABLE STRICT COST 5". The leading blank lets the
// caller append the result directly to the language name.
QString PGFunction::getAttributesText() const
{
    QString text;
    if (!stringVolatility.isEmpty())
        text += QLatin1Char(' ') + stringVolatility;
    if (bStrict)
        text += QStringLiteral(" STRICT");
    if (bSecurityDefiner)
        text += QStringLiteral(" SECURITY DEFINER");
    // Numbers only: anything else would be pasted into the statement.
    bool number = false;
    if (!stringCost.isEmpty() && (stringCost.toDouble(&number), number))
        text += QStringLiteral(" COST ") + stringCost;
    if (!stringRows.isEmpty() && (stringRows.toDouble(&number), number))
        text += QStringLiteral(" ROWS ") + stringRows;
    if (!stringParallel.isEmpty())
        text += QStringLiteral(" PARALLEL ") + stringParallel;
    return text;
}

void PGFunction::setArguments(const QString& text)
{
    // With argument types "a integer", the list "a integer DEFAULT 1" is kept while "a integer" is
    // stored as empty. The comparison happens only at this moment; changing the argument types
    // later does not repeat it.
    stringArguments = text == stringArgumentTypes ? QString() : text;
}

QString PGFunction::getArguments() const
{
    return stringArguments.isEmpty() ? stringArgumentTypes : stringArguments;
}

// An empty argument list is ambiguous, so the return type decides: if it is set, the function is
// known to take no arguments and "( )" is written; if both are empty, only the name is.
QString PGFunction::getSQLDrop(bool)
{
    // With the arguments known, the statement names this one function of several of its name.
    const QString arguments = stringArgumentTypes.isEmpty() && stringReturnType.isEmpty()
        ? QString()
        : QStringLiteral("( ") + stringArgumentTypes + QStringLiteral(" )");
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP FUNCTION IF EXISTS ") + pgsql::name(getModel(), getName()) + arguments
            + QStringLiteral(";\n"));
}

QDomElement PGFunction::doSave(QDomDocument* doc, QDomElement* parent)
{
    QDomElement element = PMFunction::doSave(doc, parent);
    const QPair<const char*, QString> texts[] = {{"ReturnType", stringReturnType},
        {"ArgumentTypes", stringArgumentTypes}, {"Arguments", stringArguments}, {"Language", stringLanguage},
        {"Volatility", stringVolatility}, {"Strict", bStrict ? QStringLiteral("1") : QString()},
        {"SecurityDefiner", bSecurityDefiner ? QStringLiteral("1") : QString()}, {"Cost", stringCost},
        {"Rows", stringRows}, {"Parallel", stringParallel}};
    for (const auto& text : texts) {
        // Defaults leave no attribute behind, and doLoad reads an absent attribute as empty or
        // false, so the two have to stay in step.
        if (!text.second.isEmpty())
            element.setAttribute(QLatin1String(text.first), text.second);
    }
    return element;
}

bool PGFunction::doLoad(QDomElement* element)
{
    const bool result = PMFunction::doLoad(element);
    stringReturnType = element->attribute(QStringLiteral("ReturnType"));
    stringArgumentTypes = element->attribute(QStringLiteral("ArgumentTypes"));
    // Assigned directly, as doSave has already written the reduced form. An absent attribute gives
    // an empty text, and getArguments then falls back to the argument types.
    stringArguments = element->attribute(QStringLiteral("Arguments"));
    stringLanguage = element->attribute(QStringLiteral("Language"));
    setVolatility(element->attribute(QStringLiteral("Volatility")));
    bStrict = element->attribute(QStringLiteral("Strict")) == QLatin1String("1");
    bSecurityDefiner = element->attribute(QStringLiteral("SecurityDefiner")) == QLatin1String("1");
    setCost(element->attribute(QStringLiteral("Cost")));
    setRows(element->attribute(QStringLiteral("Rows")));
    setParallel(element->attribute(QStringLiteral("Parallel")));
    return result;
}

bool PGFunction::doLoad(OdixConnection* connection, const QString& name)
{
    // "schema.name(signature)": the signature may hold points of its own.
    const qsizetype open = name.indexOf(QLatin1Char('('));
    const QString qualified = open < 0 ? name : name.left(open);
    // "app.add(a numeric(10,2))" is cut at the first parenthesis into "app.add" and "a
    // numeric(10,2)": only the last closing one is removed, so those of the types survive. Without
    // a parenthesis the signature is empty.
    const QString signature = open < 0 ? QString() : name.mid(open + 1).chopped(name.endsWith(QLatin1Char(')')) ? 1 : 0);
    const QStringList parts = PMScriptText::getCatalogParts(qualified);
    setName(qualified);
    if (parts.size() != 2) {
        qDebug("[%s][%d] Given procedure name is not in the form SCHEMA.PROCEDURE", "PGFunction.cpp", __LINE__);
        return false;
    }
    auto statement = std::make_unique<OdixStatement>(connection);
    const QString sql = QString::fromLatin1(stringSQLfunction);
    if (!statement->prepare(sql))
        return false;
    statement->bind(1, parts.at(0));
    statement->bind(2, parts.at(1));
    // Bound twice because the query has two marks for it: one tests for an empty signature, the
    // other compares. When it is empty, every function of that name matches, and the single fetch
    // below takes the one with the lowest oid.
    statement->bind(3, signature);
    statement->bind(4, signature);
    if (!PMOdbc::getSucceeded(statement->slotExecute(sql, true))) {
        qDebug("[%s][%d] Could not find procedure %s", "PGFunction.cpp", __LINE__, qPrintable(qualified));
        return true;
    }
    // True does not mean that something was read: without a row, or after a failed execution, only
    // the name has changed and the other fields keep their values.
    if (!PMOdbc::getSucceeded(statement->getFetch()))
        return true;
    stringReturnType = statement->getColumnText(1);
    stringArgumentTypes = statement->getColumnText(2);
    stringLanguage = statement->getColumnText(3);
    // Has to follow the assignment of the argument types, which setArguments compares with.
    setArguments(statement->getColumnText(6));
    setVolatility(statement->getColumnText(7));
    bStrict = pgsql::flag(statement->getColumnText(8));
    bSecurityDefiner = pgsql::flag(statement->getColumnText(9));
    setCost(statement->getColumnText(10));
    setRows(statement->getColumnText(11));
    setParallel(statement->getColumnText(12));
    // Each carriage return becomes a blank, so a line ending of CR LF turns into a blank and a
    // line feed. An empty body leaves the present definition in place, and an empty comment below
    // does the same.
    QString body = statement->getColumnText(4);
    if (!body.isEmpty())
        setDef(body.replace(QLatin1Char('\r'), QLatin1Char(' ')));
    const QString comment = statement->getColumnText(5);
    if (!comment.isEmpty())
        setComment(comment);
    return true;
}
