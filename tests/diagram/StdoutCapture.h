// Collects what the code under test writes to standard output (the loaders' diagnostics), for
// the diagram tests.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <unistd.h>

// Redirects the standard output descriptor into a temporary file from construction on. The first
// text() or the destructor restores it; later calls of text() return the same string.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        fflush(stdout);
        file = tmpfile();
        saved = dup(fileno(stdout));
        dup2(fileno(file), fileno(stdout));
    }
    ~StdoutCapture() { finish(); }
    QString text()
    {
        finish();
        return captured;
    }

private:
    void finish()
    {
        if (!file)
            return;
        // Output still buffered belongs to the capture, so it is flushed before the descriptor is
        // switched back.
        fflush(stdout);
        dup2(saved, fileno(stdout));
        close(saved);
        rewind(file);
        QByteArray bytes;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, qsizetype(n));
        fclose(file);
        file = nullptr;
        captured = QString::fromUtf8(bytes);
    }
    FILE* file = nullptr;
    int saved = -1;
    QString captured;
};
