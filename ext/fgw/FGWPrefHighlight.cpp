/*
 * Shows a single explanatory note and binds no field, so applying the page writes nothing.
 */
#include "FGWPrefHighlight.h"

FGWPrefHighlight::FGWPrefHighlight(const QString& prefix, QWidget* parent)
    : FGWPrefFields(prefix, parent)
{
    addNote(tr("SQL files are highlighted in the mode of their database: SQL, PG/SQL, MY/SQL, PL/SQL, "
        "MSS/SQL, DB2/SQL, SB/SQL and FB/SQL."));
}
