/*
 * Writes a stored procedure's create and drop text and fills its definition from the catalog. Both
 * script methods hand their generated text to PMScriptText::getManualOr, with true for create and
 * false for drop. Loading from the catalog is left to MSSRoutineText, which binds catalog, schema
 * and name in the order of the query's question marks.
 */
#include "MSSProcedure.h"

#include "MSSModel.h"
#include "MSSRoutineText.h"
#include "MSSSql.h"
#include "PMScriptText.h"

namespace {

// The whole definition, however many rows the server keeps it in.
const char* const stringSQLProc = "SELECT   m.definition AS txtDefinition FROM   sys.objects obj   JOIN "
                                  "sys.sql_modules m   ON m.object_id = "
                                  "obj.object_id WHERE   db_name()                = ? AND   SCHEMA_NAME "
                                  "(obj.schema_id) = ? AND   obj.name   "
                                  "              = ? AND   obj.type                 = 'P' ";

} // namespace

MSSProcedure::MSSProcedure(MSSModel* model, const char* name)
    : PMProcedure(model, name)
{ }

MSSProcedure::~MSSProcedure() = default;

QString MSSProcedure::getSQLCreate(bool)
{
    return PMScriptText::getManualOr(this, true, getDef() + QStringLiteral("\n\n"));
}

QString MSSProcedure::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP PROCEDURE IF EXISTS ") + msssql::name(getModel(), getName())
            + QStringLiteral(";\n"));
}

bool MSSProcedure::doLoad(QDomElement* element)
{
    return PMProcedure::doLoad(element);
}

bool MSSProcedure::doLoad(OdixConnection* connection, const QString& name)
{
    // The null stands for the warning text, so a procedure that the catalog does not return is
    // passed over without a message.
    return MSSRoutineText::doLoad(this, connection, name, stringSQLProc, nullptr);
}
