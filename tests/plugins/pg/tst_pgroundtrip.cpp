// The round trip of a PostgreSQL schema through a model: a schema is reverse engineered by the
// model's own run (its selection dialog answered through the seam), saved, reopened, scripted
// through the model's script dialog, and the script is run into a fresh database that holds only
// what the Reverse page said the model does not hold, then run a second time over its own
// objects. pg_dump -s of both schemas must then be the same text, but for the differences listed
// with each case, each with its reason.
//
// Two schemas make the trip. The first has a bit of everything of older servers (composite,
// unique and foreign keys, checks, defaults, arrays, comments, a domain, a sequence that a default
// takes its values from, a view, overloaded functions with argument defaults, a function that
// returns a table, functions with volatility, STRICT, SECURITY DEFINER, COST, ROWS and PARALLEL,
// triggers with WHEN, UPDATE OF, arguments and a transition table, an inheriting table, indexes
// with storage parameters and a condition, a column of an enum type, a partitioned table with two
// partitions). The second is in today's style: identity columns, serial columns, generated
// columns, expression indexes with collations, operator classes and orders, key storage
// parameters, columns of today's built-in types, a column of an extension's type (the extension
// and an enum type live in a schema of their own, made by hand in the target as the Reverse page
// tells), inheriting tables with keys and foreign keys of their own, a function that returns a
// table's rows, a materialized view and a procedure (named on the Reverse page, not held), and a
// view whose definition the user typed without its closing semicolon; the script itself makes
// the schema its objects live in.
//
// With VT_PG_ROUNDTRIP_DIR=DIR the test leaves the model file, the script and both dumps in DIR
// (prefixed with the case's schema for the second case).
#include "FGWMultiSelect.h"
#include "FGWTabDialog.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "OdixStatement.h"
#include "PGModel.h"
#include "PGServer.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMKey.h"
#include "PMTableDerived.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "SQLConnection.h"
#include "VtTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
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

// What the target's dump may differ in, each as the source dump's text and the target's ("@OWNER@"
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
    {"\n--\n-- Name: payments_2024; Type: TABLE ATTACH; Schema: vtrt; Owner: @OWNER@\n--\n\n"
     "ALTER TABLE ONLY vtrt.payments ATTACH PARTITION vtrt.payments_2024 FOR VALUES FROM ('2024-01-01') TO "
     "('2025-01-01');\n\n",
        ""},
    {"\n--\n-- Name: payments_2025; Type: TABLE ATTACH; Schema: vtrt; Owner: @OWNER@\n--\n\n"
     "ALTER TABLE ONLY vtrt.payments ATTACH PARTITION vtrt.payments_2025 FOR VALUES FROM ('2025-01-01') TO "
     "('2026-01-01');\n\n",
        ""},
};

// Today's style: the model's objects in vtmod; an extension and an enum type in a schema of
// their own, vtext, which the selection dialog takes as well (the extension's functions and types
// are the extension's: none of them is listed).
const char* const todaySchema = "vtmod";
const char* const todayOwnSchema = "vtext";

const char* const todaySql[] = {
    "DROP SCHEMA IF EXISTS vtmod CASCADE",
    "DROP SCHEMA IF EXISTS vtext CASCADE",
    "CREATE SCHEMA vtext",
    "CREATE TYPE vtext.status AS ENUM ('open', 'closed')",
    "CREATE EXTENSION citext SCHEMA vtext",
    "CREATE SCHEMA vtmod",
    "CREATE TABLE vtmod.account (id integer GENERATED ALWAYS AS IDENTITY (START WITH 100 INCREMENT BY 5), "
    "email vtext.citext NOT NULL, handle text, status vtext.status DEFAULT 'open', "
    "external uuid DEFAULT gen_random_uuid(), settings jsonb, profile json, address inet, network cidr, "
    "device macaddr, active tsrange, ages int4range, period interval, balance money, note xml, "
    "search tsvector, ticket serial, "
    "handle_length integer GENERATED ALWAYS AS (length(handle)) STORED, "
    "CONSTRAINT account_pkey PRIMARY KEY (id) WITH (fillfactor = 90), "
    "CONSTRAINT account_handle_key UNIQUE (handle) WITH (fillfactor = 80))",
    "CREATE UNIQUE INDEX account_email_lower ON vtmod.account (lower(CAST(email AS text)))",
    "CREATE INDEX account_handle_pattern ON vtmod.account (handle text_pattern_ops DESC NULLS LAST, "
    "(id + 1), handle COLLATE \"POSIX\")",
    "CREATE TABLE vtmod.payment (payment_id bigint GENERATED BY DEFAULT AS IDENTITY, "
    "account_id integer NOT NULL, amount numeric(8,2) NOT NULL, paid timestamp with time zone NOT NULL, "
    "CONSTRAINT payment_pkey PRIMARY KEY (payment_id), "
    "CONSTRAINT payment_account FOREIGN KEY (account_id) REFERENCES vtmod.account (id))",
    "CREATE TABLE vtmod.payment_2024 (reviewer integer, "
    "CONSTRAINT payment_2024_paid CHECK (paid < '2025-01-01')) INHERITS (vtmod.payment)",
    "CREATE TABLE vtmod.payment_2025 (CONSTRAINT payment_2025_paid CHECK (paid >= '2025-01-01')) "
    "INHERITS (vtmod.payment)",
    "ALTER TABLE vtmod.payment_2024 ADD CONSTRAINT payment_2024_pkey PRIMARY KEY (payment_id) WITH (fillfactor = 70)",
    "ALTER TABLE vtmod.payment_2024 ADD CONSTRAINT payment_2024_account FOREIGN KEY (account_id) "
    "REFERENCES vtmod.account (id)",
    "ALTER TABLE vtmod.payment_2024 ADD CONSTRAINT payment_2024_reviewer FOREIGN KEY (reviewer) "
    "REFERENCES vtmod.account (id)",
    "ALTER TABLE vtmod.payment_2025 ADD CONSTRAINT payment_2025_pkey PRIMARY KEY (payment_id)",
    "ALTER TABLE vtmod.payment_2025 ADD CONSTRAINT payment_2025_account FOREIGN KEY (account_id) "
    "REFERENCES vtmod.account (id)",
    "CREATE INDEX payment_2025_account_paid ON vtmod.payment_2025 (account_id, paid DESC)",
    "CREATE TABLE vtmod.device_log (id smallint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
    "payment bigint REFERENCES vtmod.payment_2024 (payment_id), seen timestamp without time zone)",
    "CREATE TABLE vtmod.audit (entry bigserial PRIMARY KEY, happened date DEFAULT CURRENT_DATE)",
    "CREATE VIEW vtmod.open_accounts AS SELECT id, email FROM vtmod.account WHERE status = 'open'",
    "CREATE VIEW vtmod.big_payments AS SELECT payment_id, amount FROM vtmod.payment WHERE amount > 100",
    "CREATE FUNCTION vtmod.accounts_of(minimum integer) RETURNS SETOF vtmod.account "
    "AS $$\nSELECT * FROM vtmod.account WHERE id >= minimum\n$$ LANGUAGE sql STABLE",
    "CREATE FUNCTION vtmod.first_open() RETURNS vtmod.open_accounts "
    "AS $$\nSELECT * FROM vtmod.open_accounts LIMIT 1\n$$ LANGUAGE sql STABLE",
    "CREATE MATERIALIZED VIEW vtmod.payment_totals AS SELECT account_id, sum(amount) AS total "
    "FROM vtmod.payment GROUP BY account_id",
    "CREATE PROCEDURE vtmod.close_account(closing integer) LANGUAGE sql "
    "AS $$\nUPDATE vtmod.account SET status = 'closed' WHERE id = closing\n$$",
};

const char* const todayNotHeld[] = {
    "WARNING Not held by the model: extension citext, used by vtmod.account, vtmod.open_accounts",
    "WARNING Not held by the model: enum type vtext.status, used by vtmod.account, vtmod.open_accounts",
    "WARNING Not held by the model: materialized view vtmod.payment_totals, left out",
    "WARNING Not held by the model: procedure vtmod.close_account(IN closing integer), left out",
    "WARNING The script does not make what is listed above as not held by the model: make it before running "
    "the script, or add it after.",
};

const Difference todayDifferences[] = {
    // The procedure and the materialized view are not held by the model, as the Reverse page says.
    {"-- Name: close_account(integer); Type: PROCEDURE; Schema: vtmod; Owner: @OWNER@\n--\n\n"
     "CREATE PROCEDURE vtmod.close_account(IN closing integer)\n    LANGUAGE sql\n    AS $$\n"
     "UPDATE vtmod.account SET status = 'closed' WHERE id = closing\n$$;\n\n\n"
     "ALTER PROCEDURE vtmod.close_account(IN closing integer) OWNER TO @OWNER@;\n\n--\n",
        ""},
    {"-- Name: payment_totals; Type: MATERIALIZED VIEW; Schema: vtmod; Owner: @OWNER@\n--\n\n"
     "CREATE MATERIALIZED VIEW vtmod.payment_totals AS\n SELECT payment.account_id,\n"
     "    sum(payment.amount) AS total\n   FROM vtmod.payment\n  GROUP BY payment.account_id\n  WITH NO DATA;\n\n\n"
     "ALTER TABLE vtmod.payment_totals OWNER TO @OWNER@;\n\n--\n",
        ""},
};
// Names as today's ORMs and migrations write them: mixed-case schemas, tables, columns, keys,
// foreign keys and indexes in double quotes, a view over them (its body keeps the quotes), the
// sequence of a serial column of a mixed-case table, comments with quotes, and names that hold a
// double quote, a point (in a schema too), a semicolon or a comment marker.
const char* const quotedSql[] = {
    "DROP SCHEMA IF EXISTS \"VtShop\" CASCADE",
    "DROP SCHEMA IF EXISTS \"Vt.Dot\" CASCADE",
    "CREATE SCHEMA \"VtShop\"",
    "CREATE SCHEMA \"Vt.Dot\"",
    "CREATE TABLE \"VtShop\".\"Customer\" (\"Id\" serial CONSTRAINT \"PK_Customer\" PRIMARY KEY, "
    "\"Name\" text NOT NULL, email text CONSTRAINT \"UQ_Customer_email\" UNIQUE)",
    "COMMENT ON TABLE \"VtShop\".\"Customer\" IS 'The \"best\" customers, it''s said'",
    "CREATE TABLE \"VtShop\".\"OrderItem\" (\"OrderItemId\" integer CONSTRAINT \"PK_OrderItem\" PRIMARY KEY, "
    "\"CustomerId\" integer NOT NULL CONSTRAINT \"FK_OrderItem_Customer\" REFERENCES \"VtShop\".\"Customer\" "
    "(\"Id\"), \"Name\" text, \"IsActive\" boolean DEFAULT true)",
    "CREATE INDEX \"IX_OrderItem_Name\" ON \"VtShop\".\"OrderItem\" (\"Name\")",
    "COMMENT ON COLUMN \"VtShop\".\"OrderItem\".\"Name\" IS 'Say \"hi\" -- it''s; fine'",
    "CREATE VIEW \"VtShop\".\"ActiveItems\" AS SELECT \"OrderItemId\", \"Name\" FROM "
    "\"VtShop\".\"OrderItem\" "
    "WHERE \"IsActive\"",
    "CREATE TABLE \"VtShop\".\"ta\"\"ble\" (\"co\"\"l\" integer CONSTRAINT \"pk\"\"q\" PRIMARY KEY, "
    "\"a.b\" integer, \"x;y\" integer, \"m--n\" text CONSTRAINT \"ck;--\" CHECK (\"m--n\" <> ';'))",
    "CREATE INDEX \"ix.\"\"a;--\" ON \"VtShop\".\"ta\"\"ble\" (\"a.b\", \"x;y\")",
    "COMMENT ON TABLE \"VtShop\".\"ta\"\"ble\" IS 'quote \" and dot .'",
    "CREATE TABLE \"VtShop\".\"a.b\" (\"id;--\" integer CONSTRAINT \"pk.a;b\" PRIMARY KEY, ref integer "
    "CONSTRAINT \"fk--x.\"\"y\" REFERENCES \"VtShop\".\"ta\"\"ble\" (\"co\"\"l\"))",
    "CREATE TABLE \"VtShop\".\"semi;--colon\" (id integer CONSTRAINT \"semi;--colon_pkey\" PRIMARY KEY)",
    "CREATE TABLE \"Vt.Dot\".\"t.y\" (\"k.k\" integer PRIMARY KEY, shop integer "
    "REFERENCES \"VtShop\".\"a.b\" (\"id;--\"))",
    "DROP SCHEMA IF EXISTS \"sch\"\"ema;--\" CASCADE",
    "CREATE SCHEMA \"sch\"\"ema;--\"",
    "CREATE TABLE \"sch\"\"ema;--\".\"Note;--\" (id integer CONSTRAINT \"Note_pk\" PRIMARY KEY, "
    "customer integer CONSTRAINT \"Note_customer\" REFERENCES \"VtShop\".\"Customer\" (\"Id\"))",
    "COMMENT ON TABLE \"sch\"\"ema;--\".\"Note;--\" IS 'in \"sch\"\"ema;--\"'",
};

// Domains over arrays, an enum type and other domains, mixed-case tables and columns with checks,
// and keys with options. The user then retypes every check with bare column names, gives the
// primary key the options of a foreign key (as the key dialog once offered them) and redraws a
// plain table as a derived table with no inheritance line: the script still makes the same schema.
const char* const domainSchema = "vtdom";

const char* const domainSql[] = {
    "DROP SCHEMA IF EXISTS vtdom CASCADE",
    "CREATE SCHEMA vtdom",
    "CREATE TYPE vtdom.mood AS ENUM ('sad', 'ok', 'happy')",
    "CREATE DOMAIN vtdom.intarr AS integer[] CONSTRAINT intarr_check CHECK (array_length(VALUE, 1) <= 3)",
    "CREATE DOMAIN vtdom.moodd AS vtdom.mood DEFAULT 'ok' NOT NULL",
    "CREATE DOMAIN vtdom.moods AS vtdom.mood[]",
    "CREATE DOMAIN vtdom.amount AS numeric(12,2) CONSTRAINT amount_check CHECK (VALUE >= 0)",
    "CREATE DOMAIN vtdom.big_amount AS vtdom.amount CONSTRAINT big_amount_check CHECK (VALUE > 100)",
    "CREATE DOMAIN vtdom.\"Labels\" AS character varying(20)[]",
    "CREATE TABLE vtdom.\"Customer\" (\"Id\" integer NOT NULL, \"Credit\" vtdom.amount, \"Mood\" vtdom.moodd, "
    "tags vtdom.intarr, \"Names\" vtdom.\"Labels\", \"Limit\" vtdom.big_amount, moods vtdom.moods, "
    "\"Region\" integer NOT NULL, feeling vtdom.mood, "
    "CONSTRAINT \"Customer_pkey\" PRIMARY KEY (\"Id\"), "
    "CONSTRAINT \"Customer_Region_key\" UNIQUE (\"Region\", \"Id\") DEFERRABLE INITIALLY DEFERRED, "
    "CONSTRAINT \"Customer_Credit_check\" CHECK (\"Credit\" <= \"Limit\" AND \"Credit\" <> 13), "
    "CONSTRAINT \"Customer_Id_check\" CHECK (\"Id\" > 0 AND \"Mood\"::vtdom.mood <> 'sad'))",
    "CREATE TABLE vtdom.\"Order\" (\"OrderId\" integer NOT NULL, \"CustomerId\" integer, \"Total\" numeric(10,2), "
    "qty integer, \"Note\" text DEFAULT 'Total', "
    "CONSTRAINT \"Order_pkey\" PRIMARY KEY (\"OrderId\"), "
    "CONSTRAINT \"Order_Total_key\" UNIQUE (\"Total\", qty), "
    "CONSTRAINT \"Order_Customer_fkey\" FOREIGN KEY (\"CustomerId\") REFERENCES vtdom.\"Customer\" (\"Id\") "
    "MATCH FULL ON DELETE CASCADE ON UPDATE SET NULL DEFERRABLE, "
    "CONSTRAINT \"Order_qty_check\" CHECK (qty > 0 AND \"Total\" >= 0 AND \"Note\" <> 'qty'), "
    "CONSTRAINT \"Order_Note_check\" CHECK (length(\"Note\") < 100))",
    "CREATE TABLE vtdom.orphan (x integer, \"Y\" integer, CONSTRAINT orphan_y_check CHECK (\"Y\" > x))",
};

const char* const domainNotHeld[] = {
    "WARNING Not held by the model: enum type vtdom.mood, used by vtdom.Customer, vtdom.moodd, vtdom.moods",
    "WARNING The script does not make what is listed above as not held by the model: make it before running "
    "the script, or add it after.",
};

// What the catalogs of both databases must say alike: the domains with their types, defaults and
// NOT NULL, every constraint with its kind, deferral, match type, actions and definition, the
// columns with their types and domains, and the inheritance.
const char* const domainCatalog[] = {
    "SELECT x FROM (SELECT t.typname || ' ' || pg_catalog.format_type(t.typbasetype, t.typtypmod) || ' ' "
    "|| t.typnotnull || ' ' || coalesce(t.typdefault, '-') AS x FROM pg_catalog.pg_type t "
    "JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace WHERE n.nspname = 'vtdom' AND t.typtype = 'd') d "
    "ORDER BY x COLLATE \"C\"",
    "SELECT x FROM (SELECT coalesce(c.relname, t.typname) || ' ' || k.conname || ' ' || k.contype || ' ' "
    "|| k.condeferrable || ' ' || k.condeferred || ' ' || k.confmatchtype || k.confupdtype || k.confdeltype || ' ' "
    "|| pg_catalog.pg_get_constraintdef(k.oid) AS x FROM pg_catalog.pg_constraint k "
    "JOIN pg_catalog.pg_namespace n ON n.oid = k.connamespace LEFT JOIN pg_catalog.pg_class c ON c.oid = k.conrelid "
    "LEFT JOIN pg_catalog.pg_type t ON t.oid = k.contypid WHERE n.nspname = 'vtdom') k ORDER BY x COLLATE \"C\"",
    "SELECT x FROM (SELECT table_name || '.' || column_name || ' ' || data_type || ' ' || udt_name || ' ' "
    "|| coalesce(domain_name, '-') || ' ' || is_nullable || ' ' || coalesce(column_default, '-') AS x "
    "FROM information_schema.columns WHERE table_schema = 'vtdom') c ORDER BY x COLLATE \"C\"",
    "SELECT x FROM (SELECT constraint_name || ' ' || check_clause AS x FROM information_schema.check_constraints "
    "WHERE constraint_schema = 'vtdom' AND constraint_name NOT LIKE '%\\_not\\_null') c ORDER BY x COLLATE \"C\"",
    "SELECT count(*) FROM pg_catalog.pg_inherits i JOIN pg_catalog.pg_class c ON c.oid = i.inhrelid "
    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'vtdom'",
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
// schemas.
ModalSeam::Answer selectingSchemas(const QStringList& schemas)
{
    return ModalSeam::Answer::accept([schemas](QDialog* dialog) {
        QTabWidget* tabs = static_cast<FGWTabDialog*>(dialog)->getTabWidget();
        for (int i = 0; i < tabs->count(); ++i) {
            auto* list = static_cast<FGWMultiSelect*>(tabs->widget(i));
            for (int row = 0; row < list->count(); ++row) {
                for (const QString& schema : schemas) {
                    if (list->item(row)->text().startsWith(schema + QLatin1Char('.')))
                        list->item(row)->setSelected(true);
                }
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

// The schemas' dump, structure only, of one database; each schema a pattern of pg_dump -n (a
// mixed-case name or one that holds a point between double quotes).
QString dump(const vttest::DataSource& ds, const QString& database, const QStringList& schemas)
{
    QString text;
    QStringList arguments {"-s", "--restrict-key=vtrt"};
    for (const QString& schema : schemas)
        arguments << "-n" << schema;
    runProgram(ds, "pg_dump", arguments << database, &text);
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

// One schema's trip: the statements that make it in the source database, the schemas whose
// entries the selection dialog takes, the Reverse page's warnings and counts, what is made by
// hand in the target before the script runs, what the user changes in the reopened model, and
// the differences the dumps may have.
struct Case
{
    QString schema;
    QStringList schemaSql;
    QStringList selected;
    QStringList notHeld;
    QStringList counts;
    QStringList targetFirst;
    std::function<void(PGModel*)> edit;
    QList<Difference> differences;
    // The schemas dumped, as pg_dump -n patterns (the schema when empty); the statements that
    // drop the source's schemas at the end (DROP SCHEMA of each selected one when empty); the
    // schemas part of the model's name (the schema when empty).
    QStringList dumpSchemas;
    QStringList dropSql;
    QString modelSchemas;
    // Queries of the catalogs whose rows both databases must give alike, and a look at the
    // script.
    QStringList catalogQueries;
    std::function<void(const QString&)> script;
};

template<std::size_t N> QStringList texts(const char* const (&lines)[N])
{
    QStringList list;
    for (const char* line : lines)
        list << QString::fromUtf8(line);
    return list;
}

} // namespace

class TestPGRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void todaysSchema();
    void quotedNames();
    void domainsChecksAndKeys();

private:
    void doRoundTrip(const Case& trip);
};

void TestPGRoundTrip::roundTrip()
{
    Case trip;
    trip.schema = schemaName;
    trip.schemaSql = texts(schemaSql);
    trip.selected = QStringList(schemaName);
    trip.notHeld = texts(notHeld);
    // A kind of one object has no count line.
    trip.counts = QStringList({"INFO 6 tables loaded", "INFO 6 functions loaded ", "INFO 4 triggers loaded "});
    // What the Reverse page listed as not held by the model is made by hand first.
    trip.targetFirst = QStringList({QString("CREATE SCHEMA ") + schemaName, schemaSql[2]});
    for (const Difference& difference : differences)
        trip.differences << difference;
    doRoundTrip(trip);
}

void TestPGRoundTrip::todaysSchema()
{
    Case trip;
    trip.schema = todaySchema;
    trip.schemaSql = texts(todaySql);
    trip.selected = QStringList({todaySchema, todayOwnSchema});
    trip.notHeld = texts(todayNotHeld);
    trip.counts = QStringList({"INFO 6 tables loaded", "INFO 2 views loaded", "INFO 2 functions loaded ",
        "INFO 2 sequences loaded "});
    // The schema of the extension and the enum type, the enum type and the extension, as the
    // Reverse page tells; the script makes the schema of its own objects.
    trip.targetFirst = QStringList({todaySql[2], todaySql[3], todaySql[4]});
    // A view's definition as a user types it: without its closing semicolon.
    trip.edit = [](PGModel* model) {
        for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMView"), -1)) {
            auto* view = static_cast<PMView*>(object);
            QString definition = view->getDef().trimmed();
            if (definition.endsWith(';'))
                definition.chop(1);
            view->setDef(definition);
        }
    };
    for (const Difference& difference : todayDifferences)
        trip.differences << difference;
    doRoundTrip(trip);
}

// Mixed-case names and names with quotes, points, semicolons and comment markers come back as
// the server has them, and the script makes them so: twice without an error, and the dumps equal.
void TestPGRoundTrip::quotedNames()
{
    Case trip;
    trip.schema = "VtShop";
    trip.schemaSql = texts(quotedSql);
    trip.selected = QStringList({"VtShop", "\"Vt.Dot\"", "sch\"ema;--"});
    trip.counts = QStringList({"INFO 7 tables loaded"});
    trip.dumpSchemas = QStringList({"\"VtShop\"", "\"Vt.Dot\"", "\"sch\"\"ema;--\""});
    trip.dropSql = QStringList({"DROP SCHEMA \"Vt.Dot\" CASCADE", "DROP SCHEMA \"sch\"\"ema;--\" CASCADE",
        "DROP SCHEMA \"VtShop\" CASCADE"});
    trip.modelSchemas = "Vt.Dot,VtShop,sch\"ema;--";
    doRoundTrip(trip);
}

// Domains over an array, an enum type, an array of it and another domain come back with their
// types, and the script makes them after what they are over (the enum type by hand first, as the
// Reverse page advises). Checks that the user typed with bare mixed-case column names name the
// columns as the script declares them; a primary key holding a foreign key's options and a
// derived table without an inheritance line are written as the server takes them. The script
// runs twice into an emptied schema, and the catalogs (pg_catalog and information_schema) and
// the dumps say the same of both databases.
void TestPGRoundTrip::domainsChecksAndKeys()
{
    Case trip;
    trip.schema = domainSchema;
    trip.schemaSql = texts(domainSql);
    trip.selected = QStringList(domainSchema);
    trip.notHeld = texts(domainNotHeld);
    trip.counts = QStringList({"INFO 3 tables loaded", "INFO 6 domains loaded "});
    trip.targetFirst = QStringList({QString("CREATE SCHEMA ") + domainSchema, domainSql[2]});
    trip.catalogQueries = texts(domainCatalog);
    trip.edit = [](PGModel* model) {
        // The domains as read: types of the grammar with their arguments and arrays of them, the
        // others as the catalog writes them.
        QStringList domains;
        for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMDomain"), -1)) {
            auto* domain = static_cast<PMDomain*>(object);
            domains << domain->getName() + " " + domain->getDataTypeText();
        }
        domains.sort();
        QCOMPARE(domains,
            QStringList({"vtdom.Labels character varying(20)[]", "vtdom.amount numeric(12,2)",
                "vtdom.big_amount vtdom.amount", "vtdom.intarr integer[]", "vtdom.moodd vtdom.mood",
                "vtdom.moods vtdom.mood[]"}));
        // Every check retyped with its columns' names bare, as a user types them.
        for (MVCModel* object : model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1)) {
            auto* table = static_cast<PMTableBase*>(object);
            auto bare = [table](QString text) {
                for (const QString& name : table->getColumnNames(0))
                    text.replace('"' + name + '"', name);
                return text;
            };
            table->setServerCheck(bare(table->getServerCheck()));
            for (MVCModel* child : table->getModels(QString(), QString(), QStringLiteral("PMColumn"), -1)) {
                auto* column = static_cast<PMColumn*>(child);
                column->setServerCheck(bare(column->getServerCheck()));
            }
        }
        PMTableNormal* customer = nullptr;
        for (MVCModel* object : model->getModels("vtdom.Customer", QString(), QStringLiteral("PMTableNormal"), -1))
            customer = static_cast<PMTableNormal*>(object);
        QVERIFY(customer);
        const QString typed = customer->getColumn("Credit")->getServerCheck();
        QVERIFY2(typed.contains("Credit") && !typed.contains("\"Credit\""), qPrintable(typed));
        // The primary key holds a foreign key's options, as the key dialog once took them; the
        // unique key is deferred, as the catalog says.
        PMKey* primary = customer->getKey(1);
        PMKey* unique = customer->getKey(2);
        QVERIFY(primary && !primary->getDeferrable() && unique && unique->getDeferrable() && unique->getDeferred());
        primary->setMatch("FULL");
        primary->setOnDelete("CASCADE");
        primary->setOnUpdate("SET NULL");
        // The plain table redrawn as a derived table that inherits from nothing.
        const std::list<MVCModel*> orphans = model->getModels("vtdom.orphan", QString(), QStringLiteral("PMTableNormal"), -1);
        QCOMPARE(int(orphans.size()), 1);
        auto* orphan = static_cast<PMTableBase*>(orphans.front());
        const QString check = orphan->getColumn("Y")->getServerCheck();
        const QString checkName = orphan->getColumn("Y")->getServerCheckName();
        delete orphan;
        PMTableDerived* derived = model->getNewTableDerived(QPoint(600, 600));
        derived->setName("vtdom.orphan");
        for (const char* name : {"x", "Y"}) {
            PMColumn* column = derived->getNewColumn();
            column->setName(name);
            column->setDataType("integer");
        }
        derived->setServerCheckName(checkName);
        derived->setServerCheck(check);
        QVERIFY2(check.contains("Y > x"), qPrintable(check));
    };
    trip.script = [](const QString& script) {
        QVERIFY2(script.contains("CREATE DOMAIN vtdom.intarr AS integer[]\n"), qPrintable(script));
        QVERIFY2(script.contains("CREATE DOMAIN vtdom.moodd AS vtdom.mood NOT NULL "), qPrintable(script));
        QVERIFY2(script.indexOf("CREATE DOMAIN vtdom.big_amount AS vtdom.amount")
                > script.indexOf("CREATE DOMAIN vtdom.amount AS numeric(12,2)"),
            qPrintable(script));
        // No check names a mixed-case column bare.
        static const QRegularExpression bare("CHECK .*[^\"\\w](Credit|Limit|Id|Mood|Total|Note|Y)[^\"\\w]");
        QVERIFY2(!bare.match(script).hasMatch(), qPrintable(bare.match(script).captured(0)));
        QVERIFY2(script.contains("\"Y\" > x"), qPrintable(script));
        QVERIFY2(!script.contains("INHERITS"), qPrintable(script));
        QCOMPARE(script.count("MATCH FULL"), 1);
    };
    doRoundTrip(trip);
}

void TestPGRoundTrip::doRoundTrip(const Case& trip)
{
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    auto project = std::make_unique<SQLConnection>();
    project->setDSN(ds.dsn);
    project->setUID(ds.user);
    project->setPWD(ds.password);
    project->slotConnect(nullptr);
    OdixConnection* source = project->getConnection();
    QVERIFY(source && source->getIsConnected());
    for (const QString& sql : trip.schemaSql)
        QCOMPARE(runCommitted(source, sql), QString());
    const QString prefix = trip.schema == schemaName ? QString() : trip.schema + "-";

    // Reverse engineering: the model's own run over every object of the schemas.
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
        answers.push(selectingSchemas(trip.selected));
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
    QVERIFY2(warnings == trip.notHeld, qPrintable(warnings.join('\n')));
    for (const QString& count : trip.counts)
        QVERIFY2(reverse.contains(count), qPrintable(reverse.join('\n')));

    // Saved and reopened.
    QTemporaryDir dir;
    const QString file = dir.filePath("roundtrip.PGModel");
    QVERIFY(model->doDataWrite(file));
    PGModel reopened(nullptr);
    QVERIFY(reopened.doDataRead(file));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    keep(prefix + "roundtrip.PGModel", QString::fromUtf8(saved.readAll()));
    if (trip.edit)
        trip.edit(&reopened);

    // Scripted through the script dialog, with the options a new model has.
    QString script;
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        script = reopened.getSQL();
        QCOMPARE(answers.requests().size(), 1);
    }
    keep(prefix + "script.sql", script);
    if (trip.script)
        trip.script(script);
    // The model is named after its data source and the schema of its objects, and the script's
    // header says so.
    // (The schemas in the catalog's order, which its collation decides.)
    QString modelSchemas = trip.modelSchemas.isEmpty() ? trip.schema : trip.modelSchemas;
    QVERIFY(reopened.getName().startsWith(ds.dsn + "."));
    QStringList named = reopened.getName().mid(ds.dsn.size() + 1).split(',');
    named.sort();
    QCOMPARE(named.join(','), modelSchemas);
    modelSchemas = reopened.getName().mid(ds.dsn.size() + 1);
    QVERIFY(script.contains("-- | MODEL       : " + ds.dsn + "." + modelSchemas + "\n"));

    // Run into a fresh database that holds only what is made by hand first.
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
        for (const QString& sql : trip.targetFirst)
            QCOMPARE(pgserver::run(&target, sql), QString());
        QCOMPARE(pgserver::run(&target, script), QString());
        // The drop part lets the script run again over its own objects.
        QCOMPARE(pgserver::run(&target, script), QString());
        for (const QString& query : trip.catalogQueries) {
            const QStringList expected = pgserver::rows(source, query);
            QVERIFY2(!expected.isEmpty(), qPrintable(query));
            QCOMPARE(pgserver::rows(&target, query), expected);
        }
        target.doDisconnect();
    }

    // Both dumps, the same but for the differences listed.
    const QStringList dumped = trip.dumpSchemas.isEmpty() ? QStringList(trip.schema) : trip.dumpSchemas;
    QString expected = dump(ds, "vantorel_test", dumped);
    const QString actual = dump(ds, targetDatabase, dumped);
    keep(prefix + "source.sql", expected);
    keep(prefix + "target.sql", actual);
    QVERIFY(!expected.isEmpty() && !actual.isEmpty());
    for (const Difference& difference : trip.differences) {
        const QString from = QString(difference.source).replace("@OWNER@", ds.user);
        QVERIFY2(expected.count(from) == 1, qPrintable(from));
        expected.replace(from, difference.target);
    }
    QVERIFY2(expected == actual, qPrintable(firstDifference(expected, actual)));

    if (trip.dropSql.isEmpty()) {
        for (const QString& schema : trip.selected)
            QCOMPARE(runCommitted(source, "DROP SCHEMA " + schema + " CASCADE"), QString());
    }
    for (const QString& sql : trip.dropSql)
        QCOMPARE(runCommitted(source, sql), QString());
    runProgram(ds, "dropdb", {targetDatabase});
}

VT_TEST_MAIN(TestPGRoundTrip)
#include "tst_pgroundtrip.moc"
