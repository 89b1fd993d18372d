// Reverse engineering of large schemas: for N = 100, 400 and 2,000 tables (or the sizes given on
// the command line) a PostgreSQL schema "rev<N>" of N tables of 10 columns, each with a primary
// key, a unique key, a foreign key to the table before it, an index and a comment, and a view per
// ten tables, is made on the test server and reverse engineered into a PostgreSQL model through
// the plug-in's catalog readers: the command, the selection dialog answered at once (every table
// and view of the schema), the run and its references. Prints the time of each run beside
// the time of pg_dump -s of the same schema in the same process, and the time per table, so that
// linear growth can be checked. Needs the test servers (bench/reverse/run.sh starts them).
#include "ModalSeam.h"
#include "FGWMultiSelect.h"
#include "FGWTabDialog.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "PGModel.h"
#include "SQLConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelection>
#include <QProcess>
#include <QTabWidget>

#include <cstdio>
#include <memory>

namespace {

bool execute(SQLConnection* project, const QString& sql)
{
    OdixStatement statement(project->getConnection());
    const bool ok = ODBCSucceeded(statement.slotExecute(sql, false));
    if (!ok)
        std::fprintf(stderr, "failed: %s\n", qPrintable(sql.left(200)));
    return ok;
}

// The schema rev<n>, made again from nothing.
bool makeSchema(SQLConnection* project, int n)
{
    const QString schema = QStringLiteral("rev%1").arg(n);
    execute(project, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    QStringList batch {"CREATE SCHEMA " + schema};
    auto table = [&](int i) { return schema + QStringLiteral(".t%1").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 0; i < n; ++i) {
        QString sql = "CREATE TABLE " + table(i)
            + " (id INTEGER PRIMARY KEY, code VARCHAR(20) NOT NULL UNIQUE, up INTEGER, name VARCHAR(80), "
              "amount NUMERIC(12,2), created TIMESTAMP, note TEXT, flag BOOLEAN, qty INTEGER, ref VARCHAR(10)";
        if (i > 0)
            sql += ", CONSTRAINT " + QStringLiteral("t%1_up").arg(i) + " FOREIGN KEY (up) REFERENCES " + table(i - 1) + " (id)";
        sql += ")";
        batch << sql << "CREATE INDEX " + QStringLiteral("t%1_name").arg(i, 4, 10, QLatin1Char('0')) + " ON " + table(i) + " (name)"
              << "COMMENT ON TABLE " + table(i) + " IS 'table " + QString::number(i) + "'";
        if (i % 10 == 9)
            batch << "CREATE VIEW " + schema + QStringLiteral(".v%1").arg(i / 10, 3, 10, QLatin1Char('0'))
                    + " AS SELECT id, code, name FROM " + table(i);
        if (batch.size() > 200) {
            if (!execute(project, batch.join(";\n")))
                return false;
            batch.clear();
        }
    }
    const bool ok = batch.isEmpty() || execute(project, batch.join(";\n"));
    project->getConnection()->doCommit();
    return ok;
}

// Runs the reverse command over every table and view of the schema; the milliseconds it took
// until the run had ended, or -1.
qint64 reverse(SQLConnection* project, int n, int* tables, int* references)
{
    const QString prefix = QStringLiteral("rev%1.").arg(n);
    auto* model = new PGModel(project);
    model->slotOpenEditor();
    bool done = false;
    QObject::connect(model, &MVCModel::signalMessageGeneral, [&](const QString&, const QString& text) {
        if (text == QLatin1String("Reverse engineer done."))
            done = true;
    });
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
        QTabWidget* tabs = static_cast<FGWTabDialog*>(dialog)->getTabWidget();
        for (int page = 0; page < tabs->count(); ++page) {
            // One selection of the schema's rows, as a user's range selection makes it: selecting
            // item by item costs the list's selection model the square of the number of items.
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
    QElapsedTimer clock;
    clock.start();
    if (!model->slotReverseEngineer())
        return -1;
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 elapsed = clock.elapsed();
    *tables = int(model->getModels(QString(), QString(), "PMTableNormal", 1).size());
    *references = int(model->getModels(QString(), QString(), "PMReference", 1).size());
    delete model;
    return elapsed;
}

qint64 dump(int n)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", qEnvironmentVariable("VT_TEST_PG_PWD"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start("pg_dump", {"-s", "-h", "127.0.0.1", "-p", qEnvironmentVariable("VT_TEST_PG_PORT"), "-U",
                                 qEnvironmentVariable("VT_TEST_PG_UID"), "-n", QStringLiteral("rev%1").arg(n),
                                 "vantorel_test"});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return clock.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {100, 400, 2000};
    auto project = std::make_unique<SQLConnection>();
    project->setDSN(qEnvironmentVariable("VT_TEST_PG_DSN", "VantorelTestPG"));
    project->setUID(qEnvironmentVariable("VT_TEST_PG_UID"));
    project->setPWD(qEnvironmentVariable("VT_TEST_PG_PWD"));
    project->slotConnect(nullptr);
    if (!project->getConnection()->getIsConnected()) {
        std::fprintf(stderr, "cannot connect to the PostgreSQL test server\n");
        return 1;
    }
    std::printf("%8s %8s %10s %12s %12s %10s %12s\n", "tables", "made", "references", "reverse ms", "pg_dump ms",
        "ratio", "ms/table");
    for (int n : sizes) {
        if (n < 1 || !makeSchema(project.get(), n))
            return 1;
        int tables = 0, references = 0;
        const qint64 reverseMs = reverse(project.get(), n, &tables, &references);
        const qint64 dumpMs = dump(n);
        std::printf("%8d %8d %10d %12lld %12lld %10.1f %12.2f\n", n, tables, references, (long long)reverseMs,
            (long long)dumpMs, dumpMs > 0 ? double(reverseMs) / double(dumpMs) : 0.0, double(reverseMs) / n);
        std::fflush(stdout);
        execute(project.get(), QStringLiteral("DROP SCHEMA rev%1 CASCADE").arg(n));
        project->getConnection()->doCommit();
    }
    return 0;
}
