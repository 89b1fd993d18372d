#include "OdixConnectWait.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTextLayout>
#include <QThread>
#include <QTimer>

#include <memory>

const char* const OdixConnectWait::dialogName = "OdixConnectProgress";

namespace {

// The window's drawing reads the process's locale once: the text shaper takes its default
// language from the name of LC_CTYPE the first time it shapes a text, and keeps it. A driver may
// set the locale on a connect's thread (psqlODBC sets LC_CTYPE on every connect), and setlocale,
// which acts for the whole process, frees the names it replaces: a first drawing during the wait
// would read a name while the driver frees it. The shaper reads it here, on the window's thread,
// before any connect's thread starts; from then on nothing of the drawing reads the locale.
void readLocaleBeforeConnects()
{
    static bool read = false;
    if (read)
        return;
    read = true;
    QTextLayout layout(QStringLiteral("Connecting"));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

} // namespace

OdixConnectWait::OdixConnectWait(QWidget* parent, const QString& dataSource, unsigned long loginTimeout)
    : parentWidget(parent)
    , stringDataSource(dataSource)
    , nLoginTimeout(loginTimeout)
{ }

OdixConnectWait::~OdixConnectWait()
{
    // A call nobody took back is given up, so that its handle goes.
    if (call)
        call->abandon();
}

OdixConnectWait::Outcome OdixConnectWait::run(ODBCConnection* connection, ODBCConnectCall::Call callFunction)
{
    enum State
    {
        Waiting,
        Done,
        UserCancelled,
        Expired
    };
    State state = Waiting;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    const bool window = app && QThread::currentThread() == app->thread();
    if (window)
        readLocaleBeforeConnects();
    // Declared after the state, which its events reach: it goes first, and with it any event of
    // the call still on its way.
    QObject receiver;
    call = ODBCConnectCall::start(connection, std::move(callFunction), [&receiver, &state] {
        QMetaObject::invokeMethod(
            &receiver,
            [&state] {
                if (state == Waiting)
                    state = Done;
            },
            Qt::QueuedConnection);
    });
    if (!call)
        return NotStarted;

    const long nWaitMs = ODBCConnectCall::getWaitMilliseconds(nLoginTimeout);
    if (!window) {
        // No window to keep alive: the calling thread waits, for a bounded time when there is one.
        if (!call->waitFor(nWaitMs)) {
            call->abandon();
            call.reset();
            return TimedOut;
        }
        return Returned;
    }

    QTimer expiry;
    if (nWaitMs >= 0) {
        expiry.setSingleShot(true);
        QObject::connect(&expiry, &QTimer::timeout, &receiver, [&state] {
            if (state == Waiting)
                state = Expired;
        });
        expiry.start(int(nWaitMs));
    }
    // The events are taken as they come until the state changes. (Not an event loop of its own:
    // such a loop returns at once once the program is asked to quit.)
    const auto waitWhile = [&state](const bool& more, QEventLoop::ProcessEventsFlags flags) {
        while (state == Waiting && more)
            QCoreApplication::processEvents(flags | QEventLoop::WaitForMoreEvents);
    };
    // A moment without the dialog, and without the user's input (it waits, it is not lost), so
    // that a quick connect shows nothing.
    bool beforeDialog = true;
    QTimer::singleShot(nShowAfterMs, &receiver, [&beforeDialog] { beforeDialog = false; });
    waitWhile(beforeDialog, QEventLoop::ExcludeUserInputEvents);

    std::unique_ptr<QProgressDialog> dialog;
    if (state == Waiting) {
        dialog = std::make_unique<QProgressDialog>(
            tr("Connecting to %1...").arg(stringDataSource), tr("Cancel"), 0, 0, parentWidget.data());
        dialog->setObjectName(QString::fromLatin1(dialogName));
        dialog->setWindowTitle(tr("Connect"));
        dialog->setWindowModality(parentWidget ? Qt::WindowModal : Qt::ApplicationModal);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        const auto cancel = [&state] {
            if (state == Waiting)
                state = UserCancelled;
        };
        QObject::connect(dialog.get(), &QProgressDialog::canceled, &receiver, cancel);
        QObject::connect(dialog.get(), &QDialog::rejected, &receiver, cancel);
        dialog->show();
        const bool always = true;
        waitWhile(always, QEventLoop::AllEvents);
        dialog->hide();
    }
    expiry.stop();
    if (state == Done)
        return Returned;
    call->abandon();
    call.reset();
    return state == UserCancelled ? Cancelled : TimedOut;
}

SQLRETURN OdixConnectWait::finish(ODBCConnection* connection)
{
    if (!call)
        return SQL_ERROR;
    const SQLRETURN nReturn = call->finish(connection);
    call.reset();
    return nReturn;
}
