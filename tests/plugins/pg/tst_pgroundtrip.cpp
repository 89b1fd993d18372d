// The round trip of a PostgreSQL schema through a model: a schema with a bit of everything
// (composite, unique and foreign keys, checks, defaults, arrays, comments, a domain, a sequence
// that a default takes its values from, a view, overloaded functions with argument defaults, a
// function that returns a table,
// triggers with WHEN and UPDATE OF, an inheriting table) is reverse engineered by the model's own
// run (its selection dialog answered through the seam), saved, reopened, scripted through the
// model's script dialog, and the script is run into a fresh database. pg_dump -s of both schemas
// must then be the same text, but for the differences listed below, each with its reason.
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
    "CREATE DOMAIN vtrt.grade AS character(1) DEFAULT 'A' NOT NULL CONSTRAINT grade_check CHECK (VALUE <> 'B')",
    "CREATE SEQUENCE vtrt.tickets INCREMENT 5 MINVALUE 1 MAXVALUE 9223372036854775807 START 100 CACHE 3 CYCLE",
    "COMMENT ON SEQUENCE vtrt.tickets IS 'Ticket''s numbers'",
    "CREATE TABLE vtrt.customers (id integer NOT NULL, region integer NOT NULL, "
    "name character varying(40) DEFAULT 'x', code character(3), stamp timestamp(3) with time zone DEFAULT now(), "
    "tags text[], grade vtrt.grade, price numeric(10,2) DEFAULT 0, "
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
    "CREATE TABLE vtrt.special_orders (flag boolean) INHERITS (vtrt.orders)",
    "CREATE VIEW vtrt.big_orders AS SELECT id, amount FROM vtrt.orders WHERE amount > 100",
    "COMMENT ON VIEW vtrt.big_orders IS 'Big ones'",
    "CREATE FUNCTION vtrt.add_tax(amount numeric, rate numeric DEFAULT 1.2) RETURNS numeric "
    "AS 'SELECT amount * rate' LANGUAGE sql",
    "COMMENT ON FUNCTION vtrt.add_tax(numeric, numeric) IS 'Adds tax'",
    "CREATE FUNCTION vtrt.add_tax(integer, integer) RETURNS integer AS '\nSELECT $1 + $2\n' LANGUAGE sql",
    "CREATE FUNCTION vtrt.big_amounts(minimum numeric DEFAULT 100) RETURNS TABLE(id integer, amount numeric) "
    "AS $$\nSELECT id, amount FROM vtrt.orders WHERE amount > minimum\n$$ LANGUAGE sql",
    "CREATE FUNCTION vtrt.audit() RETURNS trigger AS $$\nBEGIN\n  RETURN NEW;\nEND;\n$$ LANGUAGE plpgsql",
    "CREATE TRIGGER orders_audit BEFORE INSERT OR UPDATE OF amount, customer ON vtrt.orders FOR EACH ROW "
    "WHEN (NEW.amount > 0) EXECUTE FUNCTION vtrt.audit()",
    "CREATE TRIGGER customers_audit AFTER DELETE ON vtrt.customers FOR EACH STATEMENT EXECUTE FUNCTION vtrt.audit()",
};

// What the target's dump may differ in, each as the source dump's text and the target's ("OWNER"
// stands for the test server's user, who owns both schemas).
struct Difference
{
    const char* source;
    const char* target;
};

const Difference differences[] = {
    // Reverse engineering reads every table of the catalog as a table of its own and does not
    // read the catalog's inheritance: the inheriting table comes back with the inherited columns
    // (and their defaults) as its own, and without the INHERITS clause.
    {"CREATE TABLE vtrt.special_orders (\n    flag boolean\n)\nINHERITS (vtrt.orders);",
        "CREATE TABLE vtrt.special_orders (\n    id integer NOT NULL,\n    customer integer,\n    region integer,\n"
        "    amount numeric(10,2),\n    noted date DEFAULT CURRENT_DATE,\n"
        "    ticket bigint DEFAULT nextval('vtrt.tickets'::regclass),\n    flag boolean\n);"},
    {"--\n-- Name: special_orders noted; Type: DEFAULT; Schema: vtrt; Owner: OWNER\n--\n\n"
     "ALTER TABLE ONLY vtrt.special_orders ALTER COLUMN noted SET DEFAULT CURRENT_DATE;\n\n\n",
        ""},
    {"--\n-- Name: special_orders ticket; Type: DEFAULT; Schema: vtrt; Owner: OWNER\n--\n\n"
     "ALTER TABLE ONLY vtrt.special_orders ALTER COLUMN ticket SET DEFAULT nextval('vtrt.tickets'::regclass);\n\n\n",
        ""},
    // The script writes a function's body on lines of its own: a body that does not begin and
    // end with a line feed gets one at each end (a body that has them is written as it stands).
    {"    AS $$SELECT amount * rate$$;", "    AS $$\nSELECT amount * rate\n$$;"},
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
    for (const QString& line : reverse)
        QVERIFY2(line.startsWith("INFO "), qPrintable(reverse.join('\n')));
    for (const char* count : {"INFO 3 tables loaded", "INFO 1 views loaded", "INFO 4 functions loaded ",
             "INFO 1 sequences loaded ", "INFO 2 triggers loaded ", "INFO 1 domains loaded "})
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
