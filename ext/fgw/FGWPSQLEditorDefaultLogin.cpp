/*
 * Binds the data source and user fields to their settings keys and closes with a note that stores
 * nothing.
 */
#include "FGWPSQLEditorDefaultLogin.h"

FGWPSQLEditorDefaultLogin::FGWPSQLEditorDefaultLogin(const QString& prefix, QWidget* parent)
    : FGWPrefFields(prefix, parent)
{
    addText(QStringLiteral("DataSourceName"), tr("Data Source Name"));
    addText(QStringLiteral("UserID"), tr("User ID"));
    addNote(tr("Passwords are kept in the desktop's secret store, never in the preferences."));
}
