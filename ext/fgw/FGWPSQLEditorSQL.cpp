/*
 * Binds the editor's font family, its size (4 to 96) and the history length (1 to 100) to their
 * settings keys.
 */
#include "FGWPSQLEditorSQL.h"

FGWPSQLEditorSQL::FGWPSQLEditorSQL(const QString& prefix, QWidget* parent)
    : FGWPrefFields(prefix, parent)
{
    addFontFamily(QStringLiteral("FontFamily"), tr("Font"), QStringLiteral("Monospace"));
    addNumber(QStringLiteral("FontPoints"), tr("Size"), 4, 96, 10);
    addNumber(QStringLiteral("MaxHistory"), tr("Statement history"), 1, 100, 5);
}
