/*
 * Routes Qt's messages into the innermost living log. Each log remembers the handler and log
 * before it and restores both at its end, so nested logs must end in reverse order; outer logs
 * miss what an inner one collects.
 */
#include "MessageLog.h"

namespace {
MessageLog* current = nullptr;
}

MessageLog::MessageLog()
    : previous(qInstallMessageHandler(&MessageLog::handler))
    , outer(current)
{
    current = this;
}

MessageLog::~MessageLog()
{
    current = outer;
    qInstallMessageHandler(previous);
}

void MessageLog::handler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (current)
        current->entries.append(qMakePair(type, text));
}

int MessageLog::count(QtMsgType type, const QString& text) const
{
    int n = 0;
    for (const auto& e : entries)
        n += (e.first == type && e.second == text) ? 1 : 0;
    return n;
}

bool MessageLog::contains(const QString& part) const
{
    for (const auto& e : entries) {
        if (e.second.contains(part))
            return true;
    }
    return false;
}
