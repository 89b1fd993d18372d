/*
 * Fills a combo box with the pattern fill styles and converts between styles and their stored
 * names, both ways through one table. Entries carry the style's number as item data, so a
 * selection is found by value and not by row. The table also names gradient and texture styles:
 * the conversions know them, but the list does not offer them.
 */
#include "FGWBrushStyleListBox.h"

#include <QPainter>
#include <QPixmap>

namespace {
struct BrushName
{
    Qt::BrushStyle style;
    const char* name;
};
// Both conversions take the first match here, so styles must not repeat and names must differ by
// more than case.
const BrushName brushNames[] = {
    {Qt::NoBrush, "none"},
    {Qt::SolidPattern, "Solid"},
    {Qt::Dense1Pattern, "Dense1"},
    {Qt::Dense2Pattern, "Dense2"},
    {Qt::Dense3Pattern, "Dense3"},
    {Qt::Dense4Pattern, "Dense4"},
    {Qt::Dense5Pattern, "Dense5"},
    {Qt::Dense6Pattern, "Dense6"},
    {Qt::Dense7Pattern, "Dense7"},
    {Qt::HorPattern, "Horizontal"},
    {Qt::VerPattern, "Vertical"},
    {Qt::CrossPattern, "Cross"},
    {Qt::BDiagPattern, "BDiagonal"},
    {Qt::FDiagPattern, "FDiagonal"},
    {Qt::DiagCrossPattern, "DiagonalCross"},
    {Qt::LinearGradientPattern, "LinearGradient"},
    {Qt::RadialGradientPattern, "RadialGradient"},
    {Qt::ConicalGradientPattern, "ConicalGradient"},
    {Qt::TexturePattern, "Texture"},
};

QIcon brushIcon(Qt::BrushStyle style)
{
    QPixmap pixmap(32, 16);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(QBrush(Qt::black, style));
    // The one-pixel outline covers x 1 to 30 and y 1 to 14, which leaves a white margin of one
    // pixel in the 32 by 16 picture.
    p.drawRect(1, 1, 29, 13);
    return QIcon(pixmap);
}
} // namespace

FGWBrushStyleListBox::FGWBrushStyleListBox(QWidget* parent, bool withNone)
    : QComboBox(parent)
{
    for (int s = Qt::NoBrush; s <= Qt::DiagCrossPattern; ++s) {
        // Leaving out "none" shifts the rows: Qt::SolidPattern, value 1, is then row 0, so a row
        // number cannot serve as a style.
        if (s == Qt::NoBrush && !withNone)
            continue;
        addItem(brushIcon(Qt::BrushStyle(s)), tr(getBrushStyle(Qt::BrushStyle(s))), s);
    }
    setIconSize(QSize(32, 16));
    // Connected after the list is filled, so the selection made by the first addItem is not
    // reported.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this](int) { emit brushStyleChanged(getBrushStyle()); });
}

void FGWBrushStyleListBox::setBrushStyle(Qt::BrushStyle style)
{
    // A style that is not listed, such as a gradient, leaves the selection as it was.
    const int i = findData(int(style));
    if (i >= 0)
        setCurrentIndex(i);
}

Qt::BrushStyle FGWBrushStyleListBox::getBrushStyle() const
{
    return currentIndex() < 0 ? Qt::NoBrush : Qt::BrushStyle(currentData().toInt());
}

const char* FGWBrushStyleListBox::getBrushStyle(Qt::BrushStyle style)
{
    for (const BrushName& b : brushNames) {
        if (b.style == style)
            return b.name;
    }
    return "none";
}

Qt::BrushStyle FGWBrushStyleListBox::getBrushStyle(const QString& name)
{
    const QString n = name.trimmed();
    for (const BrushName& b : brushNames) {
        if (n.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
            return b.style;
    }
    return Qt::NoBrush;
}

QStringList FGWBrushStyleListBox::getBrushStyleNames()
{
    QStringList names;
    for (int s = Qt::NoBrush; s <= Qt::DiagCrossPattern; ++s)
        names << QString::fromLatin1(getBrushStyle(Qt::BrushStyle(s)));
    return names;
}
