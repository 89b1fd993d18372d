/*
 * Writes the create and drop script of a stored procedure and reads its source back from the
 * dictionary, leaving the shared work to the orasql helpers.
 */
#include "ORAProcedure.h"

#include "ORAModel.h"
#include "ORASql.h"
#include "PMScriptText.h"

namespace {

// The rows are single source lines, so the order by s.line is what keeps the text intact. The name
// :proc must match the one doLoad passes.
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
    // Text written by hand replaces the generated statement entirely; the definition is not
    // consulted then.
    if (getIsCreateSQLCreateManual())
        return orasql::manual(getCreateSQLCreateManual());
    return orasql::routine(getModel(), getName(), getDef(), QStringLiteral("PROCEDURE"));
}

QString ORAProcedure::getSQLDrop(bool)
{
    // ORA-04043: object does not exist.
    return PMScriptText::getManualOr(this, false,
        orasql::drop(QStringLiteral("DROP PROCEDURE ") + orasql::name(getModel(), getName()), {4043}));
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
