/*
 * Runs Qt's own folder dialog so that the name of a folder not on disk can be accepted too. The
 * constructor finds the dialog's button and the event filter keeps it usable; accept() then closes
 * without Qt's check, and getFolder() reads the outcome.
 */
#include "FolderChooser.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QPushButton>

FolderChooser::FolderChooser(QWidget* parent, const QString& caption, const QString& directory)
    : QFileDialog(parent, caption, directory)
{
    // Must come before findChild(): the button box is a child widget only of Qt's own dialog.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    if (auto* box = findChild<QDialogButtonBox*>()) {
        chooseButton = box->button(QDialogButtonBox::Open);
        if (!chooseButton && !box->buttons().isEmpty())
            chooseButton = box->buttons().first();
    }
    // Qt's dialog disables its button for a name that is no existing folder; for a new folder's
    // name it is enabled again.
    if (chooseButton)
        chooseButton->installEventFilter(this);
}

QString FolderChooser::getFolder() const
{
    const QStringList files = selectedFiles();
    // The result is checked because a cancelled dialog can still have a selection.
    return result() == QDialog::Accepted && files.size() == 1 ? files.first() : QString();
}

bool FolderChooser::getNamesNewFolder() const
{
    const QStringList files = selectedFiles();
    return files.size() == 1 && !files.first().isEmpty() && !QFileInfo::exists(files.first());
}

bool FolderChooser::eventFilter(QObject* watched, QEvent* event)
{
    // Enabling sends EnabledChange again, but the button is enabled by then, so the filter does
    // not loop.
    if (watched == chooseButton && event->type() == QEvent::EnabledChange && !chooseButton->isEnabled()
        && getNamesNewFolder())
        chooseButton->setEnabled(true);
    return QFileDialog::eventFilter(watched, event);
}

void FolderChooser::accept()
{
    if (getNamesNewFolder()) {
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
}
