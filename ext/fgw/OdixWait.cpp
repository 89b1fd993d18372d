#include "OdixWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

const char* const OdixWait::dialogName = "OdixWaitProgress";

OdixWait::OdixWait(QWidget* parent, const QString& title, const QString& text, const QString& leave)
    : parentWidget(parent)
    , stringTitle(title)
    , stringText(text)
    , stringLeave(leave)
{ }

OdixWait::~OdixWait() = default;

OdixWait::Outcome OdixWait::run(const std::function<bool()>& done, long boundMs)
{
    QElapsedTimer clock;
    clock.start();
    const auto expired = [&clock, boundMs] { return boundMs >= 0 && clock.elapsed() >= boundMs; };
    if (done())
        return Done;

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        while (!done()) {
            if (expired())
                return TimedOut;
            QThread::msleep(nPollMs);
        }
        return Done;
    }

    enum State
    {
        Waiting,
        UserLeft
    };
    State state = Waiting;
    // The events are taken as they come; the poll wakes the loop when the work ends without one.
    // (Not an event loop of its own: such a loop returns at once once the program is asked to quit.)
    QObject receiver;
    QTimer poll;
    poll.setInterval(nPollMs);
    QObject::connect(&poll, &QTimer::timeout, &receiver, [] {});
    poll.start();
    const auto waiting = [&] { return state == Waiting && !done() && !expired(); };

    // A moment without the dialog, and without the user's input, so that a quick end shows nothing.
    while (waiting() && clock.elapsed() < nShowAfterMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);

    std::unique_ptr<QProgressDialog> dialog;
    if (waiting()) {
        dialog = std::make_unique<QProgressDialog>(stringText, stringLeave, 0, 0, parentWidget.data());
        dialog->setObjectName(QString::fromLatin1(dialogName));
        dialog->setWindowTitle(stringTitle);
        dialog->setWindowModality(parentWidget ? Qt::WindowModal : Qt::ApplicationModal);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        const auto leave = [&state] {
            if (state == Waiting)
                state = UserLeft;
        };
        QObject::connect(dialog.get(), &QProgressDialog::canceled, &receiver, leave);
        QObject::connect(dialog.get(), &QDialog::rejected, &receiver, leave);
        dialog->show();
        while (waiting())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        dialog->hide();
    }
    poll.stop();
    if (done())
        return Done;
    return state == UserLeft ? Left : TimedOut;
}
