#include "PGFunction.h"

#include "OdixStatement.h"
#include "PGModel.h"
#include "PGSql.h"
#include "PMOdbc.h"
#include "PMScriptText.h"
#include "PMSqlQuoting.h"

#include <QDomElement>
#include <QtDebug>
#include <memory>

namespace {

// Functions only (prokind 'f': no aggregates, window functions or procedures); a signature
// given picks one of several functions of the name. Column 6 is the argument list with the
// arguments' defaults. A function that returns a table is a set-returning function whose result
// reads "TABLE(...)", without "setof".
const char* const stringSQLfunction =
    "SELECT CASE WHEN p.proretset AND pg_catalog.pg_get_function_result(p.oid) !~ '^TABLE\\(' "
    "THEN 'setof ' ELSE ' ' END || "
    "pg_catalog.regexp_replace(pg_catalog.pg_get_function_result(p.oid), '^SETOF ', ''), "
    "pg_catalog.pg_get_function_identity_arguments(p.oid), l.lanname, p.prosrc, "
    "pg_catalog.obj_description(p.oid, 'pg_proc'), pg_catalog.pg_get_function_arguments(p.oid) "
    "FROM pg_catalog.pg_proc p LEFT JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
    "LEFT JOIN pg_catalog.pg_language l ON l.oid = p.prolang "
    "WHERE p.prokind = 'f' AND n.nspname = ? AND p.proname = ? "
    "AND (CAST(? AS text) = '' OR pg_catalog.pg_get_function_identity_arguments(p.oid) = CAST(? AS text)) ORDER BY p.oid";

} // namespace

PGFunction::PGFunction(PGModel* model)
    : PMFunction(model, nullptr)
{ }

PGFunction::~PGFunction() = default;

QString PGFunction::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    const QString name = pgsql::name(getModel(), getName());
    const QString head = name + QStringLiteral("( ") + stringArgumentTypes + QStringLiteral(" )");
    // The body stands on lines of its own; a body that begins or ends with a line feed already
    // does, and gets no second one (which would grow it on every trip through the database).
    const QString body = getDef();
    const QString open = body.startsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n");
    const QString close = body.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n");
    QString text = QStringLiteral("CREATE OR REPLACE FUNCTION ") + name + QStringLiteral("( ")
        + getArguments() + QStringLiteral(" ) RETURNS ") + stringReturnType + QStringLiteral(" AS '") + open
        + PMSqlQuoting::getLiteralBody(body) + close + QStringLiteral("'LANGUAGE ") + stringLanguage
        + QStringLiteral(";\n");
    PMModel* model = getModel();
    if (model && model->getScriptCreateComments() && !getComment().isEmpty())
        text += QStringLiteral("COMMENT ON FUNCTION ") + head + QStringLiteral(" IS ")
            + PMSqlQuoting::getLiteral(getComment()) + QStringLiteral(";\n");
    return text;
}

void PGFunction::setArguments(const QString& text)
{
    stringArguments = text == stringArgumentTypes ? QString() : text;
}

QString PGFunction::getArguments() const
{
    return stringArguments.isEmpty() ? stringArgumentTypes : stringArguments;
}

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
        {"ArgumentTypes", stringArgumentTypes}, {"Arguments", stringArguments}, {"Language", stringLanguage}};
    for (const auto& text : texts) {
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
    stringArguments = element->attribute(QStringLiteral("Arguments"));
    stringLanguage = element->attribute(QStringLiteral("Language"));
    return result;
}

bool PGFunction::doLoad(OdixConnection* connection, const QString& name)
{
    // "schema.name(signature)": the signature may hold points of its own.
    const qsizetype open = name.indexOf(QLatin1Char('('));
    const QString qualified = open < 0 ? name : name.left(open);
    const QString signature = open < 0 ? QString() : name.mid(open + 1).chopped(name.endsWith(QLatin1Char(')')) ? 1 : 0);
    const QStringList parts = PMScriptText::getParts(qualified);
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
    statement->bind(3, signature);
    statement->bind(4, signature);
    if (!PMOdbc::getSucceeded(statement->slotExecute(sql, true))) {
        qDebug("[%s][%d] Could not find procedure %s", "PGFunction.cpp", __LINE__, qPrintable(qualified));
        return true;
    }
    if (!PMOdbc::getSucceeded(statement->getFetch()))
        return true;
    stringReturnType = statement->getColumnText(1);
    stringArgumentTypes = statement->getColumnText(2);
    stringLanguage = statement->getColumnText(3);
    setArguments(statement->getColumnText(6));
    QString body = statement->getColumnText(4);
    if (!body.isEmpty())
        setDef(body.replace(QLatin1Char('\r'), QLatin1Char(' ')));
    const QString comment = statement->getColumnText(5);
    if (!comment.isEmpty())
        setComment(comment);
    return true;
}
