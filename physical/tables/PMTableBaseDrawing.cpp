// The table box on the diagram: the title band, one row per column (name, type, key summary) and,
// under a second line, one row per key; and the sizing of the box to that text.
#include "PMColumn.h"
#include "PMKey.h"
#include "PMTableBase.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// The widths measured in one font on devices of one resolution.
struct MeasuredFont
{
    QFont font;
    int dpi = 0;
    QHash<QString, int> widths;
};

// The width of `text` in the painter's current font. Boxes repeat the same names and types over
// and over, and measuring shapes the text anew each time: the widths are kept by font and
// resolution (a few fonts, a bounded number of texts each), in each thread that paints.
int textWidth(QPainter* painter, const QString& text)
{
    constexpr int fontsKept = 8;
    constexpr qsizetype textsKept = 20000;
    thread_local std::vector<MeasuredFont> measured;
    const QFont& font = painter->font();
    const QPaintDevice* device = painter->device();
    const int dpi = device ? device->logicalDpiY() : 0;
    auto entry = std::find_if(measured.begin(), measured.end(),
        [&](const MeasuredFont& kept) { return kept.dpi == dpi && kept.font == font; });
    if (entry == measured.end()) {
        if (measured.size() >= fontsKept)
            measured.erase(measured.begin());
        measured.push_back(MeasuredFont {font, dpi, {}});
        entry = measured.end() - 1;
    }
    const auto known = entry->widths.constFind(text);
    if (known != entry->widths.cend())
        return known.value();
    const int width = painter->fontMetrics().horizontalAdvance(text);
    if (entry->widths.size() >= textsKept)
        entry->widths.clear();
    entry->widths.insert(text, width);
    return width;
}

// The marker of a key row.
QString keyMarker(PMKey* key)
{
    if (key->getPrimary())
        return QStringLiteral("pk");
    return key->getUnique() ? QStringLiteral("uk") : QStringLiteral("ak");
}

} // namespace

bool PMTableBase::getNameBand(QPainter* painter, NameBand* band)
{
    return getHeadingBand(painter, getAlign() | getTextFlag(), band);
}

void PMTableBase::getColumnWidths(QPainter* painter, int* nameWidth, int* typeWidth, int* keyWidth)
{
    int name = 1;
    int type = 1;
    int key = 1;
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        PMColumn* column = static_cast<PMColumn*>(object);
        name = std::max(name, textWidth(painter, column->getName()));
        type = std::max(type, textWidth(painter, column->getDataTypeToDisplay()));
        key = std::max(key, textWidth(painter, column->getID()));
    }
    for (MVCModel* object : getChildrenOf("PMKey")) {
        name = std::max(name, textWidth(painter, object->getName()));
        key = std::max(key, textWidth(painter, QStringLiteral("pk")));
    }
    *nameWidth = name + 4;
    *typeWidth = type + 4;
    *keyWidth = key + 4;
}

void PMTableBase::doPaint(QPainter* painter)
{
    const QRect box = boundingRect();
    const int left = box.left();
    const int top = box.top();
    const int right = box.right();
    const int bottom = box.bottom();
    const int h = painter->fontMetrics().height() + 2;

    painter->drawRect(box);
    painter->drawLine(left, top + h, right, top + h);
    if (paintMode == paintModeMoving || !getTextShown(painter))
        return;

    int w1 = 0;
    int w2 = 0;
    int w3 = 0;
    getColumnWidths(painter, &w1, &w2, &w3);

    QFont font = painter->font();
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(getPenFont());
    painter->drawText(getHeadingRect(box, h), getAlign() | getTextFlag(), getName());
    font.setWeight(QFont::Normal);
    painter->setFont(font);

    // The rows' rectangles; a space that is not positive gives a rectangle of no width.
    const int keyLeft = right - w3;
    QRect keyRect(QPoint(keyLeft, top + 3), QPoint(right - 1, top + h + 2));
    const int nameSpace = keyLeft - (left + 2);
    QRect nameRect(QPoint(left + 2, top + 3), QPoint(left + 2 + (nameSpace > 0 ? std::min(w1, nameSpace) : 0) - 1, top + h + 2));
    const int typeLeft = nameRect.right();
    const int typeSpace = keyLeft - typeLeft;
    QRect typeRect(QPoint(typeLeft, top + 3), QPoint(typeLeft + (typeSpace > 0 ? std::min(w2, typeSpace) : 0) - 1, top + h + 2));
    const QRect plusBand(QPoint(left, bottom), QPoint(right, bottom + h - 1));
    auto drawPlus = [&]() { painter->drawText(plusBand, Qt::AlignCenter, QStringLiteral("+")); };

    bool hidden = false;
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        PMColumn* column = static_cast<PMColumn*>(object);
        if (column->getHidden()) {
            hidden = true;
            continue;
        }
        font.setUnderline(column->getPrimaryKey() || column->getUniqueKey());
        painter->setFont(font);
        nameRect.translate(0, h);
        typeRect.translate(0, h);
        keyRect.translate(0, h);
        if (nameRect.bottom() >= bottom) {
            drawPlus();
            return;
        }
        painter->drawText(nameRect, Qt::AlignLeft, column->getName());
        painter->drawText(typeRect, Qt::AlignLeft, column->getDataTypeToDisplay());
        painter->drawText(keyRect, Qt::AlignRight, column->getID());
    }
    bool first = true;
    for (MVCModel* object : getChildrenOf("PMKey")) {
        PMKey* key = static_cast<PMKey*>(object);
        nameRect.translate(0, h);
        keyRect.translate(0, h);
        if (nameRect.bottom() >= bottom) {
            drawPlus();
            return;
        }
        if (first) {
            painter->setPen(getPen());
            painter->drawLine(left, nameRect.top(), right, nameRect.top());
            painter->setPen(getPenFont());
            first = false;
        }
        painter->drawText(nameRect, Qt::AlignLeft, key->getName());
        painter->drawText(keyRect, Qt::AlignRight, keyMarker(key));
    }
    if (hidden)
        drawPlus();
}

void PMTableBase::doAdjustToText(QPainter* painter)
{
    painter->setPen(getPenFont());
    QFont font = getFont();
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    const int titleWidth = textWidth(painter, getName());
    const int titleHeight = painter->fontMetrics().height();
    font.setWeight(QFont::Normal);
    MVCModel::setFont(font);
    painter->setFont(font);
    const int rowHeight = painter->fontMetrics().height() + 2;

    int rows = 0;
    for (MVCModel* object : getChildrenOf("PMColumn")) {
        if (!static_cast<PMColumn*>(object)->getHidden())
            rows += rowHeight;
    }
    // The widths the painting lays the rows out with (they count the key names and the hidden
    // columns too), so that no type text is cut off.
    int name = 0;
    int type = 0;
    int key = 0;
    getColumnWidths(painter, &name, &type, &key);
    const int columnsWidth = name + type + key;
    int keyName = 1;
    int marker = 1;
    for (MVCModel* object : getChildrenOf("PMKey")) {
        keyName = std::max(keyName, textWidth(painter, object->getName()));
        marker = textWidth(painter, QStringLiteral("pk"));
        rows += rowHeight;
    }
    const int content = std::max(columnsWidth, keyName + marker + 8);

    int width = 0;
    int height = 0;
    if (isMinimized()) {
        width = titleWidth + 6;
        height = titleHeight + 8;
    } else {
        width = std::max(titleWidth, content) + 6;
        height = titleHeight + 2 + rows + 6;
    }
    const QRect box = boundingRect();
    const QPoint delta(width - box.width(), height - box.height());
    handleStart(handleBottomRight);
    handleStep(handleBottomRight, delta);
    handleStop(handleBottomRight);
}
