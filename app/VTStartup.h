// The start-up of the main program once its Qt application exists: the process-wide services, the
// splash screen, the check of the component framework, the database plug-ins, the main window with
// the files named on the command line, the event loop, the install of an update the loop asked for
// (exit status 57), and the orderly end that writes "completed." to the usage log.
#pragma once

namespace Logger {
class Logger;
}

class VTStartup
{
public:
    // Runs the program with the named logger of main and the arguments the Qt application left
    // (the program's name first); returns the exit status. Destroys the process-wide log at the
    // end, not the logger object.
    static int run(Logger::Logger* log, int argc, char** argv);

    // The exit status with which the main window asks start-up to install an update.
    static const int kInstallUpdate = 57;
};
