// Printing a large physical model into a PDF as the user does it, with the model's editor open:
// File > Print of the diagram and Print Report, for N tables of 10 columns with a comment and an
// index each, and a view for every tenth table (default 2,000; other sizes on the command line).
// The printer's dialog is answered through the modal seam, the progress dialog shows as it does
// for the user.
//
// For each print: the time to the first page (the first page's bytes reaching the file), the
// whole time and the pages per second, the processor time, the size of the file, and the longest
// time the window went without handling its events (a timer of 20 ms notes how late each of its
// ticks comes).
//
//   bench_print [N ...]
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "ModalSeam.h"
#include "PMColumn.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "TSModel.h"
#include "TabWidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

qint64 cpuMs()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

void build(TSModel* model, int n)
{
    for (int i = 0; i < n; ++i) {
        const QRect box(10 + (i % 40) * 200, 10 + (i / 40) * 220, 180, 180);
        PMTableNormal* table = model->getNewTable(box.topLeft());
        table->setGeometry(box);
        table->setName(QStringLiteral("table_%1").arg(i));
        table->setComment(QStringLiteral("Table <%1> & its rows").arg(i));
        for (int c = 0; c < 10; ++c) {
            PMColumn* column = table->getNewColumn();
            column->setName(QStringLiteral("column_%1").arg(c));
            column->setDataType(QStringLiteral("NUMBER"));
        }
        PMIndex* index = table->getNewIndex();
        index->setName(table->getName() + QStringLiteral("_idx"));
        index->getNewIndexColumn()->setName(QStringLiteral("column_1"));
        if (i % 10 == 0) {
            PMView* view = model->getNewView(box.topLeft() + QPoint(0, 190));
            view->setName(QStringLiteral("view_%1").arg(i));
            view->setDef(QStringLiteral("SELECT column_1, column_2 FROM table_%1").arg(i));
        }
    }
}

// The pages of a PDF: its page objects.
int countPages(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(bytes).count(page));
}

struct Figures
{
    qint64 firstPageMs = -1;
    qint64 wholeMs = 0;
    qint64 cpu = 0;
    qint64 stallMs = 0;
    int pages = 0;
    qint64 kib = 0;
};

// One print into `pdf`; the window's timer and the file's growth are watched meanwhile.
Figures run(TSModel& model, const QString& pdf, bool report)
{
    DDiagramEditorCanvas* canvas = model.getEditorContainer();
    canvas->printer.setOutputFormat(QPrinter::PdfFormat);
    canvas->printer.setOutputFileName(pdf);
    const QString dir = QFileInfo(pdf).absolutePath();
    Figures figures;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 firstSize = -1;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        figures.stallMs = qMax(figures.stallMs, sinceTick.elapsed());
        sinceTick.restart();
        if (figures.firstPageMs >= 0)
            return;
        // The temporary file printed into grows once the first page is written.
        for (const QFileInfo& info : QDir(dir).entryInfoList({QFileInfo(pdf).fileName() + QStringLiteral(".*")}, QDir::Files)) {
            if (firstSize < 0)
                firstSize = info.size();
            else if (info.size() > firstSize)
                figures.firstPageMs = clock.elapsed();
        }
    });
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([](QDialog* dialog) { dialog->show(); }));
    clock.start();
    sinceTick.start();
    tick.start();
    const qint64 cpu = cpuMs();
    if (report)
        model.doPrintReport();
    else
        model.getDiagramEditor()->slotPrint();
    tick.stop();
    figures.wholeMs = clock.elapsed();
    figures.cpu = cpuMs() - cpu;
    // The wait from the last tick to the end counts too.
    figures.stallMs = qMax(figures.stallMs, sinceTick.elapsed() > 20 ? sinceTick.elapsed() - 20 : 0);
    figures.pages = countPages(pdf);
    figures.kib = QFileInfo(pdf).size() / 1024;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {2000};
    printf("%6s %-7s %8s %9s %9s %6s %9s %9s %9s\n", "tables", "print", "first ms", "whole ms", "cpu ms", "pages",
        "pages/s", "PDF KiB", "stall ms");
    for (int n : sizes) {
        hkwidgets::TabWidget tabs;
        TSModel model;
        model.setEditorParent(&tabs);
        model.slotOpenEditor();
        build(&model, n);
        model.getEditorContainer()->ensurePages();
        QTemporaryDir folder;
        for (const bool report : {false, true}) {
            const Figures f = run(model, QDir(folder.path()).filePath(report ? "report.pdf" : "diagram.pdf"), report);
            printf("%6d %-7s %8lld %9lld %9lld %6d %9.1f %9lld %9lld\n", n, report ? "report" : "diagram",
                f.firstPageMs, f.wholeMs, f.cpu, f.pages, f.wholeMs > 0 ? f.pages * 1000.0 / f.wholeMs : 0.0, f.kib,
                f.stallMs);
            fflush(stdout);
        }
    }
    return 0;
}
