// The updater: knows the running version, looks for a newer one and installs it. Updates come
// through the system's packages: the program downloads and runs nothing by itself. The setting
// "Updater/Source" names where to look; it is empty by default, so no update is ever offered.
// Looking is a seam (setChecker): the check hands the source to the checker and offers the update
// when it says there is one; no checker is installed by default, so nothing is offered. Installing
// is a seam too (setInstaller): the program leaves its event loop first, then asks for the
// install; tests put a recorder in its place.
#pragma once

#include "Version.h"

#include <QObject>
#include <functional>

namespace Updater {

class Updater : public QObject
{
    Q_OBJECT
public:
    // Installs the update that a check found; true when it was handed over.
    typedef std::function<bool()> Installer;
    // Tells whether the source offers an update newer than the running version.
    typedef std::function<bool(const QString& source, const Version& current)> Checker;

    // The one updater of the process (made on first use, under the application object).
    static Updater* instance();

    void setCurrentVersion(const Version& version);
    Version getCurrentVersion() const { return versionCurrent; }

    // The update source named in the settings; empty when none is.
    static QString getSource();

    // Starts a check; emits updateAvailable() when an update can be installed. Without a source
    // nothing is looked up and nothing is offered.
    void checkForUpdates();
    // Whether an update is installed without asking the user.
    bool forceUpdates() const;
    bool useSilentUpdate() const;
    // Installs the update a check found; false when there is none or the install failed.
    bool installAvailableUpdate();

    // Puts another installer in place (null: the system's own); returns the one that was there.
    static Installer setInstaller(Installer installer);
    // Puts another checker in place (null: none, nothing is offered); returns the one that was there.
    static Checker setChecker(Checker checker);

signals:
    void updateAvailable();

private:
    explicit Updater(QObject* parent);

    Version versionCurrent;
};

} // namespace Updater
