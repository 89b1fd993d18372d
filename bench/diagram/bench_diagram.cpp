// Large diagrams: time and memory of building, saving and loading them.
//
//   bench_diagram [N...]        N boxes, each glued to the next by a line with one bend (default
//                               2,000 to 64,000, doubling): build, save and load times, the peak
//                               memory of a process that only loads the file, and the heap the
//                               loaded diagram keeps.
//   bench_diagram --glue [N...] N lines glued at one end to the same box (default 5,000 and
//                               20,000): load times, which grow linearly when the glue is
//                               re-linked in constant time per line.
//   bench_diagram --shapes      the heap one shape of each kind costs, and its parts.
//
// Loads run in a child process of their own (this program with --load FILE), so that each peak
// is the load's alone. Results are recorded in bench/diagram/RESULTS.md.
#include "DDiagram.h"
#include "DHandle.h"
#include "DLine.h"
#include "DRectangle.h"
#include "ModalSeam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <malloc.h>

namespace {

// Bytes in use on the heap.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The process's peak resident memory in KiB (VmHWM).
qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

DRectangle* newBox(DDiagram* diagram, const QRect& r, int i)
{
    DRectangle* box = diagram->getNewDRectangle(r.topLeft());
    box->setGeometry(r);
    box->setName(QStringLiteral("table_%1").arg(i));
    return box;
}

DLine* newLine(DDiagram* diagram, DRectangle* from, DRectangle* to)
{
    DLine* line = diagram->getNewDLine(from->boundingRect().center());
    line->moveHandleBy(line->getHandleEnd(), to->boundingRect().center() - from->boundingRect().center());
    line->setCurrentSegment(0);
    line->segmentAdd();
    from->glue(line->getHandleBegin());
    to->glue(line->getHandleEnd());
    return line;
}

// N boxes on a grid, each glued to the next by a line with one bend.
void buildChain(DDiagram* diagram, int n)
{
    QList<DRectangle*> boxes;
    boxes.reserve(n);
    const int columns = 50;
    for (int i = 0; i < n; ++i)
        boxes.append(newBox(diagram, QRect((i % columns) * 160, (i / columns) * 120, 100, 60), i));
    for (int i = 0; i < n; ++i)
        newLine(diagram, boxes[i], boxes[(i + 1) % n]);
}

// N lines from boxes in a row to one wide box below them.
void buildStar(DDiagram* diagram, int n)
{
    const int columns = 100;
    const int rows = (n + columns - 1) / columns;
    DRectangle* hub = newBox(diagram, QRect(0, rows * 120 + 200, columns * 160, 400), 0);
    for (int i = 0; i < n; ++i) {
        DLine* line = diagram->getNewDLine(QPoint((i % columns) * 160 + 50, (i / columns) * 120));
        line->moveHandleBy(line->getHandleEnd(),
            QPoint(0, hub->boundingRect().center().y() - (i / columns) * 120));
        hub->glue(line->getHandleEnd());
    }
}

// The processor time this process has used, in milliseconds: unlike the elapsed time it does not
// grow when other programs share the machine.
qint64 cpuMs()
{
    struct timespec t = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Child process: loads one file and prints "load-ms cpu-ms peak-KiB kept-KiB".
int loadOnly(const QString& file)
{
    const qint64 before = heapInUse();
    DDiagram* diagram = new DDiagram(nullptr);
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuBefore = cpuMs();
    if (!diagram->doDataRead(file))
        return 1;
    const qint64 loadMs = timer.elapsed();
    const qint64 loadCpuMs = cpuMs() - cpuBefore;
    printf("%lld %lld %lld %lld\n", loadMs, loadCpuMs, peakKiB(), (heapInUse() - before) / 1024);
    return 0;
}

struct LoadResult
{
    qint64 ms = -1;
    qint64 cpuMs = -1;
    qint64 peakKiB = -1;
    qint64 keptKiB = -1;
};

LoadResult loadInChild(const QString& program, const QString& file)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--load"), file});
    child.waitForFinished(-1);
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    LoadResult r;
    if (child.exitCode() == 0 && fields.size() == 4) {
        r.ms = fields[0].toLongLong();
        r.cpuMs = fields[1].toLongLong();
        r.peakKiB = fields[2].toLongLong();
        r.keptKiB = fields[3].toLongLong();
    }
    return r;
}

QList<int> sizesFrom(const QStringList& args, const QList<int>& fallback)
{
    QList<int> sizes;
    for (const QString& a : args)
        sizes.append(a.toInt());
    return sizes.isEmpty() ? fallback : sizes;
}

int chain(const QString& program, const QList<int>& sizes, const QTemporaryDir& dir)
{
    printf("%8s %10s %10s %12s %10s %12s %12s %12s %12s %12s\n", "boxes", "build ms", "save ms", "save cpu ms",
        "load ms", "load cpu ms", "cpu us/box", "file KiB", "peak MiB", "kept MiB");
    for (int n : sizes) {
        const QString file = dir.filePath(QStringLiteral("chain%1.DDiagram").arg(n));
        QElapsedTimer timer;
        DDiagram* source = new DDiagram(nullptr);
        timer.start();
        buildChain(source, n);
        const qint64 buildMs = timer.elapsed();
        timer.restart();
        const qint64 saveCpuBefore = cpuMs();
        if (!source->doDataWrite(file)) {
            fprintf(stderr, "save failed\n");
            return 1;
        }
        const qint64 saveMs = timer.elapsed();
        const qint64 saveCpuMs = cpuMs() - saveCpuBefore;
        delete source;
        const LoadResult r = loadInChild(program, file);
        printf("%8d %10lld %10lld %12lld %10lld %12lld %12lld %12lld %12.1f %12.1f\n", n, buildMs, saveMs, saveCpuMs, r.ms,
            r.cpuMs, r.cpuMs * 1000 / n, QFile(file).size() / 1024, double(r.peakKiB) / 1024.0, double(r.keptKiB) / 1024.0);
        fflush(stdout);
        QFile::remove(file);
    }
    return 0;
}

int star(const QString& program, const QList<int>& sizes, const QTemporaryDir& dir)
{
    printf("%8s %10s %12s %12s\n", "lines", "load ms", "load cpu ms", "peak MiB");
    for (int n : sizes) {
        const QString file = dir.filePath(QStringLiteral("star%1.DDiagram").arg(n));
        {
            DDiagram source(nullptr);
            buildStar(&source, n);
            if (!source.doDataWrite(file)) {
                fprintf(stderr, "save failed\n");
                return 1;
            }
        }
        const LoadResult r = loadInChild(program, file);
        printf("%8d %10lld %12lld %12.1f\n", n, r.ms, r.cpuMs, double(r.peakKiB) / 1024.0);
        fflush(stdout);
    }
    return 0;
}

// The heap that `count` shapes made by `make` keep, per shape.
template<class Make> qint64 costOf(int count, Make make)
{
    DDiagram diagram(nullptr);
    const qint64 before = heapInUse();
    for (int i = 0; i < count; ++i)
        make(&diagram, i);
    return (heapInUse() - before) / count;
}

int shapes()
{
    const int n = 10000;
    printf("%-44s %8s\n", "bytes of heap per shape", "bytes");
    printf("%-44s %8lld\n", "model (MVCModel child of the diagram)",
        costOf(n, [](DDiagram* d, int) { new MVCModel(d, nullptr); }));
    printf("%-44s %8lld\n", "box (DRectangle, four corner handles)",
        costOf(n, [](DDiagram* d, int i) { newBox(d, QRect(i, i, 100, 60), i); }));
    printf("%-44s %8lld\n", "line (DLine, two ends and a label handle)",
        costOf(n, [](DDiagram* d, int i) { d->getNewDLine(QPoint(i, i)); }));
    printf("%-44s %8lld\n", "connect point (DHandle glued to a line end)", [&]() {
        DDiagram diagram(nullptr);
        DRectangle* box = newBox(&diagram, QRect(0, 0, 100, 60), 0);
        QList<DLine*> lines;
        for (int i = 0; i < n; ++i)
            lines.append(diagram.getNewDLine(QPoint(50, 30)));
        const qint64 before = heapInUse();
        for (DLine* line : lines)
            box->glue(line->getHandleEnd());
        return (heapInUse() - before) / n;
    }());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ModalSeam::ScriptedAnswers quiet; // no window ever waits for a person

    QStringList args = app.arguments().mid(1);
    const QString program = app.applicationFilePath();
    if (args.value(0) == QLatin1String("--load"))
        return loadOnly(args.value(1));
    if (args.value(0) == QLatin1String("--shapes"))
        return shapes();

    QTemporaryDir dir;
    if (args.value(0) == QLatin1String("--glue"))
        return star(program, sizesFrom(args.mid(1), {5000, 20000}), dir);
    return chain(program, sizesFrom(args, {2000, 4000, 8000, 16000, 32000, 64000}), dir);
}
