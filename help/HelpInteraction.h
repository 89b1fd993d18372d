// The one place where the help viewer waits for the user or hands something to the desktop: modal
// dialogs, message boxes, file and colour choosers, and web links. Tests install answers here, so
// that no test ever blocks on a modal window or starts a web browser.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QUrl>

#include <functional>

class QDialog;
class QWidget;

class HelpInteraction
{
public:
    // Answers a dialog instead of running it; returns what QDialog::exec() would return.
    using DialogAnswer = std::function<int(QDialog*)>;
    // Opens a web link instead of the desktop; returns whether it could be handed on.
    using UrlOpener = std::function<bool(const QUrl&)>;

    // Runs the dialog modally, or lets the installed answer decide.
    static int exec(QDialog* dialog);

    static QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // An existing file chosen by the user, or an empty text when the chooser was cancelled.
    static QString openFileName(QWidget* parent, const QString& filter);

    // A colour chosen by the user, or an invalid colour when the chooser was cancelled.
    static QColor color(const QColor& initial);

    // Hands a link to the desktop's web browser (QDesktopServices), never to a shell.
    static bool openUrl(const QUrl& url);

    // Installs answers (an empty function restores the real behaviour); return the previous one.
    static DialogAnswer setDialogAnswer(DialogAnswer answer);
    static UrlOpener setUrlOpener(UrlOpener opener);
};
