#include "OdixConnectWait.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

const char* const OdixConnectWait::dialogName = "OdixConnectProgress";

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
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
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
