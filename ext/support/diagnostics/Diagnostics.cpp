/*
 * Builds the whole diagnostic in one byte array, measured first and then written, before handing
 * it to the chosen channel.
 */
#include "Diagnostics.h"

#include <QByteArray>
#include <QMessageLogger>

#include <cstdarg>
#include <cstdio>

void vtDiag(DiagChannel channel, const char* where, int line, const char* format, ...)
{
    QByteArray text;
    if (where)
        text = "[" + QByteArray(where) + "][" + QByteArray::number(line) + "] ";
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up a va_list, so it reads a copy and args stays fresh for the writing.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0) {
        const qsizetype start = text.size();
        // Room for vsnprintf's closing null: prefix 15 and n 5 give 21, then cut to 20.
        text.resize(start + n + 1);
        std::vsnprintf(text.data() + start, size_t(n) + 1, format, args);
        text.resize(start + n);
    }
    va_end(args);

    switch (channel) {
    case DiagChannel::Debug:
        // Through "%s", a percent sign in the finished text is not read as a format again.
        QMessageLogger(where, line, nullptr).debug("%s", text.constData());
        break;
    case DiagChannel::Warning:
        QMessageLogger(where, line, nullptr).warning("%s", text.constData());
        break;
    case DiagChannel::Output:
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fflush(stdout);
        break;
    case DiagChannel::Error:
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        break;
    }
}
