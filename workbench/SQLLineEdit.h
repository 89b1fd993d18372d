// The cell editor of the result grid for long texts and large binary values: the cell's marker
// ("[TEXT]" or "[BINARY]") and a "..." button that opens a viewer of the whole value, a text viewer
// for a text and an image viewer for binary data. The editor holds its own copy of the value, so
// that clearing the result source never leaves it reading freed storage.
#pragma once

#include <QVariant>
#include <QWidget>

class QLineEdit;
class QPixmap;
class QPushButton;

class SQLLineEdit : public QWidget
{
    Q_OBJECT
public:
    SQLLineEdit(QWidget* parent, const QVariant& value, const QString& highlightingMode);

    QLineEdit* getLineEdit() const { return lineEdit; }
    QPushButton* getButton() const { return button; }
    // The width of the "..." button: " ... " in the button's font.
    static int getButtonWidth(const QWidget* button);

public slots:
    void setText(const QString& text);

private slots:
    void openObjectViewer();
    void openTextViewer();
    void openImageViewer(const QPixmap& pixmap);

private:
    QLineEdit* lineEdit;
    QPushButton* button;
    QVariant value;
    QString highlightingMode;
};
