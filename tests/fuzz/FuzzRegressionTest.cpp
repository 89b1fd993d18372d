// The ordinary test of a fuzz target: every file of its seeds/ and regressions/ folders goes
// through the target's vtFuzzOne once, so that the ordinary suite (and the sanitizer build) guards
// what the fuzzer found without fuzzing. VT_FUZZ_TARGET_DIR is the target's folder.
#include "FuzzTarget.h"
#include "VtTest.h"

#include <QDir>
#include <QFile>
#ifndef VT_FUZZ_APP_CORE
#include <QApplication>
#endif

class FuzzRegressionTest : public QObject
{
    Q_OBJECT

private slots:
    void inputs_data();
    void inputs();
};

void FuzzRegressionTest::inputs_data()
{
    QTest::addColumn<QString>("path");
    const QDir target(QStringLiteral(VT_FUZZ_TARGET_DIR));
    int count = 0;
    for (const char* folder : {"seeds", "regressions"}) {
        const QDir dir(target.filePath(QLatin1String(folder)));
        // Hidden files (.gitkeep) are not inputs.
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
            const QString name = QLatin1String(folder) + QLatin1Char('/') + file.fileName();
            QTest::newRow(qPrintable(name)) << file.filePath();
            ++count;
        }
    }
    QVERIFY2(count > 0, "a fuzz target needs at least one seed");
}

void FuzzRegressionTest::inputs()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray input = file.readAll();
    QCOMPARE(vtFuzzOne(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size())), 0);
}

#ifdef VT_FUZZ_APP_CORE
VT_TEST_MAIN_CORE(FuzzRegressionTest)
#else
VT_TEST_MAIN(FuzzRegressionTest)
#endif
#include "FuzzRegressionTest.moc"
