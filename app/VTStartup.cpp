#include "VTStartup.h"

#include "Application.h"
#include "TemporaryFiles.h"
#include "ComponentTrader.h"
#include "ExceptionHandler.h"
#include "FGWTextEditorManager.h"
#include "LibraryLocator.h"
#include "Logger.h"
#include "MVCException.h"
#include "SQLFileEditorEditorArea.h"
#include "TextEditorManager.h"
#include "Updater.h"
#include "VTPlugins.h"
#include "VTWorkspace.h"
#include "Vantorel.h"
#include "Version.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QSplashScreen>

#include <memory>

namespace {

void showStep(QSplashScreen* splash, Logger::Logger* log, const QString& text)
{
    splash->showMessage(text, Qt::AlignLeft, Qt::black);
    log->notice(text);
    QCoreApplication::processEvents();
}

// Reports a failed assertion when the component trader or its library locator is missing.
void checkComponentFramework()
{
    const plexa::Reference ref = plexa::ComponentTrader::traderRef();
    auto* trader = ref.as<plexa::ComponentTrader>();
    plexa::LibraryLocator* locator = nullptr;
    if (trader)
        locator = trader->service(QStringLiteral("/plexa/service/locator")).as<plexa::LibraryLocator>();
    if (!trader || !locator) {
        ExceptionHandler::instance(std::wstring(), std::wstring(), std::wstring(), std::wstring(), nullptr)
            ->AssertFailed("main", 201, "PlexaLib error: main components unavailable!", "trader && locator", 2,
                static_cast<const void*>(trader), static_cast<const void*>(locator));
    }
}

} // namespace

int VTStartup::run(Logger::Logger* log, int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Hollisk"));

    const QPixmap splashImage(QStringLiteral(":/VantorelSplash.png"));
    Application::instance(argc, argv);
    // What saves, exports and prints of processes killed before they ended left beside their
    // files goes (TemporaryFiles).
    TemporaryFiles::clearLeftovers();
    Updater::Updater::instance()->setCurrentVersion(Version(QStringLiteral("4.3")));

    std::unique_ptr<QSplashScreen> splash(new QSplashScreen(splashImage));
    splash->show();

    // The shared editor manager, with the SQL editors' font of the preferences (a fixed-width one
    // before any is chosen).
    hkwidgets::TextEditorManager* editorManager = FGWTextEditorManager::manager();
    SQLFileEditorEditorArea::doApplySettingsFont();

    showStep(splash.get(), log, QStringLiteral("Check main modules"));
    checkComponentFramework();

    showStep(splash.get(), log, QStringLiteral("Load plugins ..."));
    loadPlugins();

    int status = 0;
    try {
        auto* window = new Vantorel();
        window->show();
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, &QCoreApplication::quit);

        // File names as the system gives them (UTF-8 paths under a UTF-8 locale).
        for (int i = 1; i < argc; ++i)
            window->slotOpen(QFile::decodeName(argv[i]));
        // The files the program was started with are where it starts, not a change the user made
        // to a workspace: quitting at once asks nothing about one never saved.
        if (window->workspace->getFileName().isEmpty())
            window->workspace->setModified(false);

        splash->finish(window);
        splash.reset();

        status = QApplication::exec();
        if (status == kInstallUpdate)
            Updater::Updater::instance()->installAvailableUpdate();

        delete window;
        delete editorManager;
    } catch (const MVCException& exception) {
        exception.report();
    }

    log->usage(QStringLiteral("completed."));
    Logger::Logger::destroy();
    return status;
}
