// A select of 1,000,000 rows of five columns, from the PostgreSQL test data source, into the
// SQL editor's result grid and into a TSV file, against hksql running the same select:
// - first page: from the start of the run until the grid shows the first rows;
// - all rows: from the request for all rows until the last one is stored;
// - longest stall: the longest gap between the ticks of a 10 ms timer in the GUI thread while
//   rows load (how long the window would not respond);
// - memory: the resident size before the run, after the first page and after all rows;
// - run to .tsv: the whole run writing its rows into a file;
// - hksql: the same select piped to /dev/null (hksql reads all rows and formats them).
// Prints one line of figures a run, and the best times of the runs (three unless given).
//   bench_sqlresult [runs]   (needs VT_TEST_PG_DSN, VT_TEST_PG_UID, VT_TEST_PG_PWD and bin/hksql)
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "SQLConnection.h"
#include "SQLTable.h"
#include "SQLThread.h"
#include "SQLThreadSource.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

const int kRows = 1000000;
const char* const kSelect = "select id, name, amount, day, flag from vt_bench_result";

double residentMB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool execute(OdixConnection* c, const char* sql)
{
    OdixStatement st(c);
    return ODBCSucceeded(st.slotExecute(QString::fromLatin1(sql), false));
}

struct GridRun
{
    double firstPageMs = 0;
    double allRowsMs = 0;
    double stallMs = 0;
    double mbBefore = 0;
    double mbFirstPage = 0;
    double mbAll = 0;
    int rows = 0;
};

GridRun runIntoGrid(OdixConnection* con)
{
    GridRun r;
    SQLThreadSource source;
    SQLTable grid(&source);
    grid.resize(900, 600);
    grid.show();
    QCoreApplication::processEvents();
    r.mbBefore = residentMB();
    // The GUI thread waits in its event loop, as the editor's window does.
    QEventLoop loop;
    QObject::connect(&source, &SQLDataSource::finished, [&](const QString& msg, int type) {
        if (msg.isEmpty() && type == 0)
            loop.quit();
    });
    QElapsedTimer clock;
    QElapsedTimer allClock;
    SQLThread* thread = nullptr;
    QObject::connect(&source, &SQLDataSource::isSelect, [&]() {
        grid.adjustAllColumns();
        grid.repaint();
        r.firstPageMs = clock.nsecsElapsed() / 1e6;
        r.mbFirstPage = residentMB();
        allClock.start();
        thread->go(2);
    });
    QElapsedTimer tick;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        if (allClock.isValid())
            r.stallMs = std::max(r.stallMs, tick.nsecsElapsed() / 1e6);
        tick.restart();
    });
    source.clearContents();
    clock.start();
    tick.start();
    timer.start();
    thread = new SQLThread(&source, {SqlQuery {QString::fromLatin1(kSelect), {}}}, con, false, QString());
    thread->start();
    loop.exec();
    r.allRowsMs = allClock.nsecsElapsed() / 1e6;
    thread->wait();
    delete thread;
    r.rows = source.numRows();
    grid.scrollToBottom();
    grid.repaint();
    r.mbAll = residentMB();
    con->doRollback();
    return r;
}

double runIntoFile(OdixConnection* con, const QString& file, qint64* bytes)
{
    QEventLoop loop;
    SQLThreadSource source;
    QObject::connect(&source, &SQLDataSource::finished, [&](const QString& msg, int type) {
        if (msg.isEmpty() && type == 0)
            loop.quit();
        else if (type != 0)
            std::fprintf(stderr, "run to file: %s\n", qPrintable(msg));
    });
    QElapsedTimer clock;
    clock.start();
    SQLThread thread(&source, {SqlQuery {QString::fromLatin1(kSelect), {}}}, con, true, file);
    thread.start();
    loop.exec();
    thread.wait();
    con->doRollback();
    *bytes = QFileInfo(file).size();
    return clock.nsecsElapsed() / 1e6;
}

double runHksql(const QString& logon)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    // Benchmarks live in bench/ beside the build tree's bin/.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/hksql");
    p.start(program, {QStringLiteral("-v"), logon});
    if (!p.waitForStarted(-1)) {
        std::fprintf(stderr, "bench_sqlresult: cannot start %s: %s\n", qPrintable(program), qPrintable(p.errorString()));
        std::exit(1);
    }
    p.write(QByteArray(kSelect) + ";\n");
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "bench_sqlresult: hksql ended with exit code %d\n", p.exitCode());
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dsn = qEnvironmentVariable("VT_TEST_PG_DSN");
    const QString uid = qEnvironmentVariable("VT_TEST_PG_UID");
    const QString pwd = qEnvironmentVariable("VT_TEST_PG_PWD");
    if (dsn.isEmpty()) {
        std::fprintf(stderr, "VT_TEST_PG_DSN is not set: run under scripts/with-test-servers.sh\n");
        return 2;
    }
    SQLConnection connection;
    connection.setDSN(dsn);
    connection.setUID(uid);
    connection.setPWD(pwd);
    connection.slotConnect();
    OdixConnection* con = connection.getConnection();
    if (!con->getIsConnected()) {
        std::fprintf(stderr, "cannot connect to %s\n", qPrintable(dsn));
        return 2;
    }
    execute(con, "drop table vt_bench_result");
    con->doRollback();
    if (!execute(con,
            "create table vt_bench_result as select g as id, 'row number ' || g as name, g * 1.25 as amount, "
            "date '2020-01-01' + (g % 1000) as day, (g % 2 = 0) as flag from generate_series(1, 1000000) g")
        || !con->doCommit()) {
        std::fprintf(stderr, "cannot create the table\n");
        return 2;
    }
    QTemporaryDir dir;
    const QString logon = uid + QLatin1Char('/') + pwd + QLatin1Char('@') + dsn;
    std::printf("%d rows of 5 columns\n", kRows);
    std::printf("%-5s %10s %10s %10s %8s %8s %8s %10s %10s\n", "run", "first ms", "all ms", "stall ms",
        "MB 0", "MB page", "MB all", "tsv ms", "hksql ms");
    double bestAll = 1e18, bestTsv = 1e18, bestHksql = 1e18, bestFirst = 1e18;
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    for (int run = 1; run <= runs; ++run) {
        const GridRun g = runIntoGrid(con);
        qint64 bytes = 0;
        const double tsv = runIntoFile(con, dir.filePath(QStringLiteral("rows.tsv")), &bytes);
        const double hk = runHksql(logon);
        if (g.rows != kRows)
            std::fprintf(stderr, "the grid holds %d rows\n", g.rows);
        std::printf("%-5d %10.0f %10.0f %10.0f %8.0f %8.0f %8.0f %10.0f %10.0f\n", run, g.firstPageMs,
            g.allRowsMs, g.stallMs, g.mbBefore, g.mbFirstPage, g.mbAll, tsv, hk);
        std::fflush(stdout);
        bestFirst = std::min(bestFirst, g.firstPageMs);
        bestAll = std::min(bestAll, g.allRowsMs + g.firstPageMs);
        bestTsv = std::min(bestTsv, tsv);
        bestHksql = std::min(bestHksql, hk);
    }
    std::printf(
        "best: first page %.0f ms; all rows %.0f ms = %.2f x hksql; run to .tsv %.0f ms = %.2f x hksql "
        "(%.0f ms)\n",
        bestFirst, bestAll, bestAll / bestHksql, bestTsv, bestTsv / bestHksql, bestHksql);
    execute(con, "drop table vt_bench_result");
    con->doCommit();
    return 0;
}
