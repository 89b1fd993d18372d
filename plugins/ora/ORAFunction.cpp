#include "ORAFunction.h"

#include "ORAModel.h"
#include "ORASql.h"
#include "PMScriptText.h"

namespace {

const char* const sourceSQL
    = "SELECT                                                    s.text from sys.all_source s        WHERE "
      "                                                    s.type='FUNCTION'   AND                        s"
      ".owner=:owner      AND                        s.name=:func                        ORDER BY          "
      "                                        s.line                              ";

} // namespace

ORAFunction::ORAFunction(ORAModel* model)
    : PMFunction(model, nullptr)
{ }

ORAFunction::~ORAFunction() = default;

QString ORAFunction::getSQLCreate(bool)
{
    return PMScriptText::getManualOr(
        this, true, QStringLiteral("CREATE OR REPLACE ") + getDef() + QLatin1Char('\n'));
}

QString ORAFunction::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP FUNCTION ") + orasql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

QString ORAFunction::getSourceSQL()
{
    return QString::fromLatin1(sourceSQL);
}

bool ORAFunction::doLoad(OdixConnection* connection, const QString& name)
{
    return orasql::doLoadSource(
        this, connection, name, getSourceSQL(), QStringLiteral(":func"), "function", false);
}
