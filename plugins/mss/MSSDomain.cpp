#include "MSSDomain.h"

#include "LMDomain.h"
#include "MSSCatalogStatement.h"
#include "MSSColumn.h"
#include "MSSModel.h"
#include "MSSSql.h"
#include "PMScriptText.h"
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
    // A user type without a name is a validation error; the script holds nothing for it.
    if (getName().isEmpty()) {
        msssql::warn(getModel(), tr("A user type without a name is not written."));
        return QString();
    }
    // As the columns write them: REAL without a width, FILESTREAM data as VARBINARY(MAX).
    QString type = getDataTypeWithArgs();
    // A user type without a base type of SQL Server (none, or a type the grammar does not know, such
    // as another database's enumeration) is refused by the server: the script leaves it out and
    // says so.
    if (type.isEmpty()) {
        msssql::warn(getModel(),
            getDataType().trimmed().isEmpty()
                ? tr("User type %1 has no data type and is left out of the script").arg(getName())
                : tr("User type %1 is of %2, no type of SQL Server, and is left out of the script")
                      .arg(getName(), getDataType().trimmed()));
        return QString();
    }
    const QString name = getDataType().trimmed().toUpper();
    if (name == QLatin1String("REAL"))
        type = QStringLiteral("REAL");
    else if (name == QLatin1String("FILESTREAM"))
        type = QStringLiteral("VARBINARY(MAX)");
    // sp_addtype takes a bare name only: a type of a schema of its own is made with CREATE TYPE.
    if (PMScriptText::getParts(getName()).size() > 1)
        return QStringLiteral("CREATE TYPE ") + msssql::name(getModel(), getName()) + QStringLiteral(" FROM ")
            + type + QStringLiteral(";\n\n");
    return QStringLiteral("EXEC sp_addtype ") + msssql::name(getModel(), getName()) + QStringLiteral(", '")
        + PMSqlQuoting::getLiteralBody(type) + QStringLiteral("';\n\n");
}

QString MSSDomain::getSQLDrop(bool)
{
    if (getName().isEmpty())
        return QString();
    return QStringLiteral("DROP TYPE IF EXISTS ") + msssql::name(getModel(), getName())
        + QStringLiteral(";\n");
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
    const MSSCatalogStatement::enumOutcome outcome = statement->getFirstRow(
        QString::fromLatin1(stringSQLDomain), {parts.catalog, parts.schema, parts.object});
    if (outcome == MSSCatalogStatement::outcomeNotPrepared)
        return false;
    if (outcome == MSSCatalogStatement::outcomeNotExecuted)
        return true;
    if (outcome == MSSCatalogStatement::outcomeNoRow) {
        doMessageGeneral(QStringLiteral("WARNING"), tr("No definition for domain (%1)").arg(name));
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

bool MSSDomain::doSaveDataType(LMDomain* domain)
{
    // The logical names of SQL Server's types, as its columns give them.
    doSaveDataTypeMapped(domain, MSSColumn::getMSSToLogical());
    MSSColumn::doAdaptLongItem(domain, getLength());
    return true;
}

bool MSSDomain::doLoadDataType(LMDomain* domain)
{
    doLoadDataTypeMapped(domain, MSSColumn::getLogicalToMSSDomain());
    // Another database's enumeration or array is no type here: the user type holds its values
    // as a text.
    doTakeTextForUnknownType(domain, QStringLiteral("NVARCHAR"), 4000, false, QStringLiteral("NVARCHAR"),
        QStringLiteral("MAX"));
    return true;
}
