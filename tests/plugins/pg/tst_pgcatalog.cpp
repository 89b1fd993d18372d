// The PostgreSQL plug-in against the PostgreSQL test server: every script the plug-in writes runs
// there (and drops again), and a schema with a bit of everything (composite keys, unique keys,
// checks, defaults, arrays, comments, a domain, a sequence of 64-bit limits, views of one name in
// two schemas, overloaded functions, a function with argument defaults, a function that returns a
// table, triggers of one name on two tables, a trigger with UPDATE OF columns and a WHEN
// condition, inheritance, a table owned by a role that cannot log in, a dropped column) is read
// back through the name lists and the catalog readers.
#include "PGColumn.h"
#include "PGDomain.h"
#include "PGFixture.h"
#include "PGServer.h"
#include "PGFunction.h"
#include "PGSequence.h"
#include "PGTable.h"
#include "PGTableDerived.h"
#include "PGTrigger.h"
#include "PMDataType.h"
#include "PGView.h"
#include "VtTest.h"

#include <QProgressDialog>
#include <QTimer>
#include <memory>

using namespace pgfixture;
using pgserver::run;

namespace {

// Checks the plug-in in both directions against a live server: scripts written from a model are
// run there, and objects made by the plain SQL of this list are read back into models.
// initTestCase() connects and runs the list once, the slots share that connection, and
// cleanupTestCase() removes the schemas. Each slot makes its own PGModel, so what they share is
// the server's contents. The order of the list matters: the drops clear what an interrupted run
// left, the schemas going before the role because a role that owns a table cannot be dropped, and
// each object comes after those it uses. Names and values here reappear in the slots' expected
// strings.
const char* const schemaSql[] = {
    "DROP SCHEMA IF EXISTS vtcat CASCADE",
    "DROP SCHEMA IF EXISTS vtcat2 CASCADE",
    "DROP ROLE IF EXISTS vt_nologin",
    "CREATE ROLE vt_nologin NOLOGIN",
    "CREATE SCHEMA vtcat",
    "CREATE SCHEMA vtcat2",
    "CREATE DOMAIN vtcat.grade AS character(1) NOT NULL DEFAULT 'A' CONSTRAINT not_b CHECK (VALUE <> 'B') "
    "CONSTRAINT not_c CHECK (VALUE <> 'C')",
    "CREATE SEQUENCE vtcat.big_seq INCREMENT 5 MINVALUE 1 MAXVALUE 9223372036854775807 START 100 CACHE 3 CYCLE",
    "COMMENT ON SEQUENCE vtcat.big_seq IS 'Big one''s'",
    "CREATE TABLE vtcat.customers (id integer NOT NULL, region integer NOT NULL, gone integer, "
    "name character varying(40) DEFAULT 'x', code character(3), stamp timestamp(3) with time zone, tags text[], "
    "grade vtcat.grade, price numeric(10,2), CONSTRAINT customers_pkey PRIMARY KEY (id, region), "
    "CONSTRAINT customers_name_key UNIQUE (name), CONSTRAINT customers_code_key UNIQUE (code), "
    "CONSTRAINT positive CHECK (id > 0), CONSTRAINT positive_price CHECK (price > 0), "
    "CONSTRAINT cheap CHECK (price < 1000))",
    "ALTER TABLE vtcat.customers DROP COLUMN gone",
    "COMMENT ON TABLE vtcat.customers IS 'Our customers'",
    "COMMENT ON COLUMN vtcat.customers.name IS 'Full name'",
    "CREATE TABLE vtcat.orders (id integer NOT NULL PRIMARY KEY, customer integer, region integer, "
    "amount numeric(10,2), CONSTRAINT fk_customer FOREIGN KEY (customer, region) "
    "REFERENCES vtcat.customers (id, region) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED)",
    "CREATE INDEX orders_amount ON vtcat.orders USING btree (amount, customer)",
    "CREATE TABLE vtcat.special_orders (flag boolean) INHERITS (vtcat.orders)",
    "ALTER TABLE vtcat.special_orders OWNER TO vt_nologin",
    "CREATE VIEW vtcat.big_orders AS SELECT id FROM vtcat.orders WHERE amount > 100",
    "COMMENT ON VIEW vtcat.big_orders IS 'Big ones'",
    "CREATE VIEW vtcat2.big_orders AS SELECT 1 AS one",
    "CREATE FUNCTION vtcat.add_tax(numeric) RETURNS numeric AS 'SELECT $1 * 1.2' LANGUAGE sql",
    "COMMENT ON FUNCTION vtcat.add_tax(numeric) IS 'Adds tax'",
    "CREATE FUNCTION vtcat.add_tax(integer, integer) RETURNS integer AS 'SELECT $1 + $2' LANGUAGE sql",
    "CREATE FUNCTION vtcat.audit() RETURNS trigger AS 'BEGIN RETURN NEW; END;' LANGUAGE plpgsql",
    "CREATE FUNCTION vtcat.listed(minimum integer) RETURNS TABLE(id integer, name text) "
    "AS 'SELECT 1, ''one'' WHERE 1 > minimum' LANGUAGE sql",
    "CREATE FUNCTION vtcat.scaled(amount numeric, rate numeric DEFAULT 1.2, VARIADIC more integer[] DEFAULT '{}') "
    "RETURNS numeric AS 'SELECT amount * rate' LANGUAGE sql",
    "CREATE TRIGGER trg_amount BEFORE UPDATE OF amount, customer ON vtcat.orders FOR EACH ROW "
    "WHEN (NEW.amount IS DISTINCT FROM OLD.amount) EXECUTE FUNCTION vtcat.audit()",
    "CREATE TRIGGER trg BEFORE INSERT OR UPDATE ON vtcat.orders FOR EACH ROW EXECUTE FUNCTION vtcat.audit()",
    "CREATE TRIGGER trg AFTER DELETE ON vtcat.customers FOR EACH STATEMENT EXECUTE FUNCTION vtcat.audit()",
};

template<typename Object> Object* loaded(PGModel& model, Object* object, OdixConnection* connection, const QString& name)
{
    object->doLoad(connection, name);
    return object;
}

} // namespace

// Qt Test runs the slots in the order they are declared, between initTestCase() and
// cleanupTestCase(). The slots that create objects do so in schemas of their own (vtpg, vtfn,
// vttypes), so the lists and counts read from vtcat do not depend on which slots ran before.
class TestPGCatalog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void scriptsRun();
    void nameLists();
    void tables();
    void derivedTable();
    void references();
    void referencesCancelled();
    void schemaObjects();
    void builtInTypes();

private:
    // Owns the environment the connection was made under, so it has to live as long as the test
    // case.
    pgserver::Session server;
    // A plain copy of the session's pointer, set only after the server accepted the connection.
    // While it is null, cleanupTestCase() has nothing to undo.
    OdixConnection* connection = nullptr;
};

void TestPGCatalog::initTestCase()
{
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    // QVERIFY leaves the function on a refusal, before the pointer is copied on the next line.
    QVERIFY(server.doConnect(ds));
    connection = server.connection;
    // run() returns an empty string on success, otherwise the statement and the server's message,
    // so comparing with an empty string puts both into the test's output. The first failure ends
    // the set-up, as later statements build on earlier ones.
    for (const char* sql : schemaSql)
        QCOMPARE(run(connection, sql), QString());
}

void TestPGCatalog::cleanupTestCase()
{
    if (!connection)
        return;
    // The results are not checked, so that one failed drop does not keep the others from running.
    // The schemas vtpg, vtfn and vttypes are here for slots that stopped halfway.
    run(connection, "DROP SCHEMA IF EXISTS vtcat CASCADE");
    run(connection, "DROP SCHEMA IF EXISTS vtcat2 CASCADE");
    run(connection, "DROP SCHEMA IF EXISTS vtpg CASCADE");
    run(connection, "DROP SCHEMA IF EXISTS vtfn CASCADE");
    run(connection, "DROP SCHEMA IF EXISTS vttypes CASCADE");
    // Last, because the role owns vtcat.special_orders and can go only after that table has.
    run(connection, "DROP ROLE IF EXISTS vt_nologin");
    connection->doDisconnect();
}

void TestPGCatalog::scriptsRun()
{
    // Clears what an interrupted run may have left; CREATE SCHEMA would fail on it.
    QCOMPARE(run(connection, "DROP SCHEMA IF EXISTS vtpg CASCADE"), QString());
    QCOMPARE(run(connection, "CREATE SCHEMA vtpg"), QString());
    PGModel model(nullptr);
    PMDomain* domain = model.getNewDomain();
    domain->setName("vtpg.grade");
    domain->setLength("1");
    domain->setDataType("character");
    domain->setMandatory(true);
    // Defaults and values are SQL text, so the quotes of a string literal belong to them.
    domain->setDefault("'A'");
    domain->setServerCheck("CHECK (VALUE <> 'B')");
    domain->setValues({"'A'", "'B'", "'C'"});
    auto* sequence = static_cast<PGSequence*>(model.getNewSequence());
    sequence->setName("vtpg.ids");
    // Pairs of a setter and its value, each called through the member pointer. The first entry
    // spells out std::pair, which gives the list its element type; the braced ones convert to it.
    // The maximum is the largest 64-bit integer and is passed as text.
    for (auto [setter, value] : {std::pair(&PGSequence::setInc, "2"), {&PGSequence::setMin, "1"},
             {&PGSequence::setMax, "9223372036854775807"}, {&PGSequence::setStart, "10"}, {&PGSequence::setCache, "4"}})
        (sequence->*setter)(value);
    sequence->setCycle(true);
    // The apostrophes in this and the other comments of the model make the script fail on the
    // server unless they are doubled.
    sequence->setComment("It's ours");
    PMTableNormal* customers = table(model, "vtpg.customers");
    column(customers, "id", "integer", QString(), true);
    column(customers, "region", "integer", QString(), true);
    column(customers, "name", "character varying", "40")->setComment("Who's who");
    // The array mark is kept apart from the type: "text" and "[]" together make text[].
    column(customers, "tags", "text")->setVector("[]");
    // The 3 belongs inside the type's name, timestamp(3) with time zone; put after it, the server
    // would refuse the type.
    column(customers, "stamp", "timestamp with time zone", "3");
    PMColumn* grade = column(customers, "grade", "character", "1");
    grade->setDomain(domain);
    PMColumn* price = column(customers, "price", "numeric", "10");
    price->setScale("2");
    // The default meets the column's own check, price >= 0.
    price->setDefault("0");
    price->setServerCheckName("positive_price");
    price->setServerCheck("CHECK (price >= 0)");
    // A reserved word as a name: the table can be created only if the script quotes it.
    column(customers, "select", "integer");
    customers->setComment("Customers' table");
    key(customers, "customers_pkey", 1, {"id", "region"});
    key(customers, "customers_name_key", 2, {"name"});
    index(customers, "customers_stamp", {"stamp", "name"}, false, "btree");
    PMTableNormal* orders = table(model, "vtpg.orders", QRect(400, 10, 100, 100));
    column(orders, "id", "integer", QString(), true);
    column(orders, "customer", "integer");
    column(orders, "region", "integer");
    key(orders, "orders_pkey", 1, {"id"});
    // The pairs cover both columns of customers_pkey. PostgreSQL accepts a foreign key only onto
    // columns that are unique together, and id alone is not.
    PMKey* foreign = foreignKey(model, orders, customers, "fk_customer", {{"customer", "id"}, {"region", "region"}});
    foreign->setOnDelete("CASCADE");
    foreign->setMatch("FULL");
    foreign->setDeferrable(true);
    foreign->setDeferred(true);
    // Only the added column is given here; the others come from orders through the inheritance
    // line made below.
    PMTableDerived* special = derived(model, "vtpg.special_orders", QRect(600, 10, 100, 100));
    column(special, "flag", "boolean");
    inherit(model, special, orders);
    PMView* view = model.getNewView(QPoint(0, 600));
    view->setName("vtpg.big_orders");
    // The text ends with its own semicolon, and the view's script has to run all the same.
    view->setDef("SELECT id FROM vtpg.orders WHERE id > 100;");
    view->setComment("Big 'uns");
    auto* function = static_cast<PGFunction*>(model.getNewFunction());
    function->setName("vtpg.audit");
    // The leading space is the form the reader delivers too, as " numeric" in schemaObjects()
    // shows.
    function->setReturnType(" trigger");
    function->setLanguage("plpgsql");
    // The body already holds a doubled apostrophe, and has to reach the server unchanged from
    // inside the function's own quoting.
    function->setDef("BEGIN\n  RAISE NOTICE 'it''s %', TG_OP;\n  RETURN NEW;\nEND;");
    function->setComment("Audits 'everything'");
    auto* trigger = static_cast<PGTrigger*>(model.getNewTrigger());
    trigger->setName("trg_audit");
    trigger->setTableName("vtpg.orders");
    trigger->setDef(PGTrigger::getClause(23, "vtpg.orders", "vtpg.audit"));

    // The whole model's create part, as the script orders the kinds, then its drop part.
    model.getCreateOption() = 56 | 64;
    // Each object stands after those it needs: the domain before the table that uses it, both
    // tables before the reference, the function before the trigger that calls it.
    const QList<MVCModel*> creates = {domain, sequence, customers, orders, special, foreign->getReference(), view,
        function, trigger};
    for (MVCModel* object : creates)
        QCOMPARE(run(connection, object->getSQLCreate(false)), QString());
    // The same list backwards, so that no object is dropped while another depends on it. It also
    // has to leave the names free, because three of the objects are created again below.
    for (auto it = creates.crbegin(); it != creates.crend(); ++it)
        QCOMPARE(run(connection, (*it)->getSQLDrop(false)), QString());
    // Every key inside the table body, with the foreign key written by the table.
    model.getCreateOption() = 1 | 2 | 4;
    // The casts give the braced list a single element type. customers comes before orders, whose
    // body now holds the foreign key to it.
    for (MVCModel* object : {static_cast<MVCModel*>(domain), static_cast<MVCModel*>(customers), static_cast<MVCModel*>(orders)})
        QCOMPARE(run(connection, object->getSQLCreate(false)), QString());
    // CASCADE takes the domain and the two tables of the second round along.
    QCOMPARE(run(connection, "DROP SCHEMA vtpg CASCADE"), QString());
}

void TestPGCatalog::nameLists()
{
    PGModel model(nullptr);
    // Asks only that the names are among those listed, since the server may hold other schemas.
    // The missing name is printed with the whole list, as the QVERIFY around the call shows
    // neither.
    auto has = [](const QStringList& list, const QStringList& names) {
        for (const QString& name : names) {
            if (!list.contains(name)) {
                qWarning() << name << "missing from" << list;
                return false;
            }
        }
        return true;
    };
    QVERIFY(has(model.getTableNames(connection), {"vtcat.customers", "vtcat.orders", "vtcat.special_orders"}));
    QVERIFY(!model.getTableNames(connection).join(' ').contains("information_schema"));
    QVERIFY(has(model.getViewNames(connection), {"vtcat.big_orders", "vtcat2.big_orders"}));
    // Overloads are told apart by their argument types, while audit, the only one of its name, is
    // listed bare.
    QVERIFY(has(model.getFunctionNames(connection), {"vtcat.add_tax(integer, integer)", "vtcat.add_tax(numeric)", "vtcat.audit"}));
    QVERIFY(has(model.getSequenceNames(connection), {"vtcat.big_seq"}));
    // Two triggers are called trg, so the table's name stands between schema and trigger.
    QVERIFY(has(model.getTriggerNames(connection), {"vtcat.customers.trg", "vtcat.orders.trg"}));
    QVERIFY(has(model.getDomainNames(connection), {"vtcat.grade"}));
    // A null connection gives an empty list.
    QVERIFY(model.getTableNames(nullptr).isEmpty());
}

void TestPGCatalog::tables()
{
    PGModel model(nullptr);
    auto* customers = static_cast<PGTable*>(model.getNewTable(QPoint(20, 30)));
    QVERIFY(customers->doLoad(connection, "vtcat.customers"));
    QCOMPARE(customers->getName(), QString("vtcat.customers"));
    // A number other than 0 is the sign that the catalog had the table; doLoad() returns true for
    // a missing one as well, as the end of this slot shows.
    QVERIFY(customers->getCatalogId() != 0);
    QCOMPARE(customers->getComment(), QString("Our customers"));
    // The dropped column "gone" must not appear. PostgreSQL keeps an entry for it in its catalog,
    // so a reader has to pass over it.
    QCOMPARE(customers->getColumnNames(0),
        QStringList({"id", "region", "name", "code", "stamp", "tags", "grade", "price"}));
    PMColumn* id = customers->getColumn("id");
    QCOMPARE(id->getDataType(), QString("integer"));
    QVERIFY(id->getMandatory());
    QVERIFY(id->getPrimaryKey());
    PMColumn* name = customers->getColumn("name");
    QCOMPARE(name->getDataTypeWithArgs(), QString("character varying(40)"));
    // The server gives a default back in its own form, with a cast added to the 'x' that was
    // written.
    QCOMPARE(name->getDefault(), QString("'x'::character varying"));
    QCOMPARE(name->getComment(), QString("Full name"));
    QCOMPARE(customers->getColumn("stamp")->getDataTypeWithArgs(), QString("timestamp(3) with time zone"));
    // The type is read without its array mark, which getVector() holds.
    QCOMPARE(customers->getColumn("tags")->getDataTypeWithArgs(), QString("text"));
    QCOMPARE(customers->getColumn("tags")->getVector(), QString("[]"));
    QCOMPARE(customers->getColumn("price")->getDataTypeWithArgs(), QString("numeric(10,2)"));
    // A column of a domain has the domain's qualified name as its type, not the character(1)
    // beneath it.
    QCOMPARE(customers->getColumn("grade")->getDataType(), QString("vtcat.grade"));
    // Keys: the composite primary key and both unique keys, each using its index.
    const std::list<MVCModel*> keys = customers->getModels(QString(), QString(), "PMKey", -1);
    // One primary key and two unique ones; the checks are not counted as keys.
    QCOMPARE(keys.size(), size_t(3));
    PMKey* primary = customers->getKey(1);
    QCOMPARE(primary->getName(), QString("customers_pkey"));
    QCOMPARE(primary->getRefExpressionColumns().size(), size_t(2));
    QVERIFY(primary->getIndex());
    QVERIFY(customers->getColumn("name")->getUniqueKey() && customers->getColumn("code")->getUniqueKey());
    // Checks: none lost.
    QString checks = customers->getServerCheck();
    for (const QString& c : customers->getColumnNames(0))
        checks += customers->getColumn(c)->getServerCheck();
    for (const char* check : {"(id > 0)", "(price > ", "(price < "})
        QVERIFY2(checks.contains(check), qPrintable(checks));
    // The table's script names the constraints, not the indexes behind them.
    const QString script = customers->getSQLCreate(false);
    // The server makes the index of a unique or primary key along with the constraint. A script
    // that also wrote the index would create it twice.
    QVERIFY(!script.contains("CREATE UNIQUE INDEX"));
    QVERIFY(script.contains("CONSTRAINT customers_pkey \nPRIMARY KEY ( id,region )"));

    auto* orders = static_cast<PGTable*>(model.getNewTable(QPoint(0, 0)));
    QVERIFY(orders->doLoad(connection, "vtcat.orders"));
    auto* amountIndex = static_cast<PGIndex*>(orders->getIndex("orders_amount"));
    QVERIFY(amountIndex);
    QCOMPARE(amountIndex->getAccessMethod(), QString("btree"));
    // The columns must keep the order of the index, amount before customer.
    QCOMPARE(amountIndex->getSQLCreate(false),
        QString("CREATE INDEX orders_amount ON vtcat.orders USING btree\n(\n  amount,\n  customer\n);\n\n"));

    // A table owned by a role that cannot log in is read all the same.
    PMTableNormal* special = model.getNewTable(QPoint(0, 0));
    QVERIFY(special->doLoad(connection, "vtcat.special_orders"));
    QVERIFY(special->getColumnNames(0).contains("flag"));
    // A table the catalog does not have keeps its name and nothing else.
    auto* missing = static_cast<PGTable*>(model.getNewTable(QPoint(0, 0)));
    // The load still reports success, so a caller has to look at the catalog number to know that
    // nothing was found.
    QVERIFY(missing->doLoad(connection, "vtcat.nothing"));
    QCOMPARE(missing->getCatalogId(), 0u);
    QVERIFY(missing->getColumnNames(0).isEmpty());
}

void TestPGCatalog::derivedTable()
{
    PGModel model(nullptr);
    PMTableDerived* special = model.getNewTableDerived(QPoint(0, 0));
    QVERIFY(special->doLoad(connection, "vtcat.special_orders"));
    QCOMPARE(special->getName(), QString("vtcat.special_orders"));
    // Its own columns only: those it inherits stay with its base table, to which its inheritance
    // line leads.
    QCOMPARE(special->getColumnNames(0), QStringList({"flag"}));
    // A quote in the name is a name like any other, not SQL.
    PMTableDerived* odd = model.getNewTableDerived(QPoint(0, 0));
    // Put between quotes as it stands, the name would turn a condition into = 'x' OR '1'='1',
    // which holds for every row, and columns would turn up in the list checked next.
    QVERIFY(odd->doLoad(connection, "x' OR '1'='1"));
    QVERIFY(odd->getColumnNames(0).isEmpty());
}

void TestPGCatalog::references()
{
    PGModel model(nullptr);
    // A reference joins two tables of the model, so both are loaded before the references are.
    model.getNewTable(QPoint(0, 0))->doLoad(connection, "vtcat.customers");
    model.getNewTable(QPoint(300, 0))->doLoad(connection, "vtcat.orders");
    QStringList reverse;
    // Connected before the load, which sends its messages as it goes.
    connect(&model, &PMModel::signalMessageReverse, this,
        [&reverse](const QString& severity, const QString& text) { reverse << severity + " " + text; });
    QVERIFY(model.doLoadReferences(connection, {"vtcat.customers", "vtcat.orders"}));
    // The whole list is compared, so a warning between the two messages fails the test.
    QCOMPARE(reverse, QStringList({"INFO References...", "INFO Processed 2 tables for references"}));
    const std::list<MVCModel*> references = model.getModels(QString(), QString(), "PGReference", -1);
    // Both tables were asked for, yet the one foreign key must give one line and not one for each
    // end.
    QCOMPARE(references.size(), size_t(1));
    PMKey* key = static_cast<PMReference*>(references.front())->getKey();
    QVERIFY(key);
    QCOMPARE(key->getName(), QString("fk_customer"));
    QCOMPARE(key->getOnDelete(), QString("CASCADE"));
    QVERIFY(key->getDeferrable() && key->getDeferred());
    // The two column lists have to stay in step: customer refers to id and region to region.
    QCOMPARE(key->getSQLCreate(false),
        QString("\nALTER TABLE vtcat.orders ADD CONSTRAINT fk_customer \nFOREIGN KEY ( customer,region )\n"
                "   REFERENCES vtcat.customers ( id,region )\n    ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED;\n"));
}

void TestPGCatalog::referencesCancelled()
{
    PGModel model(nullptr);
    model.getNewTable(QPoint(0, 0))->doLoad(connection, "vtcat.customers");
    model.getNewTable(QPoint(300, 0))->doLoad(connection, "vtcat.orders");
    QStringList general;
    connect(&model, &MVCModel::signalMessageGeneral, this,
        [&general](const QString& severity, const QString& text) { general << severity + " " + text; });
    // A timer of 0 fires as soon as events are next processed. doLoadReferences() blocks this
    // function, so that happens inside it, while its progress dialog is open, and the lambda can
    // find the dialog among the top-level widgets.
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget)) {
                // A modal QProgressDialog processes events whenever its value is set, which is
                // what lets a click on Cancel, or this timer, through during the load.
                QCOMPARE(dialog->windowModality(), Qt::WindowModal);
                dialog->cancel();
            }
        }
    });
    // False tells the caller that the run was cut short.
    QVERIFY(!model.doLoadReferences(connection, {"vtcat.customers", "vtcat.orders"}));
    QCOMPARE(general.size(), 2);
    QCOMPARE(general.at(0), QString("WARNING Reverse engineer halted before complete"));
    // The cancel arrives before the first table is done, hence 0 of 2.
    QCOMPARE(general.at(1), QString("INFO Processed 0 of 2 tables for references"));
}

void TestPGCatalog::schemaObjects()
{
    PGModel model(nullptr);
    auto* domain = static_cast<PGDomain*>(model.getNewDomain());
    QVERIFY(domain->doLoad(connection, "vtcat.grade"));
    QCOMPARE(domain->getDataTypeWithArgs(), QString("character(1)"));
    QVERIFY(domain->isMandatory());
    // bpchar is the server's internal name for character(n), and the cast is its addition.
    QCOMPARE(domain->getDefault(), QString("'A'::bpchar"));
    // The domain has two separate constraints, and the reader must bring both into the one check
    // text.
    QVERIFY(domain->getServerCheck().contains("'B'") && domain->getServerCheck().contains("'C'"));
    // A bare name finds nothing and says so.
    QStringList warnings;
    PMDomain* bare = model.getNewDomain();
    // Connected before doLoad(), or the warning would be missed.
    connect(bare, &MVCModel::signalMessageGeneral, this,
        [&warnings](const QString& severity, const QString& text) { warnings << severity + " " + text; });
    // A domain that is not found still returns true and only warns, whereas the sequence, view and
    // trigger below return false for a bare name.
    QVERIFY(bare->doLoad(connection, "grade"));
    QCOMPARE(warnings, QStringList("WARNING No definition for domain (grade)"));

    auto* sequence = static_cast<PGSequence*>(model.getNewSequence());
    QVERIFY(sequence->doLoad(connection, "vtcat.big_seq"));
    QCOMPARE(sequence->getMax(), QString("9223372036854775807"));
    QCOMPARE(sequence->getInc(), QString("5"));
    QCOMPARE(sequence->getStart(), QString("100"));
    QCOMPARE(sequence->getCache(), QString("3"));
    QVERIFY(sequence->getCycle());
    QCOMPARE(sequence->getComment(), QString("Big one's"));
    // Without its schema the sequence is not found, and here that is a failure.
    QVERIFY(!static_cast<PGSequence*>(model.getNewSequence())->doLoad(connection, "big_seq"));

    PMView* view = model.getNewView(QPoint(10, 10));
    QVERIFY(view->doLoad(connection, "vtcat.big_orders"));
    QCOMPARE(view->getComment(), QString("Big ones"));
    QVERIFY(view->getDef().contains("100"));
    PMView* other = model.getNewView(QPoint(10, 10));
    // The other schema has a view of the same name. The 100 stands only in the text of the first,
    // so its absence shows that the schema was taken into account.
    QVERIFY(other->doLoad(connection, "vtcat2.big_orders"));
    QVERIFY(other->getDef().contains("one"));
    QVERIFY(!other->getDef().contains("100"));
    QVERIFY(!model.getNewView(QPoint(0, 0))->doLoad(connection, "big_orders"));

    auto* tax = static_cast<PGFunction*>(model.getNewFunction());
    // The argument types choose between the overloads; getName() then gives the name without them.
    QVERIFY(tax->doLoad(connection, "vtcat.add_tax(numeric)"));
    QCOMPARE(tax->getName(), QString("vtcat.add_tax"));
    QCOMPARE(tax->getReturnType(), QString(" numeric"));
    QCOMPARE(tax->getArgumentTypes(), QString("numeric"));
    QCOMPARE(tax->getLanguage(), QString("sql"));
    QCOMPARE(tax->getDef(), QString("SELECT $1 * 1.2"));
    QCOMPARE(tax->getComment(), QString("Adds tax"));
    auto* sum = static_cast<PGFunction*>(model.getNewFunction());
    QVERIFY(sum->doLoad(connection, "vtcat.add_tax(integer, integer)"));
    QCOMPARE(sum->getReturnType(), QString(" integer"));
    // The types are needed in the drop, as the server cannot tell which add_tax is meant by the
    // name alone.
    QCOMPARE(sum->getSQLDrop(false), QString("DROP FUNCTION IF EXISTS vtcat.add_tax( integer, integer );\n"));

    // Arguments with defaults: created with them, dropped by the types.
    auto* scaled = static_cast<PGFunction*>(model.getNewFunction());
    // This name is not overloaded, so it is found without its arguments.
    QVERIFY(scaled->doLoad(connection, "vtcat.scaled"));
    QCOMPARE(scaled->getArguments(),
        QString("amount numeric, rate numeric DEFAULT 1.2, VARIADIC more integer[] DEFAULT '{}'::integer[]"));
    // DROP FUNCTION takes argument names and modes but no DEFAULT, so the drop cannot reuse the
    // text that getArguments() gives for the create.
    QCOMPARE(scaled->getSQLDrop(false),
        QString("DROP FUNCTION IF EXISTS vtcat.scaled( amount numeric, rate numeric, VARIADIC more integer[] );\n"));
    // A function that returns a table says so without "setof".
    auto* listed = static_cast<PGFunction*>(model.getNewFunction());
    QVERIFY(listed->doLoad(connection, "vtcat.listed"));
    QCOMPARE(listed->getReturnType(), QString(" TABLE(id integer, name text)"));
    QCOMPARE(run(connection, "CREATE SCHEMA vtfn"), QString());
    // With new names the functions are made in vtfn, beside the originals in vtcat and not over
    // them.
    scaled->setName("vtfn.scaled");
    listed->setName("vtfn.listed");
    QCOMPARE(run(connection, scaled->getSQLCreate(false) + listed->getSQLCreate(false)), QString());
    // The server's own reading of the new function is compared with what was read from the first,
    // which closes the circle from catalog to script and back. The cast to regproc needs a name
    // that is not overloaded.
    QCOMPARE(pgserver::rows(connection, "SELECT pg_catalog.pg_get_function_arguments('vtfn.scaled'::regproc)"),
        QStringList(scaled->getArguments()));
    // DROP SCHEMA without CASCADE fails while anything is left inside, so its success proves that
    // both functions were dropped.
    QCOMPARE(run(connection, scaled->getSQLDrop(false) + listed->getSQLDrop(false) + "DROP SCHEMA vtfn"), QString());

    // A trigger keeps its UPDATE OF columns and its WHEN condition, and its script runs.
    auto* onAmount = static_cast<PGTrigger*>(model.getNewTrigger());
    // Only one trigger has this name, so schema and name are enough here; trg below also needs its
    // table.
    QVERIFY(onAmount->doLoad(connection, "vtcat.trg_amount"));
    QCOMPARE(onAmount->getDef(), QString(" BEFORE UPDATE OF amount, customer ON vtcat.orders\n FOR EACH ROW "
                                         "WHEN ((new.amount IS DISTINCT FROM old.amount)) EXECUTE FUNCTION vtcat.audit()"));
    // Drop and create run as one text and leave the trigger as it was for whatever reads vtcat
    // next.
    QCOMPARE(run(connection, onAmount->getSQLDrop(false) + onAmount->getSQLCreate(false)), QString());
    QCOMPARE(pgserver::rows(connection,
                 "SELECT pg_catalog.pg_get_triggerdef(oid) FROM pg_catalog.pg_trigger WHERE tgname = 'trg_amount'"),
        QStringList("CREATE TRIGGER trg_amount BEFORE UPDATE OF amount, customer ON vtcat.orders FOR EACH ROW "
                    "WHEN ((new.amount IS DISTINCT FROM old.amount)) EXECUTE FUNCTION vtcat.audit()"));

    auto* onOrders = static_cast<PGTrigger*>(model.getNewTrigger());
    QVERIFY(onOrders->doLoad(connection, "vtcat.orders.trg"));
    QCOMPARE(onOrders->getName(), QString("trg"));
    QCOMPARE(onOrders->getDef(), QString(" BEFORE INSERT OR UPDATE ON vtcat.orders\n FOR EACH ROW EXECUTE FUNCTION vtcat.audit()"));
    // Trigger names are unique only within a table in PostgreSQL, so the drop has to name the
    // table.
    QCOMPARE(onOrders->getSQLDrop(false), QString("DROP TRIGGER IF EXISTS trg ON vtcat.orders;\n"));
    auto* onCustomers = static_cast<PGTrigger*>(model.getNewTrigger());
    QVERIFY(onCustomers->doLoad(connection, "vtcat.customers.trg"));
    QCOMPARE(onCustomers->getDef(), QString(" AFTER DELETE ON vtcat.customers\n FOR EACH STATEMENT EXECUTE FUNCTION vtcat.audit()"));
    // Neither schema nor table is given, and the load fails instead of picking one of the two.
    QVERIFY(!static_cast<PGTrigger*>(model.getNewTrigger())->doLoad(connection, "trg"));
}

// A table with a column of each type of the grammar is made on the server, read back and
// validated: each type is one the server has, each column reads back as a grammar type, no column
// is reported with an unknown type, and each type has a logical counterpart.
void TestPGCatalog::builtInTypes()
{
    PGModel model(nullptr);
    QStringList columns;
    int n = 0;
    // Each type is asked for by its first name. The columns are numbered c1, c2 and so on, which
    // keeps the names distinct whatever the type is called.
    for (PMDataType* type : model.getDataTypes())
        columns << QString("c%1 %2").arg(++n).arg(type->listNames.first());
    QCOMPARE(run(connection, "DROP SCHEMA IF EXISTS vttypes CASCADE"), QString());
    QCOMPARE(run(connection, "CREATE SCHEMA vttypes"), QString());
    QCOMPARE(run(connection, "CREATE TABLE vttypes.every_type (" + columns.join(", ") + ")"), QString());
    PMTableNormal* table = model.getNewTable(QPoint(0, 0));
    QVERIFY(table->doLoad(connection, "vttypes.every_type"));
    // A type that the reader lost would show here as a missing column.
    QCOMPARE(table->getColumnNames(0).size(), columns.size());
    model.doClearValidationList();
    model.getValidations(MVCModel::validationLevelHigh);
    QStringList found;
    // The name at the end of the path is added to each message, so a failure tells which object it
    // is about.
    connect(&model, &MVCModel::signalMessageValidate, this,
        [&found](FGWObjectPathList path, const QString& severity, const QString& text) {
            found << severity + " " + text + " " + path.last().getName();
        });
    FGWObjectPathList path;
    // The path starts with the table itself; the handler above takes the last item of the path it
    // is given, so that must not be empty.
    path.append(FGWObjectPathItem(FGWObjectPathItem::valueTypeObject, static_cast<const QObject*>(table),
        "PGTable", table->getName(), 0));
    table->doValidate(FGWObjectPathItem::valueTypeValidate, path);
    // Only messages about a data type count; others that the validation may give do not fail the
    // test.
    QVERIFY2(found.filter("data type").isEmpty(), qPrintable(found.join('\n')));
    for (MVCModel* object : table->getModels(QString(), QString(), "PMColumn", -1)) {
        auto* column = static_cast<PMColumn*>(object);
        // The text looked up is the one read back from the server, which may spell a type
        // differently from the name used to create the column.
        QVERIFY2(model.getDataType(column->getDataType()), qPrintable(column->getDataType()));
        // A null string is the sign that the type has no logical counterpart.
        QVERIFY2(!PGColumn::getTypeToLogical(column->getDataType()).isNull(), qPrintable(column->getDataType()));
    }
}

VT_TEST_MAIN(TestPGCatalog)
#include "tst_pgcatalog.moc"
