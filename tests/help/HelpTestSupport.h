// Helpers shared by the help viewer's tests: fixture files and answers to modal windows.
#pragma once

#include "HelpInteraction.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include <functional>

namespace helptest {

// Writes a UTF-8 text file, making its folder when needed; returns its path.
inline QString writeFile(const QString& dir, const QString& name, const QString& text)
{
    const QString path = dir + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
    return path;
}

// A page with a heading and some text.
inline QString writePage(const QString& dir, const QString& name, const QString& text)
{
    return writeFile(dir, name,
        QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>%1</p></body></html>").arg(text));
}

// Answers every modal window while it lives: message boxes are recorded as "title: text" and get
// `button`; other dialogs go to `other` (rejected when none is given).
class ModalAnswers
{
public:
    explicit ModalAnswers(
        QMessageBox::StandardButton button = QMessageBox::Ok, std::function<int(QDialog*)> other = {})
        : button(button)
        , other(std::move(other))
    {
        previous = HelpInteraction::setDialogAnswer([this](QDialog* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                messages << box->windowTitle() + QStringLiteral(": ") + box->text();
                return int(this->button);
            }
            ++dialogs;
            return this->other ? this->other(dialog) : int(QDialog::Rejected);
        });
    }
    ~ModalAnswers() { HelpInteraction::setDialogAnswer(previous); }

    QStringList messages;
    int dialogs = 0;
    QMessageBox::StandardButton button;
    std::function<int(QDialog*)> other;

private:
    HelpInteraction::DialogAnswer previous;
};

// Records the links handed to the desktop instead of opening them.
class UrlCatcher
{
public:
    explicit UrlCatcher(bool succeed = true)
    {
        previous = HelpInteraction::setUrlOpener([this, succeed](const QUrl& url) {
            urls << url.toString();
            return succeed;
        });
    }
    ~UrlCatcher() { HelpInteraction::setUrlOpener(previous); }

    QStringList urls;

private:
    HelpInteraction::UrlOpener previous;
};

} // namespace helptest
