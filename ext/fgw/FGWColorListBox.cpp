/*
 * Offers named colours with swatches in a combo box, each colour stored as item data, and
 * optionally a last entry that asks for another colour. That entry has no colour of its own:
 * customIndex marks its row, and `last` supplies the colour while it is current. A user's pick
 * goes through onActivated, which settles the selection and then emits colorChanged; setColor
 * called from code emits no colorChanged.
 */
#include "FGWColorListBox.h"

#include "ModalSeam.h"

#include <QPainter>
#include <QPixmap>

namespace {
QIcon swatch(const QColor& c)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(c);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}
} // namespace

FGWColorListBox::FGWColorListBox(QWidget* parent, bool withCustom)
    : QComboBox(parent)
{
    static const struct
    {
        Qt::GlobalColor color;
        const char* name;
    } colors[] = {{Qt::black, "Black"}, {Qt::white, "White"}, {Qt::darkGray, "Dark Gray"}, {Qt::gray, "Gray"},
        {Qt::lightGray, "Light Gray"}, {Qt::red, "Red"}, {Qt::green, "Green"}, {Qt::blue, "Blue"},
        {Qt::cyan, "Cyan"}, {Qt::magenta, "Magenta"}, {Qt::yellow, "Yellow"}, {Qt::darkRed, "Dark Red"},
        {Qt::darkGreen, "Dark Green"}, {Qt::darkBlue, "Dark Blue"}, {Qt::darkCyan, "Dark Cyan"},
        {Qt::darkMagenta, "Dark Magenta"}, {Qt::darkYellow, "Dark Yellow"}};
    for (const auto& c : colors)
        addColor(QColor(c.color), tr(c.name));
    if (withCustom) {
        addItem(tr("Custom..."));
        customIndex = count() - 1;
    }
    setCurrentIndex(0);
    last = getColor();
    connect(this, qOverload<int>(&QComboBox::activated), this, &FGWColorListBox::onActivated);
}

int FGWColorListBox::addColor(const QColor& color, const QString& name)
{
    // New colours go in just before the custom entry, which must stay last. With the 17 named
    // colours it sits at row 17; the first added colour takes row 17 and customIndex becomes 18.
    const int at = customIndex >= 0 ? customIndex : count();
    insertItem(at, swatch(color), name, color);
    if (customIndex >= 0)
        ++customIndex;
    return at;
}

void FGWColorListBox::setColor(const QColor& color)
{
    for (int i = 0; i < count(); ++i) {
        // The custom row holds no colour data and would read as an invalid colour, so it is kept
        // out of the comparison.
        if (i != customIndex && itemData(i).value<QColor>() == color) {
            setCurrentIndex(i);
            last = color;
            return;
        }
    }
    setCurrentIndex(addColor(color, color.name()));
    last = color;
}

QColor FGWColorListBox::getColor() const
{
    if (currentIndex() < 0 || currentIndex() == customIndex)
        return last;
    return currentData().value<QColor>();
}

void FGWColorListBox::onActivated(int index)
{
    if (index == customIndex) {
        const QColor chosen = ModalSeam::getColor(last, this);
        // Both branches move the selection off the custom row; an invalid answer returns to the
        // earlier colour, and colorChanged is still emitted.
        if (chosen.isValid())
            setColor(chosen);
        else
            setColor(last);
    } else {
        last = getColor();
    }
    emit colorChanged(getColor());
}
