// The crash handler: while one exists, a fatal signal (segmentation fault, bus error, illegal
// instruction, floating-point error, abort) writes a short note with a stack trace to standard
// error and to the per-user log folder, then ends the process with the signal as before.
#pragma once

class CrashHandler
{
public:
    CrashHandler();
    ~CrashHandler();

    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    // True while a handler is installed in this process.
    static bool isInstalled();
};
