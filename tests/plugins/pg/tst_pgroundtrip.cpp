// The round trip of a PostgreSQL schema through a model: a schema with a bit of everything
// (composite, unique and foreign keys, checks, defaults, arrays, comments, a domain, a sequence
// that a default takes its values from, a view, overloaded functions with argument defaults, a
// function that returns a table, functions with volatility, STRICT, SECURITY DEFINER, COST, ROWS
// and PARALLEL, triggers with WHEN, UPDATE OF, arguments and a transition table, an inheriting
// table, indexes with storage parameters and a condition, a column of an enum type, a
// partitioned table with two partitions) is reverse engineered by the model's own run (its
// selection dialog answered through the seam), saved, reopened, scripted through the model's
// script dialog, and the script is run into a fresh database that holds what the Reverse page
// said the model does not hold (the enum type), then run a second time over its own objects.
// pg_dump -s of both schemas must then be the same text, but for the differences listed below,
// each with its reason.
//
// With VT_PG_ROUNDTRIP_DIR=DIR the test leaves the model file, the script and both dumps in DIR.
#include "FGWMultiSelect.h"
#include "FGWTabDialog.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixStatement.h"
#include "PGModel.h"
#include "PGServer.h"
#include "SQLConnection.h"
#include "VtTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include <sqlext.h>

namespace {

const char* const schemaName = "vtrt";
const char* const targetDatabase = "vtrt_target";

const char* const schemaSql[] = {
    "DROP SCHEMA IF EXISTS vtrt CASCADE",
    "CREATE SCHEMA vtrt",
    "CREATE TYPE vtrt.mood AS ENUM ('sad', 'ok', 'happy')",
    "CREATE DOMAIN vtrt.grade AS character(1) DEFAULT 'A' NOT NULL CONSTRAINT grade_check CHECK (VALUE <> 'B')",
    "CREATE SEQUENCE vtrt.tickets INCREMENT 5 MINVALUE 1 MAXVALUE 9223372036854775807 START 100 CACHE 3 CYCLE",
    "COMMENT ON SEQUENCE vtrt.tickets IS 'Ticket''s numbers'",
    "CREATE TABLE vtrt.customers (id integer NOT NULL, region integer NOT NULL, "
    "name character varying(40) DEFAULT 'x', code character(3), stamp timestamp(3) with time zone DEFAULT now(), "
    "tags text[], grade vtrt.grade, price numeric(10,2) DEFAULT 0, mood vtrt.mood, "
    "CONSTRAINT customers_pkey PRIMARY KEY (id, region), CONSTRAINT customers_name_key UNIQUE (name), "
    "CONSTRAINT positive_price CHECK (price >= 0))",
    "COMMENT ON TABLE vtrt.customers IS 'Our customers'",
    "COMMENT ON COLUMN vtrt.customers.name IS 'Full name, as it''s written'",
    "CREATE TABLE vtrt.orders (id integer NOT NULL, customer integer, region integer, amount numeric(10,2), "
    "noted date DEFAULT CURRENT_DATE, ticket bigint DEFAULT nextval('vtrt.tickets'), "
    "CONSTRAINT orders_pkey PRIMARY KEY (id), "
    "CONSTRAINT fk_customer FOREIGN KEY (customer, region) REFERENCES vtrt.customers (id, region) "
    "ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED)",
    "CREATE INDEX orders_amount ON vtrt.orders USING btree (amount, customer)",
    "CREATE INDEX orders_recent ON vtrt.orders USING btree (noted) WITH (fillfactor = 70) WHERE amount > 0",
    "CREATE INDEX customers_code ON vtrt.customers USING hash (code)",
    "CREATE TABLE vtrt.special_orders (flag boolean) INHERITS (vtrt.orders)",
    "CREATE VIEW vtrt.big_orders AS SELECT id, amount FROM vtrt.orders WHERE amount > 100",
    "COMMENT ON VIEW vtrt.big_orders IS 'Big ones'",
    "CREATE FUNCTION vtrt.add_tax(amount numeric, rate numeric DEFAULT 1.2) RETURNS numeric "
    "AS 'SELECT amount * rate' LANGUAGE sql",
    "COMMENT ON FUNCTION vtrt.add_tax(numeric, numeric) IS 'Adds tax'",
    "CREATE FUNCTION vtrt.add_tax(integer, integer) RETURNS integer AS '\nSELECT $1 + $2\n' LANGUAGE sql",
    "CREATE FUNCTION vtrt.big_amounts(minimum numeric DEFAULT 100) RETURNS TABLE(id integer, amount numeric) "
    "AS $$\nSELECT id, amount FROM vtrt.orders WHERE amount > minimum\n$$ LANGUAGE sql STABLE ROWS 50",
    "CREATE FUNCTION vtrt.tax_rate(region integer) RETURNS numeric AS '\nSELECT 1.2\n' LANGUAGE sql "
    "IMMUTABLE STRICT COST 5 PARALLEL SAFE",
    "CREATE FUNCTION vtrt.owner_name() RETURNS text AS '\nSELECT current_user\n' LANGUAGE sql "
    "SECURITY DEFINER PARALLEL RESTRICTED",
    "CREATE FUNCTION vtrt.audit() RETURNS trigger AS $$\nBEGIN\n  RETURN NEW;\nEND;\n$$ LANGUAGE plpgsql",
    "CREATE TRIGGER orders_audit BEFORE INSERT OR UPDATE OF amount, customer ON vtrt.orders FOR EACH ROW "
    "WHEN (NEW.amount > 0) EXECUTE FUNCTION vtrt.audit()",
    "CREATE TRIGGER customers_audit AFTER DELETE ON vtrt.customers FOR EACH STATEMENT EXECUTE FUNCTION vtrt.audit()",
    "CREATE TRIGGER orders_tagged BEFORE UPDATE ON vtrt.orders FOR EACH ROW "
    "WHEN (OLD.amount IS DISTINCT FROM NEW.amount) EXECUTE FUNCTION vtrt.audit('amount', 'it''s')",
    "CREATE TRIGGER customers_added AFTER INSERT ON vtrt.customers REFERENCING NEW TABLE AS added "
    "FOR EACH STATEMENT EXECUTE FUNCTION vtrt.audit()",
    "CREATE TABLE vtrt.payments (id integer NOT NULL, paid date NOT NULL, amount numeric(10,2)) PARTITION BY RANGE (paid)",
    "CREATE TABLE vtrt.payments_2024 PARTITION OF vtrt.payments FOR VALUES FROM ('2024-01-01') TO ('2025-01-01')",
    "CREATE TABLE vtrt.payments_2025 PARTITION OF vtrt.payments FOR VALUES FROM ('2025-01-01') TO ('2026-01-01')",
};

// What the Reverse page says the model does not hold, in order.
const char* const notHeld[] = {
    "WARNING Not held by the model: enum type vtrt.mood, used by vtrt.customers",
    "WARNING Not held by the model: the partitioning of vtrt.payments, read as a plain table",
    "WARNING Not held by the model: vtrt.payments_2024 as a partition of vtrt.payments, read as a plain table",
    "WARNING Not held by the model: vtrt.payments_2025 as a partition of vtrt.payments, read as a plain table",
    "WARNING The script does not make what is listed above as not held by the model: make it before running "
    "the script, or add it after.",
};

// What the target's dump may differ in, each as the source dump's text and the target's ("OWNER"
// stands for the test server's user, who owns both schemas).
struct Difference
{
    const char* source;
    const char* target;
};

const Difference differences[] = {
    // The script writes a function's body on lines of its own: a body that does not begin and
    // end with a line feed gets one at each end (a body that has them is written as it stands).
    {"    AS $$SELECT amount * rate$$;", "    AS $$\nSELECT amount * rate\n$$;"},
    // Partitioning is not a kind of the model (the Reverse page says so): the partitioned table
    // and its partitions come back as plain tables, with their columns.
    {"    amount numeric(10,2)\n)\nPARTITION BY RANGE (paid);", "    amount numeric(10,2)\n);"},
    {"\n--\n-- Name: payments_2024; Type: TABLE ATTACH; Schema: vtrt; Owner: OWNER\n--\n\n"
     "ALTER TABLE ONLY vtrt.payments ATTACH PARTITION vtrt.payments_2024 FOR VALUES FROM ('2024-01-01') TO "
     "('2025-01-01');\n\n",
        ""},
    {"\n--\n-- Name: payments_2025; Type: TABLE ATTACH; Schema: vtrt; Owner: OWNER\n--\n\n"
     "ALTER TABLE ONLY vtrt.payments ATTACH PARTITION vtrt.payments_2025 FOR VALUES FROM ('2025-01-01') TO "
     "('2026-01-01');\n\n",
        ""},
};

// Runs a text on a project's session and commits it; the server's message (after a rollback) on
// failure.
QString runCommitted(OdixConnection* connection, const QString& sql)
{
    const QString error = pgserver::run(connection, sql);
    if (error.isEmpty())
        connection->doCommit();
    else
        connection->doRollback();
    return error;
}

// An answer of the reverse-engineering dialog that selects, on every page, the entries of the
// schema.
ModalSeam::Answer selectingSchema()
{
    return ModalSeam::Answer::accept([](QDialog* dialog) {
        QTabWidget* tabs = static_cast<FGWTabDialog*>(dialog)->getTabWidget();
        for (int i = 0; i < tabs->count(); ++i) {
            auto* list = static_cast<FGWMultiSelect*>(tabs->widget(i));
            for (int row = 0; row < list->count(); ++row) {
                if (list->item(row)->text().startsWith(QLatin1String(schemaName) + QLatin1Char('.')))
                    list->item(row)->setSelected(true);
            }
        }
    });
}

// The folder of the server's programs: the newest installed version's, as the test servers use.
QString serverPrograms()
{
    QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return versions.isEmpty() ? QString() : "/usr/lib/postgresql/" + versions.last() + "/bin/";
}

// A server program (createdb, dropdb, pg_dump) run against the test server, its standard output
// into `output`; false with a warning when it fails.
bool runProgram(
    const vttest::DataSource& ds, const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", ds.password);
    process.setProcessEnvironment(environment);
    process.start(serverPrograms() + program,
        QStringList {"-h", "127.0.0.1", "-p", qEnvironmentVariable("VT_TEST_PG_PORT"), "-U", ds.user} + arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

// The schema's dump, structure only, of one database.
QString dump(const vttest::DataSource& ds, const QString& database)
{
    QString text;
    runProgram(ds, "pg_dump", {"-s", "--restrict-key=vtrt", "-n", schemaName, database}, &text);
    return text;
}

// The lines around the first place where two texts differ, for a failure message.
QString firstDifference(const QString& expected, const QString& actual)
{
    const QStringList a = expected.split('\n');
    const QStringList b = actual.split('\n');
    int line = 0;
    while (line < a.size() && line < b.size() && a.at(line) == b.at(line))
        ++line;
    const int from = qMax(0, line - 3);
    return "expected (source) from line " + QString::number(from + 1) + ":\n" + a.mid(from, 8).join('\n')
        + "\n---- actual (target):\n" + b.mid(from, 8).join('\n');
}

void keep(const QString& name, const QString& text)
{
    const QString dir = qEnvironmentVariable("VT_PG_ROUNDTRIP_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QFile file(QDir(dir).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

} // namespace

class TestPGRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
};

void TestPGRoundTrip::roundTrip()
{
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    auto project = std::make_unique<SQLConnection>();
    project->setDSN(ds.dsn);
    project->setUID(ds.user);
    project->setPWD(ds.password);
    project->slotConnect(nullptr);
    OdixConnection* source = project->getConnection();
    QVERIFY(source && source->getIsConnected());
    for (const char* sql : schemaSql)
        QCOMPARE(runCommitted(source, sql), QString());

    // Reverse engineering: the model's own run over every object of the schema.
    auto* model = new PGModel(project.get());
    QStringList reverse;
    bool done = false;
    connect(model, &PMModel::signalMessageReverse, this,
        [&reverse](const QString& severity, const QString& text) { reverse << severity + " " + text; });
    connect(model, &MVCModel::signalMessageGeneral, this, [&done, &reverse](const QString& severity, const QString& text) {
        if (severity != "INFO")
            reverse << severity + " " + text;
        done = done || text == "Reverse engineer done.";
    });
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(selectingSchema());
        QVERIFY(model->slotReverseEngineer());
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QVERIFY(done);
    }
    QStringList warnings;
    for (const QString& line : reverse) {
        if (!line.startsWith("INFO "))
            warnings << line;
    }
    QStringList expectedWarnings;
    for (const char* line : notHeld)
        expectedWarnings << QString::fromUtf8(line);
    QVERIFY2(warnings == expectedWarnings, qPrintable(warnings.join('\n')));
    for (const char* count : {"INFO 6 tables loaded", "INFO 1 views loaded", "INFO 6 functions loaded ",
             "INFO 1 sequences loaded ", "INFO 4 triggers loaded ", "INFO 1 domains loaded "})
        QVERIFY2(reverse.contains(count), qPrintable(reverse.join('\n')));

    // Saved and reopened.
    QTemporaryDir dir;
    const QString file = dir.filePath("roundtrip.PGModel");
    QVERIFY(model->doDataWrite(file));
    PGModel reopened(nullptr);
    QVERIFY(reopened.doDataRead(file));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    keep("roundtrip.PGModel", QString::fromUtf8(saved.readAll()));

    // Scripted through the script dialog, with the options a new model has.
    QString script;
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        script = reopened.getSQL();
        QCOMPARE(answers.requests().size(), 1);
    }
    keep("script.sql", script);
    QVERIFY(script.contains("CREATE TABLE vtrt.customers"));
    // The model is named after its data source and schema, and the script's header says so.
    QCOMPARE(reopened.getName(), ds.dsn + ".vtrt");
    QVERIFY(script.contains("-- | MODEL       : " + ds.dsn + ".vtrt\n"));

    // Run into a fresh database that holds only the schema (the model has no schema object).
    runProgram(ds, "dropdb", {"--if-exists", targetDatabase});
    QVERIFY(runProgram(ds, "createdb", {targetDatabase}));
    {
        OdixEnvironment environment;
        OdixConnection target(&environment);
        const QString connect = "DSN=" + ds.dsn + ";Database=" + targetDatabase + ";UID=" + ds.user + ";PWD={"
            + ds.password + "}";
        QVERIFY(ODBCSucceeded(target.doDriverConnect(nullptr,
            reinterpret_cast<SQLWCHAR*>(const_cast<ushort*>(connect.utf16())), SQL_NTS, nullptr, 0, nullptr,
            SQL_DRIVER_NOPROMPT)));
        QCOMPARE(pgserver::run(&target, QString("CREATE SCHEMA ") + schemaName), QString());
        // What the Reverse page listed as not held by the model is made by hand first.
        QCOMPARE(pgserver::run(&target, schemaSql[2]), QString());
        QCOMPARE(pgserver::run(&target, script), QString());
        // The drop part lets the script run again over its own objects.
        QCOMPARE(pgserver::run(&target, script), QString());
        target.doDisconnect();
    }

    // Both dumps, the same but for the differences listed.
    QString expected = dump(ds, "vantorel_test");
    const QString actual = dump(ds, targetDatabase);
    keep("source.sql", expected);
    keep("target.sql", actual);
    QVERIFY(!expected.isEmpty() && !actual.isEmpty());
    for (const Difference& difference : differences) {
        const QString from = QString(difference.source).replace("OWNER", ds.user);
        QVERIFY2(expected.count(from) == 1, qPrintable(from));
        expected.replace(from, difference.target);
    }
    QVERIFY2(expected == actual, qPrintable(firstDifference(expected, actual)));

    QCOMPARE(runCommitted(source, "DROP SCHEMA vtrt CASCADE"), QString());
    runProgram(ds, "dropdb", {targetDatabase});
}

VT_TEST_MAIN(TestPGRoundTrip)
#include "tst_pgroundtrip.moc"
