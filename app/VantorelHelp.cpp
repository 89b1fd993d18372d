// About, help and updates: the about box, the help viewer (a program of its own) and the offer of
// an update, which leaves the event loop with the exit code 57 so that start-up installs it.

#include "Vantorel.h"

#include "Application.h"
#include "FGWTabAbout.h"
#include "FGWTabDialog.h"
#include "ModalSeam.h"
#include "Updater.h"
#include "VTStartup.h"
#include "VTWorkspace.h"

#include <QCoreApplication>
#include <QProcess>

QString Vantorel::getAboutText()
{
    return QStringLiteral("Vantorel v4.3") + QStringLiteral("<br/>")
        + tr("A tool to design, document and generate databases and to work with their data.")
        + QStringLiteral("<br/> <br/>Build: ") + QStringLiteral(__DATE__) + QStringLiteral(" ")
        + QStringLiteral(__TIME__) + QStringLiteral(" with unixODBC (") + QStringLiteral("unicode")
        + QStringLiteral(")");
}

bool Vantorel::slotAbout()
{
    auto* dialog = new FGWTabDialog(this, "About...", true);
    dialog->setWindowTitle(tr("About..."));
    dialog->addTab(new FGWTabAbout(dialog, windowIcon().pixmap(48, 48), getAboutText()), tr("About"));
    dialog->exec();
    delete dialog;
    return true;
}

QString Vantorel::getHelpProgram() const
{
    return Application::instance()->getBinDir() + QStringLiteral("/hkHelp");
}

QString Vantorel::getHelpContents() const
{
    return Application::instance()->getShareDir() + QStringLiteral("/help/vantorel.cnt");
}

QString Vantorel::getHelpPage() const
{
    if (!currentEditor)
        return QString();
    if (currentEditor->inherits("SQLFileEditor"))
        return QStringLiteral("running-sql.html");
    if (currentEditor->inherits("PMModelEditor"))
        return QStringLiteral("modelling.html");
    if (currentEditor->inherits("DDiagramEditor"))
        return QStringLiteral("diagrams.html");
    return QString();
}

void Vantorel::slotHelp()
{
    QStringList arguments {getHelpContents()};
    const QString page = getHelpPage();
    if (!page.isEmpty())
        arguments << QStringLiteral("--page") << page;
    // A viewer that is still showing the page asked for stays as it is; one that shows another
    // page makes way for a viewer of that page; one that was closed is started again.
    if (helpProcess && helpProcess->state() != QProcess::NotRunning) {
        if (helpProcess->arguments() == arguments)
            return;
        QProcess* old = helpProcess;
        helpProcess = nullptr;
        connect(old, &QProcess::finished, old, &QObject::deleteLater);
        old->terminate();
    }
    if (!helpProcess) {
        helpProcess = new QProcess(this);
        helpProcess->setProgram(getHelpProgram());
    }
    helpProcess->setArguments(arguments);
    helpProcess->start();
    if (!helpProcess->waitForStarted()) {
        ModalSeam::warning(this, tr("Vantorel"),
            tr("Failed to execute hkHelp.\n\nPlease refer to the documentation in the installation "
               "directory or application distribution."));
        delete helpProcess;
        helpProcess = nullptr;
    }
}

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
    auto listenAgain = [this, updater] {
        connect(updater, &Updater::Updater::updateAvailable, this, &Vantorel::updateAvailable,
            Qt::UniqueConnection);
    };
    if (!updater->forceUpdates() && !updater->useSilentUpdate()) {
        const QString product = QStringLiteral("Vantorel");
        const QMessageBox::StandardButton answer = ModalSeam::question(nullptr, tr("Vantorel"),
            tr("A new update is available for %1. Do you want to install the update now?\n"
               "If you select No, the update will be installed the next time you start %1.")
                .arg(product));
        if (answer != QMessageBox::Yes) {
            listenAgain();
            return;
        }
    }
    // The workspace closes as on Exit: modified files are asked about, and a cancel keeps the
    // program running.
    if (!workspace->slotClose()) {
        listenAgain();
        return;
    }
    doLeave(VTStartup::kInstallUpdate);
}
