/*
 * Binds one multi-line template to its settings key, with a default of three placeholders, one to
 * a line.
 */
#include "FGWPrefTitle.h"

FGWPrefTitle::FGWPrefTitle(const QString& prefix, QWidget* parent)
    : FGWPrefFields(prefix, parent)
{
    addMultiLineText(QStringLiteral("Title/Template"), tr("Template"), getDefaultTemplate());
}

QString FGWPrefTitle::getDefaultTemplate()
{
    return QStringLiteral("%NAME%\n%AUTHOR%\n%CDATE%");
}
