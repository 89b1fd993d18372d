// The hkHelp command line run as a process: the installed-contents commands, their output lines
// and their exit codes; and the viewer given contents that multiply to millions of entries, which
// comes to rest within seconds, its window or message shown, in modest memory.

#include "HelpTestSupport.h"
#include "VtTest.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

// The processor time a process has taken so far, in clock ticks; -1 when it is gone.
qint64 processorTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's name (which may hold blanks), from the third on: user and
    // system time are the 14th and 15th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}

// A field of /proc/<pid>/status in kilobytes; -1 when not there.
qint64 processKB(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

using helptest::writeFile;

class TestHkHelp : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString d;
    QString config;

    struct Run
    {
        QByteArray out;
        QByteArray err;
        int code = -1;
    };

    Run run(const QStringList& arguments, const QString& folder = QString())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), d + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder.isEmpty() ? d : folder);
        process.start(vttest::buildDir() + QStringLiteral("/bin/hkHelp"), arguments);
        Run result;
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return result;
    }

    QVariant installed()
    {
        QSettings settings(config + QStringLiteral("/Quellbit/hkHelp.conf"), QSettings::IniFormat);
        return settings.value(QStringLiteral("HelpMainWindow/contentsInstalled"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        QVERIFY(QFile::exists(vttest::buildDir() + QStringLiteral("/bin/hkHelp")));
        d = QFileInfo(tmp.path()).canonicalFilePath();
        config = d + QStringLiteral("/config");
        QDir().mkpath(config);
        writeFile(d, QStringLiteral("a.cnt"), QStringLiteral(":title=A\nA=a.html\n"));
        writeFile(d, QStringLiteral("other/a.cnt"), QStringLiteral(":title=Other A\nA=a.html\n"));
        writeFile(d, QStringLiteral("Hilfe über alles.cnt"), QStringLiteral(":title=Hilfe\nH=h.html\n"));
    }

    void init() { QFile::remove(config + QStringLiteral("/Quellbit/hkHelp.conf")); }

    void commands()
    {
        struct Step
        {
            QStringList arguments;
            QByteArray line;
            int code;
        };
        const QList<Step> steps = {
            {{QStringLiteral("--isinstall"), QStringLiteral("a.cnt")}, "contents \"a.cnt\" not installed\n",
                2},
            {{QStringLiteral("--install"), QStringLiteral("a.cnt")}, "contents \"a.cnt\" installed\n", 0},
            {{QStringLiteral("--install"), QStringLiteral("a.cnt")}, "contents \"a.cnt\" already installed\n",
                2},
            {{QStringLiteral("-isinstall"), QStringLiteral("a.cnt")}, "contents \"a.cnt\" installed\n", 0},
            {{QStringLiteral("/install"), QStringLiteral("./a.cnt")},
                "contents \"./a.cnt\" already installed\n", 2},
            {{QStringLiteral("/uninstall"), QStringLiteral("a.cnt")}, "contents \"a.cnt\" uninstalled\n", 0},
            {{QStringLiteral("-uninstall"), QStringLiteral("a.cnt")}, "contents \"a.cnt\" not installed\n",
                2},
            {{QStringLiteral("--install"), QStringLiteral("missing.cnt")},
                "contents file \"missing.cnt\" not found\n", 1},
            {{QStringLiteral("--uninstall"), QStringLiteral("missing.cnt")},
                "contents file \"missing.cnt\" not found\n", 1},
            {{QStringLiteral("--isinstall"), QStringLiteral("missing.cnt")},
                "contents file \"missing.cnt\" not found\n", 1},
        };
        for (const Step& step : steps) {
            const Run r = run(step.arguments);
            QVERIFY2(r.code == step.code,
                qPrintable(step.arguments.join(QLatin1Char(' ')) + QStringLiteral(": exit ")
                    + QString::number(r.code)));
            QCOMPARE(r.out, step.line);
        }
        // After the last file is uninstalled the stored value is the empty string.
        QCOMPARE(installed(), QVariant(QString()));
    }

    void absolutePathsAreStored()
    {
        QCOMPARE(run({QStringLiteral("--install"), QStringLiteral("a.cnt")}).code, 0);
        // The same relative name in another folder is another file.
        const Run other
            = run({QStringLiteral("--install"), QStringLiteral("a.cnt")}, d + QStringLiteral("/other"));
        QCOMPARE(other.code, 0);
        QCOMPARE(other.out, QByteArray("contents \"a.cnt\" installed\n"));
        QCOMPARE(installed().toStringList(),
            QStringList({d + QStringLiteral("/a.cnt"), d + QStringLiteral("/other/a.cnt")}));
        QCOMPARE(run({QStringLiteral("--isinstall"), d + QStringLiteral("/other/a.cnt")}).code, 0);
    }

    void utf8Paths()
    {
        const QString name = QStringLiteral("Hilfe über alles.cnt");
        const Run r = run({QStringLiteral("--install"), name});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("contents \"") + name.toUtf8() + QByteArray("\" installed\n"));
        QCOMPARE(installed().toStringList(), QStringList({d + QLatin1Char('/') + name}));
        QCOMPARE(run({QStringLiteral("--isinstall"), name}).code, 0);
        QCOMPARE(run({QStringLiteral("--uninstall"), name}).code, 0);
    }

    // Contents naming a second file 300 times, which names a third 300 times, which holds 30 topics:
    // 2.7 million entries from 11 KB of files. The viewer reads them within its bounds, tells why
    // it stopped and waits for the user, within seconds and under 600 MB; a runaway would end it
    // against its bound of address space.
    void multiplyingContents()
    {
        QString top = QStringLiteral(":title=Multiply\n");
        QString second;
        QString third;
        for (int i = 0; i < 300; ++i) {
            top += QStringLiteral("S%1=second.cnt\n").arg(i);
            second += QStringLiteral("T%1=third.cnt\n").arg(i);
        }
        for (int i = 0; i < 30; ++i)
            third += QStringLiteral("P%1=p.html\n").arg(i);
        writeFile(d, QStringLiteral("multiply/top.cnt"), top);
        writeFile(d, QStringLiteral("multiply/second.cnt"), second);
        writeFile(d, QStringLiteral("multiply/third.cnt"), third);
        helptest::writePage(
            d + QStringLiteral("/multiply"), QStringLiteral("p.html"), QStringLiteral("A page"));

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), d + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (vttest::addressSpaceLimitWorks()) {
            process.setChildProcessModifier([] {
                rlimit limit {};
                limit.rlim_cur = limit.rlim_max = rlim_t(3) << 29;
                setrlimit(RLIMIT_AS, &limit);
            });
        }
        QElapsedTimer clock;
        clock.start();
        process.start(
            vttest::buildDir() + QStringLiteral("/bin/hkHelp"), {d + QStringLiteral("/multiply/top.cnt")});
        QVERIFY(process.waitForStarted());
        const qint64 pid = process.processId();
        // At rest: no processor time taken for half a second.
        qint64 ticks = -1;
        qint64 restingSince = -1;
        while (clock.elapsed() < 30000 * helptest::slowness() && process.state() == QProcess::Running) {
            const qint64 now = processorTicks(pid);
            if (now != ticks || now <= 0)
                restingSince = clock.elapsed();
            ticks = now;
            if (clock.elapsed() - restingSince >= 500)
                break;
            QTest::qWait(50);
        }
        const qint64 restedAfter = restingSince;
        const bool running = process.state() == QProcess::Running;
        const qint64 peakKB = processKB(pid, "VmHWM");
        process.kill();
        process.waitForFinished();
        QVERIFY2(running, "hkHelp ended");
        QVERIFY2(restedAfter < 10000 * helptest::slowness(),
            qPrintable(QStringLiteral("still busy after %1 ms").arg(restedAfter)));
        if (helptest::residentSizeTells())
            QVERIFY2(peakKB > 0 && peakKB < 600 * 1024, qPrintable(QStringLiteral("%1 KB").arg(peakKB)));
    }

    void optionsOnlyAsTheFirstOfTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("capitals") << QStringList({QStringLiteral("--INSTALL"), QStringLiteral("a.cnt")});
        QTest::newRow("second place") << QStringList({QStringLiteral("a.cnt"), QStringLiteral("--install")});
    }

    void optionsOnlyAsTheFirstOfTwo()
    {
        // These start the viewer; with a display of its own it would wait for the user, so only
        // the absence of a command result is checked, on a viewer that cannot start.
        QFETCH(QStringList, arguments);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(d);
        process.start(vttest::buildDir() + QStringLiteral("/bin/hkHelp"), arguments);
        QVERIFY(process.waitForFinished(30000));
        QVERIFY(process.readAllStandardOutput().isEmpty());
        QVERIFY(!installed().isValid());
    }
};

VT_TEST_MAIN_CORE(TestHkHelp)
#include "tst_hkhelp.moc"
