// The events of a reverse-engineering run. The workers and the control thread post them to the
// model, which handles them in the GUI thread (PMModel::customEvent); Qt's event loop deletes
// them after delivery.
//
// A create request (CreateObjectEvent) carries the semaphore its worker waits on. The request
// shares the semaphore with the worker, so the worker may give up waiting (when the run stops)
// without leaving the request pointing at a semaphore that is gone; a request that is deleted
// without having been answered (its receiver went away) releases the worker on its own.
#pragma once

#include "PMObjectType.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSemaphore>
#include <QSharedPointer>
#include <QString>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

// Qt's event queue orders what a thread writes before posting an event before what the receiver
// reads of it. A Qt built without ThreadSanitizer does not show that ordering to it, so the run
// states it: the threads post through pmPostReverseEvent, and the receiver calls
// pmReceivedReverseEvent first. Nothing happens in other builds.
inline void pmHappensBefore(const void* address)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(address));
#else
    Q_UNUSED(address);
#endif
}

inline void pmHappensAfter(const void* address)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(address));
#else
    Q_UNUSED(address);
#endif
}

inline void pmPostReverseEvent(QObject* receiver, QEvent* event)
{
    pmHappensBefore(event);
    QCoreApplication::postEvent(receiver, event);
}

inline void pmReceivedReverseEvent(const QEvent* event)
{
    pmHappensAfter(event);
}

namespace PMReverseEventType {
// The end of each kind's worker, 1124 (tables) to 1130 (domains), in ObjectType order.
constexpr int finishedTable = 1124;
constexpr int finishedView = 1125;
constexpr int finishedProcedure = 1126;
constexpr int finishedFunction = 1127;
constexpr int finishedSequence = 1128;
constexpr int finishedTrigger = 1129;
constexpr int finishedDomain = 1130;
constexpr int createObject = 1131;
constexpr int doneAll = 1132;
// The control thread's end, posted to its own object once it is to delete itself.
constexpr int controlEnded = 1133;

// The Finished event type of a kind; 0 for the end of the run or an unknown kind.
constexpr int finishedOf(int kind)
{
    return kind >= objectTypeTable && kind <= objectTypeDomain ? finishedTable + kind : 0;
}
// The kind whose Finished event has that type; objectTypeEnd for any other type.
constexpr ObjectType kindOfFinished(int type)
{
    return type >= finishedTable && type <= finishedDomain ? ObjectType(type - finishedTable) : objectTypeEnd;
}
} // namespace PMReverseEventType

// The end of a kind's worker; the type names the kind.
class PMFinishedEvent : public QEvent
{
public:
    explicit PMFinishedEvent(ObjectType kind)
        : QEvent(QEvent::Type(PMReverseEventType::finishedOf(kind)))
    { }
};

class FinishedTableEvent : public PMFinishedEvent
{
public:
    FinishedTableEvent()
        : PMFinishedEvent(objectTypeTable)
    { }
};

class FinishedViewEvent : public PMFinishedEvent
{
public:
    FinishedViewEvent()
        : PMFinishedEvent(objectTypeView)
    { }
};

class FinishedProcedureEvent : public PMFinishedEvent
{
public:
    FinishedProcedureEvent()
        : PMFinishedEvent(objectTypeProcedure)
    { }
};

class FinishedFunctionEvent : public PMFinishedEvent
{
public:
    FinishedFunctionEvent()
        : PMFinishedEvent(objectTypeFunction)
    { }
};

class FinishedSequenceEvent : public PMFinishedEvent
{
public:
    FinishedSequenceEvent()
        : PMFinishedEvent(objectTypeSequence)
    { }
};

class FinishedTriggerEvent : public PMFinishedEvent
{
public:
    FinishedTriggerEvent()
        : PMFinishedEvent(objectTypeTrigger)
    { }
};

class FinishedDomainEvent : public PMFinishedEvent
{
public:
    FinishedDomainEvent()
        : PMFinishedEvent(objectTypeDomain)
    { }
};

// One worker's request to create the object `name` of its kind.
class CreateObjectEvent : public QEvent
{
public:
    CreateObjectEvent(ObjectType kind, const QString& name, QSharedPointer<QSemaphore> semaphore)
        : QEvent(QEvent::Type(PMReverseEventType::createObject))
        , kind(kind)
        , name(name)
        , semaphore(std::move(semaphore))
    { }
    // A request that was never answered releases its worker.
    ~CreateObjectEvent() override
    {
        pmHappensAfter(this);
        doAnswer();
    }

    ObjectType getKind() const { return kind; }
    QString getName() const { return name; }
    // Hands the worker's semaphore to the caller, who answers the request from then on.
    QSharedPointer<QSemaphore> takeSemaphore() { return std::exchange(semaphore, {}); }
    // Releases the worker once; later calls do nothing.
    void doAnswer()
    {
        if (semaphore) {
            semaphore->release();
            semaphore.reset();
        }
    }

private:
    ObjectType kind;
    QString name;
    QSharedPointer<QSemaphore> semaphore;
};

// The end of the whole run, posted by the control thread when its loop ends.
class DoneAllEvents : public QEvent
{
public:
    DoneAllEvents()
        : QEvent(QEvent::Type(PMReverseEventType::doneAll))
    { }
};
