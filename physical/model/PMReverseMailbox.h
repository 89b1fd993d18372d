// Where the threads of a reverse-engineering run post their events: the model, until the model
// detaches it on its way out. A post after that drops the event (a create request that is dropped
// releases its worker), so a thread that outlives its model never reaches it. Shared by the
// control thread and its workers; any thread may post, the model's thread detaches.
#pragma once

#include <QObject>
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

private:
    std::mutex mutex;
    QObject* receiver;
};
