/*
 * A count of live objects guards the process-wide signal state: the first constructor prepares the
 * log path and swaps in onFatalSignal, and the last destructor puts the saved dispositions back.
 * The signal handler works from what was prepared, restores the former disposition and raises the
 * signal again, so that the process still ends by it.
 */
#include "CrashHandler.h"

#include "Application.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
const int signalCount = sizeof(fatalSignals) / sizeof(fatalSignals[0]);
struct sigaction previous[signalCount];
std::atomic<int> installed {0};
// The log file path is prepared while the handler is installed: nothing may allocate in the
// signal handler.
char crashLogPath[4096];

// One write() may take only part of the text, so the loop goes on from where it stopped; a
// negative descriptor means there is no log file.
void writeAll(int fd, const char* text)
{
    if (fd < 0)
        return;
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= size_t(n);
    }
}

void onFatalSignal(int sig)
{
    const char* name = "unknown signal";
    switch (sig) {
    case SIGSEGV:
        name = "segmentation fault";
        break;
    case SIGBUS:
        name = "bus error";
        break;
    case SIGILL:
        name = "illegal instruction";
        break;
    case SIGFPE:
        name = "floating-point error";
        break;
    case SIGABRT:
        name = "abort";
        break;
    default:
        break;
    }
    void* frames[64];
    int n = backtrace(frames, 64);
    // An empty crashLogPath, left when the folder is missing or the path too long, gives -1 here,
    // and the note goes to standard error alone.
    int fds[2]
        = {STDERR_FILENO, crashLogPath[0] ? ::open(crashLogPath, O_WRONLY | O_CREAT | O_APPEND, 0600) : -1};
    for (int fd : fds) {
        writeAll(fd, "Vantorel crashed: ");
        writeAll(fd, name);
        writeAll(fd, "\n");
        if (fd >= 0)
            backtrace_symbols_fd(frames, n, fd);
    }
    if (fds[1] >= 0)
        ::close(fds[1]);
    // Give the signal its former disposition and raise it again.
    for (int i = 0; i < signalCount; ++i) {
        if (fatalSignals[i] == sig)
            sigaction(sig, &previous[i], nullptr);
    }
    // The signal is blocked while its handler runs, so this one stays pending until the return and
    // then meets the restored disposition.
    raise(sig);
}

} // namespace

CrashHandler::CrashHandler()
{
    if (installed.fetch_add(1) != 0)
        return;
    crashLogPath[0] = 0;
    const QString dir = Application::instance()->getLogDir();
    if (QFileInfo(dir).isDir()) {
        const QByteArray path = QFile::encodeName(dir + QStringLiteral("/crash.log"));
        // Strictly less leaves room for the closing null: a path of 4095 bytes still fits, one of
        // 4096 does not.
        if (size_t(path.size()) < sizeof(crashLogPath))
            std::memcpy(crashLogPath, path.constData(), size_t(path.size()) + 1);
    }
    // Load the unwinder now, not inside the handler.
    void* frame[1];
    backtrace(frame, 1);
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int i = 0; i < signalCount; ++i)
        sigaction(fatalSignals[i], &action, &previous[i]);
}

CrashHandler::~CrashHandler()
{
    // fetch_sub returns the count before the subtraction: of two objects, the first to go sees 2
    // and leaves the handlers alone, the last sees 1.
    if (installed.fetch_sub(1) != 1)
        return;
    for (int i = 0; i < signalCount; ++i)
        sigaction(fatalSignals[i], &previous[i], nullptr);
}

bool CrashHandler::isInstalled()
{
    return installed.load() > 0;
}
