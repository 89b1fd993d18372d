// hkHelp: the help viewer. With "--install", "--uninstall" or "--isinstall" and a contents file it
// maintains the list of installed contents files and exits with the result (0, 1 or 2); otherwise
// it shows the contents files named on the command line, or the default contents.

#include "HelpMainWindow.h"

#include <QApplication>

#include <cstring>
#include <iostream>

namespace {

bool isOption(const char* argument, const char* name)
{
    for (const char* prefix : {"--", "-", "/"}) {
        if (std::strncmp(argument, prefix, std::strlen(prefix)) == 0
            && std::strcmp(argument + std::strlen(prefix), name) == 0)
            return true;
    }
    return false;
}

struct ListCommand
{
    const char* name;
    int (*run)(const QString&);
    // Text before and after the file, by result code 0, 1 and 2.
    const char* before[3];
    const char* after[3];
};

const ListCommand listCommands[] = {
    {"install", &HelpMainWindow::installContents, {"contents \"", "contents file \"", "contents \""},
        {"\" installed", "\" not found", "\" already installed"}},
    {"uninstall", &HelpMainWindow::uninstallContents, {"contents \"", "contents file \"", "contents \""},
        {"\" uninstalled", "\" not found", "\" not installed"}},
    {"isinstall", &HelpMainWindow::isinstallContents, {"contents \"", "contents file \"", "contents \""},
        {"\" installed", "\" not found", "\" not installed"}},
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quellbit"));
    QCoreApplication::setApplicationName(QStringLiteral("hkHelp"));

    if (argc == 3) {
        for (const ListCommand& command : listCommands) {
            if (!isOption(argv[1], command.name))
                continue;
            const int result = command.run(QString::fromLocal8Bit(argv[2]));
            std::cout << command.before[result] << argv[2] << command.after[result] << std::endl;
            return result;
        }
    }

    const bool noArguments = argc == 1;
    QApplication app(argc, argv);
    auto* window = new HelpMainWindow(nullptr, Qt::Window);

    // The arguments that the application object left, decoded as the locale gives them, opened
    // once the window is on the screen.
    window->start(QCoreApplication::arguments().mid(1), noArguments);
    const int result = app.exec();
    delete window;
    return result;
}
