/*
 * Writes a domain's create and drop texts and carries its data type to and from the logical model.
 * Loading goes through the name map that MYColumn also supplies.
 */
#include "MYDomain.h"

#include "LMDomain.h"
#include "MYColumn.h"
#include "MYModel.h"
#include "MYSql.h"
#include "PMLogical.h"

MYDomain::MYDomain(MYModel* model, const char* name)
    : PMDomain(model, name)
{ }

MYDomain::~MYDomain() = default;

QString MYDomain::getSQLCreate(bool)
{
    QString text = QStringLiteral("CREATE DOMAIN ") + mysqlsql::name(getModel(), getName())
        + QStringLiteral(" AS ") + getDataTypeWithArgs();
    // The default goes into the text as it stands, so a string default must already carry its
    // quotes.
    if (!getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + getDefault();
    return text + QStringLiteral(";\n");
}

QString MYDomain::getSQLDrop(bool)
{
    return QStringLiteral("DROP DOMAIN ") + mysqlsql::name(getModel(), getName()) + QStringLiteral(";\n");
}

bool MYDomain::doLoadDataType(LMDomain* domain)
{
    return doLoadDataTypeMapped(domain, MYColumn::getLogicalToMY());
}

bool MYDomain::doSaveDataType(LMDomain* domain)
{
    PMLogical::doCopyDataType(domain, this, getDataType());
    return true;
}
