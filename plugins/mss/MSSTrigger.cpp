#include "MSSTrigger.h"

#include "MSSCatalogStatement.h"
#include "MSSModel.h"
#include "MSSRoutineText.h"
#include "MSSSql.h"
#include "PMScriptText.h"

namespace {

const char* const stringSQLTriggerDefinition
    = "SELECT \t    obj.name AS [Trigger Name],         syscomments.text AS [Trigger Definition],         "
      "OBJECT_NAME(obj.parent_obj) AS [Table Name],         syscomments.encrypted AS [IsEncrpted] FROM         "
      "sysobjects obj INNER JOIN syscomments ON obj.id = syscomments.id WHERE         obj.xtype = 'TR'           "
      "AND         db_name()            = ?   AND \t    schema_name(obj.uid) = ?   AND \t    obj.name             = ? ";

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
        QStringLiteral("DROP TRIGGER ") + msssql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

bool MSSTrigger::doLoad(OdixConnection* connection, const QString& name)
{
    const msssql::CatalogName parts(name);
    QStringList texts;
    const MSSCatalogStatement::enumOutcome outcome = MSSCatalogStatement::doReadRow(connection,
        QString::fromLatin1(stringSQLTriggerDefinition), {parts.catalog, parts.schema, parts.object}, {2, 4}, &texts);
    QString definition = texts.at(0);
    if (outcome == MSSCatalogStatement::outcomeRow && texts.at(1) != QLatin1String("0"))
        bEncrypted = true;
    if (bEncrypted)
        definition = tr("Definition is encrypted ...");
    setName(parts.getModelName());
    setDef(MSSRoutineText::getWithoutReturns(definition));
    return outcome != MSSCatalogStatement::outcomeNotPrepared;
}
