// Loading and saving large diagrams: N boxes and N lines glued at both ends, for N = 500, 1000
// and 2000 (or the sizes given on the command line). Prints the times and the memory that the
// loaded diagram takes, so that linear growth can be checked by eye: each doubling of N should
// roughly double every column.
#include "DDiagram.h"
#include "DLine.h"
#include "DRectangle.h"
#include "ModalSeam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

namespace {

// Bytes in use on the heap.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// N boxes on a grid, each glued to the next by a line with one bend.
void build(DDiagram* diagram, int n)
{
    QList<DRectangle*> boxes;
    boxes.reserve(n);
    const int columns = 50;
    for (int i = 0; i < n; ++i) {
        DRectangle* box = diagram->getNewDRectangle(QPoint((i % columns) * 160, (i / columns) * 120));
        box->setGeometry(QRect((i % columns) * 160, (i / columns) * 120, 100, 60));
        box->setName(QStringLiteral("table_%1").arg(i));
        boxes.append(box);
    }
    for (int i = 0; i < n; ++i) {
        DRectangle* from = boxes[i];
        DRectangle* to = boxes[(i + 1) % n];
        DLine* line = diagram->getNewDLine(from->boundingRect().center());
        line->moveHandleBy(line->getHandleEnd(), to->boundingRect().center() - from->boundingRect().center());
        line->setCurrentSegment(0);
        line->segmentAdd();
        from->glue(line->getHandleBegin());
        to->glue(line->getHandleEnd());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ModalSeam::ScriptedAnswers quiet; // no window ever waits for a person

    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {500, 1000, 2000};

    QTemporaryDir dir;
    // A small run first, so that one-time costs (fonts, plug-ins, caches) stay out of the table.
    {
        DDiagram warm(nullptr);
        build(&warm, 50);
        warm.doDataWrite(dir.filePath(QStringLiteral("warm.DDiagram")));
        DDiagram back(nullptr);
        back.doDataRead(dir.filePath(QStringLiteral("warm.DDiagram")));
    }
    printf("%8s %10s %10s %10s %12s %12s %14s\n", "N", "build ms", "save ms", "load ms", "load us/N",
        "file KiB", "loaded KiB");
    for (int n : sizes) {
        const QString file = dir.filePath(QStringLiteral("bench%1.DDiagram").arg(n));
        QElapsedTimer timer;

        DDiagram* source = new DDiagram(nullptr);
        timer.start();
        build(source, n);
        const qint64 buildMs = timer.elapsed();
        timer.restart();
        if (!source->doDataWrite(file)) {
            fprintf(stderr, "save failed\n");
            return 1;
        }
        const qint64 saveMs = timer.elapsed();
        delete source;

        const size_t before = heapInUse();
        DDiagram* target = new DDiagram(nullptr);
        timer.restart();
        if (!target->doDataRead(file)) {
            fprintf(stderr, "load failed\n");
            return 1;
        }
        const qint64 loadMs = timer.elapsed();
        const size_t after = heapInUse();
        const qint64 fileKiB = QFile(file).size() / 1024;
        printf("%8d %10lld %10lld %10lld %12lld %12lld %14zu\n", n, buildMs, saveMs, loadMs,
            loadMs * 1000 / n, fileKiB, (after - before) / 1024);
        fflush(stdout);
        delete target;
    }
    return 0;
}
