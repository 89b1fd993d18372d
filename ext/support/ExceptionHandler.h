// The assertion handler: a broken invariant is reported with its source file, line, message and
// condition text, and the caller goes on.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

class ExceptionHandler
{
public:
    // Called after each report with the text that was written; may be null.
    typedef void (*Callback)(const QString& report);

    // The one handler of the process. The texts name the product, version, vendor and contact
    // shown in reports; empty texts keep what an earlier call gave.
    static ExceptionHandler* instance(const std::wstring& product = std::wstring(),
        const std::wstring& version = std::wstring(), const std::wstring& vendor = std::wstring(),
        const std::wstring& contact = std::wstring(), Callback callback = nullptr, bool quiet = false);

    // Reports a failed assertion and returns. `count` further values follow, each a pointer
    // (`const void*`); they are written in hexadecimal after the condition.
    void AssertFailed(const char* file, int line, const char* message, const char* condition, int count, ...);

    // Number of failures reported since the process started, and the text of the last one.
    int getFailureCount() const { return failureCount; }
    QString getLastReport() const { return lastReport; }

    void setCallback(Callback cb) { callback = cb; }
    // A quiet handler keeps its reports to itself (tests); otherwise they go to standard error.
    void setQuiet(bool b) { quiet = b; }

private:
    ExceptionHandler() = default;

    QString product;
    QString version;
    QString vendor;
    QString contact;
    Callback callback = nullptr;
    bool quiet = false;
    int failureCount = 0;
    QString lastReport;
};

// Reports `cond` to the assertion handler when it does not hold; the caller goes on.
#define VT_ASSERT(cond, message)                                                                             \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ExceptionHandler::instance()->AssertFailed(__FILE__, __LINE__, message, #cond, 0);               \
    } while (false)
