/*
 * Binds the parts of a font and its colour to separate settings keys under "Font/" below the
 * prefix.
 */
#include "FGWPrefFont.h"

FGWPrefFont::FGWPrefFont(const QString& prefix, QWidget* parent)
    : FGWPrefFields(prefix, parent)
{
    // Where no family is stored, the application's default font supplies it.
    addFontFamily(QStringLiteral("Font/Family"), tr("Family"), QFont().family());
    addNumber(QStringLiteral("Font/PointSize"), tr("Size"), 4, 96, 10);
    addSwitch(QStringLiteral("Font/Bold"), tr("Bold"));
    addSwitch(QStringLiteral("Font/Italic"), tr("Italic"));
    addSwitch(QStringLiteral("Font/Underline"), tr("Underline"));
    addSwitch(QStringLiteral("Font/StrikeOut"), tr("Strike out"));
    addColor(QStringLiteral("Font/Color"), tr("Color"), Qt::black);
}
