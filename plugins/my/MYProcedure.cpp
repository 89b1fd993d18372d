#include "MYProcedure.h"

#include "MYModel.h"
#include "MYRoutines.h"
#include "MYSql.h"

MYProcedure::MYProcedure(MYModel* model, const char* name)
    : PMProcedure(model, name)
{ }

MYProcedure::~MYProcedure() = default;

QString MYProcedure::getSQLCreate(bool)
{
    return stringCreateStatement + QStringLiteral(";\n\n");
}

QString MYProcedure::getSQLDrop(bool)
{
    return QStringLiteral("DROP PROCEDURE IF EXISTS ") + mysqlsql::name(getModel(), getName())
        + QStringLiteral(";\n");
}

bool MYProcedure::doLoad(OdixConnection* connection, const QString& name)
{
    return myroutines::doLoad(this, connection, name, "PROCEDURE", &stringCreateStatement);
}
