// A bar of up to four buttons (empty texts give none); a click reports the button's position.
#pragma once

#include <QWidget>

class QPushButton;

class FGWButtonPrompt : public QWidget
{
    Q_OBJECT
public:
    FGWButtonPrompt(QWidget* parent, const QString& text0, const QString& text1 = QString(),
        const QString& text2 = QString(), const QString& text3 = QString());

    // The button at a position (0 to 3), or null when that text was empty.
    QPushButton* getButton(int index) const;

signals:
    void signalClicked(int index);

private:
    QPushButton* buttons[4] = {nullptr, nullptr, nullptr, nullptr};
};
