// The HTML documentation of large physical models: N tables of 8 columns with a comment and an
// index each, and a view for every tenth table, for N = 100, 400 and 2000 (or the sizes given on
// the command line). Each size is exported by the export command into a fresh folder (the folder
// chooser answered through the modal seam) and its texts are made once more in print mode, as
// the printed report asks for them. Prints wall and processor time, the time per table and the
// size of the pages written, so that linear growth can be checked. No editor is open, so the
// picture of the whole diagram (one picture as large as the drawing) is not part of the figures.
#include "ModalSeam.h"
#include "PMColumn.h"
#include "PMExportFiles.h"
#include "PMIndex.h"
#include "PMIndexColumn.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "TSModel.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Processor time of this process in milliseconds: on a busy machine a fairer measure than the
// wall clock.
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
        const QRect box((i % 40) * 200, (i / 40) * 220, 180, 180);
        PMTableNormal* table = model->getNewTable(box.topLeft());
        table->setGeometry(box);
        table->setName(QStringLiteral("table_%1").arg(i));
        table->setComment(QStringLiteral("Table <%1> & its rows").arg(i));
        for (int c = 0; c < 8; ++c) {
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

qint64 folderKiB(const QString& folder, int* files)
{
    qint64 bytes = 0;
    *files = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
        ++*files;
    }
    return bytes / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.isEmpty())
        sizes = {100, 400, 2000};
    {
        // The first export fills the caches of fonts and glyphs that every later one uses.
        TSModel warm;
        build(&warm, 200);
        QTemporaryDir folder;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::file(folder.path()));
        warm.slotExportHTML();
    }
    printf("%6s %10s %10s %12s %9s %6s %9s %9s\n", "tables", "export ms", "export cpu", "us per table", "pages KiB",
        "files", "print ms", "print cpu");
    for (int n : sizes) {
        TSModel model;
        build(&model, n);
        QTemporaryDir folder;
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::file(folder.path()));
        QElapsedTimer timer;
        timer.start();
        qint64 cpu = cpuMs();
        if (!model.slotExportHTML()) {
            fprintf(stderr, "export failed\n");
            return 1;
        }
        const qint64 exportMs = timer.elapsed();
        const qint64 exportCpu = cpuMs() - cpu;
        int files = 0;
        const qint64 kib = folderKiB(folder.path(), &files);

        timer.restart();
        cpu = cpuMs();
        PMExportFiles exporter(&model, QString());
        qsizetype printed = model.getExportModelDetails(&exporter, true).size()
            + model.getExportObjectsList(&exporter, true).size();
        for (const QString& page : model.getExportTablesDetails(&exporter, true) + model.getExportViewsDetails(&exporter, true))
            printed += page.size();
        const qint64 printMs = timer.elapsed();
        const qint64 printCpu = cpuMs() - cpu;
        if (printed == 0)
            return 1;
        printf("%6d %10lld %10lld %12lld %9lld %6d %9lld %9lld\n", n, exportMs, exportCpu, exportMs * 1000 / n, kib, files,
            printMs, printCpu);
        fflush(stdout);
    }
    return 0;
}
