/*
 * Offers pen styles as drawn lines in a combo box and converts between styles and their stored
 * names. One table serves both: the constructor fills the box from it, and the static functions
 * search it in either direction. Each entry carries its style as item data, through which the box
 * is set and read.
 */
#include "FGWPenStyleListBox.h"

#include <QPainter>
#include <QPixmap>

namespace {
struct PenName
{
    Qt::PenStyle style;
    const char* name;
};
const PenName penNames[] = {
    {Qt::NoPen, "none"},
    {Qt::SolidLine, "Solid"},
    {Qt::DashLine, "Dash"},
    {Qt::DotLine, "Dot"},
    {Qt::DashDotLine, "DashDot"},
    {Qt::DashDotDotLine, "DashDotDot"},
    {Qt::CustomDashLine, "CustomDash"},
};

QIcon penIcon(Qt::PenStyle style)
{
    QPixmap pixmap(48, 12);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 2, style));
    p.drawLine(2, 6, 45, 6);
    return QIcon(pixmap);
}
} // namespace

FGWPenStyleListBox::FGWPenStyleListBox(QWidget* parent, bool withNone)
    : QComboBox(parent)
{
    for (const PenName& p : penNames) {
        // The custom dash has a name so that it can be stored and read back, but it is not
        // offered.
        if (p.style == Qt::CustomDashLine || (p.style == Qt::NoPen && !withNone))
            continue;
        // The style travels as data because the index shifts: without "none", Qt::SolidLine (value
        // 1) sits at index 0. Only the displayed text is translated; stored names stay as in the
        // table.
        addItem(penIcon(p.style), tr(p.name), int(p.style));
    }
    setIconSize(QSize(48, 12));
    // Connected after filling, since the first item added becomes current and would otherwise emit
    // the signal.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this](int) { emit penStyleChanged(getPenStyle()); });
}

void FGWPenStyleListBox::setPenStyle(Qt::PenStyle style)
{
    // A style that is not listed leaves the selection as it was.
    const int i = findData(int(style));
    if (i >= 0)
        setCurrentIndex(i);
}

Qt::PenStyle FGWPenStyleListBox::getPenStyle() const
{
    return currentIndex() < 0 ? Qt::SolidLine : Qt::PenStyle(currentData().toInt());
}

const char* FGWPenStyleListBox::getPenStyle(Qt::PenStyle style)
{
    for (const PenName& p : penNames) {
        if (p.style == style)
            return p.name;
    }
    return "Solid";
}

Qt::PenStyle FGWPenStyleListBox::getPenStyle(const QString& name)
{
    const QString n = name.trimmed();
    for (const PenName& p : penNames) {
        if (n.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return p.style;
    }
    return Qt::SolidLine;
}

QStringList FGWPenStyleListBox::getPenStyleNames()
{
    QStringList names;
    // Relies on Qt numbering these styles without gaps, from NoPen (0) to DashDotDotLine (5).
    for (int s = Qt::NoPen; s <= Qt::DashDotDotLine; ++s)
        names << QString::fromLatin1(getPenStyle(Qt::PenStyle(s)));
    return names;
}
