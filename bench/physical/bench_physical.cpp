// Loading and saving large physical models: N tables of 10 columns each, with a primary key and an
// index, every table after the first referring to the one before it by a foreign key and its
// reference line, for N = 100, 400 and 2000 (or the sizes given on the command line). Prints the
// times, the heap the loaded model takes and the process's peak resident size, so that linear
// growth and the limits (2,000 tables: load under 3 s, save under 2 s, under 500 MB) can be
// checked: each column but the peak should grow as N does. With "--objects" it prints what one
// object of each kind takes on the heap instead; with "--script" (then the sizes) it times the
// whole SQL script of such models, the script dialog answered at once (aim: 400 tables under 1 s).
// Each size's loaded model is then saved once more, with the resident size before that save and
// its highest point during it (aim: no more than the loaded size plus the file's); "--document"
// (then the sizes) makes that save build the whole document in memory first, as saves once did.
#include "DHandle.h"
#include "MVCXmlWriter.h"
#include "ModalSeam.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "TSModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>

namespace {

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Processor time of this process in milliseconds: on a busy machine a fairer measure than the
// wall clock.
qint64 cpuMs()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

long peakResidentKiB()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A line "<name>: <n> kB" of /proc/self/status, in KiB; -1 when there is none.
long statusKiB(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Starts a new high-water mark of the resident size at the present size (Linux: clear_refs 5);
// false where the system does not offer it.
bool resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The file save as it was before it streamed: the whole document in memory, then written.
bool saveThroughDocument(TSModel* model, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDomDocument document;
    QDomElement root = document.createElement(QString::fromLatin1(model->metaObject()->className()));
    document.appendChild(root);
    document.insertBefore(document.createProcessingInstruction(
                              QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")),
        root);
    root.setAttribute(QStringLiteral("Version"), DDiagram::getVersion());
    if (!model->doSave(&document, &root))
        return false;
    file.write(MVCXmlWriter::toByteArray(document, 1));
    return file.commit();
}

const char* const types[] = {"NUMBER", "VARCHAR2", "CHAR", "NUMBER", "TIMESTAMP"};

void build(TSModel* model, int n)
{
    const int perRow = 40;
    PMTableNormal* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        const QRect box((i % perRow) * 220, (i / perRow) * 260, 180, 200);
        PMTableNormal* table = model->getNewTable(box.topLeft());
        table->setGeometry(box);
        table->setName(QStringLiteral("table_%1").arg(i));
        table->setComment(QStringLiteral("Table number %1").arg(i));
        for (int c = 0; c < 10; ++c) {
            PMColumn* column = table->getNewColumn();
            column->setName(c == 0 ? QStringLiteral("id") : c == 1 ? QStringLiteral("parent_id") : QStringLiteral("column_%1").arg(c));
            column->setLength(c % 5 == 1 ? QStringLiteral("40") : QString());
            column->setDataType(QLatin1String(types[c % 5]));
            column->setMandatory(c == 0);
        }
        PMKey* primary = table->getNewKey(table->getName() + QStringLiteral("_pk"), 1, nullptr);
        primary->getNewRefExpression()->setChildColumn(QStringLiteral("id"));
        primary->doPostLoad(false);
        PMIndex* index = table->getNewIndex();
        index->setName(table->getName() + QStringLiteral("_idx"));
        index->getNewIndexColumn()->setName(QStringLiteral("column_2"));
        if (previous) {
            PMReference* line = model->getNewReference(QPoint(0, 0));
            line->setName(table->getName() + QStringLiteral("_fk"));
            line->doSetUp(table, previous);
            PMKey* foreign = table->getNewKey(line->getName(), 4, line);
            PMRefExpression* pair = foreign->getNewRefExpression();
            pair->setChildColumn(QStringLiteral("parent_id"));
            pair->setParentColumn(QStringLiteral("id"));
            pair->doPostLoad(false);
            foreign->setForeign(true);
        }
        previous = table;
    }
}

// The heap that `count` objects made by `make` take, per object.
template<typename Make> size_t perObject(int count, Make make)
{
    malloc_trim(0);
    const size_t before = heapInUse();
    make(count);
    return (heapInUse() - before) / size_t(count);
}

// What one object of each kind costs on the heap, with what it is made of.
void printObjectCosts()
{
    const int n = 2000;
    TSModel model;
    PMTableNormal* table = model.getNewTable(QPoint(0, 0));
    printf("%-34s %8s\n", "object", "bytes");
    auto row = [](const char* what, size_t bytes) { printf("%-34s %8zu\n", what, bytes); };
    row("QObject with a parent", perObject(n, [&](int k) {
        for (int i = 0; i < k; ++i)
            new QObject(table);
    }));
    row("MVCModel without a parent", perObject(n, [&](int k) {
        for (int i = 0; i < k; ++i)
            new MVCModel(nullptr);
    }));
    row("MVCModel (framework base)", perObject(n, [&](int k) {
        for (int i = 0; i < k; ++i)
            new MVCModel(table);
    }));
    row("DHandle (a shape's handle)", perObject(n, [&](int k) {
        for (int i = 0; i < k; ++i)
            new DHandle(table, &model, 0.5f, 0.5f, nullptr, DHandle::handleConnectPoint);
    }));
    row("table box with 4 corner handles", perObject(n, [&](int k) {
        for (int i = 0; i < k; ++i)
            model.getNewTable(QPoint(0, 0));
    }));
    row("column", perObject(n, [&](int k) {
        for (int i = 0; i < k; ++i)
            table->getNewColumn();
    }));
    row("index", perObject(n, [&](int k) {
        for (int i = 0; i < k; ++i)
            table->getNewIndex();
    }));
    row("key", perObject(n, [&](int k) {
        for (int i = 0; i < k; ++i)
            table->getNewKey();
    }));
    row("reference line with 3 handles", perObject(n, [&](int k) {
        for (int i = 0; i < k; ++i)
            model.getNewReference(QPoint(0, 0));
    }));
}

// The whole script of models of the given sizes: wall and processor time, the time per table and
// the script's size.
int printScriptTimes(const QList<int>& sizes)
{
    {
        TSModel warm;
        build(&warm, 20);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        warm.getSQL();
    }
    printf("%6s %10s %10s %12s %11s\n", "tables", "script ms", "script cpu", "us per table", "script KiB");
    for (int n : sizes) {
        TSModel model;
        build(&model, n);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        QElapsedTimer timer;
        timer.start();
        const qint64 cpu = cpuMs();
        const QString script = model.getSQL();
        const qint64 ms = timer.elapsed();
        const qint64 scriptCpu = cpuMs() - cpu;
        if (script.isEmpty()) {
            fprintf(stderr, "no script\n");
            return 1;
        }
        printf("%6d %10lld %10lld %12lld %11lld\n", n, ms, scriptCpu, ms * 1000 / n,
            qint64(script.toUtf8().size() / 1024));
        fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ModalSeam::ScriptedAnswers quiet;
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("--objects")) {
        printObjectCosts();
        return 0;
    }

    const bool script = argc > 1 && QLatin1String(argv[1]) == QLatin1String("--script");
    // "--document": the second save builds the whole document first, as saves did before they
    // streamed, for a comparison.
    const bool viaDocument = argc > 1 && QLatin1String(argv[1]) == QLatin1String("--document");
    QList<int> sizes;
    for (int i = script || viaDocument ? 2 : 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {100, 400, 2000};
    if (script)
        return printScriptTimes(sizes);

    QTemporaryDir dir;
    {
        TSModel warm;
        build(&warm, 20);
        warm.doDataWrite(dir.filePath(QStringLiteral("warm.TSModel")));
        TSModel back;
        back.doDataRead(dir.filePath(QStringLiteral("warm.TSModel")));
    }
    printf("%6s %9s %8s %8s %8s %8s %10s %10s %10s %10s %10s %10s %10s\n", "tables", "build ms", "save ms",
        "save cpu", "load ms", "load cpu", "file KiB", "heap KiB", "heap B/tab", "peak KiB", "loaded KiB",
        "resave KiB", "resave ms");
    for (int n : sizes) {
        const QString file = dir.filePath(QStringLiteral("bench%1.TSModel").arg(n));
        QElapsedTimer timer;
        TSModel* source = new TSModel;
        timer.start();
        build(source, n);
        const qint64 buildMs = timer.elapsed();
        timer.restart();
        qint64 cpu = cpuMs();
        if (!source->doDataWrite(file)) {
            fprintf(stderr, "save failed\n");
            return 1;
        }
        const qint64 saveMs = timer.elapsed();
        const qint64 saveCpu = cpuMs() - cpu;
        delete source;

        malloc_trim(0);
        const size_t before = heapInUse();
        TSModel* target = new TSModel;
        timer.restart();
        cpu = cpuMs();
        if (!target->doDataRead(file)) {
            fprintf(stderr, "load failed\n");
            return 1;
        }
        const qint64 loadMs = timer.elapsed();
        const qint64 loadCpu = cpuMs() - cpu;
        const size_t heap = heapInUse() - before;
        const long peak = peakResidentKiB();

        // The loaded model saved again, as a user does: the resident size with the model loaded,
        // and the highest it reaches during the save (goal: no more than that plus the file).
        malloc_trim(0);
        const bool reset = resetPeakResident();
        const long loaded = statusKiB("VmRSS");
        const QString again = dir.filePath(QStringLiteral("again%1.TSModel").arg(n));
        timer.restart();
        const bool resaved = viaDocument ? saveThroughDocument(target, again) : target->doDataWrite(again);
        const qint64 resaveMs = timer.elapsed();
        if (!resaved) {
            fprintf(stderr, "second save failed\n");
            return 1;
        }
        const long resavePeak = reset ? statusKiB("VmHWM") : -1;
        printf("%6d %9lld %8lld %8lld %8lld %8lld %10lld %10zu %10zu %10ld %10ld %10ld %10lld\n", n, buildMs, saveMs,
            saveCpu, loadMs, loadCpu, QFile(file).size() / 1024, heap / 1024, heap / size_t(n), peak, loaded,
            resavePeak, resaveMs);
        fflush(stdout);
        delete target;
    }
    return 0;
}
