// The control thread of a reverse-engineering run: it runs one worker (PMThreadReverse) per
// object kind, one after the other, each when the GUI thread asks for its kind with go(), and
// posts DoneAllEvents to the model when the run ends. It starts with the domains; the GUI thread
// names each next kind when it has handled the previous kind's Finished event, and go(objectTypeEnd)
// ends the run. It owns its worker; at most one exists.
//
// Every flag is guarded by one mutex, and the thread sleeps on a wait condition that go() and
// stop() wake, so it reacts at once and never polls. stop() ends the run from the GUI thread and
// waits a bounded time; a go() after a stop starts nothing. The thread object is kept by the model
// and started again for each run.
#pragma once

#include "PMObjectType.h"

#include <QMap>
#include <QStringList>
#include <QThread>
#include <condition_variable>
#include <memory>
#include <mutex>

class PMReverseMailbox;
class PMThreadReverse;

class PMThreadControl : public QThread
{
public:
    // The model receives the events until detach(); it is not owned.
    explicit PMThreadControl(QObject* model);
    // Stops a running run and waits for it.
    ~PMThreadControl() override;

    // Starts a run over the names per kind (copied): all kinds idle but the domains, whose
    // worker starts first. False when a run is still going.
    bool doStart(const QMap<ObjectType, QStringList>& names);
    // 0 to 6 asks for the worker of that kind; objectTypeEnd ends the run once the current worker
    // is done; other values do nothing. Nothing after a stop.
    void go(ObjectType kind);
    // Stops the current worker and the run, and waits at most `timeoutMs` for the thread to end.
    // True when it ended (or was not running); false when it could not be stopped in time.
    bool stop(int timeoutMs = 5000);
    // Whether the run was stopped (rather than having ended).
    bool getStopped();
    // For a model that goes: nothing the thread or its worker posts reaches the model any more
    // (a post under way has ended when this returns).
    void doDetach();
    // The events that the thread and its workers have posted to the model so far, and a wait of
    // at most `milliseconds` for more than `seen` of them (true when there are): the model takes
    // the next request of a run at once while it is handling the one before.
    quint64 getPosted();
    bool waitPosted(quint64 seen, int milliseconds);
    // For a thread that could not be stopped in time: the object deletes itself, in the thread it
    // belongs to, once its run has ended. The caller forgets it.
    void doDeleteWhenFinished();

protected:
    void run() override;
    // Handles the thread's own end after doDeleteWhenFinished().
    bool event(QEvent* event) override;

private:
    // Waits for the current worker to end and deletes it; called by the thread, mutex held.
    void doFinishWorker(std::unique_lock<std::mutex>& lock);
    // Waits for the thread to end, at most `milliseconds` (-1: as long as it takes).
    bool doWait(int milliseconds);

    std::shared_ptr<PMReverseMailbox> mailbox;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopFlag = false;
    bool endFlag = false;
    bool idle[objectTypeKinds] = {};
    QMap<ObjectType, QStringList> names;
    PMThreadReverse* worker = nullptr;
    // run() has reached its end; the thread is to post its end to this object then.
    bool runEnded = false;
    bool deleteWhenEnded = false;
};
