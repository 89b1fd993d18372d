// About, help and updates: the about box, the help viewer (a program of its own) and the offer of
// an update, which leaves the event loop with the exit code 57 so that start-up installs it.

#include "Vantorel.h"

#include "ModalSeam.h"
#include "Updater.h"
#include "VTWorkspace.h"

#include <QCoreApplication>

bool Vantorel::slotAbout()
{
    return false;
}

void Vantorel::slotHelp()
{ }

void Vantorel::checkForUpdates()
{
    Updater::Updater* updater = Updater::Updater::instance();
    connect(updater, &Updater::Updater::updateAvailable, this, &Vantorel::updateAvailable, Qt::UniqueConnection);
    updater->checkForUpdates();
}

void Vantorel::updateAvailable()
{
    Updater::Updater* updater = Updater::Updater::instance();
    disconnect(updater, &Updater::Updater::updateAvailable, this, &Vantorel::updateAvailable);
    if (!updater->forceUpdates() && !updater->useSilentUpdate()) {
        const QString product = QStringLiteral("Vantorel");
        const QMessageBox::StandardButton answer = ModalSeam::question(nullptr, tr("Vantorel"),
            tr("A new update is available for %1. Do you want to install the update now?\n"
               "If you select No, the update will be installed the next time you start %1.")
                .arg(product));
        if (answer != QMessageBox::Yes) {
            connect(updater, &Updater::Updater::updateAvailable, this, &Vantorel::updateAvailable,
                Qt::UniqueConnection);
            return;
        }
    }
    // The workspace closes as on Exit: modified files are asked about, and a cancel keeps the
    // program running.
    if (!workspace->slotClose()) {
        connect(updater, &Updater::Updater::updateAvailable, this, &Vantorel::updateAvailable, Qt::UniqueConnection);
        return;
    }
    QCoreApplication::exit(57);
}
