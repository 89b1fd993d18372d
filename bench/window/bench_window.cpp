// A large physical model through the main window, as a user works with it: a PostgreSQL schema of
// N tables (10 columns each, a primary key, a unique key, an index, a comment, a foreign key to the
// table before it: N - 1 references) and a view per ten tables is reverse engineered through the
// window's Reverse Engineer command into a model of a project open in the window's editor; then
// tables chosen across the model are selected in the canvas, deleted with the Delete command, and
// the delete is undone and redone with the Undo and Redo commands. Each step is timed from the
// command until the window has handled every event it caused (its repaints included), with the
// processor time of the program and the peak of its resident size during the step. The library's
// own reverse engineering of the same schema (the model's command without the window, as
// bench/reverse measures it) is timed in the same run for comparison.
//
//   bench_window [--tables N] [--no-library] [DELETE SIZES...]      (default: 2,000 tables; 1 100 1000)
//
// Needs the test servers (bench/window/run.sh starts them).
#include "DDiagramEditorCanvas.h"
#include "FGWMultiSelect.h"
#include "FGWTabDialog.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "PMModel.h"
#include "PMTableNormal.h"
#include "SQLConnection.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelection>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

// ---- measuring ---------------------------------------------------------------------------------

qint64 cpuMs()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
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
void resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// One step: wall and processor time, the resident size before it and its peak during it.
struct Step
{
    QElapsedTimer clock;
    qint64 cpu = 0;
    long before = 0;

    void start()
    {
        resetPeakResident();
        before = statusKiB("VmRSS");
        cpu = cpuMs();
        clock.start();
    }
    void report(const char* what, int count, const QString& check)
    {
        const qint64 ms = clock.elapsed();
        const qint64 spent = cpuMs() - cpu;
        const long peak = statusKiB("VmHWM");
        std::printf("%-24s %6d %10lld %10lld %10.1f %10.1f   %s\n", what, count, (long long)ms, (long long)spent,
            before / 1024.0, peak / 1024.0, qPrintable(check));
        std::fflush(stdout);
    }
};

// Lets the window handle what the command caused, as its event loop does before the user sees
// the result: posted events, deferred deletes and repaints, until nothing is left.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// ---- the schema ----------------------------------------------------------------------------------

bool execute(OdixConnection* connection, const QString& sql)
{
    OdixStatement statement(connection);
    const bool ok = ODBCSucceeded(statement.slotExecute(sql, false));
    if (!ok)
        std::fprintf(stderr, "failed: %s\n", qPrintable(sql.left(200)));
    return ok;
}

QString tableName(const QString& schema, int i)
{
    return schema + QStringLiteral(".t%1").arg(i, 4, 10, QLatin1Char('0'));
}

bool makeSchema(OdixConnection* connection, const QString& schema, int n)
{
    execute(connection, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    connection->doCommit();
    QStringList batch {"CREATE SCHEMA " + schema};
    for (int i = 0; i < n; ++i) {
        const QString table = tableName(schema, i);
        QString sql = "CREATE TABLE " + table
            + " (id INTEGER PRIMARY KEY, code VARCHAR(20) NOT NULL UNIQUE, up INTEGER, name VARCHAR(80), "
              "amount NUMERIC(12,2), created TIMESTAMP, note TEXT, flag BOOLEAN, qty INTEGER, ref VARCHAR(10)";
        if (i > 0)
            sql += ", CONSTRAINT " + QStringLiteral("t%1_up").arg(i) + " FOREIGN KEY (up) REFERENCES "
                + tableName(schema, i - 1) + " (id)";
        batch << sql + ")"
              << "CREATE INDEX " + QStringLiteral("t%1_name").arg(i, 4, 10, QLatin1Char('0')) + " ON " + table
                + " (name)"
              << "COMMENT ON TABLE " + table + " IS 'table " + QString::number(i) + "'";
        if (i % 10 == 9)
            batch << "CREATE VIEW " + schema + QStringLiteral(".v%1").arg(i / 10, 3, 10, QLatin1Char('0'))
                    + " AS SELECT id, code, name FROM " + table;
        if (batch.size() > 200 || i == n - 1) {
            if (!execute(connection, batch.join(";\n")))
                return false;
            batch.clear();
        }
    }
    connection->doCommit();
    return true;
}

void dropSchema(OdixConnection* connection, const QString& schema, int n)
{
    // A hundred tables at a time: PostgreSQL's default lock table refuses thousands in one go.
    for (int first = 0; first < n; first += 100) {
        QStringList tables;
        for (int i = first; i < std::min(n, first + 100); ++i)
            tables << tableName(schema, i);
        execute(connection, "DROP TABLE " + tables.join(", ") + " CASCADE");
        connection->doCommit();
    }
    execute(connection, "DROP SCHEMA " + schema + " CASCADE");
    connection->doCommit();
}

// ---- reverse engineering ---------------------------------------------------------------------------

// The selection dialog answered with every name of the schema on each page, selected at once as a
// user's range selection does.
ModalSeam::Answer selectSchema(const QString& prefix)
{
    return ModalSeam::Answer::accept([prefix](QDialog* dialog) {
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
    });
}

// Runs `command` (which starts a reverse engineering of `model`) and waits for its end; false when
// it did not start.
bool reverse(PMModel* model, const QString& prefix, const std::function<void()>& command)
{
    bool done = false;
    QObject guard;
    QObject::connect(model, &MVCModel::signalMessageGeneral, &guard, [&](const QString&, const QString& text) {
        if (text == QLatin1String("Reverse engineer done."))
            done = true;
    });
    ModalSeam::ScriptedAnswers answers;
    answers.push(selectSchema(prefix));
    command();
    if (answers.requests().isEmpty())
        return false;
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    settle();
    return true;
}

int countOf(MVCModel* model, const char* className)
{
    return int(model->getModels(QString(), QString(), QLatin1String(className), 1).size());
}

QString counts(PMModel* model)
{
    return QStringLiteral("%1 tables, %2 references, %3 views")
        .arg(countOf(model, "PMTableNormal"))
        .arg(countOf(model, "PMReference"))
        .arg(countOf(model, "PMView"));
}

} // namespace

int main(int argc, char** argv)
{
    // A home of its own, so that the window starts from no settings and leaves none.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Hollisk"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantorel"));

    int n = 2000;
    bool library = true;
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--tables") && i + 1 < argc)
            n = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (argument == QLatin1String("--no-library"))
            library = false;
        else if (argument.toInt() > 0)
            sizes << argument.toInt();
        else {
            std::fprintf(stderr, "usage: bench_window [--tables N] [--no-library] [DELETE SIZES...]\n");
            return 2;
        }
    }
    if (sizes.isEmpty())
        sizes = {1, 100, 1000};
    loadPlugins();
    if (!availablePMModels().contains(QStringLiteral("PostgreSQL"))) {
        std::fprintf(stderr, "the PostgreSQL plug-in did not load\n");
        return 1;
    }

    const QString dsn = qEnvironmentVariable("VT_TEST_PG_DSN");
    const QString uid = qEnvironmentVariable("VT_TEST_PG_UID");
    const QString pwd = qEnvironmentVariable("VT_TEST_PG_PWD");
    SQLConnection admin;
    admin.setDSN(dsn);
    admin.setUID(uid);
    admin.setPWD(pwd);
    admin.slotConnect(nullptr);
    if (!admin.getConnection() || !admin.getConnection()->getIsConnected()) {
        std::fprintf(stderr, "cannot connect to the PostgreSQL test server\n");
        return 1;
    }
    const QString schema = QStringLiteral("win%1").arg(n);
    if (!makeSchema(admin.getConnection(), schema, n))
        return 1;
    std::printf("%d tables, %d references, %d views in schema %s\n\n", n, n - 1, n / 10, qPrintable(schema));
    std::printf("%-24s %6s %10s %10s %10s %10s   %s\n", "step", "tables", "ms", "cpu ms", "rss MiB",
        "peak MiB", "after");
    std::fflush(stdout);

    Step step;
    // The library's own run, without the window, as bench/reverse measures it.
    if (library) {
        SQLConnection connection;
        connection.setDSN(dsn);
        connection.setUID(uid);
        connection.setPWD(pwd);
        connection.slotConnect(nullptr);
        PMModel* model = createPMModel(QStringLiteral("PostgreSQL"), &connection);
        model->slotOpenEditor();
        step.start();
        if (!reverse(model, schema + QLatin1Char('.'), [model] { model->slotReverseEngineer(); })) {
            std::fprintf(stderr, "the library's reverse engineering did not start\n");
            return 1;
        }
        step.report("reverse (library)", n, counts(model));
        delete model;
        settle();
    }

    // The window: a project on the test server and a new PostgreSQL model open in its editor.
    auto* window = new Vantorel;
    window->resize(1400, 1000);
    window->show();
    settle();
    VTProject* project = window->workspace->addProject(QString());
    project->setDSN(dsn);
    project->setUID(uid);
    project->setPWD(pwd);
    project->slotConnect();
    PMModel* model = project->addPhysicalModel(QStringLiteral("PostgreSQL"), QString());
    if (!model || !model->slotOpenEditor()) {
        std::fprintf(stderr, "no model in the window\n");
        return 1;
    }
    settle();
    step.start();
    if (!reverse(model, schema + QLatin1Char('.'), [window] { window->actionDatabaseReverse->trigger(); })) {
        std::fprintf(stderr, "the window's reverse engineering did not start\n");
        return 1;
    }
    step.report("reverse (window)", n, counts(model));
    const QString whole = counts(model);
    DDiagramEditorCanvas* canvas = model->getEditorContainer();

    // Deletes of k tables spread over the model (each keeps its lines to tables that stay).
    for (int k : sizes) {
        k = std::min(k, n);
        QSet<QString> chosen;
        for (int i = 0; i < k; ++i)
            chosen << tableName(schema, int(qint64(i) * n / k));
        canvas->unselectAll();
        canvas->doSelectWhere([&chosen](DObject* shape) {
            return shape->inherits("PMTableNormal") && chosen.contains(shape->getName());
        });
        settle();
        step.start();
        window->actionDelete->trigger();
        settle();
        step.report("delete", k, counts(model));
        step.start();
        window->actionUndo->trigger();
        settle();
        step.report("undo of the delete", k, counts(model));
        step.start();
        window->actionRedo->trigger();
        settle();
        step.report("redo of the delete", k, counts(model));
        // Back to the whole model for the next case.
        window->actionUndo->trigger();
        settle();
        if (counts(model) != whole) {
            std::fprintf(stderr, "the model is not whole again: %s\n", qPrintable(counts(model)));
            return 1;
        }
    }

    // The project's connection ends its transaction, whose catalog reads would keep the drop
    // waiting for its locks.
    project->getConnection()->doCommit();
    dropSchema(admin.getConnection(), schema, n);
    // The window and its model are not taken down: the program's end is not measured here.
    home.remove();
    std::fflush(stdout);
    std::_Exit(0);
}
