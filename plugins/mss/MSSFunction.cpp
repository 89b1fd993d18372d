/*
 * Scripts a stored function of a model and fills it from the server's catalog. Both scripts are
 * built here and handed to PMScriptText, which can put the manual text in their place; the flag
 * tells it which of the two is meant, true for create and false for drop.
 */
#include "MSSFunction.h"

#include "MSSModel.h"
#include "MSSRoutineText.h"
#include "MSSSql.h"
#include "PMScriptText.h"

namespace {

// The whole definition of a scalar, inline or table-valued function, however long.
const char* const stringSQLFunction = "SELECT   m.definition AS txtDefinition FROM   sys.objects obj   JOIN "
                                      "sys.sql_modules m   ON m.object_id = "
                                      "obj.object_id WHERE   db_name()                = ? AND   SCHEMA_NAME "
                                      "(obj.schema_id) = ? AND   obj.name   "
                                      "              = ? AND   obj.type IN ( 'FN', 'IF', 'TF' ) ";

} // namespace

MSSFunction::MSSFunction(MSSModel* model, const char* name)
    : PMFunction(model, name)
{ }

MSSFunction::~MSSFunction() = default;

QString MSSFunction::getSQLCreate(bool)
{
    return PMScriptText::getManualOr(this, true, getDef() + QStringLiteral("\n\n"));
}

QString MSSFunction::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP FUNCTION IF EXISTS ") + msssql::name(getModel(), getName())
            + QStringLiteral(";\n"));
}

bool MSSFunction::doLoad(QDomElement* element)
{
    return PMFunction::doLoad(element);
}

bool MSSFunction::doLoad(OdixConnection* connection, const QString& name)
{
    // The placeholders take database, schema and function name in that order. db_name() is
    // compared with the first, so a row comes back only when the connection is in that database.
    return MSSRoutineText::doLoad(
        this, connection, name, stringSQLFunction, "No definition for function (%1)");
}
