/*
 * Formats a failed assertion as one line of text, records it as the last report, prints it unless
 * quiet and passes it to the callback. One static object holds the settings, which each instance()
 * call may add to and AssertFailed() reads. Both take the same mutex, but printing and the
 * callback come after it is released.
 */
#include "ExceptionHandler.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <cstdarg>
#include <cstdio>

namespace {
QMutex& handlerMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

ExceptionHandler* ExceptionHandler::instance(const std::wstring& product, const std::wstring& version,
    const std::wstring& vendor, const std::wstring& contact, Callback callback, bool quiet)
{
    static ExceptionHandler handler;
    QMutexLocker lock(&handlerMutex());
    if (!product.empty())
        handler.product = QString::fromStdWString(product);
    if (!version.empty())
        handler.version = QString::fromStdWString(version);
    if (!vendor.empty())
        handler.vendor = QString::fromStdWString(vendor);
    if (!contact.empty())
        handler.contact = QString::fromStdWString(contact);
    if (callback)
        handler.callback = callback;
    // Only true has an effect, so a plain instance() call, as in VT_ASSERT, does not make a quiet
    // handler speak again; setQuiet(false) does.
    if (quiet)
        handler.quiet = true;
    return &handler;
}

void ExceptionHandler::AssertFailed(
    const char* file, int line, const char* message, const char* condition, int count, ...)
{
    QStringList values;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        // Each value is read as a pointer and so must be passed as one; an address of 255 is
        // written as 0xff.
        const void* value = va_arg(args, const void*);
        values << QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(value), 0, 16);
    }
    va_end(args);

    QString text
        = QStringLiteral("[%1][%2] ASSERTION FAILED: %3 (%4)")
              .arg(QFileInfo(QString::fromLocal8Bit(file ? file : "")).fileName())
              .arg(line)
              .arg(QString::fromUtf8(message ? message : ""), QString::fromUtf8(condition ? condition : ""));
    if (!values.isEmpty())
        text += QStringLiteral(" values: ") + values.join(QStringLiteral(", "));
    if (!product.isEmpty())
        text += QStringLiteral(" [%1 %2]").arg(product, version).trimmed();

    // Copied under the lock and used after it: the mutex is not recursive, so a callback that
    // called instance() while it was held would deadlock.
    Callback cb;
    bool silent;
    {
        QMutexLocker lock(&handlerMutex());
        ++failureCount;
        lastReport = text;
        cb = callback;
        silent = quiet;
    }
    if (!silent) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    if (cb)
        cb(text);
}
