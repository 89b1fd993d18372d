// Runs the hksql program of the build tree as a child process and collects what it writes.
#pragma once

#include "VtTest.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace hksqltest {

struct Result
{
    QByteArray out;
    QByteArray err;
    int exitCode = -1;
    bool finished = false;
};

inline QString program()
{
    return vttest::buildDir() + QStringLiteral("/bin/hksql");
}

// The logon "UID/PWD@DSN" of a test data source.
inline QString logon(const vttest::DataSource& ds)
{
    return ds.user + QLatin1Char('/') + ds.password + QLatin1Char('@') + ds.dsn;
}

// Runs hksql with the arguments, feeding `input` to standard input (then closing it), in the
// UTF-8 C locale unless the caller names another.
inline Result run(const QStringList& arguments, const QByteArray& input = QByteArray(),
    const QString& locale = QStringLiteral("C.UTF-8"))
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.remove(QStringLiteral("LANGUAGE"));
    process.setProcessEnvironment(env);
    process.start(program(), arguments);
    Result result;
    if (!process.waitForStarted(10000))
        return result;
    process.write(input);
    process.closeWriteChannel();
    result.finished = process.waitForFinished(120000);
    if (!result.finished)
        process.kill();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.exitCode = process.exitCode();
    return result;
}

// The lines hksql prints after connecting.
inline QByteArray banner(const vttest::DataSource& ds, bool autoCommit = false)
{
    return "Connected to:\n " + ds.dsn.toUtf8() + "\n\nLocale encoding:C.UTF-8\n"
        + (autoCommit ? "AutoCommit Enabled. \n" : "AutoCommit disabled by default. \n");
}

} // namespace hksqltest
