/*
 * Holds the command line and derives the program's folders from where the executable lies; only
 * the log folder is under the user's home.
 */
#include "Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

Application* Application::instance(int argc, char** argv)
{
    static Application app;
    // Arguments are taken from the first call that brings some; later calls leave them unchanged.
    if (app.arguments.isEmpty() && argv) {
        for (int i = 0; i < argc; ++i)
            app.arguments << QString::fromLocal8Bit(argv[i]);
    }
    return &app;
}

QString Application::getBinDir() const
{
    // applicationDirPath() needs the application object; before there is one, the working
    // directory stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString Application::getRootDir() const
{
    // cleanPath() resolves the "..": "/opt/x/bin/.." becomes "/opt/x".
    return QDir::cleanPath(getBinDir() + QStringLiteral("/.."));
}

QString Application::getLibDir() const
{
    return getRootDir() + QStringLiteral("/lib");
}

QString Application::getPluginDir() const
{
    return getRootDir() + QStringLiteral("/plugins");
}

QString Application::getShareDir() const
{
    return getRootDir() + QStringLiteral("/share/vantorel");
}

QString Application::getLogDir() const
{
    const QString dir = QDir::homePath() + QStringLiteral("/.Vantorel/log");
    // Limits the folder to its owner, on every call and not just when it is made.
    if (QDir().mkpath(dir))
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}
