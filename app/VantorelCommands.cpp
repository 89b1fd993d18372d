// The main window's commands on models, databases and queries: find, validate and go-to, model
// conversion, script generation, reverse engineering and import, the editor status fields, zoom,
// and running, stopping, committing and rolling back SQL.

#include "Vantorel.h"

void Vantorel::slotFind()
{ }

void Vantorel::slotFind(const QString& stringText)
{
    Q_UNUSED(stringText);
}

void Vantorel::slotValidate()
{ }

bool Vantorel::slotCreatePhysicalModel()
{
    return false;
}

bool Vantorel::slotCreateLogicalModel()
{
    return false;
}

void Vantorel::slotGoTo(FGWObjectPathList listObjectPathItems)
{
    Q_UNUSED(listObjectPathItems);
}

void Vantorel::slotGoToView(FGWObjectPathList listObjectPathItems)
{
    Q_UNUSED(listObjectPathItems);
}

bool Vantorel::slotPreferences()
{
    return false;
}

bool Vantorel::slotODBCAdministrator()
{
    return false;
}

void Vantorel::slotDatabaseCreate()
{ }

void Vantorel::slotDatabaseReverse()
{ }

void Vantorel::slotImport()
{ }
