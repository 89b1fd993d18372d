#include "MSSDomain.h"

#include "MSSCatalogStatement.h"
#include "MSSColumn.h"
#include "MSSModel.h"
#include "MSSSql.h"
#include "PMSqlQuoting.h"

namespace {

const char* const stringSQLDomain
    = "SELECT    * FROM      INFORMATION_SCHEMA.DOMAINS WHERE     DOMAIN_CATALOG  =   ? AND       "
      "DOMAIN_SCHEMA   =   ? AND       DOMAIN_NAME     =   ? ";

} // namespace

MSSDomain::MSSDomain(MSSModel* model, const char* name)
    : PMDomain(model, name)
{ }

MSSDomain::~MSSDomain() = default;

QString MSSDomain::getSQLCreate(bool)
{
    return QStringLiteral("EXEC sp_addtype ") + msssql::name(getModel(), getName()) + QStringLiteral(", '")
        + PMSqlQuoting::getLiteralBody(getDataTypeWithArgs()) + QStringLiteral("';\n\n");
}

QString MSSDomain::getSQLDrop(bool)
{
    return QStringLiteral("EXEC sp_droptype '") + PMSqlQuoting::getLiteralBody(getName())
        + QStringLiteral("';\n");
}

bool MSSDomain::doLoad(QDomElement* element)
{
    return PMDomain::doLoad(element);
}

bool MSSDomain::doLoad(OdixConnection* connection, const QString& name)
{
    const msssql::CatalogName parts(name);
    setName(parts.object);
    std::unique_ptr<MSSCatalogStatement> statement = MSSCatalogStatement::getNew(connection);
    if (!statement)
        return false;
    const MSSCatalogStatement::enumOutcome outcome
        = statement->getFirstRow(QString::fromLatin1(stringSQLDomain), {parts.catalog, parts.schema, parts.object});
    if (outcome == MSSCatalogStatement::outcomeNotPrepared)
        return false;
    if (outcome == MSSCatalogStatement::outcomeNotExecuted)
        return true;
    if (outcome == MSSCatalogStatement::outcomeNoRow) {
        emit signalMessageGeneral(QStringLiteral("WARNING"), tr("No definition for domain (%1)").arg(name));
        return true;
    }
    const QString type = statement->getText(4);
    setLength(statement->getText(5));
    setPrecision1(statement->getText(13));
    setScale(statement->getText(15));
    setDefault(statement->getText(17));
    setDataType(type.toUpper());
    return true;
}

bool MSSDomain::doLoadDataType(LMDomain* domain)
{
    return doLoadDataTypeMapped(domain, MSSColumn::getLogicalToMSSDomain());
}
