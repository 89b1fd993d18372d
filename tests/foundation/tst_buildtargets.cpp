// The build's "product" target (what scripts/run.sh builds): the programs, libraries, plug-ins and
// share data, and nothing of the tests or benchmarks.

#include "VtTest.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

// Asks Ninja about its build graph and builds nothing. initTestCase() finds the program, query()
// runs one of its tools on the target, and the two tests check the lists it returns.
class TestBuildTargets : public QObject
{
    Q_OBJECT

    QString ninja;

    // What ninja's tool gives for the product target, one line per entry.
    QStringList query(const char* tool)
    {
        QProcess process;
        process.start(ninja,
            {QStringLiteral("-C"), vttest::buildDir(), QStringLiteral("-t"), QString::fromLatin1(tool),
                QStringLiteral("product")});
        // A run that fails or takes over a minute gives an empty list. The callers check for that
        // first, or the loop over the inputs would pass with nothing looked at.
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return {};
        QStringList lines;
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            lines << QString::fromUtf8(line.trimmed());
        return lines;
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips the tests as well.
        if (!QFile::exists(vttest::buildDir() + QStringLiteral("/build.ninja")))
            QSKIP("the build does not use Ninja");
        ninja = QStandardPaths::findExecutable(QStringLiteral("ninja"));
        if (ninja.isEmpty())
            QSKIP("ninja is not on the path");
    }

    void productHoldsWhatRuns()
    {
        const QStringList direct = query("query");
        QVERIFY(!direct.isEmpty());
        for (const char* expected : {"bin/hksql", "bin/hkHelp", "share/vt_share"})
            QVERIFY2(direct.contains(QString::fromLatin1(expected)), expected);
    }

    void productLeavesOutTestsAndBenchmarks()
    {
        // Unlike "query", which shows direct neighbours only, "inputs" follows the graph all the
        // way down.
        const QStringList all = query("inputs");
        QVERIFY(!all.isEmpty());
        const QString tests = vttest::sourceDir() + QStringLiteral("/tests/");
        const QString bench = vttest::sourceDir() + QStringLiteral("/bench/");
        for (const QString& input : all) {
            // A path may be absolute or relative to the build folder, so both forms are checked.
            // The closing slash keeps a name such as tests-data from matching.
            QVERIFY2(
                !input.startsWith(tests) && !input.startsWith(QStringLiteral("tests/")), qPrintable(input));
            QVERIFY2(
                !input.startsWith(bench) && !input.startsWith(QStringLiteral("bench/")), qPrintable(input));
        }
    }
};

VT_TEST_MAIN_CORE(TestBuildTargets)
#include "tst_buildtargets.moc"
