#include "ISQLInterrupt.h"

#include <sqlext.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The write end of the signal's pipe, for the handler; -1 when nothing is installed.
std::atomic<int> fdSignalWrite {-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free atomic");

void onInterrupt(int)
{
    const int nSaved = errno;
    const int fd = fdSignalWrite.load();
    if (fd >= 0) {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = write(fd, &c, 1);
    }
    errno = nSaved;
}

void drain(int fd)
{
    char buffer[64];
    while (read(fd, buffer, sizeof buffer) > 0) { }
}

void writeError(const char* psz)
{
    size_t nLeft = strlen(psz);
    while (nLeft > 0) {
        const ssize_t n = write(STDERR_FILENO, psz, nLeft);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        psz += n;
        nLeft -= size_t(n);
    }
}

} // namespace

struct ISQLInterrupt::State
{
    ~State()
    {
        for (int fd : {fdSignalRead, fdSignalWrite, fdWakeRead, fdWakeWrite}) {
            if (fd >= 0)
                close(fd);
        }
    }

    std::mutex mutex;
    std::condition_variable condition;
    int fdSignalRead = -1;
    int fdSignalWrite = -1;
    int fdWakeRead = -1;
    int fdWakeWrite = -1;
    std::thread watcher;
    bool bStop = false;

    // Guarded by the mutex:
    bool bPending = false; // an interruption waits to be taken
    std::chrono::steady_clock::time_point timePending;
    bool bNoticed = false; // the way out has been told
    bool bExecuting = false;
    SQLHSTMT hStmt = SQL_NULL_HSTMT;
    bool bCancelSent = false; // a cancel was sent for the statement that runs
    bool bCancelling = false; // the driver's cancel has not returned yet

    // Has the driver cancel the statement that runs, in a thread of its own (the mutex held).
    void doCancel(const std::shared_ptr<State>& self);
    // Tells the way out once an interruption has waited nNoticeSeconds (the mutex held).
    void doNotice();
    // Takes the interruption that waits (the mutex held).
    bool doTake();
    // The watcher's loop. The first interruption waits to be taken and cancels the statement that
    // runs; a further one sends the cancel again (when the last one has returned) until the way out
    // has been told, and then ends the program.
    static void watch(std::shared_ptr<State> self);
};

void ISQLInterrupt::State::doCancel(const std::shared_ptr<State>& self)
{
    if (!bExecuting || bCancelling || hStmt == SQL_NULL_HSTMT)
        return;
    bCancelSent = true;
    bCancelling = true;
    const SQLHSTMT h = hStmt;
    try {
        std::thread([self, h]() {
            // ODBC lets another thread cancel a call that runs on a statement. Its diagnostics stay
            // on the handle: they are not read here, where the statement's own call may read them.
            SQLCancel(h);
            std::lock_guard<std::mutex> lock(self->mutex);
            self->bCancelling = false;
            self->condition.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        bCancelling = false;
    }
}

void ISQLInterrupt::State::doNotice()
{
    if (!bPending || bNoticed
        || std::chrono::steady_clock::now() < timePending + std::chrono::seconds(nNoticeSeconds))
        return;
    bNoticed = true;
    char szText[256];
    if (bCancelSent)
        snprintf(szText, sizeof szText,
            "[hksql]INFO: The statement has not ended %d seconds after its cancel: Ctrl+C again ends "
            "hksql without committing\n",
            nNoticeSeconds);
    else
        snprintf(szText, sizeof szText,
            "[hksql]INFO: The server has not answered for %d seconds: Ctrl+C again ends hksql without "
            "committing\n",
            nNoticeSeconds);
    writeError(szText);
}

bool ISQLInterrupt::State::doTake()
{
    if (!bPending)
        return false;
    bPending = false;
    bNoticed = false;
    drain(fdWakeRead);
    return true;
}

void ISQLInterrupt::State::watch(std::shared_ptr<State> self)
{
    State& s = *self;
    for (;;) {
        int nTimeout = -1;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.bStop)
                return;
            if (s.bPending && !s.bNoticed) {
                const auto left
                    = s.timePending + std::chrono::seconds(nNoticeSeconds) - std::chrono::steady_clock::now();
                nTimeout = int(std::max<long long>(
                    0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1));
            }
        }
        struct pollfd fd = {s.fdSignalRead, POLLIN, 0};
        const int n = poll(&fd, 1, nTimeout);
        if (n < 0 && errno != EINTR)
            return;
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.bStop)
            return;
        if (n > 0 && (fd.revents & POLLIN)) {
            drain(s.fdSignalRead);
            if (!s.bPending) {
                s.bPending = true;
                s.bNoticed = false;
                s.timePending = std::chrono::steady_clock::now();
                const char c = 1;
                [[maybe_unused]] const ssize_t nWritten = write(s.fdWakeWrite, &c, 1);
                s.doCancel(self);
            } else if (!s.bNoticed) {
                s.doCancel(self);
            } else {
                // The server does not answer and the user insists: the program ends here, the
                // shell's thread still waiting in the driver. What the shell wrote goes out first,
                // unless that thread holds standard output.
                if (ftrylockfile(stdout) == 0) {
                    fflush_unlocked(stdout);
                    funlockfile(stdout);
                }
                writeError("[hksql]ERROR: hksql ends without an answer from the server: the open transaction "
                           "was not committed (the server rolls it back when the session ends)\n");
                _exit(1);
            }
        }
        s.doNotice();
    }
}

ISQLInterrupt::ISQLInterrupt() = default;

ISQLInterrupt::~ISQLInterrupt()
{
    uninstall();
}

bool ISQLInterrupt::install()
{
    if (state)
        return true;
    auto s = std::make_shared<State>();
    int fdsSignal[2];
    int fdsWake[2];
    if (pipe2(fdsSignal, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    s->fdSignalRead = fdsSignal[0];
    s->fdSignalWrite = fdsSignal[1];
    if (pipe2(fdsWake, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    s->fdWakeRead = fdsWake[0];
    s->fdWakeWrite = fdsWake[1];
    try {
        s->watcher = std::thread(&State::watch, s);
    } catch (const std::system_error&) {
        return false;
    }
    state = s;
    fdSignalWrite.store(s->fdSignalWrite);
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // Calls that the signal interrupts go on: the drivers are not all ready for EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    return true;
}

void ISQLInterrupt::uninstall()
{
    if (!state)
        return;
    signal(SIGINT, SIG_DFL);
    fdSignalWrite.store(-1);
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->bStop = true;
        const char c = 0;
        [[maybe_unused]] const ssize_t n = write(state->fdSignalWrite, &c, 1);
    }
    if (state->watcher.joinable())
        state->watcher.join();
    state.reset();
}

int ISQLInterrupt::getWakeFd() const
{
    return state ? state->fdWakeRead : -1;
}

bool ISQLInterrupt::getIsRequested() const
{
    if (!state)
        return false;
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->bPending;
}

bool ISQLInterrupt::doTake()
{
    if (!state)
        return false;
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->doTake();
}

void ISQLInterrupt::doStartExecution(SQLHSTMT hStmt)
{
    if (!state)
        return;
    std::lock_guard<std::mutex> lock(state->mutex);
    state->bExecuting = true;
    state->hStmt = hStmt;
    state->bCancelSent = false;
    // Ctrl+C pressed just before: the statement is cancelled as soon as it runs.
    if (state->bPending)
        state->doCancel(state);
}

bool ISQLInterrupt::doEndExecution()
{
    if (!state)
        return false;
    std::unique_lock<std::mutex> lock(state->mutex);
    state->bExecuting = false;
    state->hStmt = SQL_NULL_HSTMT;
    // The statement is not used while the driver's cancel may still act on it; meanwhile the
    // interruption stays waiting, and with it the way out.
    state->condition.wait(lock, [this]() { return !state->bCancelling; });
    const bool bCancelled = state->bCancelSent;
    state->bCancelSent = false;
    return state->doTake() || bCancelled;
}
