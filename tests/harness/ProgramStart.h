// The main program started again, as a user starts it after a run of it was killed: bin/Vantorel of
// the build tree, on the offscreen platform, in this process's home. It runs until what the test
// waits for holds (or a minute has passed), and is then ended.
#pragma once

#include "VtTest.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <functional>

namespace vttest {

// Whether `held` came to hold while the program ran.
inline bool startProgramUntil(const std::function<bool()>& held, int timeoutMs = 60000)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(buildDir() + QStringLiteral("/bin/Vantorel"), {});
    if (!program.waitForStarted())
        return false;
    QElapsedTimer clock;
    clock.start();
    bool done = held();
    while (!done && clock.elapsed() < timeoutMs && program.state() != QProcess::NotRunning) {
        QTest::qWait(50);
        done = held();
    }
    program.kill();
    program.waitForFinished(10000);
    return done;
}

// In a child of a test that the test's process killed: its files go where the test's home is
// (VT_CHILD_HOME), so that the program started again in that home finds what the child left.
inline void useParentHome()
{
    if (!qEnvironmentVariableIsEmpty("VT_CHILD_HOME"))
        qputenv("HOME", qgetenv("VT_CHILD_HOME"));
}

} // namespace vttest
