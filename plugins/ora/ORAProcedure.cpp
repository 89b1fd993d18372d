#include "ORAProcedure.h"

#include "ORAModel.h"
#include "ORASql.h"
#include "PMScriptText.h"

namespace {

const char* const sourceSQL
    = "SELECT                                                    s.text from sys.all_source s        WHERE "
      "                                                    s.type='PROCEDURE'  AND                        s"
      ".owner=:owner      AND                        s.name=:proc                        ORDER BY          "
      "                                        s.line                              ";

} // namespace

ORAProcedure::ORAProcedure(ORAModel* model, const char* name)
    : PMProcedure(model, name)
{ }

ORAProcedure::~ORAProcedure() = default;

QString ORAProcedure::getSQLCreate(bool)
{
    return PMScriptText::getManualOr(
        this, true, QStringLiteral("CREATE OR REPLACE ") + getDef() + QLatin1Char('\n'));
}

QString ORAProcedure::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP PROCEDURE ") + orasql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

QString ORAProcedure::getSourceSQL()
{
    return QString::fromLatin1(sourceSQL);
}

bool ORAProcedure::doLoad(OdixConnection* connection, const QString& name)
{
    return orasql::doLoadSource(
        this, connection, name, getSourceSQL(), QStringLiteral(":proc"), "procedure", false);
}
