#include "MSSFunction.h"

#include "MSSModel.h"
#include "MSSRoutineText.h"
#include "MSSSql.h"
#include "PMScriptText.h"

namespace {

const char* const stringSQLFunction
    = "SELECT    CASE WHEN EXISTS           (               SELECT  * \t\t\t    FROM    syscomments com3 \t\t\t    "
      "WHERE   com3.id = obj.id \t\t\t    AND     com3.colid > 1           ) THEN             NULL           ELSE  "
      "           com.text           END AS txtDefinition FROM      sysobjects  obj,           syscomments com "
      "WHERE     db_name()            =   ? AND       schema_name(obj.uid) =   ? AND       obj.name             =  "
      " ? AND       permissions(obj.id) !=  0 AND       obj.xtype            = 'FN' AND       obj.id             "
      "  = com.id AND       com.colid            = 1 ";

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
        QStringLiteral("DROP FUNCTION ") + msssql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool MSSFunction::doLoad(QDomElement* element)
{
    return PMFunction::doLoad(element);
}

bool MSSFunction::doLoad(OdixConnection* connection, const QString& name)
{
    return MSSRoutineText::doLoad(this, connection, name, stringSQLFunction, "No definition for function (%1)");
}
