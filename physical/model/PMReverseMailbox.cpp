#include "PMReverseMailbox.h"

#include "PMReverseEvents.h"

PMReverseMailbox::PMReverseMailbox(QObject* receiver)
    : receiver(receiver)
{ }

void PMReverseMailbox::post(QEvent* event)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (receiver)
        pmPostReverseEvent(receiver, event);
    else
        delete event;
}

void PMReverseMailbox::detach()
{
    std::lock_guard<std::mutex> lock(mutex);
    receiver = nullptr;
}

bool PMReverseMailbox::isDetached()
{
    std::lock_guard<std::mutex> lock(mutex);
    return !receiver;
}
