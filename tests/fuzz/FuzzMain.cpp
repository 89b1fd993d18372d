// The libFuzzer side of a fuzz target: starts the Qt application once on the offscreen platform,
// silences Qt's message channels (every input would otherwise print its diagnostics), then hands
// each input to the target's vtFuzzOne.
#include "FuzzTarget.h"

#ifdef VT_FUZZ_APP_CORE
#include <QCoreApplication>
using FuzzApplication = QCoreApplication;
#else
#include <QApplication>
using FuzzApplication = QApplication;
#endif

#include <cstdlib>

namespace {

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&)
{ }

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!getenv("VT_FUZZ_VERBOSE"))
        qInstallMessageHandler(dropMessage);
    // Made once and never destroyed: libFuzzer ends the run through exit(), and an application
    // destroyed among the static objects would run Qt's clean-up routines after Qt's own statics
    // made since (the font caches of painting) are gone, which crashes after a clean run.
    static int count = *argc;
    new FuzzApplication(count, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return vtFuzzOne(data, size);
}
