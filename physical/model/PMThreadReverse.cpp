/*
 * Works through the names of one kind by posting a request and sleeping on its semaphore until the
 * receiver or stop() releases it. The mutex orders stop() with the start of a request: either
 * run() sees the flag and posts nothing more, or stop() finds the semaphore and releases it. The
 * Finished event is posted after a stop as well.
 */
#include "PMThreadReverse.h"

#include "PMReverseEvents.h"
#include "PMReverseMailbox.h"

#include <QDeadlineTimer>

namespace {

// How long a worker waits for its request before it looks at its stop flag again; stop()
// releases it at once, this only bounds every wait.
constexpr int pollMilliseconds = 100;

QEvent* newFinishedEvent(ObjectType kind)
{
    switch (kind) {
    case objectTypeTable:
        return new FinishedTableEvent;
    case objectTypeView:
        return new FinishedViewEvent;
    case objectTypeProcedure:
        return new FinishedProcedureEvent;
    case objectTypeFunction:
        return new FinishedFunctionEvent;
    case objectTypeSequence:
        return new FinishedSequenceEvent;
    case objectTypeTrigger:
        return new FinishedTriggerEvent;
    case objectTypeDomain:
        return new FinishedDomainEvent;
    case objectTypeEnd:
        break;
    }
    return nullptr;
}

} // namespace

PMThreadReverse::PMThreadReverse(std::shared_ptr<PMReverseMailbox> mailbox, ObjectType kind, const QStringList& names)
    : mailbox(std::move(mailbox))
    , kind(kind)
    , names(names)
{ }

PMThreadReverse::~PMThreadReverse()
{
    // The wait below has no time limit, so the stop must come first.
    stop();
    doWait();
}

void PMThreadReverse::stop()
{
    std::lock_guard<std::mutex> lock(mutex);
    stopFlag.store(true);
    if (waiting)
        waiting->release();
}

bool PMThreadReverse::doWait(int milliseconds)
{
    if (!wait(milliseconds < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(milliseconds)))
        return false;
    pmHappensAfter(this);
    return true;
}

void PMThreadReverse::run()
{
    loadRequest.store(true);
    for (const QString& name : std::as_const(names)) {
        // Each request has its own semaphore, so a late release of an earlier one cannot count for
        // the next name.
        auto semaphore = QSharedPointer<QSemaphore>::create(0);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopFlag.load())
                break;
            waiting = semaphore;
        }
        mailbox->post(new CreateObjectEvent(kind, name, semaphore));
        // A timeout only leads back to the stop flag; the same request goes on waiting.
        while (!semaphore->tryAcquire(1, pollMilliseconds) && !stopFlag.load()) { }
        std::lock_guard<std::mutex> lock(mutex);
        waiting.reset();
        if (stopFlag.load())
            break;
    }
    // Cleared before the Finished event is posted, so its receiver already reads false.
    loadRequest.store(false);
    if (QEvent* finished = newFinishedEvent(kind))
        mailbox->post(finished);
    pmHappensBefore(this);
}
