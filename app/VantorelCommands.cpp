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

void Vantorel::slotElapsedSeconds(double nSecs)
{
    Q_UNUSED(nSecs);
}

void Vantorel::slotMessageGeneral(const QString& stringSeverity, const QString& stringMessage)
{
    Q_UNUSED(stringSeverity);
    Q_UNUSED(stringMessage);
}

bool Vantorel::slotGotoLine()
{
    return false;
}

bool Vantorel::slotResultExport()
{
    return false;
}

void Vantorel::slotNumRows(int nRows)
{
    Q_UNUSED(nRows);
}

void Vantorel::slotNumCols(int nCols)
{
    Q_UNUSED(nCols);
}

void Vantorel::slotChangedModification(bool modified)
{
    Q_UNUSED(modified);
}

void Vantorel::slotChangedCanCut(bool canCut)
{
    Q_UNUSED(canCut);
}

void Vantorel::slotChangedCanCopy(bool canCopy)
{
    Q_UNUSED(canCopy);
}

void Vantorel::slotChangedCanPaste(bool canPaste)
{
    Q_UNUSED(canPaste);
}

void Vantorel::slotChangedPosition(int nLine, int nColumn)
{
    Q_UNUSED(nLine);
    Q_UNUSED(nColumn);
}

void Vantorel::slotChangedOverwriteMode(bool overwrite)
{
    Q_UNUSED(overwrite);
}

void Vantorel::slotChangedSelection(bool selected)
{
    Q_UNUSED(selected);
}

void Vantorel::slotExecute()
{ }

void Vantorel::slotStopQuery()
{ }

void Vantorel::slotFinishedQuery(const QString& msg, int type)
{
    Q_UNUSED(msg);
    Q_UNUSED(type);
}

void Vantorel::slotTransactionStatusChanged()
{ }

void Vantorel::slotCommit()
{ }

void Vantorel::slotRollback()
{ }

void Vantorel::slotZoomIn()
{ }

void Vantorel::slotZoomOut()
{ }
