// Reverse engineering of large schemas, each run timed beside the database's own dump tool on the
// same server in the same process, with the time per table, so that linear growth can be checked.
// Three cases, each for N = 100, 400 and 2,000 tables (MySQL: 20, 400 and 2,000) or the sizes given
// on the command line:
//   pg        a PostgreSQL schema "rev<N>" of N tables of 10 columns, each with a primary key, a
//             unique key, a foreign key to the table before it, an index and a comment, and a view
//             per ten tables, beside pg_dump -s;
//   pgdomain  the same schema ("dom<N>") whose tables each have a column of a domain of the schema
//             ("amount dom<N>.d_money") and a check ("qty >= 0"), its tables and views chosen (not
//             the domain, so that no column's type is a domain of the model), beside pg_dump -s;
//   my        the same schema as a MySQL database "rev<N>" on the MariaDB test server while the
//             server holds other databases ("filler0" to "filler2") of 3,300 tables with keys,
//             foreign keys and indexes, beside mariadb-dump --no-data.
// A run is the command, the selection dialog answered at once (every object whose name begins
// with the schema's), the run and its references, through the plug-in's catalog readers. Needs the
// test servers (bench/reverse/run.sh starts them).
//
//   bench_reverse [pg|pgdomain|my ...] [SIZES...]      (no case: all three)
//
// With VT_BENCH_REVERSE_SAVE set to a folder, each reversed model is also written there as
// "<case>-<N>.xml" after its run (outside the timing), so that builds can be compared by their output.
// With VT_BENCH_REVERSE_ONLY=1 a PostgreSQL case makes its schema only when the server does not
// hold it whole yet, leaves it there and runs no dump: the process is then the program's start and
// the reverse run, to be timed from outside beside `pg_dump -s -n <schema>` on the same server.
#include "FGWMultiSelect.h"
#include "FGWTabDialog.h"
#include "MYModel.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixStatement.h"
#include "PGModel.h"
#include "SQLConnection.h"
#include "SyntheticSchema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelection>
#include <QProcess>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using synthetic::schemaStatements;
using synthetic::tableName;

// The databases of the MariaDB server beside the measured one, and their tables.
constexpr int fillerDatabases = 3;
constexpr int fillerTables = 1100;

bool execute(SQLConnection* project, const QString& sql)
{
    OdixStatement statement(project->getConnection());
    const bool ok = ODBCSucceeded(statement.slotExecute(sql, false));
    if (!ok)
        std::fprintf(stderr, "failed: %s\n", qPrintable(sql.left(200)));
    return ok;
}

// The first column of the first row of `sql`, as a number (0 when there is none).
qint64 number(SQLConnection* project, const QString& sql)
{
    OdixStatement statement(project->getConnection());
    if (!ODBCSucceeded(statement.slotExecute(sql, false)) || !ODBCSucceeded(statement.getFetch()))
        return 0;
    return statement.getColumnText(1).toLongLong();
}

// ---- PostgreSQL ------------------------------------------------------------------------------

// The schema made again from nothing; with `domain`, its tables' "amount" is of the schema's
// domain d_money and their "qty" has a check.
// The schema of `n` tables dropped, its tables a hundred at a time: PostgreSQL's default lock table
// refuses to drop thousands of them in one transaction.
void dropPGSchema(SQLConnection* project, const QString& schema, int n)
{
    for (int first = 0; first < n; first += 100) {
        QStringList tables;
        for (int i = first; i < std::min(n, first + 100); ++i)
            tables << tableName(schema, i);
        execute(project, "DROP TABLE IF EXISTS " + tables.join(", ") + " CASCADE");
        project->getConnection()->doCommit();
    }
    execute(project, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    project->getConnection()->doCommit();
}

bool makePGSchema(SQLConnection* project, const QString& schema, int n, bool domain)
{
    // A schema that an earlier run kept (VT_BENCH_REVERSE_ONLY).
    dropPGSchema(project, schema, n);
    QStringList batch {"CREATE SCHEMA " + schema};
    QString amount = QStringLiteral("NUMERIC(12,2)");
    if (domain) {
        batch << "CREATE DOMAIN " + schema + ".d_money AS NUMERIC(12,2) CHECK (VALUE >= 0)";
        amount = schema + QStringLiteral(".d_money");
    }
    QStringList statements = schemaStatements(schema, n, amount, false, domain);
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

qint64 pgDump(const QString& schema)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", qEnvironmentVariable("VT_TEST_PG_PWD"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start("pg_dump",
        {"-s", "-h", "127.0.0.1", "-p", qEnvironmentVariable("VT_TEST_PG_PORT"), "-U",
            qEnvironmentVariable("VT_TEST_PG_UID"), "-n", schema, "vantorel_test"});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return clock.elapsed();
}

// ---- MariaDB ---------------------------------------------------------------------------------

// The mariadb client or mariadb-dump with the test server's address and logon (the password in
// the environment), `arguments` after them.
void startMaria(QProcess& process, const QString& program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MYSQL_PWD", qEnvironmentVariable("VT_TEST_MARIA_PWD"));
    process.setProcessEnvironment(environment);
    process.start(program,
        QStringList {"--no-defaults", "--host=127.0.0.1",
            "--port=" + qEnvironmentVariable("VT_TEST_MARIA_PORT"),
            "--user=" + qEnvironmentVariable("VT_TEST_MARIA_UID")}
            + arguments);
}

// Runs the statements with the mariadb client (one session, foreign-key checks off).
bool runMaria(const QStringList& statements)
{
    QProcess client;
    client.setStandardOutputFile(QProcess::nullDevice());
    startMaria(client, "mariadb", {"--batch"});
    if (!client.waitForStarted())
        return false;
    client.write("SET foreign_key_checks = 0;\n");
    for (const QString& statement : statements)
        client.write((statement + ";\n").toUtf8());
    client.closeWriteChannel();
    if (!client.waitForFinished(3600000) || client.exitCode() != 0) {
        std::fprintf(stderr, "mariadb: %s\n", client.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The other databases of the server, made when they are not there yet.
bool makeFiller(SQLConnection* project)
{
    const qint64 have = number(project,
        "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema LIKE 'filler%' AND table_type = "
        "'BASE TABLE'");
    if (have >= fillerDatabases * fillerTables)
        return true;
    QStringList statements;
    for (int d = 0; d < fillerDatabases; ++d) {
        const QString database = QStringLiteral("filler%1").arg(d);
        statements << "DROP DATABASE IF EXISTS " + database << "CREATE DATABASE " + database
                   << schemaStatements(database, fillerTables, "DECIMAL(12,2)", true);
    }
    QElapsedTimer clock;
    clock.start();
    const bool ok = runMaria(statements);
    std::printf("made %d other databases of %d tables in %lld ms\n", fillerDatabases, fillerTables,
        (long long)clock.elapsed());
    return ok;
}

bool makeMYSchema(const QString& database, int n)
{
    return runMaria(QStringList {"DROP DATABASE IF EXISTS " + database, "CREATE DATABASE " + database}
        + schemaStatements(database, n, "DECIMAL(12,2)", true));
}

qint64 mariaDump(const QString& database)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    startMaria(process, "mariadb-dump", {"--no-data", database});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return clock.elapsed();
}

// ---- the run ---------------------------------------------------------------------------------

// Runs the reverse command of `model` over every object whose name begins with `prefix` (on the
// Tables and Views pages only with `tablesAndViews`); the milliseconds it took until the run had
// ended, or -1. Writes the model to `saveAs` when it is not empty. Deletes the model.
qint64 reverse(PMModel* model, const QString& prefix, bool tablesAndViews, int* tables, int* references,
    const QString& saveAs)
{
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
            if (tablesAndViews && tabs->tabText(page) != "Tables" && tabs->tabText(page) != "Views")
                continue;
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
    if (!model->slotReverseEngineer()) {
        delete model;
        return -1;
    }
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 elapsed = clock.elapsed();
    *tables = int(model->getModels(QString(), QString(), "PMTableNormal", 1).size());
    *references = int(model->getModels(QString(), QString(), "PMReference", 1).size());
    if (!saveAs.isEmpty() && !model->doDataWrite(saveAs))
        std::fprintf(stderr, "could not write %s\n", qPrintable(saveAs));
    delete model;
    return elapsed;
}

// Where the model of a run is written (VT_BENCH_REVERSE_SAVE), or empty.
QString savedModel(const char* kind, int n)
{
    const QString folder = qEnvironmentVariable("VT_BENCH_REVERSE_SAVE");
    return folder.isEmpty() ? QString() : QStringLiteral("%1/%2-%3.xml").arg(folder, QLatin1String(kind)).arg(n);
}

void report(const char* kind, int n, int tables, int references, qint64 reverseMs, qint64 dumpMs)
{
    std::printf("%-9s %8d %8d %10d %12lld %12lld %8.1f %10.2f\n", kind, n, tables, references,
        (long long)reverseMs, (long long)dumpMs, dumpMs > 0 ? double(reverseMs) / double(dumpMs) : 0.0,
        double(reverseMs) / n);
    std::fflush(stdout);
}

std::unique_ptr<SQLConnection> connect(const char* server)
{
    const QString prefix = QStringLiteral("VT_TEST_%1_").arg(QLatin1String(server));
    auto project = std::make_unique<SQLConnection>();
    project->setDSN(qEnvironmentVariable(qPrintable(prefix + "DSN")));
    project->setUID(qEnvironmentVariable(qPrintable(prefix + "UID")));
    project->setPWD(qEnvironmentVariable(qPrintable(prefix + "PWD")));
    project->slotConnect(nullptr);
    if (!project->getConnection()->getIsConnected()) {
        std::fprintf(stderr, "cannot connect to the %s test server\n", server);
        return nullptr;
    }
    return project;
}

bool runPG(const QList<int>& sizes, bool domain)
{
    std::unique_ptr<SQLConnection> project = connect("PG");
    if (!project)
        return false;
    const bool only = qEnvironmentVariable("VT_BENCH_REVERSE_ONLY") == QLatin1String("1");
    for (int n : sizes) {
        const QString schema = QStringLiteral("%1%2").arg(domain ? "dom" : "rev").arg(n);
        // The schema is whole when its last view is there: the statements make the views last.
        const bool made = only
            && number(project.get(),
                   "SELECT COUNT(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace s ON s.oid = "
                   "c.relnamespace WHERE s.nspname = '"
                       + schema + "' AND c.relkind IN ('r', 'v')")
                == n + n / 10;
        if (!made && !makePGSchema(project.get(), schema, n, domain))
            return false;
        int tables = 0, references = 0;
        const qint64 reverseMs
            = reverse(new PGModel(project.get()), schema + '.', domain, &tables, &references,
                savedModel(domain ? "pgdomain" : "pg", n));
        const qint64 dumpMs = only ? 0 : pgDump(schema);
        report(domain ? "pgdomain" : "pg", n, tables, references, reverseMs, dumpMs);
        if (!only)
            dropPGSchema(project.get(), schema, n);
    }
    return true;
}

bool runMY(const QList<int>& sizes)
{
    std::unique_ptr<SQLConnection> project = connect("MARIA");
    if (!project || !makeFiller(project.get()))
        return false;
    for (int n : sizes) {
        const QString database = QStringLiteral("rev%1").arg(n);
        if (!makeMYSchema(database, n))
            return false;
        const qint64 others = number(project.get(),
            "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema <> '" + database
                + "' AND table_type = 'BASE TABLE'");
        std::printf("(the server holds %lld other tables)\n", (long long)others);
        int tables = 0, references = 0;
        const qint64 reverseMs
            = reverse(new MYModel(project.get()), database + '.', false, &tables, &references, savedModel("my", n));
        const qint64 dumpMs = mariaDump(database);
        report("my", n, tables, references, reverseMs, dumpMs);
        execute(project.get(), "DROP DATABASE " + database);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList cases;
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        bool isNumber = false;
        const int n = argument.toInt(&isNumber);
        if (isNumber && n > 0)
            sizes << n;
        else if (argument == "pg" || argument == "pgdomain" || argument == "my")
            cases << argument;
        else {
            std::fprintf(stderr, "usage: bench_reverse [pg|pgdomain|my ...] [SIZES...]\n");
            return 2;
        }
    }
    if (cases.isEmpty())
        cases = {"pg", "pgdomain", "my"};
    std::printf("%-9s %8s %8s %10s %12s %12s %8s %10s\n", "case", "tables", "made", "references",
        "reverse ms", "dump ms", "ratio", "ms/table");
    for (const QString& kind : cases) {
        const QList<int> own = !sizes.isEmpty() ? sizes
            : kind == "my"                      ? QList<int> {20, 400, 2000}
                                                : QList<int> {100, 400, 2000};
        const bool ok = kind == "my" ? runMY(own) : runPG(own, kind == "pgdomain");
        if (!ok)
            return 1;
    }
    return 0;
}
