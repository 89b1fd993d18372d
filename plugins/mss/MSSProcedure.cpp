#include "MSSProcedure.h"

#include "MSSModel.h"
#include "MSSRoutineText.h"
#include "MSSSql.h"
#include "PMScriptText.h"

namespace {

const char* const stringSQLProc
    = "SELECT    CASE WHEN EXISTS                        (                                           SELECT  *     "
      "                          FROM    syscomments com3                WHERE   com3.id = obj.id                AND"
      "     com3.colid > 1              ) THEN                                    NULL                             "
      "     ELSE                                      com.text                              END AS txtDefinition   "
      "       FROM                                          sysobjects  obj,                        syscomments "
      "com                   WHERE                                       db_name()            = ?      AND       "
      "schema_name(obj.uid) = ?      AND       obj.name             = ?      AND       permissions(obj.id) !=  0 "
      "    AND       obj.xtype            = 'P'    AND       obj.id               = com.id AND       com.colid    "
      "        = 1            ";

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
        QStringLiteral("DROP PROCEDURE ") + msssql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool MSSProcedure::doLoad(QDomElement* element)
{
    return PMProcedure::doLoad(element);
}

bool MSSProcedure::doLoad(OdixConnection* connection, const QString& name)
{
    return MSSRoutineText::doLoad(this, connection, name, stringSQLProc, nullptr);
}
