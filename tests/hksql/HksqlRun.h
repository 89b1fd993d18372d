// Runs the hksql program of the build tree as a child process and collects what it writes.
#pragma once

#include "VtTest.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

// Writes a file into `dir`; its path.
inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// What hksql printed after echoing the one statement of a statement file.
inline QByteArray afterEcho(const QByteArray& out, const QByteArray& statement)
{
    const QByteArray echo = "SQL> " + statement + "\n";
    const qsizetype at = out.indexOf(echo);
    return at < 0 ? QByteArray() : out.mid(at + echo.size());
}

// The line where two texts first differ and the bytes around the first difference in it, for a
// failure message.
inline QByteArray firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype n = 0; n < qMax(a.size(), e.size()); ++n) {
        const QByteArray la = n < a.size() ? a.at(n) : QByteArray("<end>");
        const QByteArray le = n < e.size() ? e.at(n) : QByteArray("<end>");
        if (la == le)
            continue;
        qsizetype at = 0;
        while (at < la.size() && at < le.size() && la.at(at) == le.at(at))
            ++at;
        const qsizetype from = qMax(qsizetype(0), at - 40);
        return "line " + QByteArray::number(n + 1) + ", byte " + QByteArray::number(at) + "\n actual:   ["
            + la.mid(from, 200) + "]\n expected: [" + le.mid(from, 200) + "]";
    }
    return QByteArray();
}

} // namespace hksqltest
