/*
 * Writes a trigger's create and drop scripts and fills the trigger from the server's catalog. The
 * read splits the full name, fetches one row and stores the cleaned definition, which the create
 * script later puts out unless a manual text replaces it.
 */
#include "MSSTrigger.h"

#include "MSSCatalogStatement.h"
#include "MSSModel.h"
#include "MSSRoutineText.h"
#include "MSSSql.h"
#include "PMScriptText.h"

namespace {

// The whole definition in one row (NULL where the server keeps it encrypted), the trigger's
// table and whether it is encrypted.
const char* const stringSQLTriggerDefinition
    = "SELECT   obj.name AS [Trigger Name],   m.definition AS [Trigger Definition],   OBJECT_NAME "
      "(obj.parent_object_id) AS [Table Name],   OBJECTPROPERTY (obj.object_id, 'IsEncrypted') AS "
      "[IsEncrypted] "
      "FROM   sys.objects obj   LEFT JOIN sys.sql_modules m   ON m.object_id = obj.object_id WHERE   "
      "obj.type     "
      "            = 'TR' AND   db_name()                = ? AND   SCHEMA_NAME (obj.schema_id) = ? AND   "
      "obj.name "
      "                = ? ";

} // namespace

MSSTrigger::MSSTrigger(MSSModel* model, const char* name)
    : PMTrigger(model, name)
{ }

MSSTrigger::~MSSTrigger() = default;

QString MSSTrigger::getSQLCreate(bool)
{
    return PMScriptText::getManualOr(this, true, getDef() + QStringLiteral("\n\n"));
}

QString MSSTrigger::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP TRIGGER IF EXISTS ") + msssql::name(getModel(), getName())
            + QStringLiteral(";\n"));
}

bool MSSTrigger::doLoad(OdixConnection* connection, const QString& name)
{
    const msssql::CatalogName parts(name);
    QStringList texts;
    // Asks for result columns 2 and 4, so texts holds the definition at 0 and the encryption flag
    // at 1.
    const MSSCatalogStatement::enumOutcome outcome
        = MSSCatalogStatement::doReadRow(connection, QString::fromLatin1(stringSQLTriggerDefinition),
            {parts.catalog, parts.schema, parts.object}, {2, 4}, &texts);
    QString definition = texts.at(0);
    // Without a row the flag means nothing, hence the test of the outcome. With one, any text but
    // "0" counts as encrypted.
    if (outcome == MSSCatalogStatement::outcomeRow && texts.at(1) != QLatin1String("0"))
        bEncrypted = true;
    if (bEncrypted)
        definition = tr("Definition is encrypted ...");
    setName(parts.getModelName());
    setDef(MSSRoutineText::getWithoutReturns(definition));
    // A trigger that the catalog does not have still gives true; its name is set all the same.
    return outcome != MSSCatalogStatement::outcomeNotPrepared;
}
