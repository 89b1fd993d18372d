/*
 * Keeps the settings of a test run in environment variables, so that Qt, libraries and child
 * processes started later see the same ones. Process setup chooses the platform and makes the
 * first temporary home; each later request for a home replaces it and redirects HOME and the XDG
 * variables. A test can run itself again in a child, which finds its output file through the
 * environment and can cap its own address space. The list of unreadable files and the function
 * that makes them share their names, so they must change together.
 */
#include "VtTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace vttest {

namespace {

// Owns the current home folder. As a function-local static it is destroyed at normal process exit,
// and the QTemporaryDir then removes the folder with its contents.
std::unique_ptr<QTemporaryDir>& homeHolder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void setHome(const QString& home)
{
    const QByteArray h = QFile::encodeName(home);
    qputenv("HOME", h);
    for (const char* sub : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        // The folder takes the variable's name in lower case: XDG_CONFIG_HOME becomes
        // <home>/xdg_config_home.
        const QString dir = home + QLatin1Char('/') + QString::fromLatin1(sub).toLower();
        QDir().mkpath(dir);
        qputenv(sub, QFile::encodeName(dir));
    }
    QDir().mkpath(home + QStringLiteral("/runtime"));
    // The XDG rules demand that the runtime folder be open to its owner only (0700).
    QFile::setPermissions(home + QStringLiteral("/runtime"),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home + QStringLiteral("/runtime")));
}

} // namespace

void setUpProcess()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    freshHome();
}

QString freshHome()
{
    auto& holder = homeHolder();
    // The new folder is made before reset() deletes the old one, so paths from an earlier call are
    // dead afterwards.
    holder.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/vttest-home-XXXXXX")));
    const QString home = holder->path();
    setHome(home);
    return home;
}

DataSource dataSource(const QString& kind)
{
    // For "pg" the variables are VT_TEST_PG_DSN, VT_TEST_PG_UID and VT_TEST_PG_PWD; an unset DSN
    // leaves the source invalid.
    const QByteArray prefix = "VT_TEST_" + kind.toUpper().toLatin1() + "_";
    DataSource ds;
    ds.kind = kind;
    ds.dsn = qEnvironmentVariable(prefix + "DSN");
    ds.user = qEnvironmentVariable(prefix + "UID");
    ds.password = qEnvironmentVariable(prefix + "PWD");
    return ds;
}

bool serversRequired()
{
    return !qEnvironmentVariableIsEmpty("CI") || !qEnvironmentVariableIsEmpty("VT_TEST_SERVERS");
}

QString buildDir()
{
    return qEnvironmentVariable("VT_BUILD_DIR");
}

QString sourceDir()
{
    return qEnvironmentVariable("VT_SOURCE_DIR");
}

bool runChildTest(const QString& function, const QString& outputFile, bool fixedHashSeed)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (fixedHashSeed)
        env.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    else
        env.remove(QStringLiteral("QT_HASH_SEED"));
    env.insert(QStringLiteral("VT_CHILD_OUTPUT"), outputFile);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {function});
    // Also false when the child could not start. After 60 seconds the return destroys the
    // QProcess, which kills a child still running.
    if (!child.waitForFinished(60000))
        return false;
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

bool addressSpaceLimitWorks()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

bool limitAddressSpace(qint64 headroom)
{
    if (!addressSpaceLimitWorks())
        return false;
    // The first field of statm: the pages this process maps now.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 pages = statm.readLine().split(' ').value(0).toLongLong(&ok);
    if (!ok || pages <= 0)
        return false;
    // With 50000 pages of 4096 bytes and a headroom of 1000000, the limit is 205800000 bytes.
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(headroom);
    rlimit r{};
    r.rlim_cur = limit;
    // Lowering the hard limit too means an unprivileged process cannot raise it again.
    r.rlim_max = limit;
    return setrlimit(RLIMIT_AS, &r) == 0;
}

QString childOutput()
{
    return qEnvironmentVariable("VT_CHILD_OUTPUT");
}

QList<UnreadableFile> unreadableFiles(const QString& suffix)
{
    QList<UnreadableFile> files = {
        {QStringLiteral("missing"), QStringLiteral("no/such") + suffix,
            QStringLiteral("No such file or directory")},
        {QStringLiteral("folder"), QStringLiteral("folder") + suffix, QStringLiteral("Is a directory")},
        {QStringLiteral("symbolic-link loop"), QStringLiteral("loop") + suffix,
            QStringLiteral("Too many levels of symbolic links")},
    };
    if (geteuid() != 0)
        files.append({QStringLiteral("unreadable"), QStringLiteral("secret") + suffix,
            QStringLiteral("Permission denied")});
    return files;
}

void makeUnreadableFiles(const QString& dir, const QString& suffix)
{
    QDir(dir).mkdir(QStringLiteral("folder") + suffix);
    const QString loop = dir + QStringLiteral("/loop") + suffix;
    // The link points at its own path, so opening it fails with ELOOP.
    QFile::link(loop, loop);
    QFile secret(dir + QStringLiteral("/secret") + suffix);
    if (secret.open(QIODevice::WriteOnly))
        secret.close();
    // Permissions change only after the file exists; write-only for the owner makes reading fail.
    secret.setPermissions(QFileDevice::WriteOwner);
}

} // namespace vttest
