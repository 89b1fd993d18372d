/*
 * Serialises posting, detaching and counting with one mutex.
 */
#include "PMReverseMailbox.h"

#include "PMReverseEvents.h"

#include <chrono>

PMReverseMailbox::PMReverseMailbox(QObject* receiver)
    : receiver(receiver)
{ }

void PMReverseMailbox::post(QEvent* event)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!receiver) {
            delete event;
            return;
        }
        // Posted under the lock, so detach cannot come between the null test and the post.
        pmPostReverseEvent(receiver, event);
        ++posted;
    }
    postedMore.notify_all();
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

quint64 PMReverseMailbox::getPosted()
{
    std::lock_guard<std::mutex> lock(mutex);
    return posted;
}

bool PMReverseMailbox::waitPosted(quint64 seen, int milliseconds)
{
    std::unique_lock<std::mutex> lock(mutex);
    // The condition is tested before sleeping, so an earlier post is not missed: with seen 5 and
    // posted 6 it returns true at once. Negative times count as 0.
    return postedMore.wait_for(
        lock, std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0), [this, seen] { return posted > seen; });
}
