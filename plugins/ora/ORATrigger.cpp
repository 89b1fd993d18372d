#include "ORATrigger.h"

#include "ORAModel.h"
#include "ORASql.h"
#include "PMScriptText.h"

namespace {

const char* const sourceSQL
    = "SELECT                                          description, trigger_body   FROM                    "
      "                        sys.all_triggers            WHERE                                           "
      "owner=:owner   AND                    trigger_name=:name          ";

} // namespace

ORATrigger::ORATrigger(ORAModel* model, const char* name)
    : PMTrigger(model, name)
{ }

ORATrigger::~ORATrigger() = default;

QString ORATrigger::getSQLCreate(bool)
{
    return PMScriptText::getManualOr(this, true, QStringLiteral("CREATE OR REPLACE TRIGGER ") + getDef());
}

QString ORATrigger::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP TRIGGER ") + orasql::name(getModel(), getName()) + QStringLiteral(";\n"));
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
