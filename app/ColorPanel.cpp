/*
 * Lays out clickable colour cells in a grid and passes a click on one of them on as a signal of
 * the panel. The map from colour key to cell decides whether a colour is already there, while nRow
 * and nColumn hold the place of the next cell. The constructor calls setNumCols first, because
 * that makes the grid and insertColor uses the grid without a null test. After that insertColor
 * records a cell and addButton places it; resetLayout empties the grid and sets the counters back
 * to the first place.
 */
#include "ColorPanel.h"

#include "ColorPanelButton.h"

#include <QGridLayout>

namespace hkwidgets {

namespace {

// The built-in palette after the no-colour entry: names and #rrggbb values.
const char* const kPalette[][2] = {{"Red", "#ff0000"}, {"Orange", "#ffa500"}, {"Magenta", "#ff00ff"},
    {"Blue", "#0000ff"}, {"Cyan", "#00ffff"}, {"Green", "#00ff00"}, {"Yellow", "#ffff00"}, {"Brown", "#a52a2a"},
    {"Darkred", "#8b0000"}, {"Dark Orange", "#ff8c00"}, {"Dark Magenta", "#8b008b"}, {"Dark Blue", "#00008b"},
    {"Dark Cyan", "#008b8b"}, {"Dark Green", "#006400"}, {"Dark Yellow", "#827f00"}, {"White", "#ffffff"},
    {"Grey 90%", "#e5e5e5"}, {"Grey 80%", "#cccccc"}, {"Grey 70%", "#b2b2b2"}, {"Grey 60%", "#999999"},
    {"Grey 50%", "#7f7f7f"}, {"Grey 40%", "#666666"}, {"Grey 30%", "#4c4c4c"}, {"Grey 20%", "#333333"},
    {"Grey 10%", "#191919"}, {"Black", "#000000"}, {"Ivory", "#fffff0"}, {"Snow", "#fffafa"},
    {"Mint Cream", "#f5fffa"}, {"Floral White", "#fffaf0"}, {"Light Yellow", "#ffffe0"}, {"Azure", "#f0ffff"},
    {"Ghost White", "#f8f8ff"}, {"Honeydew", "#f0fff0"}, {"Seashell", "#fff5ee"}, {"Alice Blue", "#f0f8ff"},
    {"Cornsilk", "#fff8dc"}, {"Lavender Blush", "#fff0f5"}, {"Old Lace", "#fdf5e6"}, {"White Smoke", "#f5f5f5"},
    {"Lemon Chiffon", "#fffacd"}, {"Light Cyan", "#e0ffff"}, {"Light Goldenrod Yellow", "#fafad2"},
    {"Linen", "#faf0e6"}, {"Beige", "#f5f5dc"}, {"Papaya Whip", "#ffefd5"}, {"Blanched Almond", "#ffebcd"},
    {"Antique White", "#faebd7"}, {"Misty Rose", "#ffe4e1"}, {"Lavender", "#e6e6fa"}, {"Bisque", "#ffe4c4"},
    {"Moccasin", "#ffe4b5"}, {"Navajo White", "#ffdead"}, {"Peach Puff", "#ffdab9"}, {"Pale Goldenrod", "#eee8aa"},
    {"Wheat", "#f5deb3"}, {"Gainsboro", "#dcdcdc"}, {"Khaki", "#f0e68c"}, {"Pale Turquoise", "#afeeee"},
    {"Pink", "#ffc0cb"}, {"Light Goldenrod", "#eedd82"}, {"Light Grey", "#d3d3d3"}, {"Light Pink", "#ffb6c1"},
    {"Powder Blue", "#b0e0e6"}, {"Aquamarine", "#7fffd4"}, {"Thistle", "#d8bfd8"}, {"Light Blue", "#add8e6"},
    {"Pale Green", "#98fb98"}, {"Gold", "#ffd700"}, {"Green Yellow", "#adff2f"}, {"Light Steel Blue", "#b0c4de"},
    {"Light Green", "#90ee90"}, {"Plum", "#dda0dd"}, {"Gray", "#bebebe"}, {"Burly Wood", "#deb887"},
    {"Light Skyblue", "#87cefa"}, {"Light Salmon", "#ffa07a"}, {"Sky Blue", "#87ceeb"}, {"Tan", "#d2b48c"},
    {"Violet", "#ee82ee"}, {"Sandy Brown", "#f4a460"}, {"Dark Salmon", "#e9967a"}, {"Dark khaki", "#bdb76b"},
    {"Chartreuse", "#7fff00"}, {"Dark Gray", "#a9a9a9"}, {"Lawn Green", "#7cfc00"}, {"Hot Pink", "#ff69b4"},
    {"Salmon", "#fa8072"}, {"Light Coral", "#f08080"}, {"Turquoise", "#40e0d0"}, {"Dark Seagreen", "#8fbc8f"},
    {"Orchid", "#da70d6"}, {"Medium Aquamarine", "#66cdaa"}, {"Coral", "#ff7f50"}, {"Yellow Green", "#9acd32"},
    {"Goldenrod", "#daa520"}, {"Medium Turquoise", "#48d1cc"}, {"Rosy Brown", "#bc8f8f"},
    {"Pale VioletRed", "#db7093"}, {"Medium Spring Green", "#00fa9a"}, {"Tomato", "#ff6347"},
    {"Spring Green", "#00ff7f"}, {"Peru", "#cd853f"}, {"Cornflower Blue", "#6495ed"},
    {"Light Slate Blue", "#8470ff"}, {"Medium Purple", "#9370db"}, {"Medium Orchid", "#ba55d3"},
    {"Cadet Blue", "#5f9ea0"}, {"Dark Turquoise", "#00ced1"}, {"Deep Skyblue", "#00bfff"},
    {"Light Slate Grey", "#778899"}, {"Dark Goldenrod", "#b8860b"}, {"MediumSlate Blue", "#7b68ee"},
    {"IndianRed", "#cd5c5c"}, {"Chocolate", "#d2691e"}, {"Medium Sea Green", "#3cb371"}, {"Lime Ggreen", "#32cd32"},
    {"Light Sea Green", "#20b2aa"}, {"Slate Gray", "#708090"}, {"Dodger Blue", "#1e90ff"}, {"Orange Red", "#ff4500"},
    {"Deep Pink", "#ff1493"}, {"Steel Blue", "#4682b4"}, {"Slate Blue", "#6a5acd"}, {"Olive Drab", "#6b8e23"},
    {"Royal Blue", "#4169e1"}, {"Violet Red", "#d02090"}, {"Dark Orchid", "#9932cc"}, {"Purple", "#a020f0"},
    {"Dim Gray", "#696969"}, {"Blue Violet", "#8a2be2"}, {"Sienna", "#a0522d"}, {"Medium Violet Red", "#c71585"},
    {"Maroon", "#b03060"}, {"Sea Green", "#2e8b57"}, {"Dark Olive Green", "#556b2f"}, {"Forest Green", "#228b22"},
    {"Saddle Brown", "#8b4513"}, {"Darkviolet", "#9400d3"}, {"Fire Brick", "#b22222"},
    {"Dark Slate Blue", "#483d8b"}, {"Dark Slate Gray", "#2f4f4f"}, {"Midnight Blue", "#191970"},
    {"Medium Blue", "#0000cd"}, {"Navy", "#000080"}};

} // namespace

ColorPanel::ColorPanel(QWidget* parent, const char* name)
    : QWidget(parent)
    , colorActive(Qt::black)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    // The map is still empty here, so this call just creates the grid and sets the stretch column;
    // the cells come with the next call.
    setNumCols(15);
    insertDefaultColors();
}

ColorPanel::~ColorPanel()
{
    clear();
}

// Keys are made from the #rrggbb name, which leaves out alpha: two colours that differ in alpha
// alone share one cell. An invalid colour needs its own key, as its name() would read like that of
// black.
QString ColorPanel::getKey(const QColor& color)
{
    // The no-colour entry's key is no colour name.
    return color.isValid() ? color.name() : QStringLiteral("none");
}

// Takes the cells out of the layout without deleting their widgets, so that setNumCols can place
// the same buttons again. A caller that wants the buttons gone deletes them itself, as clear does.
void ColorPanel::resetLayout()
{
    nColumn = 0;
    nRow = 0;
    // The panel keeps one grid for its life, so that a caller may hold it: only its cells and
    // column stretches are cleared.
    if (!grid) {
        grid = new QGridLayout(this);
        grid->setSpacing(0);
    }
    grid->setContentsMargins(0, 0, 0, 0);
    // takeAt hands over the layout item, which is deleted here; the button it pointed to stays a
    // child of the panel.
    while (QLayoutItem* item = grid->takeAt(0))
        delete item;
    // columnCount does not shrink when cells are removed, so a stretch left from an earlier,
    // different column count is cleared as well.
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnStretch(column, 0);
    // The column after the last cell column takes the spare width and keeps the cells packed to
    // the left: with 15 columns the cells use 0 to 14 and column 15 stretches.
    grid->setColumnStretch(nColumns, 1);
    emit sizeChanged();
}

// Places a button at the next free position but does not record it; a button that is not in the
// map is left out when setNumCols lays the cells out again.
void ColorPanel::addButton(ColorPanelButton* button)
{
    grid->addWidget(button, nRow, nColumn);
    button->show();
    // Fills row by row. With 15 columns, cell 16 starts row 1, and the 146 built-in entries end in
    // row 9 at column 10.
    if (++nColumn >= nColumns) {
        ++nRow;
        nColumn = 0;
    }
    emit sizeChanged();
}

void ColorPanel::setNumCols(int columns)
{
    // At least one column is kept, so zero or a negative count gives a single column of cells.
    nColumns = qMax(1, columns);
    resetLayout();
    // The map is walked in key order, so the cells return sorted by key, from #000000 up to the
    // no-colour entry, whatever order they were inserted in.
    for (ColorPanelButton* button : std::as_const(buttons))
        addButton(button);
}

void ColorPanel::clear()
{
    // Deleting a button also removes it from the grid. The map is emptied right after, since its
    // pointers are then dangling. colorActive is kept, so a cell of that colour added later is
    // marked again.
    qDeleteAll(buttons);
    buttons.clear();
    resetLayout();
}

void ColorPanel::insertColor(const QColor& color)
{
    const QString key = getKey(color);
    if (buttons.contains(key))
        return;
    grid->setContentsMargins(3, 3, 3, 3);
    auto* button = new ColorPanelButton(color, this);
    buttons.insert(key, button);
    // colorActive may have been set before its cell existed. It starts as black, which is why the
    // Black cell is already marked when the palette has been filled.
    if (color == colorActive)
        button->setActive(true);
    connect(button, &ColorPanelButton::selected, this, &ColorPanel::colorSelected);
    addButton(button);
}

void ColorPanel::insertColor(const QColor& color, const QString& name)
{
    // Tested here too, since the other overload returns silently for a known colour and the tool
    // tip of the existing cell would then be replaced.
    if (buttons.contains(getKey(color)))
        return;
    insertColor(color);
    buttons.value(getKey(color))->setToolTip(name);
}

ColorPanelButton* ColorPanel::getButton(const QColor& color) const
{
    return buttons.value(getKey(color), nullptr);
}

void ColorPanel::setActiveColor(const QColor& color)
{
    // The old cell is looked up through colorActive, so it must be unmarked before the new colour
    // is stored. Either colour may have no cell; the new one is remembered all the same.
    if (ColorPanelButton* old = getButton(colorActive))
        old->setActive(false);
    colorActive = color;
    if (ColorPanelButton* now = getButton(color))
        now->setActive(true);
}

void ColorPanel::insertDefaultColors()
{
    // Each addButton emits sizeChanged; blocking the signals while the palette is filled leaves
    // one emission at the end instead of one per cell.
    blockSignals(true);
    insertColor(QColor(), QString());
    for (const auto& entry : kPalette)
        insertColor(QColor(QString::fromLatin1(entry[1])), QString::fromLatin1(entry[0]));
    blockSignals(false);
    emit sizeChanged();
}

// The colour is invalid when the no-colour cell was clicked, so receivers have to expect that.
void ColorPanel::colorSelected(const QColor& color)
{
    emit selected(color);
}

// A release over a cell is handled by the cell and goes no further, so this one belongs to the
// space around the cells.
void ColorPanel::mouseReleaseEvent(QMouseEvent*)
{
    emit reject();
}

} // namespace hkwidgets
