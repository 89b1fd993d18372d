#include "ORADomain.h"

#include "ORAColumn.h"
#include "ORAModel.h"
#include "LMDomain.h"
#include "ORASql.h"
#include "PMScriptText.h"

namespace {

// The type's declaration, then its body, each in line order.
const char* const sourceSQL
    = "SELECT       type, text FROM       sys.all_source WHERE       owner=:owner AND       "
      "name=:name AND       type IN ('TYPE', 'TYPE BODY') ORDER BY       type, line";

} // namespace

ORADomain::ORADomain(ORAModel* model, const char* name)
    : PMDomain(model, name)
{ }

ORADomain::~ORADomain() = default;

QString ORADomain::getSQLCreate(bool)
{
    // A domain read from the dictionary carries the type's own source as its manual text.
    if (getIsCreateSQLCreateManual())
        return orasql::manual(getCreateSQLCreateManual());
    PMModel* model = getModel();
    // The attribute takes the type's own name without its owner; an object type's attributes have
    // no defaults, so the domain's default stays in the model.
    const QStringList parts = PMScriptText::getParts(getName());
    const QString attribute = orasql::name(model, parts.isEmpty() ? getName() : parts.last());
    return orasql::unit(QStringLiteral("CREATE OR REPLACE TYPE ") + orasql::name(model, getName())
        + QStringLiteral(" AS OBJECT \n ( \n  ") + attribute + QStringLiteral("  ")
        + (getDataTypeWithArgs().isEmpty() ? getDataType() : getDataTypeWithArgs())
        + QStringLiteral("\n );"));
}

QString ORADomain::getSQLDrop(bool)
{
    // ORA-04043: object does not exist.
    return PMScriptText::getManualOr(this, false,
        orasql::drop(QStringLiteral("DROP TYPE ") + orasql::name(getModel(), getName()), {4043}));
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
    // One unit for the declaration and one for the body, each closed by its "/" line.
    // Each is created under the type's own OWNER.TYPE, the name it is dropped with.
    QStringList units;
    QString kind;
    QString source;
    auto addUnit = [&]() {
        QString rest;
        if (orasql::getAfterName(source, kind, &rest))
            units << orasql::unit(QStringLiteral("CREATE OR REPLACE ") + kind + QLatin1Char(' ')
                + orasql::name(getModel(), name) + rest);
        else
            units << orasql::unit(QStringLiteral("CREATE OR REPLACE ") + source);
        source.clear();
    };
    while (query.next()) {
        if (!source.isEmpty() && query.value(0).toString() != kind)
            addUnit();
        kind = query.value(0).toString();
        source += orasql::text(query.value(1));
    }
    if (!source.isEmpty())
        addUnit();
    setIsCreateSQLCreateManual(true);
    setCreateSQLCreateManual(units.join(QString()));
    return true;
}

bool ORADomain::doLoadDataType(LMDomain* domain)
{
    doLoadDataTypeMapped(domain, ORAColumn::getLogicalToORA());
    // Another database's enumeration or array is no type here: the object type's attribute
    // holds its values as a text.
    doTakeTextForUnknownType(domain, QStringLiteral("VARCHAR2"), 4000, true, QStringLiteral("CLOB"));
    return true;
}

bool ORADomain::doSaveDataType(LMDomain* domain)
{
    return doSaveDataTypeMapped(domain, ORAColumn::getORAToLogical());
}
