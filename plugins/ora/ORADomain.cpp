#include "ORADomain.h"

#include "ORAColumn.h"
#include "ORAModel.h"
#include "ORASql.h"
#include "PMScriptText.h"

namespace {

const char* const sourceSQL
    = "SELECT       text FROM       sys.all_source WHERE       owner=:owner AND       "
      "name=:name ORDER BY       line";

} // namespace

ORADomain::ORADomain(ORAModel* model, const char* name)
    : PMDomain(model, name)
{ }

ORADomain::~ORADomain() = default;

QString ORADomain::getSQLCreate(bool)
{
    // A domain read from the dictionary carries the type's own source as its manual text.
    if (getIsCreateSQLCreateManual())
        return getCreateSQLCreateManual();
    PMModel* model = getModel();
    const QString name = orasql::name(model, getName());
    QString text = QStringLiteral("CREATE OR REPLACE TYPE ") + name + QStringLiteral(" AS OBJECT \n ( \n  ")
        + name + QStringLiteral("  ")
        + (getDataTypeWithArgs().isEmpty() ? getDataType() : getDataTypeWithArgs()) + QStringLiteral("\n )");
    if (!getDefault().isEmpty())
        text += QLatin1Char(' ') + getDefault();
    return text + QStringLiteral(";\n");
}

QString ORADomain::getSQLDrop(bool)
{
    return PMScriptText::getManualOr(this, false,
        QStringLiteral("DROP TYPE ") + orasql::name(getModel(), getName()) + QStringLiteral(";\n"));
}

QString ORADomain::getSourceSQL()
{
    return QString::fromLatin1(sourceSQL);
}

bool ORADomain::doLoad(OdixConnection* connection, const QString& name)
{
    QStringList parts;
    if (!orasql::getOwnerAndName(name, "domain", "ORADomain.cpp", __LINE__, &parts))
        return false;
    setName(name);
    orasql::Query query(connection);
    if (!query.run(getSourceSQL(),
            {{QStringLiteral(":owner"), parts.at(0)}, {QStringLiteral(":name"), parts.at(1)}}))
        return false;
    QString source;
    while (query.next())
        source += orasql::text(query.value(0));
    setIsCreateSQLCreateManual(true);
    setCreateSQLCreateManual(QStringLiteral("CREATE OR REPLACE ") + source);
    return true;
}

bool ORADomain::doLoadDataType(LMDomain* domain)
{
    return doLoadDataTypeMapped(domain, ORAColumn::getLogicalToORA());
}

bool ORADomain::doSaveDataType(LMDomain* domain)
{
    return doSaveDataTypeMapped(domain, ORAColumn::getORAToLogical());
}
