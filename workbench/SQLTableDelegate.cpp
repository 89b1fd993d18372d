/*
 * Serves a grid's cells from two roles of its model: the display text tells whether a cell stands
 * for a longer value, and the type of the edit value chooses the editor. Painting lays a button
 * over the right end of marked cells. Editing starts in createEditor, which has getNewEditor build
 * and fill a widget and then hands it to the table to watch. Because the widget is filled when it
 * is made, the later steps of Qt's delegate protocol, loading and storing, do nothing.
 */
#include "SQLTableDelegate.h"

#include "SQLLineEdit.h"
#include "SQLTable.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimeEdit>

#include <climits>

namespace {

QLineEdit* getNewLineEdit(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFrame(false);
    edit->setText(text);
    return edit;
}

QSpinBox* getNewSpinBox(QWidget* parent, const char* name, int minimum, int value)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // The range has to precede the value: a new QSpinBox spans 0 to 99 and setValue clamps, so 500
    // would turn into 99.
    spin->setRange(minimum, INT_MAX);
    spin->setSingleStep(1);
    spin->setValue(value);
    return spin;
}

} // namespace

SQLTableDelegate::SQLTableDelegate(SQLTable* table)
    : QStyledItemDelegate(table)
    , table(table)
{ }

// "[TEXT]" counts anywhere in the text, "[BINARY]" only as the whole of it: "a [TEXT]" gives true,
// "a [BINARY]" false.
bool SQLTableDelegate::getHasMarker(const QString& text)
{
    return text.contains(QLatin1String("[TEXT]")) || text == QLatin1String("[BINARY]");
}

int SQLTableDelegate::getButtonWidth()
{
    return QFontMetrics(QApplication::font("QPushButton")).horizontalAdvance(QStringLiteral(" ... "));
}

void SQLTableDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!getHasMarker(index.data(Qt::DisplayRole).toString()))
        return;
    QStyleOptionButton button;
    // In a column narrower than the button, the button shrinks to the cell and does not cover its
    // neighbour.
    const int width = std::min(getButtonWidth(), option.rect.width());
    // QRect::right() is the last column inside the rectangle, hence the + 1: in a cell 100 wide
    // from 0, a button of 20 starts at 99 - 20 + 1 = 80 and ends at 99.
    button.rect = QRect(option.rect.right() - width + 1, option.rect.top(), width, option.rect.height());
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.palette = option.palette;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

QWidget* SQLTableDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = getNewEditor(parent, option, index);
    if (editor)
        table->doWatchEditor(editor);
    return editor;
}

QWidget* SQLTableDelegate::getNewEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    const QString text = index.data(Qt::DisplayRole).toString();
    // An invalid value, which the model returns for a cell it cannot find, matches no case and
    // yields null, so the view opens no editor.
    switch (value.metaType().id()) {
    case QMetaType::Bool: {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("qt_editor_bool"));
        combo->addItems({QStringLiteral("False"), QStringLiteral("True")});
        combo->setCurrentIndex(value.toBool() ? 1 : 0);
        return combo;
    }
    case QMetaType::Int:
        return getNewSpinBox(parent, "qt_editor_int", -INT_MAX, value.toInt());
    case QMetaType::UInt:
        // QSpinBox holds an int, so 3000000000 appears as 2147483647. Taking the minimum before
        // the cast keeps the number from turning negative.
        return getNewSpinBox(
            parent, "qt_editor_spinbox", 0, int(std::min(value.toUInt(), unsigned(INT_MAX))));
    // These go beyond the int of a QSpinBox or have a fraction, so they are edited as their
    // display text.
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return getNewLineEdit(parent, "qt_editor_double", text);
    case QMetaType::QString:
        if (text == QLatin1String("[TEXT]")) {
            // The editor receives the whole value, while its line shows only the marker.
            auto* edit = new SQLLineEdit(parent, value, table->highlightingMode);
            edit->setText(text);
            return edit;
        }
        return getNewLineEdit(parent, "qt_editor_string", text);
    case QMetaType::QByteArray:
    case QMetaType::QVariantMap:
    case QMetaType::QStringList:
    case QMetaType::QRect:
    case QMetaType::QSize:
    case QMetaType::QPoint:
    case QMetaType::QFont:
    case QMetaType::QPixmap:
    case QMetaType::QBrush:
    case QMetaType::QColor:
    case QMetaType::QPalette:
    case QMetaType::QIcon:
    case QMetaType::QPolygon:
    case QMetaType::QRegion:
    case QMetaType::QBitmap:
    case QMetaType::QCursor:
    case QMetaType::QSizePolicy:
        if (text == QLatin1String("[BINARY]")) {
            auto* edit = new SQLLineEdit(parent, value, QStringLiteral("SQL"));
            edit->setText(text);
            return edit;
        }
        return getNewLineEdit(parent, "qt_editor_string", text);
    case QMetaType::QDate:
        return getNewLineEdit(parent, "qt_editor_double", value.toDate().toString(Qt::ISODate));
    case QMetaType::QTime: {
        auto* edit = new QTimeEdit(value.toTime(), parent);
        edit->setObjectName(QStringLiteral("qt_editor_time"));
        return edit;
    }
    case QMetaType::QDateTime: {
        auto* edit = new QDateTimeEdit(value.toDateTime(), parent);
        edit->setObjectName(QStringLiteral("qt_editor_datetime"));
        return edit;
    }
    default:
        return nullptr;
    }
}

// Must stay overridden: the base class would load the edit value into the widget, replacing a
// marker with the whole value, and the view calls this again when the model reports changed data.
void SQLTableDelegate::setEditorData(QWidget*, const QModelIndex&) const
{
    // The editor was set up with the value when it was made.
}

// The base class would pass the widget's content to the model's setData.
void SQLTableDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // Edits are never stored.
}
