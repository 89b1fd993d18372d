/*
 * Keeps one updater per process and passes its real work to two replaceable functions, a checker
 * and an installer. A check reads the source from the settings, asks the checker at once and emits
 * updateAvailable() before it returns. Both functions are static state, so they outlive the
 * updater object.
 */
#include "Updater.h"

#include <QCoreApplication>
#include <QSettings>

namespace Updater {

namespace {

Updater* s_instance = nullptr;
Updater::Installer s_installer;
Updater::Checker s_checker;

const char* const kSourceKey = "Updater/Source";
const char* const kForceKey = "Updater/Force";
const char* const kSilentKey = "Updater/Silent";

} // namespace

Updater::Updater(QObject* parent)
    : QObject(parent)
{ }

Updater* Updater::instance()
{
    if (!s_instance) {
        s_instance = new Updater(QCoreApplication::instance());
        // The application object deletes the updater as its child; clearing the pointer then lets
        // a later call make a new one instead of returning a dangling one.
        QObject::connect(s_instance, &QObject::destroyed, [] { s_instance = nullptr; });
    }
    return s_instance;
}

void Updater::setCurrentVersion(const Version& version)
{
    versionCurrent = version;
}

QString Updater::getSource()
{
    // Trimmed, so that a setting of nothing but blanks counts as no source.
    return QSettings().value(QLatin1String(kSourceKey)).toString().trimmed();
}

void Updater::checkForUpdates()
{
    // Without a source there is nothing to ask, and nothing is offered.
    const QString source = getSource();
    if (source.isEmpty() || !s_checker)
        return;
    if (s_checker(source, versionCurrent))
        emit updateAvailable();
}

bool Updater::forceUpdates() const
{
    return QSettings().value(QLatin1String(kForceKey), false).toBool();
}

bool Updater::useSilentUpdate() const
{
    return QSettings().value(QLatin1String(kSilentKey), false).toBool();
}

bool Updater::installAvailableUpdate()
{
    if (s_installer)
        return s_installer();
    // No check has found anything to install.
    return false;
}

Updater::Installer Updater::setInstaller(Installer installer)
{
    // Copied before the new one is moved in, so that a caller can put the old one back later.
    Installer previous = s_installer;
    s_installer = std::move(installer);
    return previous;
}

Updater::Checker Updater::setChecker(Checker checker)
{
    Checker previous = s_checker;
    s_checker = std::move(checker);
    return previous;
}

} // namespace Updater
