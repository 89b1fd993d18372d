/*
 * Maps pens and brushes to separate text and number entries below a key prefix. The readers start
 * from a default and overwrite the parts they find, while the writers store either every part or
 * just the changed ones. Style names are converted in both directions by the two list box classes,
 * so stored names have to stay ones that these classes know.
 */
#include "FGWSettings.h"

#include "FGWBrushStyleListBox.h"
#include "FGWPenStyleListBox.h"

// QSettings takes its location from the application's organization and application names, so these
// have to be set before an object is created.
FGWSettings::FGWSettings(QObject* parent)
    : QSettings(parent)
{ }

// Both "Page" and "Page/" with the name "Line/Color" give "Page/Line/Color", so callers may pass
// either form.
QString FGWSettings::key(const QString& prefix, const QString& name)
{
    if (prefix.endsWith(QLatin1Char('/')))
        return prefix + name;
    return prefix + QLatin1Char('/') + name;
}

QPen FGWSettings::readLinePrefEntry(const QString& prefix, const QPen& defaultPen)
{
    QPen pen = defaultPen;
    // A missing entry reads as an empty string, which leaves the default's color in place; the
    // style below works the same way.
    const QString color = value(key(prefix, QStringLiteral("Line/Color"))).toString();
    if (!color.isEmpty())
        pen.setColor(QColor(color));
    const QString style = value(key(prefix, QStringLiteral("Line/Style"))).toString();
    if (!style.isEmpty())
        pen.setStyle(FGWPenStyleListBox::getPenStyle(style));
    // A missing or non-numeric entry clears ok, so it is not mistaken for a stored width of 0,
    // which is a valid pen width in Qt. Negative widths are ignored.
    bool ok = false;
    const int width = value(key(prefix, QStringLiteral("Line/Width"))).toInt(&ok);
    if (ok && width >= 0)
        pen.setWidth(width);
    return pen;
}

QBrush FGWSettings::readFillPrefEntry(const QString& prefix, const QBrush& defaultBrush)
{
    QBrush brush = defaultBrush;
    const QString color = value(key(prefix, QStringLiteral("Fill/Color"))).toString();
    if (!color.isEmpty())
        brush.setColor(QColor(color));
    const QString style = value(key(prefix, QStringLiteral("Fill/Style"))).toString();
    if (!style.isEmpty())
        brush.setStyle(FGWBrushStyleListBox::getBrushStyle(style));
    return brush;
}

void FGWSettings::writeLinePrefEntry(const QString& prefix, const QPen& pen)
{
    // The color is stored in the "#rrggbb" form, which the QColor constructor in the reader
    // accepts.
    setValue(key(prefix, QStringLiteral("Line/Color")), pen.color().name());
    setValue(key(prefix, QStringLiteral("Line/Style")),
        QString::fromLatin1(FGWPenStyleListBox::getPenStyle(pen.style())));
    setValue(key(prefix, QStringLiteral("Line/Width")), pen.width());
}

void FGWSettings::writeFillPrefEntry(const QString& prefix, const QBrush& brush)
{
    setValue(key(prefix, QStringLiteral("Fill/Color")), brush.color().name());
    setValue(key(prefix, QStringLiteral("Fill/Style")),
        QString::fromLatin1(FGWBrushStyleListBox::getBrushStyle(brush.style())));
}

// Parts that were not changed get no entry, so they keep following the default passed to the
// reader. If only the color differs between the two pens, Line/Color is written and the style and
// width entries stay as they were, present or absent.
void FGWSettings::writeLinePrefChanges(const QString& prefix, const QPen& pen, const QPen& shown)
{
    if (pen.color() != shown.color())
        setValue(key(prefix, QStringLiteral("Line/Color")), pen.color().name());
    if (pen.style() != shown.style())
        setValue(key(prefix, QStringLiteral("Line/Style")),
            QString::fromLatin1(FGWPenStyleListBox::getPenStyle(pen.style())));
    if (pen.width() != shown.width())
        setValue(key(prefix, QStringLiteral("Line/Width")), pen.width());
}

void FGWSettings::writeFillPrefChanges(const QString& prefix, const QBrush& brush, const QBrush& shown)
{
    if (brush.color() != shown.color())
        setValue(key(prefix, QStringLiteral("Fill/Color")), brush.color().name());
    if (brush.style() != shown.style())
        setValue(key(prefix, QStringLiteral("Fill/Style")),
            QString::fromLatin1(FGWBrushStyleListBox::getBrushStyle(brush.style())));
}
