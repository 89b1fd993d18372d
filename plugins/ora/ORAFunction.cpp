/*
 * Scripts a stored function and reads it back from Oracle's dictionary. Loading hands the query to
 * orasql::doLoadSource, which works on this object; scripting later builds the statement from the
 * definition held here, unless a manual text is switched on.
 */
#include "ORAFunction.h"

#include "ORAModel.h"
#include "ORASql.h"
#include "PMScriptText.h"

namespace {

// The source is stored one row per line, so the ordering by line is what keeps the text in
// sequence. The name parameter must stay the same as the ":func" passed in doLoad.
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
    if (getIsCreateSQLCreateManual())
        return orasql::manual(getCreateSQLCreateManual());
    return orasql::routine(getModel(), getName(), getDef(), QStringLiteral("FUNCTION"));
}

QString ORAFunction::getSQLDrop(bool)
{
    // ORA-04043: object does not exist.
    return PMScriptText::getManualOr(this, false,
        orasql::drop(QStringLiteral("DROP FUNCTION ") + orasql::name(getModel(), getName()), {4043}));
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
