// The HTML export and the validation of a large PostgreSQL model through the main window, as a
// user runs them. The synthetic schema of the reverse benchmark (N tables of 10 columns, each with
// a primary key, a unique key, a foreign key to the table before it, an index and a comment, and a
// view per ten tables) is made on the PostgreSQL test server, reverse engineered into a model of
// the PostgreSQL plug-in and saved (or a model file saved before is taken); the main window opens
// that file (File > Open), runs Export to a set of HTML files into a new folder, then Validate.
//
// For each step: the wall clock, the processor time (of all threads, and of the GUI thread
// alone), the time the GUI thread waited for a processor that other programs held, the process's
// resident size before the step and its highest point during it (VmHWM after clear_refs), and the
// longest time the window went without handling its events (a timer of 20 ms notes how late each
// of its ticks comes), with whether a progress dialog showed. The files and bytes the export wrote
// (and the size of the picture of the whole diagram) and the findings on the Validation page are
// counted. Last the model's page is closed (File > Close All) with its findings on the Validation
// page, which the closing takes away.
//
//   bench_pmwindow [--model FILE] [--keep FOLDER] [--only STEP] [N]
//       N        the number of tables (default 2,000)
//       --model  a model file saved before (no server needed)
//       --keep   keeps the model file made from the server in FOLDER, for later runs
//       --only   runs only that step after the opening: export, validate or close (which
//                validates first), so that a profiler sees one step
//
// run-window.sh starts the private test servers and runs it.
#include "FGWListBoxOutput.h"
#include "FGWMultiSelect.h"
#include "FGWTabDialog.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "PMModel.h"
#include "SQLConnection.h"
#include "SyntheticSchema.h"
#include "VTOutput.h"
#include "VTPlugins.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QItemSelection>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

// Processor time in milliseconds of the whole process (RUSAGE_SELF) or of the calling thread,
// the window's (RUSAGE_THREAD): on a busy machine fairer measures than the wall clock.
qint64 cpuMs(int who = RUSAGE_SELF)
{
    struct rusage usage {};
    getrusage(who, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// The time the calling thread has waited for a processor while it could run, in milliseconds
// (the second figure of /proc/thread-self/schedstat): on a machine busy with other work, the part
// of the wall clock that is not the program's.
qint64 runQueueMs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    return stat.readAll().split(' ').value(1).toLongLong() / 1000000;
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

// Starts a new high-water mark of the resident size at the present size (Linux: clear_refs 5).
bool resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

struct Step
{
    qint64 ms = 0;
    qint64 cpu = 0;
    qint64 windowCpu = 0;
    qint64 windowQueued = 0;
    long residentKiB = 0;
    long peakKiB = 0;
    qint64 longestFreezeMs = 0;
    bool progressShown = false;
};

// Runs `work` and measures it. The window's event handling is watched by a timer that fires
// every 20 ms while events are handled: the longest gap between two of its ticks is the longest
// time the window did not answer.
Step measure(const std::function<void()>& work)
{
    Step step;
    QCoreApplication::processEvents();
    step.residentKiB = statusKiB("VmRSS");
    if (!resetPeakResident())
        std::fprintf(stderr, "(the peak resident size cannot be reset here)\n");
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        step.longestFreezeMs = std::max(step.longestFreezeMs, sinceTick.restart());
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QProgressDialog*>(widget) && widget->isVisible())
                step.progressShown = true;
        }
    });
    QElapsedTimer clock;
    const qint64 cpu = cpuMs();
    const qint64 windowCpu = cpuMs(RUSAGE_THREAD);
    const qint64 windowQueued = runQueueMs();
    clock.start();
    sinceTick.start();
    tick.start();
    work();
    step.longestFreezeMs = std::max(step.longestFreezeMs, sinceTick.elapsed());
    tick.stop();
    step.ms = clock.elapsed();
    step.cpu = cpuMs() - cpu;
    step.windowCpu = cpuMs(RUSAGE_THREAD) - windowCpu;
    step.windowQueued = runQueueMs() - windowQueued;
    step.peakKiB = statusKiB("VmHWM");
    return step;
}

void print(const char* name, const Step& step, const QString& what)
{
    std::printf("%-9s %9lld %9lld %9lld %9lld %11ld %11ld %10lld %8s  %s\n", name, (long long)step.ms,
        (long long)step.cpu, (long long)step.windowCpu, (long long)step.windowQueued, step.residentKiB, step.peakKiB, (long long)step.longestFreezeMs,
        step.progressShown ? "yes" : "no", qPrintable(what));
    std::fflush(stdout);
}

// ---- the model from the server -----------------------------------------------------------------

bool execute(SQLConnection* project, const QString& sql)
{
    OdixStatement statement(project->getConnection());
    const bool ok = ODBCSucceeded(statement.slotExecute(sql, false));
    if (!ok)
        std::fprintf(stderr, "failed: %s\n", qPrintable(sql.left(200)));
    return ok;
}

// Drops the tables of `schema` a hundred at a time (PostgreSQL's default lock table refuses to drop
// thousands of them in one transaction), then the schema.
void dropSchema(SQLConnection* project, const QString& schema, int n)
{
    for (int first = 0; first < n; first += 100) {
        QStringList tables;
        for (int i = first; i < std::min(n, first + 100); ++i)
            tables << synthetic::tableName(schema, i);
        execute(project, "DROP TABLE IF EXISTS " + tables.join(", ") + " CASCADE");
        project->getConnection()->doCommit();
    }
    execute(project, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    project->getConnection()->doCommit();
}

bool makeSchema(SQLConnection* project, const QString& schema, int n)
{
    dropSchema(project, schema, n);
    QStringList batch {"CREATE SCHEMA " + schema};
    QStringList statements = synthetic::schemaStatements(schema, n, QStringLiteral("NUMERIC(12,2)"), false);
    while (!statements.isEmpty()) {
        batch << statements.takeFirst();
        if (batch.size() > 200 || statements.isEmpty()) {
            if (!execute(project, batch.join(";\n")))
                return false;
            batch.clear();
        }
    }
    project->getConnection()->doCommit();
    return true;
}

// The schema of `n` tables made on the PostgreSQL test server, reverse engineered into a model of
// the PostgreSQL plug-in (every object of the schema chosen) and saved as `fileName`.
bool makeModelFile(int n, const QString& fileName)
{
    SQLConnection project;
    project.setDSN(qEnvironmentVariable("VT_TEST_PG_DSN"));
    project.setUID(qEnvironmentVariable("VT_TEST_PG_UID"));
    project.setPWD(qEnvironmentVariable("VT_TEST_PG_PWD"));
    project.slotConnect(nullptr);
    if (!project.getConnection()->getIsConnected()) {
        std::fprintf(stderr, "cannot connect to the PostgreSQL test server (run-window.sh starts it)\n");
        return false;
    }
    const QString schema = QStringLiteral("win%1").arg(n);
    QElapsedTimer clock;
    clock.start();
    if (!makeSchema(&project, schema, n))
        return false;
    const qint64 madeMs = clock.restart();
    PMModel* model = createPMModel(QStringLiteral("PostgreSQL"), &project);
    if (!model) {
        std::fprintf(stderr, "no PostgreSQL plug-in\n");
        return false;
    }
    model->slotOpenEditor();
    bool done = false;
    QObject::connect(model, &MVCModel::signalMessageGeneral, [&](const QString&, const QString& text) {
        if (text == QLatin1String("Reverse engineer done."))
            done = true;
    });
    const QString prefix = schema + QLatin1Char('.');
    bool reversed = false;
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
            QTabWidget* tabs = static_cast<FGWTabDialog*>(dialog)->getTabWidget();
            for (int page = 0; page < tabs->count(); ++page) {
                auto* list = static_cast<FGWMultiSelect*>(tabs->widget(page));
                QItemSelection rows;
                for (int i = 0; i < list->count(); ++i) {
                    if (list->item(i)->text().startsWith(prefix)) {
                        const QModelIndex row = list->model()->index(i, 0);
                        rows.select(row, row);
                    }
                }
                list->selectionModel()->select(rows, QItemSelectionModel::Select);
            }
        }));
        reversed = model->slotReverseEngineer();
        while (reversed && !done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const qint64 reverseMs = clock.restart();
    const int tables = int(model->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), 1).size());
    const int references = int(model->getModels(QString(), QString(), QStringLiteral("PMReference"), 1).size());
    const int views = int(model->getModels(QString(), QString(), QStringLiteral("PMView"), 1).size());
    model->setFileName(fileName);
    model->setName(schema);
    const bool saved = reversed && model->slotSave();
    delete model;
    dropSchema(&project, schema, n);
    std::printf("model: schema made in %lld ms, reverse engineered in %lld ms: %d tables, %d references, %d views, "
                "%lld KiB\n",
        (long long)madeMs, (long long)reverseMs, tables, references, views,
        (long long)QFileInfo(fileName).size() / 1024);
    return saved;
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
    // The window's settings go to a home of the run's own.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/bench-pmwindow-XXXXXX"));
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Hollisk"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));
    loadPlugins();

    int n = 2000;
    QString fileName;
    QString keep;
    QString only;
    const QStringList arguments = app.arguments().mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        bool isNumber = false;
        const int value = arguments.at(i).toInt(&isNumber);
        if (arguments.at(i) == QLatin1String("--model") && i + 1 < arguments.size())
            fileName = arguments.at(++i);
        else if (arguments.at(i) == QLatin1String("--keep") && i + 1 < arguments.size())
            keep = arguments.at(++i);
        else if (arguments.at(i) == QLatin1String("--only") && i + 1 < arguments.size())
            only = arguments.at(++i);
        else if (isNumber && value > 0)
            n = value;
        else {
            std::fprintf(stderr, "usage: bench_pmwindow [--model FILE] [--keep FOLDER] [--only STEP] [N]\n");
            return 2;
        }
    }
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/bench-pmwindow-XXXXXX"));
    if (fileName.isEmpty()) {
        const QString folder = keep.isEmpty() ? work.path() : keep;
        fileName = QDir(folder).filePath(QStringLiteral("win%1.PGModel").arg(n));
        if (!makeModelFile(n, fileName))
            return 1;
    }

    Vantorel window;
    window.resize(1400, 900);
    window.show();
    QCoreApplication::processEvents();
    ModalSeam::ScriptedAnswers answers;

    std::printf("%-9s %9s %9s %9s %9s %11s %11s %10s %8s  %s\n", "step", "ms", "cpu ms", "GUI ms", "GUI queued",
        "before KiB", "peak KiB", "freeze ms", "progress", "result");
    const Step open = measure([&] {
        answers.push(ModalSeam::Answer::file(QFileInfo(fileName).absoluteFilePath()));
        window.actionOpen->trigger();
    });
    const std::list<MVCModel*> models
        = window.workspace->getModels(QString(), QString(), QStringLiteral("PMModel"), -1);
    if (models.empty()) {
        std::fprintf(stderr, "the window did not open %s\n", qPrintable(fileName));
        return 1;
    }
    auto* model = static_cast<PMModel*>(models.front());
    if (!model->getEditor())
        model->slotOpenEditor();
    QCoreApplication::processEvents();
    print("open", open,
        QStringLiteral("%1 tables").arg(model->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), 1).size()));

    if (only.isEmpty() || only == QLatin1String("export")) {
        const QString folder = work.filePath(QStringLiteral("html"));
        const Step exported = measure([&] {
            answers.push(ModalSeam::Answer::file(folder));
            window.actionExportHtml->trigger();
        });
        int files = 0;
        const qint64 kib = folderKiB(folder, &files);
        const QSize picture = QImageReader(QDir(folder).filePath(QStringLiteral("pics/vt_diagram.png"))).size();
        print("export", exported,
            QStringLiteral("%1 files, %2 KiB, diagram %3 x %4").arg(files).arg(kib).arg(picture.width()).arg(picture.height()));
        QDir(folder).removeRecursively();
    }
    if (only.isEmpty() || only == QLatin1String("validate") || only == QLatin1String("close")) {
        const Step validated = measure([&] { window.actionValidate->trigger(); });
        print("validate", validated,
            QStringLiteral("%1 findings").arg(window.output->pageValidation->topLevelItemCount()));
    }
    if (only.isEmpty() || only == QLatin1String("close")) {
        model->setModified(false);
        const int findings = window.output->pageValidation->topLevelItemCount();
        const Step closed = measure([&] { window.actionCloseAll->trigger(); });
        print("close", closed,
            QStringLiteral("%1 of %2 findings left").arg(window.output->pageValidation->topLevelItemCount()).arg(findings));
        return 0;
    }
    model->setModified(false);
    window.workspace->setModified(false);
    for (const ModalSeam::Request& request : answers.requests()) {
        if (request.kind == ModalSeam::KindMessage)
            std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
    }
    return 0;
}
