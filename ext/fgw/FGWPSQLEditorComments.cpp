/*
 * Binds three text fields to settings keys below the prefix; no defaults are given, so unset
 * templates show empty.
 */
#include "FGWPSQLEditorComments.h"

FGWPSQLEditorComments::FGWPSQLEditorComments(const QString& prefix, QWidget* parent)
    : FGWPrefFields(prefix, parent)
{
    addText(QStringLiteral("Author"), tr("Author"));
    addMultiLineText(QStringLiteral("FileHeaderPattern"), tr("File header"));
    addMultiLineText(QStringLiteral("StatementPattern"), tr("Statement"));
}
