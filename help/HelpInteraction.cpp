#include "HelpInteraction.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>

namespace {

HelpInteraction::DialogAnswer& dialogAnswer()
{
    static HelpInteraction::DialogAnswer answer;
    return answer;
}

HelpInteraction::UrlOpener& urlOpener()
{
    static HelpInteraction::UrlOpener opener;
    return opener;
}

} // namespace

int HelpInteraction::exec(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    if (dialogAnswer())
        return dialogAnswer()(dialog);
    return dialog->exec();
}

QMessageBox::StandardButton HelpInteraction::message(QWidget* parent, QMessageBox::Icon icon,
    const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(exec(&box));
}

QString HelpInteraction::openFileName(QWidget* parent, const QString& filter)
{
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (exec(&dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QColor HelpInteraction::color(const QColor& initial)
{
    QColorDialog dialog(initial);
    if (exec(&dialog) != QDialog::Accepted)
        return QColor();
    return dialog.currentColor();
}

bool HelpInteraction::openUrl(const QUrl& url)
{
    if (urlOpener())
        return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

HelpInteraction::DialogAnswer HelpInteraction::setDialogAnswer(DialogAnswer answer)
{
    DialogAnswer previous = std::move(dialogAnswer());
    dialogAnswer() = std::move(answer);
    return previous;
}

HelpInteraction::UrlOpener HelpInteraction::setUrlOpener(UrlOpener opener)
{
    UrlOpener previous = std::move(urlOpener());
    urlOpener() = std::move(opener);
    return previous;
}
