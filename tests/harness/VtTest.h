// Shared harness of the Qt Test executables: a private home folder per test, the offscreen
// platform, and the test data sources that scripts/with-test-servers.sh defines.
#pragma once

#include <QString>
#include <QtTest/QtTest>

namespace vttest {

// One of the test data sources: "pg", "maria" or "sqlite".
struct DataSource
{
    QString kind;
    QString dsn;
    QString user;
    QString password;
    bool valid() const { return !dsn.isEmpty(); }
};

// Prepares the process before QApplication exists: a fresh HOME, XDG folders and the offscreen
// platform unless one was asked for.
void setUpProcess();

// Gives the running test case a fresh empty HOME (and XDG folders); returns its path.
QString freshHome();

// The data source of a kind as the test servers exported it, or an invalid one.
DataSource dataSource(const QString& kind);

// True when the servers must be there (under CI or when the server script ran): a missing data
// source is then a failure, not a skip.
bool serversRequired();

// The build tree's root, for tests that run programs from bin/.
QString buildDir();
QString sourceDir();

// Runs this test executable again as a child process with only the test function `function` and
// VT_CHILD_OUTPUT set to `outputFile`; true when the child ended normally with exit code 0. For
// results that must not depend on the process. With `fixedHashSeed` the child runs with
// QT_HASH_SEED=0 (Qt's fixed seed; Qt 6.4 treats any other value as 0 too), else without it, which
// gives it a random seed.
bool runChildTest(const QString& function, const QString& outputFile, bool fixedHashSeed);

// Limits the address space of this process (RLIMIT_AS) to what it maps now and `headroom` bytes
// more, for a child of runChildTest that must show that it asks only for what it needs. False
// when no such limit can be set, or when it would measure nothing (a build with the address
// sanitizer, whose shadow memory the limit would take away): the caller should then skip.
bool limitAddressSpace(qint64 headroom);
// Whether limitAddressSpace can work in this build (decided before a child is started).
bool addressSpaceLimitWorks();

// In such a child: the file it is to write; empty when the process is not such a child (the
// function should then skip).
QString childOutput();

// A file that cannot be read, with the system's reason (in the C locale's words).
struct UnreadableFile
{
    QString label;
    QString name; // relative to the folder given to makeUnreadableFiles
    QString reason;
};

// The files that cannot be read, each name ending in `suffix`: a missing one, a folder, a loop of
// symbolic links and, unless the tests run as the superuser (who reads every file), a file without
// read permission. makeUnreadableFiles makes them in a folder.
QList<UnreadableFile> unreadableFiles(const QString& suffix);
void makeUnreadableFiles(const QString& dir, const QString& suffix);

} // namespace vttest

// Gives `var` the data source `kind`, or skips (fails under CI) when the servers are not running.
#define VT_REQUIRE_DATA_SOURCE(var, kind)                                                                    \
    const vttest::DataSource var = vttest::dataSource(kind);                                                 \
    do {                                                                                                     \
        if (!var.valid()) {                                                                                  \
            if (vttest::serversRequired())                                                                   \
                QFAIL(qPrintable(QStringLiteral("data source %1 is missing").arg(kind)));                    \
            QSKIP("test servers are not running (use scripts/with-test-servers.sh)");                        \
        }                                                                                                    \
    } while (false)

// main() of a test executable with a QApplication.
#define VT_TEST_MAIN(TestObject)                                                                             \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        vttest::setUpProcess();                                                                              \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

// main() of a test executable that needs only Qt Core.
#define VT_TEST_MAIN_CORE(TestObject)                                                                        \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        vttest::setUpProcess();                                                                              \
        QCoreApplication app(argc, argv);                                                                    \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
