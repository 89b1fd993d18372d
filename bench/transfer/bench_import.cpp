// Copies one table into another with the data import, over two connections to a data source, and
// prints the rows copied and the seconds taken: "ROWS SECONDS". Messages go to standard error.
//
//   bench_import DSN UID PWD SOURCE_TABLE TARGET_TABLE [COMMIT_INTERVAL]

#include "HKImportData.h"
#include "OdixConnection.h"
#include "SQLConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

// Control runs straight down: check the arguments, open two connections, run one import job, print
// the result. While the job runs, the lambda connected to its message signal picks up the row
// count and any error. The exit status is 2 for missing arguments, 1 for a failure, else 0.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr, "usage: bench_import DSN UID PWD SOURCE_TABLE TARGET_TABLE [COMMIT_INTERVAL]\n");
        return 2;
    }
    auto project = [&]() {
        auto p = std::make_unique<SQLConnection>();
        p->setDSN(QString::fromLocal8Bit(argv[1]));
        p->setUID(QString::fromLocal8Bit(argv[2]));
        p->setPWD(QString::fromLocal8Bit(argv[3]));
        p->slotConnect(nullptr);
        return p;
    };
    // Both outlive the job below, which is given only their raw pointers.
    const auto source = project();
    const auto target = project();
    if (!source->getConnection()->getIsConnected() || !target->getConnection()->getIsConnected()) {
        std::fprintf(stderr, "cannot connect to %s\n", argv[1]);
        return 1;
    }
    long long rows = -1;
    bool failed = false;
    QElapsedTimer timer;
    {
        HKImportData job({QString::fromLocal8Bit(argv[4])}, {QString::fromLocal8Bit(argv[5])});
        job.commitInterval = argc > 6 ? std::atoi(argv[6]) : 10000;
        // Must match the job's message exactly, its spelling and trailing space included, or rows
        // stays -1.
        static const QRegularExpression commit(QStringLiteral("^Commiting transaction (\\d+) records $"));
        QObject::connect(&job, &HKImportData::signalMessageImport, [&](const QString& severity, const QString& text) {
            std::fprintf(stderr, "%s %s\n", qPrintable(severity), qPrintable(text));
            // One ERROR message fails the run, even if doImport() returns true.
            failed = failed || severity == QLatin1String("ERROR");
            const QRegularExpressionMatch match = commit.match(text);
            if (match.hasMatch())
                rows = match.captured(1).toLongLong();
        });
        timer.start();
        if (!job.setSourceConnection(source.get()) || !job.setTargetConnection(target.get()) || !job.doImport())
            failed = true;
    }
    // Read after the block closes, so the time includes destroying the job.
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (failed)
        return 1;
    std::printf("%lld %.3f\n", rows, seconds);
    return 0;
}
