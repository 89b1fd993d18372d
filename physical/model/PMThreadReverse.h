// The worker of one object kind of a reverse-engineering run. It asks its receiver (the model, in
// the GUI thread) to create the objects of its names one at a time: it posts a create request
// (CreateObjectEvent) and waits until the GUI thread has handled it, then goes on with the next
// name. When the names are done, or the run stops, it posts its kind's Finished event and ends.
// It never touches the model itself.
//
// stop() may be called from any thread: it releases a worker that waits for its current request,
// so a stopped worker ends without the GUI thread having to do anything.
#pragma once

#include "PMObjectType.h"

#include <QSemaphore>
#include <QSharedPointer>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <memory>
#include <mutex>

class PMReverseMailbox;

class PMThreadReverse : public QThread
{
public:
    // The names are copied; the events go through the mailbox, shared with the control thread.
    PMThreadReverse(std::shared_ptr<PMReverseMailbox> mailbox, ObjectType kind, const QStringList& names);
    // Stops a running worker and waits for it.
    ~PMThreadReverse() override;

    // Asks the worker to stop after its current request and releases it if it is waiting.
    void stop();
    // Waits for the thread to end, at most `milliseconds` (-1: as long as it takes); true when
    // it has ended. Use it rather than QThread::wait, so that what the thread did is seen to come
    // before what the caller does next.
    bool doWait(int milliseconds = -1);
    bool getStopped() const { return stopFlag.load(); }
    // True while the worker still works through its names.
    bool getLoadRequest() const { return loadRequest.load(); }
    ObjectType getKind() const { return kind; }

protected:
    void run() override;

private:
    std::shared_ptr<PMReverseMailbox> mailbox;
    ObjectType kind;
    QStringList names;
    // Guards `waiting` and orders the stop flag with it.
    std::mutex mutex;
    QSharedPointer<QSemaphore> waiting;
    std::atomic<bool> stopFlag {false};
    std::atomic<bool> loadRequest {false};
};
