// The application object of our libraries: knows the command line and where the parts of the
// install tree lie. The build tree has the same shape: bin/, lib/, plugins/, share/vantorel/.
#pragma once

#include <QString>
#include <QStringList>

class Application
{
public:
    // The one application object; the first call keeps the command line. Later calls return it.
    static Application* instance(int argc = 0, char** argv = nullptr);

    QStringList getArguments() const { return arguments; }

    // Folders of the install tree, found from the running program's folder (bin/). Without a Qt
    // application they are found from the working folder.
    QString getBinDir() const;
    QString getRootDir() const;
    QString getLibDir() const;
    QString getPluginDir() const;
    QString getShareDir() const;
    // The per-user folder of log files (~/.Vantorel/log), made private to the user on first use.
    QString getLogDir() const;

private:
    Application() = default;
    QStringList arguments;
};
