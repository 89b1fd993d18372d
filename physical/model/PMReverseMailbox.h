// Where the threads of a reverse-engineering run post their events: the model, until the model
// detaches it on its way out. A post after that drops the event (a create request that is dropped
// releases its worker), so a thread that outlives its model never reaches it. Shared by the
// control thread and its workers; any thread may post, the model's thread detaches.
//
// The mailbox counts what was posted, so that the model's thread can wait a bounded time for the
// next event of a run (waitPosted) and take it at once instead of through its event loop.
#pragma once

#include <QObject>
#include <condition_variable>
#include <mutex>

class QEvent;

class PMReverseMailbox
{
public:
    explicit PMReverseMailbox(QObject* receiver);

    // Posts `event` to the receiver, or deletes it when the mailbox is detached.
    void post(QEvent* event);
    // From now on nothing reaches the receiver; a post under way has ended when this returns.
    void detach();
    bool isDetached();
    // The number of events posted to the receiver so far.
    quint64 getPosted();
    // Waits at most `milliseconds` until more than `seen` events have been posted; true when
    // they have.
    bool waitPosted(quint64 seen, int milliseconds);

private:
    std::mutex mutex;
    std::condition_variable postedMore;
    QObject* receiver;
    quint64 posted = 0;
};
