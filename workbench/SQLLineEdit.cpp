/*
 * Pairs a line edit, which shows a short text set from outside, with a button that opens the full
 * value. The two are independent: setText changes what is displayed and leaves the stored value
 * alone. A click reaches openObjectViewer, which picks the viewer by the type held in the
 * QVariant.
 */
#include "SQLLineEdit.h"

#include "SQLImageViewer.h"
#include "SQLTextViewer.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

SQLLineEdit::SQLLineEdit(QWidget* parent, const QVariant& value, const QString& highlightingMode)
    : QWidget(parent)
    , value(value)
    , highlightingMode(highlightingMode)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineedit"));
    lineEdit->setFrame(false);
    button = new QPushButton(QStringLiteral("..."), this);
    button->setObjectName(QStringLiteral("button"));
    button->setFixedWidth(getButtonWidth(button));
    layout->addWidget(lineEdit);
    layout->addWidget(button);
    // Focus given to this widget lands on the button, so the space bar opens the viewer without
    // the mouse.
    setFocusProxy(button);
    connect(button, &QPushButton::clicked, this, &SQLLineEdit::openObjectViewer);
}

int SQLLineEdit::getButtonWidth(const QWidget* button)
{
    return button->fontMetrics().horizontalAdvance(QStringLiteral(" ... "));
}

void SQLLineEdit::setText(const QString& text)
{
    lineEdit->setText(text);
}

void SQLLineEdit::openObjectViewer()
{
    if (!value.isValid())
        return;
    // The stored type decides, not the displayed text; a value of another type, such as an int,
    // opens nothing.
    switch (value.metaType().id()) {
    case QMetaType::QString:
        openTextViewer();
        break;
    case QMetaType::QByteArray: {
        QPixmap pixmap;
        // Bytes that are no readable picture leave the pixmap null; the result is not checked, so
        // the viewer opens empty.
        pixmap.loadFromData(value.toByteArray());
        openImageViewer(pixmap);
        break;
    }
    case QMetaType::QPixmap:
        openImageViewer(value.value<QPixmap>());
        break;
    default:
        break;
    }
}

void SQLLineEdit::openTextViewer()
{
    auto* viewer = new SQLTextViewer(this, value.toString(), highlightingMode);
    viewer->show();
}

void SQLLineEdit::openImageViewer(const QPixmap& pixmap)
{
    auto* viewer = new SQLImageViewer(this, pixmap);
    viewer->show();
}
