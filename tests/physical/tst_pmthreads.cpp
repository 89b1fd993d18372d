// The threads of a reverse-engineering run without a model: a receiver in the test's thread plays
// the GUI side (it answers create requests and names the next kind at the end of each). The order
// of the kinds and names, a run that the receiver keeps waiting, a stop that must not hang (also
// while a request is unanswered), a go after a stop, and twenty runs cancelled at random moments,
// each of which must end within a second. Built once more with ThreadSanitizer where the
// compiler offers it (tst_pm_threads_tsan).
#include "PMReverseEvents.h"
#include "PMReverseState.h"
#include "PMThreadControl.h"
#include "VtTest.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <memory>

namespace {

// The kind the GUI side names after each kind.
ObjectType nextKind(ObjectType kind)
{
    static const ObjectType order[] = {objectTypeDomain, objectTypeTable, objectTypeView, objectTypeProcedure,
        objectTypeFunction, objectTypeSequence, objectTypeTrigger, objectTypeEnd};
    for (int i = 0; i < 7; ++i) {
        if (order[i] == kind)
            return order[i + 1];
    }
    return objectTypeEnd;
}

class Receiver : public QObject
{
public:
    PMThreadControl* control = nullptr;
    QStringList log;
    bool done = false;
    // Requests are kept unanswered while set.
    bool holdRequests = false;
    QList<QSharedPointer<QSemaphore>> held;

protected:
    void customEvent(QEvent* event) override
    {
        pmReceivedReverseEvent(event);
        const int type = event->type();
        if (type == PMReverseEventType::createObject) {
            auto* request = static_cast<CreateObjectEvent*>(event);
            log << QStringLiteral("create %1 %2").arg(request->getKind()).arg(request->getName());
            if (holdRequests) {
                held.append(request->takeSemaphore());
                return;
            }
            request->doAnswer();
        } else if (PMReverseEventType::kindOfFinished(type) != objectTypeEnd) {
            const ObjectType kind = PMReverseEventType::kindOfFinished(type);
            log << QStringLiteral("finished %1").arg(kind);
            if (control)
                control->go(nextKind(kind));
        } else if (type == PMReverseEventType::doneAll) {
            log << QStringLiteral("done");
            done = true;
        }
    }
};

QMap<ObjectType, QStringList> namesPerKind(int perKind)
{
    QMap<ObjectType, QStringList> names;
    for (int kind = 0; kind < 7; ++kind) {
        for (int i = 0; i < perKind; ++i)
            names[ObjectType(kind)] << QStringLiteral("k%1n%2").arg(kind).arg(i);
    }
    return names;
}

// A run whose receiver keeps its requests unanswered, started and waiting for its first one.
bool startHeldRun(Receiver& receiver, PMThreadControl& control, int perKind)
{
    receiver.holdRequests = true;
    receiver.control = &control;
    if (!control.doStart(namesPerKind(perKind)))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (receiver.held.isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return receiver.held.size() == 1;
}

// Delivers events until the run is done or `milliseconds` have passed; true when done.
bool waitDone(Receiver& receiver, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!receiver.done && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return receiver.done;
}

} // namespace

class TestPMThreads : public QObject
{
    Q_OBJECT

private slots:
    void kindsInOrder();
    void emptyRun();
    void stopWhileRequestUnanswered();
    void goAfterStopStartsNothing();
    void cancelAtRandomMoments();
    void destroyDuringRun();
    void stateGoesDuringRun_data();
    void stateGoesDuringRun();
};

// Domains first, then tables to triggers; each kind's names in list order, one request at a time.
void TestPMThreads::kindsInOrder()
{
    Receiver receiver;
    PMThreadControl control(&receiver);
    receiver.control = &control;
    QVERIFY(control.doStart(namesPerKind(2)));
    QVERIFY(waitDone(receiver, 10000));
    QStringList expected;
    for (ObjectType kind = objectTypeDomain; kind != objectTypeEnd; kind = nextKind(kind)) {
        expected << QStringLiteral("create %1 k%1n0").arg(kind) << QStringLiteral("create %1 k%1n1").arg(kind)
                 << QStringLiteral("finished %1").arg(kind);
    }
    expected << "done";
    QCOMPARE(receiver.log, expected);
    QVERIFY(control.wait(1000));
    QVERIFY(!control.getStopped());

    // The thread is started again for the next run.
    receiver.log.clear();
    receiver.done = false;
    QVERIFY(control.doStart(namesPerKind(1)));
    QVERIFY(waitDone(receiver, 10000));
    QCOMPARE(receiver.log.size(), 7 * 2 + 1);
}

// With nothing to create every kind still ends, in order, and the run ends.
void TestPMThreads::emptyRun()
{
    Receiver receiver;
    PMThreadControl control(&receiver);
    receiver.control = &control;
    QVERIFY(control.doStart({}));
    QVERIFY(waitDone(receiver, 10000));
    QCOMPARE(receiver.log, QStringList({"finished 6", "finished 0", "finished 1", "finished 2", "finished 3",
                               "finished 4", "finished 5", "done"}));
}

// A worker waiting for a request nobody answers is released by the stop; the request answered
// later, or never, does no harm.
void TestPMThreads::stopWhileRequestUnanswered()
{
    Receiver receiver;
    PMThreadControl control(&receiver);
    QVERIFY(startHeldRun(receiver, control, 3));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(control.stop(1000));
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(waitDone(receiver, 1000));
    QCOMPARE(receiver.log, QStringList({"create 6 k6n0", "finished 6", "done"}));
    receiver.held.front()->release();
    receiver.held.clear();
}

void TestPMThreads::goAfterStopStartsNothing()
{
    Receiver receiver;
    PMThreadControl control(&receiver);
    QVERIFY(startHeldRun(receiver, control, 1));
    QVERIFY(control.stop(1000));
    control.go(objectTypeTable);
    QVERIFY(waitDone(receiver, 1000));
    QCoreApplication::processEvents();
    QVERIFY(!receiver.log.contains("create 0 k0n0"));
    QVERIFY(control.isFinished());
}

// Twenty runs, each cancelled at a random moment as the GUI thread does it: stop, then the events
// already posted are delivered. Each run ends within a second of its cancel, and nothing is
// created after it.
void TestPMThreads::cancelAtRandomMoments()
{
    Receiver receiver;
    PMThreadControl control(&receiver);
    receiver.control = &control;
    QRandomGenerator random(20261214);
    for (int run = 0; run < 20; ++run) {
        receiver.log.clear();
        receiver.done = false;
        QVERIFY(control.doStart(namesPerKind(50)));
        QElapsedTimer started;
        started.start();
        const int moment = int(random.bounded(60));
        while (started.elapsed() < moment && !receiver.done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(control.stop(1000));
        QCoreApplication::sendPostedEvents(&receiver, PMReverseEventType::createObject);
        const qsizetype created = receiver.log.size();
        QVERIFY2(waitDone(receiver, 1000), qPrintable(QStringLiteral("run %1 did not end").arg(run)));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("run %1 took %2 ms").arg(run).arg(clock.elapsed())));
        for (qsizetype i = created; i < receiver.log.size(); ++i)
            QVERIFY(!receiver.log.at(i).startsWith("create"));
        QCOMPARE(receiver.log.last(), QStringLiteral("done"));
    }
}

// Destroying the control thread during a run stops it, also with a request unanswered.
void TestPMThreads::destroyDuringRun()
{
    Receiver receiver;
    auto control = std::make_unique<PMThreadControl>(&receiver);
    QVERIFY(startHeldRun(receiver, *control, 5));
    control.reset();
    receiver.control = nullptr;
    receiver.held.clear();
    // The events posted after the stop go to a receiver without control thread: drop them.
    QCoreApplication::removePostedEvents(&receiver);
}

// The reverse-engineering state of a model that goes during a run (a request unanswered, as while
// the GUI thread waits for a catalog read): from then on nothing of the run reaches the model, and
// the control thread goes too, at once when it stops in time, else on its own once it has ended.
void TestPMThreads::stateGoesDuringRun_data()
{
    QTest::addColumn<int>("timeoutMs");
    QTest::newRow("stops in time") << 5000;
    QTest::newRow("cannot be waited for") << 0;
}

void TestPMThreads::stateGoesDuringRun()
{
    QFETCH(int, timeoutMs);
    Receiver receiver;
    auto state = std::make_unique<PMReverseState>();
    state->controlThread = new PMThreadControl(&receiver);
    state->stopTimeoutMs = timeoutMs;
    QPointer<QThread> thread(state->controlThread);
    QVERIFY(startHeldRun(receiver, *state->controlThread, 5));
    receiver.control = nullptr;
    const QStringList before = receiver.log;
    state.reset();
    QElapsedTimer clock;
    clock.start();
    while (thread && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY(!thread);
    QCoreApplication::processEvents();
    QCOMPARE(receiver.log, before);
    receiver.held.clear();
}

VT_TEST_MAIN_CORE(TestPMThreads)
#include "tst_pmthreads.moc"
