// The hkHelp command line run as a process: the installed-contents commands, their output lines
// and their exit codes.

#include "HelpTestSupport.h"
#include "VtTest.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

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
