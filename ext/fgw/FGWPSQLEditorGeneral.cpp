/*
 * Binds one folder field to the WorkspaceDir key below the prefix.
 */
#include "FGWPSQLEditorGeneral.h"

FGWPSQLEditorGeneral::FGWPSQLEditorGeneral(const QString& prefix, QWidget* parent)
    : FGWPrefFields(prefix, parent)
{
    addFolder(QStringLiteral("WorkspaceDir"), tr("Default folder"));
}
