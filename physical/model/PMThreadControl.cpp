#include "PMThreadControl.h"

#include "PMReverseEvents.h"
#include "PMReverseMailbox.h"
#include "PMThreadReverse.h"

#include <QDeadlineTimer>
#include <chrono>

namespace {

// The order in which waiting kinds are served: domains first, then tables to triggers.
constexpr ObjectType serviceOrder[] = {objectTypeDomain, objectTypeTable, objectTypeView, objectTypeProcedure,
    objectTypeFunction, objectTypeSequence, objectTypeTrigger};

// How long the thread sleeps before it looks at its flags again without being woken.
constexpr std::chrono::milliseconds pollInterval(1000);

} // namespace

PMThreadControl::PMThreadControl(QObject* model)
    : mailbox(std::make_shared<PMReverseMailbox>(model))
{ }

PMThreadControl::~PMThreadControl()
{
    stop();
    doWait(-1);
    delete worker;
}

bool PMThreadControl::doStart(const QMap<ObjectType, QStringList>& list)
{
    if (isRunning())
        return false;
    doWait(-1); // the thread has ended; this orders its last steps before the new run
    {
        std::lock_guard<std::mutex> lock(mutex);
        names = list;
        stopFlag = false;
        endFlag = false;
        runEnded = false;
        for (bool& flag : idle)
            flag = true;
        idle[objectTypeDomain] = false;
    }
    start(QThread::InheritPriority);
    return true;
}

void PMThreadControl::go(ObjectType kind)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (stopFlag)
        return;
    if (kind >= objectTypeTable && kind <= objectTypeDomain)
        idle[kind] = false;
    else if (kind == objectTypeEnd)
        endFlag = true;
    else
        return;
    wake.notify_all();
}

bool PMThreadControl::stop(int timeoutMs)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopFlag = true;
        if (worker)
            worker->stop();
        wake.notify_all();
    }
    return doWait(timeoutMs);
}

void PMThreadControl::doDetach()
{
    mailbox->detach();
}

quint64 PMThreadControl::getPosted()
{
    return mailbox->getPosted();
}

bool PMThreadControl::waitPosted(quint64 seen, int milliseconds)
{
    return mailbox->waitPosted(seen, milliseconds);
}

void PMThreadControl::doDeleteWhenFinished()
{
    // The thread tells its own end (the last step of run()) rather than through Qt's finished
    // signal: Qt orders a signal and the events it queues by locks the sanitizer build cannot
    // see, while the flags here are under the thread's own mutex and the event's hand-over is
    // stated. The destructor waits for whatever the thread still does after run().
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!runEnded && isRunning()) {
            deleteWhenEnded = true;
            return;
        }
    }
    deleteLater();
}

bool PMThreadControl::event(QEvent* event)
{
    // First, before the type is read: the thread's own end comes from the thread (for other
    // events this states nothing).
    pmReceivedReverseEvent(event);
    if (event->type() != PMReverseEventType::controlEnded)
        return QThread::event(event);
    deleteLater();
    return true;
}

bool PMThreadControl::getStopped()
{
    std::lock_guard<std::mutex> lock(mutex);
    return stopFlag;
}

bool PMThreadControl::doWait(int milliseconds)
{
    if (!wait(milliseconds < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(milliseconds)))
        return false;
    pmHappensAfter(this);
    return true;
}

void PMThreadControl::doFinishWorker(std::unique_lock<std::mutex>& lock)
{
    if (!worker)
        return;
    // The worker stays reachable for stop() while the thread waits for it without the lock.
    PMThreadReverse* ending = worker;
    lock.unlock();
    ending->doWait();
    lock.lock();
    worker = nullptr;
    delete ending;
}

void PMThreadControl::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopFlag) {
        ObjectType next = objectTypeEnd;
        for (ObjectType kind : serviceOrder) {
            if (!idle[kind]) {
                next = kind;
                break;
            }
        }
        if (next != objectTypeEnd) {
            idle[next] = true;
            doFinishWorker(lock);
            if (stopFlag)
                break;
            worker = new PMThreadReverse(mailbox, next, names.value(next));
            worker->start(QThread::InheritPriority);
            continue;
        }
        if (endFlag)
            break;
        wake.wait_for(lock, pollInterval);
    }
    if (stopFlag && worker)
        worker->stop();
    doFinishWorker(lock);
    runEnded = true;
    const bool deleteNow = deleteWhenEnded;
    lock.unlock();
    mailbox->post(new DoneAllEvents);
    pmHappensBefore(this);
    // The last use of the object by this thread: once the event is handled, it may be gone.
    if (deleteNow)
        pmPostReverseEvent(this, new QEvent(QEvent::Type(PMReverseEventType::controlEnded)));
}
