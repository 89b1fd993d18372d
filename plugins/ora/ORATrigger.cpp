#include "ORATrigger.h"

#include "ORAModel.h"
#include "ORASql.h"
#include "PMScriptText.h"

namespace {

// The description (from the trigger's name to its FOR EACH ROW), the WHEN condition, which the
// description leaves out, and the body.
const char* const sourceSQL
    = "SELECT                                          description, when_clause, trigger_body   FROM       "
      "                                     sys.all_triggers            WHERE                              "
      "             owner=:owner   AND                    trigger_name=:name          ";

} // namespace

ORATrigger::ORATrigger(ORAModel* model, const char* name)
    : PMTrigger(model, name)
{ }

ORATrigger::~ORATrigger() = default;

QString ORATrigger::getSQLCreate(bool)
{
    if (getIsCreateSQLCreateManual())
        return orasql::manual(getCreateSQLCreateManual());
    return orasql::routine(getModel(), getName(), getDef(), QStringLiteral("TRIGGER"));
}

QString ORATrigger::getSQLDrop(bool)
{
    // ORA-04080: trigger does not exist.
    return PMScriptText::getManualOr(this, false,
        orasql::drop(QStringLiteral("DROP TRIGGER ") + orasql::name(getModel(), getName()), {4080}));
}

QString ORATrigger::getSourceSQL()
{
    return QString::fromLatin1(sourceSQL);
}

bool ORATrigger::doLoad(OdixConnection* connection, const QString& name)
{
    return orasql::doLoadSource(
        this, connection, name, getSourceSQL(), QStringLiteral(":name"), "trigger", true);
}
