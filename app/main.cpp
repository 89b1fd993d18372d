// Vantorel: the main program. A crash handler lives for the whole process; the start-up itself is
// VTStartup's.

#include "CrashHandler.h"
#include "Logger.h"
#include "VTStartup.h"

#include <QApplication>

namespace {

CrashHandler crashHandler;

} // namespace

int main(int argc, char** argv)
{
    auto* log = new Logger::Logger(QStringLiteral("main"));
    QApplication app(argc, argv);
    return VTStartup::run(log, argc, argv);
}
