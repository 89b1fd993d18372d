// Reverse engineering of a PostgreSQL schema through the plug-in, the whole command: a schema with
// tables, views, primary, unique and foreign keys (composite ones too, two of them to one parent),
// an index, a domain, functions, a trigger and a sequence, selected in the dialog answered by the
// seam. Every object arrives with its columns and keys, the boxes are laid out in a row from the
// origin and the messages come in the order of the run; a table dropped after the listing, and
// foreign keys that cannot be read, are reported with the table's name. A second run over the
// objects held reads them again as a first run does (Replace) or leaves them and the model as
// they were (Skip); domains and sequences that the chosen tables use and the run did not read are
// named.
#include "ImportFixture.h"
#include "OdixStatement.h"
#include "PGCatalogReader.h"
#include "PGModel.h"
#include "PGTrigger.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMReference.h"
#include "PMSequence.h"
#include "PMSqlQuoting.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "ReverseFixture.h"
#include "VtTest.h"

#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QRandomGenerator>

#include <algorithm>
#include <functional>

using namespace importfixture;
using namespace reversefixture;

namespace {

const QStringList schemaStatements {
    "DROP SCHEMA IF EXISTS vtrev CASCADE",
    "CREATE SCHEMA vtrev",
    "CREATE DOMAIN vtrev.grade AS character(1) NOT NULL DEFAULT 'A' CHECK (VALUE <> 'B')",
    "CREATE SEQUENCE vtrev.order_numbers START 1000",
    "CREATE TABLE vtrev.customers (id integer NOT NULL, region integer NOT NULL, name character varying(40), "
    "grade vtrev.grade, CONSTRAINT customers_pkey PRIMARY KEY (id, region), "
    "CONSTRAINT customers_name_key UNIQUE (name))",
    "COMMENT ON TABLE vtrev.customers IS 'Who buys'",
    "CREATE TABLE vtrev.orders (id integer NOT NULL PRIMARY KEY, customer integer, region integer, "
    "bill_to integer, bill_region integer, amount numeric(10,2), "
    "CONSTRAINT orders_customer FOREIGN KEY (customer, region) REFERENCES vtrev.customers (id, region), "
    "CONSTRAINT orders_bill_to FOREIGN KEY (bill_to, bill_region) REFERENCES vtrev.customers (id, region) "
    "ON DELETE CASCADE)",
    "CREATE INDEX orders_amount ON vtrev.orders (amount)",
    "CREATE TABLE vtrev.order_lines (order_id integer NOT NULL REFERENCES vtrev.orders (id), "
    "line integer NOT NULL, quantity integer CHECK (quantity > 0), PRIMARY KEY (order_id, line))",
    "CREATE VIEW vtrev.big_orders AS SELECT id, amount FROM vtrev.orders WHERE amount > 100",
    "CREATE FUNCTION vtrev.add_tax(numeric) RETURNS numeric AS 'SELECT $1 * 1.2' LANGUAGE sql",
    "CREATE FUNCTION vtrev.audit() RETURNS trigger AS 'BEGIN RETURN NEW; END;' LANGUAGE plpgsql",
    "CREATE TRIGGER orders_audit BEFORE INSERT ON vtrev.orders FOR EACH ROW EXECUTE FUNCTION vtrev.audit()",
};

bool inSchema(const QString&, const QString& name)
{
    return name.startsWith("vtrev.");
}

// The objects of a class among the model's own, by name.
QStringList namesOf(PMModel* model, const char* className)
{
    QStringList names;
    for (MVCModel* object : model->getModels(QString(), QString(), className, -1))
        names << object->getName();
    names.sort();
    return names;
}

} // namespace

class TestPGReverse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { vttest::freshHome(); }
    void wholeSchemaReadsMatchTableReads();
    void streamedSchemaMatchesTableReads_data();
    void streamedSchemaMatchesTableReads();
    void wholeSchema();
    void tableGoneAfterListing();
    void unreadableForeignKeysReported();
    void secondRunOverHeldObjects_data();
    void secondRunOverHeldObjects();
    void replaceGivesBackFirstRead();
    void removedParentGetsItsReferencesBack();
    void unreadDomainNamed();
    void unreadSequenceNamed();
    void controlCharactersNamed();
    void serverWordsQuoted();

private:
    std::unique_ptr<SQLConnection> project;
};

void TestPGReverse::initTestCase()
{
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    project = connectedProject(ds);
    QVERIFY(project->getConnection()->getIsConnected());
    QVERIFY(run(project.get(), schemaStatements));
}

void TestPGReverse::cleanupTestCase()
{
    if (project)
        runQuietly(project.get(), {"DROP SCHEMA IF EXISTS vtrev CASCADE", "DROP SEQUENCE IF EXISTS public.vtrev_legacy_ids"});
}

// The run's reader, which reads a schema whole, gives every table the rows that the reader of one
// table gives; a schema or table the catalog does not have gives none.
void TestPGReverse::wholeSchemaReadsMatchTableReads()
{
    OdixConnection* connection = project->getConnection();
    PGCatalogReader whole(connection, true);
    PGCatalogReader single(connection, false);
    for (const char* name : {"customers", "orders", "order_lines", "no_such_table"}) {
        PGCatalogReader::Rows table, tableOfWhole;
        QCOMPARE(single.getTable("vtrev", name, &table), PGCatalogReader::resultDone);
        QCOMPARE(whole.getTable("vtrev", name, &tableOfWhole), PGCatalogReader::resultDone);
        QCOMPARE(tableOfWhole, table);
        const unsigned int oid = table.isEmpty() ? 0 : table.first().first().toUInt();
        QCOMPARE(table.isEmpty(), QString(name) == "no_such_table");
        for (int part = 0; part < PGCatalogReader::partCount; ++part) {
            PGCatalogReader::Rows rows, rowsOfWhole;
            QCOMPARE(single.getRows(PGCatalogReader::enumPart(part), oid, &rows), PGCatalogReader::resultDone);
            QCOMPARE(whole.getRows(PGCatalogReader::enumPart(part), oid, &rowsOfWhole), PGCatalogReader::resultDone);
            QCOMPARE(rowsOfWhole, rows);
            QVERIFY(oid == 0 || part == PGCatalogReader::partChecks || !rows.isEmpty());
        }
        PGCatalogReader::Rows keys, keysOfWhole;
        QCOMPARE(single.getForeignKeys("vtrev", name, &keys), PGCatalogReader::resultDone);
        QCOMPARE(whole.getForeignKeys("vtrev", name, &keysOfWhole), PGCatalogReader::resultDone);
        QCOMPARE(keysOfWhole, keys);
        QCOMPARE(keys.size(), QString(name) == "orders" ? 4 : QString(name) == "order_lines" ? 1 : 0);
    }
    PGCatalogReader::Rows none;
    QCOMPARE(whole.getTable("vtrev_none", "customers", &none), PGCatalogReader::resultDone);
    QVERIFY(none.isEmpty());
}

QString longStreamText()
{
    return QString("Längere Beschreibung mit 漢字 und 😀. ").repeated(150);
}

// A schema whose tables were made in the reverse of their names' order, with values longer than
// a block's place for them (a comment, a default, a check) and names beyond ASCII.
QStringList streamSchema()
{
    QStringList statements {"DROP SCHEMA IF EXISTS vtstream CASCADE", "CREATE SCHEMA vtstream"};
    const QString longText = longStreamText();
    for (int i = 11; i >= 0; --i) {
        const QString table = QStringLiteral("vtstream.\"t%1_ü\"").arg(i, 2, 10, QLatin1Char('0'));
        QString sql = "CREATE TABLE " + table + " (id integer PRIMARY KEY, code varchar(20) UNIQUE, "
            + "note text DEFAULT '" + (i % 3 == 0 ? longText : QStringLiteral("kurz")) + "', up integer";
        if (i < 11)
            sql += QStringLiteral(", CONSTRAINT up_%1 FOREIGN KEY (up) REFERENCES vtstream.\"t%2_ü\" (id)").arg(i).arg(i + 1, 2, 10, QLatin1Char('0'));
        if (i % 4 == 1)
            sql += ", CONSTRAINT long_check CHECK (note <> '" + longText.left(900) + "')";
        statements << sql + ")";
        if (i % 2 == 0)
            statements << QStringLiteral("CREATE INDEX t%1_code ON %2 (code, up)").arg(i).arg(table);
        statements << "COMMENT ON COLUMN " + table + ".note IS '" + (i % 5 == 0 ? longText : QStringLiteral("Notiz")) + "'";
        // A view of each table, made in reverse name order; some with a long comment, one without.
        const QString view = QStringLiteral("vtstream.\"v%1_ü\"").arg(i, 2, 10, QLatin1Char('0'));
        statements << "CREATE VIEW " + view + " AS SELECT id, note FROM " + table + " WHERE code <> '" + QString::number(i) + "'";
        if (i != 7)
            statements << "COMMENT ON VIEW " + view + " IS '" + (i % 4 == 0 ? longText : QStringLiteral("Sicht %1").arg(i)) + "'";
    }
    return statements;
}

void TestPGReverse::streamedSchemaMatchesTableReads_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("someChosen");
    for (const char* order : {"names", "reversed", "shuffled", "twice"}) {
        QTest::addRow("%s, all chosen", order) << QString::fromLatin1(order) << false;
        QTest::addRow("%s, some chosen", order) << QString::fromLatin1(order) << true;
    }
}

// The run's reader, which reads each part of a schema a block at a time as the tables ask for it,
// gives every table the rows that the reader of one table gives, in whatever order the tables ask
// and however often, whether the run chose them or not; asked in name order, or for tables all
// chosen, it runs a query per part of the schema.
void TestPGReverse::streamedSchemaMatchesTableReads()
{
    QFETCH(QString, order);
    QFETCH(bool, someChosen);
    QVERIFY(run(project.get(), streamSchema()));
    OdixConnection* connection = project->getConnection();
    QStringList names;
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("t%1_ü").arg(i, 2, 10, QLatin1Char('0'));
    QStringList asked = names;
    if (order == "reversed")
        std::reverse(asked.begin(), asked.end());
    if (order == "shuffled") {
        QRandomGenerator random(102);
        std::shuffle(asked.begin(), asked.end(), random);
    }
    if (order == "twice")
        asked += names;
    PGCatalogReader whole(connection, true);
    if (someChosen) {
        QSet<QString> chosen;
        QSet<QString> chosenViews;
        for (int i = 0; i < names.size(); i += 3) {
            chosen << names.at(i);
            chosenViews << QString(names.at(i)).replace(0, 1, QLatin1Char('v'));
        }
        whole.setChosen({{"vtstream", chosen}});
        whole.setChosenViews({{"vtstream", chosenViews}});
    }
    PGCatalogReader single(connection, false);
    for (const QString& name : std::as_const(asked)) {
        PGCatalogReader::Rows table, tableOfWhole;
        QCOMPARE(single.getTable("vtstream", name, &table), PGCatalogReader::resultDone);
        QCOMPARE(whole.getTable("vtstream", name, &tableOfWhole), PGCatalogReader::resultDone);
        QCOMPARE(tableOfWhole, table);
        QCOMPARE(table.size(), 1);
        const unsigned int oid = table.first().first().toUInt();
        for (int part = 0; part < PGCatalogReader::partCount; ++part) {
            PGCatalogReader::Rows rows, rowsOfWhole;
            QCOMPARE(single.getRows(PGCatalogReader::enumPart(part), oid, &rows), PGCatalogReader::resultDone);
            QCOMPARE(whole.getRows(PGCatalogReader::enumPart(part), oid, &rowsOfWhole), PGCatalogReader::resultDone);
            QCOMPARE(rowsOfWhole, rows);
            if (part == PGCatalogReader::partColumns) {
                QCOMPARE(rows.size(), 4);
                // Long texts arrive whole.
                const QString note = rows.at(2).at(5);
                QCOMPARE(note, name.startsWith("t00") || name.startsWith("t05") || name.startsWith("t10")
                        ? longStreamText() : QStringLiteral("Notiz"));
            }
        }
    }
    for (const QString& name : std::as_const(asked)) {
        PGCatalogReader::Rows keys, keysOfWhole;
        QCOMPARE(single.getForeignKeys("vtstream", name, &keys), PGCatalogReader::resultDone);
        QCOMPARE(whole.getForeignKeys("vtstream", name, &keysOfWhole), PGCatalogReader::resultDone);
        QCOMPARE(keysOfWhole, keys);
        QCOMPARE(keys.size(), name.startsWith("t11") ? 0 : 1);
    }
    for (const QString& table : std::as_const(asked)) {
        const QString name = QString(table).replace(0, 1, QLatin1Char('v'));
        PGCatalogReader::Rows view, viewOfWhole;
        QCOMPARE(single.getView("vtstream", name, &view), PGCatalogReader::resultDone);
        QCOMPARE(whole.getView("vtstream", name, &viewOfWhole), PGCatalogReader::resultDone);
        QCOMPARE(viewOfWhole, view);
        QCOMPARE(view.size(), 1);
        QVERIFY2(view.first().at(0).contains(QStringLiteral("<> '%1'").arg(name.mid(1, 2).toInt())),
            qPrintable(view.first().at(0)));
        const int i = name.mid(1, 2).toInt();
        QCOMPARE(view.first().at(1),
            i == 7 ? QString() : i % 4 == 0 ? longStreamText() : QStringLiteral("Sicht %1").arg(i));
    }
    PGCatalogReader::Rows none;
    QCOMPARE(whole.getView("vtstream", "no_such_view", &none), PGCatalogReader::resultDone);
    QVERIFY(none.isEmpty());
    // The schema's tables, each of its parts and its foreign keys, once each; tables asked for again
    // are read alone (their table row kept, four parts and the foreign keys). The views: their
    // names and their definitions, once each, and each view asked for again (and the view that is
    // not there) alone.
    if (order == "names" || !someChosen)
        QCOMPARE(whole.getQueries(), order == "twice" ? 8 + 12 * 5 + 12 + 1 : 8 + 1);
    QVERIFY(run(project.get(), {"DROP SCHEMA vtstream CASCADE"}));
}

void TestPGReverse::wholeSchema()
{
    auto* model = new PGModel(project.get());
    QVERIFY(model->slotOpenEditor());
    Pages pages(model);
    ModalSeam::ScriptedAnswers answers;
    answers.push(selectingWhere(inSchema));
    QVERIFY(model->slotReverseEngineer());
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().title, QStringLiteral("PostgreSQL Reverse Engineering"));
    QVERIFY(waitDone(pages, 60000));

    // The kinds in their order: domains, tables with their references, views, functions,
    // sequences, triggers; each object named as it is created, each kind of more than one counted.
    const QStringList expected {
        "G|INFO|Reverse engineer start...",
        "R|INFO|vtrev.grade",
        "R|INFO|vtrev.customers",
        "R|INFO|vtrev.order_lines",
        "R|INFO|vtrev.orders",
        "R|INFO|3 tables loaded",
        "R|INFO|References...",
        "R|INFO|Processed 3 tables for references",
        "R|INFO|vtrev.big_orders",
        "R|INFO|vtrev.add_tax",
        "R|INFO|vtrev.audit",
        "R|INFO|2 functions loaded ",
        "R|INFO|vtrev.order_numbers",
        "R|INFO|vtrev.orders_audit",
        "G|INFO|Reverse engineer done.",
    };
    QCOMPARE(pages.lines, expected);

    // Every object with its columns and keys.
    PMTableNormal* customers = tableNamed(model, "vtrev.customers");
    PMTableNormal* orders = tableNamed(model, "vtrev.orders");
    PMTableNormal* lines = tableNamed(model, "vtrev.order_lines");
    QVERIFY(customers && orders && lines);
    QCOMPARE(customers->getColumnNames(0), QStringList({"id", "region", "name", "grade"}));
    QCOMPARE(customers->getColumnNames(1), QStringList({"id", "region"}));
    QCOMPARE(customers->getComment(), QString("Who buys"));
    QVERIFY(customers->getColumn("name")->getUniqueKey());
    PMDomain* grade = customers->getColumn("grade")->getDomain();
    QVERIFY(grade);
    QCOMPARE(grade->getName(), QString("vtrev.grade"));
    QCOMPARE(orders->getColumnNames(0), QStringList({"id", "customer", "region", "bill_to", "bill_region", "amount"}));
    QCOMPARE(orders->getColumn("amount")->getDataTypeWithArgs(), QString("numeric(10,2)"));
    QVERIFY(orders->getIndex("orders_amount"));
    QCOMPARE(lines->getColumnNames(1), QStringList({"order_id", "line"}));
    QCOMPARE(foreignKeyPairs(orders), QStringList({"bill_to>id,bill_region>region", "customer>id,region>region"}));
    QCOMPARE(foreignKeyPairs(lines), QStringList({"order_id>id"}));
    QCOMPARE(foreignKeyPairs(customers), QStringList());
    const auto references = model->getModels(QString(), QString(), "PMReference", -1);
    QCOMPARE(references.size(), size_t(3));
    for (MVCModel* object : references) {
        auto* reference = static_cast<PMReference*>(object);
        QVERIFY(reference->getKey());
        QCOMPARE(reference->getKey()->getName(), reference->getName());
        QCOMPARE(reference->getParentTableObject(), reference->getName() == "orders_customer"
                || reference->getName() == "orders_bill_to" ? customers : orders);
        if (reference->getName() == "orders_bill_to")
            QCOMPARE(reference->getKey()->getOnDelete(), QString("CASCADE"));
    }
    const auto views = model->getModels("vtrev.big_orders", QString(), "PMView", -1);
    QCOMPARE(views.size(), size_t(1));
    auto* view = static_cast<PMView*>(views.front());
    QVERIFY2(view->getDef().contains("100"), qPrintable(view->getDef()));
    QCOMPARE(namesOf(model, "PMFunction"), QStringList({"vtrev.add_tax", "vtrev.audit"}));
    QCOMPARE(namesOf(model, "PMSequence"), QStringList({"vtrev.order_numbers"}));
    const auto triggers = model->getModels(QString(), QString(), "PMTrigger", -1);
    QCOMPARE(triggers.size(), size_t(1));
    QCOMPARE(static_cast<PGTrigger*>(triggers.front())->getTableName(), QString("vtrev.orders"));

    // The boxes in one row from (20, 20), 20 pixels apart, in the order of creation.
    QList<QRect> boxes;
    for (PMTableNormal* table : {customers, lines, orders})
        boxes << table->boundingRect();
    boxes << view->boundingRect();
    QCOMPARE(boxes.first().topLeft(), QPoint(20, 20));
    for (int i = 1; i < boxes.size(); ++i) {
        if (boxes.at(i - 1).right() + 1 + 20 > 1000) {
            QCOMPARE(boxes.at(i).left(), 20);
            break;
        }
        QCOMPARE(boxes.at(i).topLeft(), QPoint(boxes.at(i - 1).right() + 1 + 20, 20));
    }
    QVERIFY(!model->blockContentsChanged);
    QVERIFY(model->getModified());
}

// A table dropped between the listing and the run is reported with its name; the other tables
// and their references arrive.
void TestPGReverse::tableGoneAfterListing()
{
    QVERIFY(run(project.get(), {"CREATE TABLE vtrev.passing (id integer PRIMARY KEY)"}));
    auto* model = new PGModel(project.get());
    QVERIFY(model->slotOpenEditor());
    Pages pages(model);
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([this](QDialog* dialog) {
        selecting({{"Tables", {"vtrev.customers", "vtrev.orders", "vtrev.passing"}}}).action(dialog);
        QVERIFY(run(project.get(), {"DROP TABLE vtrev.passing"}));
    }));
    QVERIFY(model->slotReverseEngineer());
    QVERIFY(waitDone(pages, 60000));
    QVERIFY2(pages.lines.contains("R|WARNING|vtrev.passing: the catalog gives no columns."),
        qPrintable(pages.lines.join('\n')));
    QVERIFY(pages.lines.contains("R|INFO|3 tables loaded"));
    QCOMPARE(foreignKeyPairs(tableNamed(model, "vtrev.orders")),
        QStringList({"bill_to>id,bill_region>region", "customer>id,region>region"}));
}

// Foreign keys that cannot be read (the connection went away) are reported table by table with
// the table's name; the loading goes on to the end and answers false.
void TestPGReverse::unreadableForeignKeysReported()
{
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    auto other = connectedProject(ds);
    OdixConnection* connection = other->getConnection();
    PGModel model(nullptr);
    QVERIFY(model.getNewTable(QPoint(0, 0))->doLoad(connection, "vtrev.orders"));
    QVERIFY(model.getNewTable(QPoint(300, 0))->doLoad(connection, "vtrev.customers"));
    Pages pages(&model);
    connection->doDisconnect();
    QVERIFY(!model.doLoadReferences(connection, {"vtrev.customers", "vtrev.orders"}));
    QCOMPARE(pages.lines,
        QStringList({"R|INFO|References...", "R|ERROR|Could not read the foreign keys of vtrev.orders from the catalog.",
            "R|ERROR|Could not read the foreign keys of vtrev.customers from the catalog.",
            "R|INFO|Processed 2 tables for references"}));
    QVERIFY(model.getModels(QString(), QString(), "PMReference", -1).empty());
}

// A model of the tables and the view, with the box of customers moved by hand.
PGModel* reversed(SQLConnection* project, const QMap<QString, QStringList>& chosen)
{
    auto* model = new PGModel(project);
    if (!model->slotOpenEditor())
        return nullptr;
    Pages pages(model);
    ModalSeam::ScriptedAnswers answers;
    answers.push(selecting(chosen));
    if (!model->slotReverseEngineer() || !waitDone(pages, 60000))
        return nullptr;
    return model;
}

const QMap<QString, QStringList> heldChoice {
    {"Tables", {"vtrev.customers", "vtrev.order_lines", "vtrev.orders"}},
    {"Views", {"vtrev.big_orders"}},
    {"Sequences", {"vtrev.order_numbers"}},
    {"Domains", {"vtrev.grade"}},
    {"Triggers", {"vtrev.orders_audit"}},
};

void TestPGReverse::secondRunOverHeldObjects_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("said");
    QTest::newRow("replace") << 0 << "read again in place";
    QTest::newRow("skip") << 1 << "skipped";
}

// A second run over the objects the model holds asks once; either answer leaves one object of
// each name, the same objects with their boxes where they were (one moved by hand), their lines
// and foreign keys; Replace reads them again (a column added since arrives), Skip leaves them and
// the model unmodified.
void TestPGReverse::secondRunOverHeldObjects()
{
    QFETCH(int, answer);
    QFETCH(QString, said);
    PGModel* model = reversed(project.get(), heldChoice);
    QVERIFY(model);
    PMTableNormal* customers = tableNamed(model, "vtrev.customers");
    QVERIFY(customers);
    customers->start(customers->connector());
    customers->step(QPoint(40, 500));
    customers->stop();
    QHash<QString, MVCModel*> objects;
    QHash<QString, QPoint> places;
    for (MVCModel* object : model->getModels(QString(), QString(), QString(), 1)) {
        if (object->getName().startsWith("vtrev.") || object->getName() == "orders_audit")
            objects.insert(object->metaObject()->className() + QString("|") + object->getName(), object);
        if (object->inherits("PMTableBase") || object->inherits("PMView"))
            places.insert(object->getName(), static_cast<DObject*>(object)->boundingRect().topLeft());
    }
    QCOMPARE(objects.size(), 7);
    const QStringList pairsBefore = foreignKeyPairs(tableNamed(model, "vtrev.orders"));
    QVERIFY(run(project.get(), {"ALTER TABLE vtrev.customers ADD COLUMN note text"}));
    // As saved: Skip, which reads nothing, leaves it so.
    model->setModified(false);

    Pages pages(model);
    ModalSeam::ScriptedAnswers answers;
    answers.push(selecting(heldChoice));
    answers.push(ModalSeam::Answer::choice(answer));
    QVERIFY(model->slotReverseEngineer());
    QVERIFY(waitDone(pages, 60000));
    QVERIFY(run(project.get(), {"ALTER TABLE vtrev.customers DROP COLUMN note"}));
    QCOMPARE(answers.requests().size(), 2);
    QVERIFY2(answers.requests().at(1).text.contains("already holds 7 of the chosen objects"),
        qPrintable(answers.requests().at(1).text));

    // One of each, the same objects, the boxes in place.
    QHash<QString, MVCModel*> after;
    for (MVCModel* object : model->getModels(QString(), QString(), QString(), 1)) {
        if (object->getName().startsWith("vtrev.") || object->getName() == "orders_audit")
            after.insert(object->metaObject()->className() + QString("|") + object->getName(), object);
    }
    QCOMPARE(after, objects);
    QCOMPARE(model->getModels(QString(), QString(), "PMTableBase", -1).size(), size_t(3));
    QCOMPARE(model->getModels(QString(), QString(), "PMView", -1).size(), size_t(1));
    for (auto it = places.constBegin(); it != places.constEnd(); ++it) {
        const auto boxes = model->getModels(it.key(), QString(), QString(), 1);
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(static_cast<DObject*>(boxes.front())->boundingRect().topLeft(), it.value());
    }
    QCOMPARE(model->getModels(QString(), QString(), "PMReference", -1).size(), size_t(3));
    QCOMPARE(foreignKeyPairs(tableNamed(model, "vtrev.orders")), pairsBefore);
    QCOMPARE(customers->getColumnNames(0).contains("note"), answer == 0);
    QCOMPARE(model->getModified(), answer == 0);
    QCOMPARE(customers->getColumnNames(1), QStringList({"id", "region"}));
    for (const QStringList& names : heldChoice) {
        for (const QString& name : names)
            QVERIFY2(pages.lines.contains("R|INFO|" + name + " is in the model already: " + said),
                qPrintable(pages.lines.join('\n')));
    }
    // The script makes each once, its foreign keys over the columns read again.
    QString script;
    {
        ModalSeam::ScriptedAnswers scriptAnswers;
        scriptAnswers.push(ModalSeam::Answer::accept());
        script = model->getSQL();
    }
    QCOMPARE(script.count("CREATE TABLE vtrev.customers\n"), 1);
    QCOMPARE(script.count("CREATE VIEW vtrev.big_orders"), 1);
    QCOMPARE(script.count("FOREIGN KEY ( "), 3);
    QCOMPARE(script.count("REFERENCES vtrev.customers ( id,region )"), 2);
    delete model;
}

// Replace reads a table again as a first read gives it: the saved model is the same, apart from
// positions (and the time of the save): the columns with their foreign-key marks, the keys in
// their order, the identifiers.
void TestPGReverse::replaceGivesBackFirstRead()
{
    PGModel* model = reversed(project.get(), heldChoice);
    QVERIFY(model);
    QTemporaryDir dir;
    // Boxes take their drawing defaults when they are first painted, which depends on when the
    // window gets to paint: both saves are made with every shape's defaults taken.
    const auto takeDefaults = [model] {
        for (DObject* object : model->getObjects()) {
            if (!object->getDefaultsLoaded())
                object->doLoadDefaults();
        }
    };
    takeDefaults();
    const QString first = dir.filePath("first.PGModel");
    QVERIFY(model->doDataWrite(first));
    Pages pages(model);
    ModalSeam::ScriptedAnswers answers;
    answers.push(selecting(heldChoice));
    answers.push(ModalSeam::Answer::choice(0));
    QVERIFY(model->slotReverseEngineer());
    QVERIFY(waitDone(pages, 60000));
    QCOMPARE(answers.requests().size(), 2);
    takeDefaults();
    const QString again = dir.filePath("again.PGModel");
    QVERIFY(model->doDataWrite(again));
    delete model;

    // The documents without positions and save times, an element a line with its attributes in
    // name order.
    const auto content = [](const QString& fileName) {
        QStringList lines;
        QFile file(fileName);
        QDomDocument document;
        if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
            return lines;
        std::function<void(const QDomElement&, int)> add = [&](const QDomElement& element, int depth) {
            QStringList attributes;
            const QDomNamedNodeMap map = element.attributes();
            for (int i = 0; i < map.count(); ++i) {
                const QDomAttr attribute = map.item(i).toAttr();
                if (attribute.name() != "x" && attribute.name() != "y" && attribute.name() != "ModificationDate")
                    attributes << attribute.name() + "=" + attribute.value();
            }
            attributes.sort();
            lines << QString(depth, ' ') + element.tagName() + " " + attributes.join(' ');
            for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
                add(child, depth + 1);
        };
        add(document.documentElement(), 0);
        return lines;
    };
    const QStringList firstContent = content(first);
    const QStringList againContent = content(again);
    QVERIFY(!firstContent.isEmpty());
    QCOMPARE(firstContent.filter("ForeignKey=1").size(), 5);
    for (qsizetype i = 0; i < qMax(firstContent.size(), againContent.size()); ++i)
        QCOMPARE(againContent.value(i), firstContent.value(i));
}

// A table removed from the model and read again gets back the foreign keys that the model's
// other tables have to it.
void TestPGReverse::removedParentGetsItsReferencesBack()
{
    PGModel* model
        = reversed(project.get(), {{"Tables", {"vtrev.customers", "vtrev.order_lines", "vtrev.orders"}}});
    QVERIFY(model);
    const QStringList pairs = foreignKeyPairs(tableNamed(model, "vtrev.orders"));
    QCOMPARE(pairs.size(), 2);
    model->slotDelete(tableNamed(model, "vtrev.customers"), true);
    QVERIFY(!tableNamed(model, "vtrev.customers"));
    QCOMPARE(foreignKeyPairs(tableNamed(model, "vtrev.orders")), QStringList());
    QCOMPARE(model->getModels(QString(), QString(), "PMReference", -1).size(), size_t(1));

    Pages pages(model);
    ModalSeam::ScriptedAnswers answers;
    answers.push(selecting({{"Tables", {"vtrev.customers"}}}));
    QVERIFY(model->slotReverseEngineer());
    QVERIFY(waitDone(pages, 60000));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(foreignKeyPairs(tableNamed(model, "vtrev.orders")), pairs);
    QCOMPARE(model->getModels(QString(), QString(), "PMReference", -1).size(), size_t(3));
    delete model;
}

// Tables whose columns use a domain that was not chosen: the Reverse page names it once with the
// number of its columns, and so does the Generation page while the model lacks it.
void TestPGReverse::unreadDomainNamed()
{
    QVERIFY(run(project.get(), {"CREATE TABLE vtrev.graded (a vtrev.grade, b vtrev.grade[], c integer)"}));
    auto* model = new PGModel(project.get());
    QVERIFY(model->slotOpenEditor());
    Pages pages(model);
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(selecting({{"Tables", {"vtrev.customers", "vtrev.graded"}}}));
        QVERIFY(model->slotReverseEngineer());
        QVERIFY(waitDone(pages, 60000));
    }
    QVERIFY(run(project.get(), {"DROP TABLE vtrev.graded"}));
    QStringList warnings;
    for (const QString& line : pages.lines) {
        if (line.startsWith("R|WARNING|"))
            warnings << line;
    }
    QCOMPARE(warnings,
        QStringList({"R|WARNING|vtrev.grade, used by 3 columns, was not read: choose Domains to bring it",
            "R|WARNING|The script does not make what is listed above as not held by the model: make it "
            "before "
            "running the script, or add it after."}));
    QCOMPARE(tableNamed(model, "vtrev.graded")->getColumn("a")->getDataType(), QString("vtrev.grade"));

    QSignalSpy generation(model, &PMModel::signalMessageGeneration);
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        QVERIFY(!model->getSQL().isEmpty());
    }
    QStringList generated;
    for (const QList<QVariant>& message : generation)
        if (message.at(0).toString() == "WARNING")
            generated << message.at(1).toString();
    QCOMPARE(generated,
        QStringList({"vtrev.grade, used by 3 columns, is not in the model: the script does not make "
                     "it, the database must have it"}));
    delete model;
}

// A table whose column defaults take the next values of sequences that the run did not read (one
// of its own schema, used by two columns; a serial column's; one of the public schema, which the
// server names without its schema): the Reverse page names each once with the number of its
// columns, and so does the Generation page while the model lacks it. Read with the table, they are
// named nowhere.
void TestPGReverse::unreadSequenceNamed()
{
    runQuietly(project.get(), {"DROP TABLE IF EXISTS vtrev.films", "DROP SEQUENCE IF EXISTS vtrev.film_ids",
                                  "DROP SEQUENCE IF EXISTS public.vtrev_legacy_ids"});
    QVERIFY(run(project.get(),
        {"CREATE SEQUENCE vtrev.film_ids", "CREATE SEQUENCE public.vtrev_legacy_ids",
            "CREATE TABLE vtrev.films (film_id integer NOT NULL DEFAULT nextval('vtrev.film_ids'), "
            "copy_id bigint DEFAULT nextval('vtrev.film_ids'), serial_id serial, "
            "legacy integer DEFAULT nextval('public.vtrev_legacy_ids'), title text)"}));
    const auto reverseInto = [this](PGModel* model, const QMap<QString, QStringList>& chosen, QStringList* warnings,
                                 QStringList* generated) {
        Pages pages(model);
        {
            ModalSeam::ScriptedAnswers answers;
            answers.push(selecting(chosen));
            QVERIFY(model->slotReverseEngineer());
            QVERIFY(waitDone(pages, 60000));
        }
        for (const QString& line : pages.lines) {
            if (line.startsWith("R|WARNING|"))
                *warnings << line;
        }
        QSignalSpy generation(model, &PMModel::signalMessageGeneration);
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        QVERIFY(!model->getSQL().isEmpty());
        for (const QList<QVariant>& message : generation)
            if (message.at(0).toString() == "WARNING")
                *generated << message.at(1).toString();
    };
    auto* model = new PGModel(project.get());
    QVERIFY(model->slotOpenEditor());
    QStringList warnings;
    QStringList generated;
    reverseInto(model, {{"Tables", {"vtrev.films"}}}, &warnings, &generated);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(warnings,
        QStringList({"R|WARNING|public.vtrev_legacy_ids, used by 1 column, was not read: choose Sequences to bring it",
            "R|WARNING|vtrev.film_ids, used by 2 columns, was not read: choose Sequences to bring it",
            "R|WARNING|vtrev.films_serial_id_seq, used by 1 column, was not read: choose Sequences to bring it",
            "R|WARNING|The script does not make what is listed above as not held by the model: make it "
            "before running the script, or add it after."}));
    QCOMPARE(generated,
        QStringList({"vtrev.film_ids, used by 2 columns, is not in the model: the script does not make "
                     "it, the database must have it",
            "vtrev.films_serial_id_seq, used by 1 column, is not in the model: the script does not make "
            "it, the database must have it",
            "vtrev_legacy_ids, used by 1 column, is not in the model: the script does not make "
            "it, the database must have it"}));
    delete model;

    model = new PGModel(project.get());
    QVERIFY(model->slotOpenEditor());
    warnings.clear();
    generated.clear();
    reverseInto(model,
        {{"Tables", {"vtrev.films"}},
            {"Sequences", {"public.vtrev_legacy_ids", "vtrev.film_ids", "vtrev.films_serial_id_seq"}}},
        &warnings, &generated);
    delete model;
    QVERIFY(run(project.get(), {"DROP TABLE vtrev.films", "DROP SEQUENCE vtrev.film_ids",
                                   "DROP SEQUENCE public.vtrev_legacy_ids"}));
    // (Choosing a sequence of the public schema has the Reverse page look at that schema, where
    // other tests may make what the model does not hold: only the sequences are looked for.)
    for (const char* sequence : {"film_ids", "films_serial_id_seq", "vtrev_legacy_ids"}) {
        QVERIFY2(warnings.filter(sequence).isEmpty(), qPrintable(warnings.join('\n')));
        QVERIFY2(generated.filter(sequence).isEmpty(), qPrintable(generated.join('\n')));
    }
}

// Control characters in a table's name and comment stay in the model, and the Reverse page says
// that a model file cannot hold them.
void TestPGReverse::controlCharactersNamed()
{
    QVERIFY(run(project.get(),
        {"CREATE TABLE vtrev.U&\"ctl\\0001a\" (id integer)",
            "COMMENT ON TABLE vtrev.U&\"ctl\\0001a\" IS E'c\\x01d'"}));
    auto* model = new PGModel(project.get());
    QVERIFY(model->slotOpenEditor());
    Pages pages(model);
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(selecting({{"Tables",
            {QString("vtrev.ctl\x01"
                     "a")}}}));
        QVERIFY(model->slotReverseEngineer());
        QVERIFY(waitDone(pages, 60000));
    }
    QVERIFY(run(project.get(), {"DROP TABLE vtrev.U&\"ctl\\0001a\""}));
    PMTableNormal* table = tableNamed(model,
        QString("vtrev.ctl\x01"
                "a"));
    QVERIFY2(table, qPrintable(pages.lines.join('\n')));
    QCOMPARE(table->getComment(),
        QString("c\x01"
                "d"));
    QVERIFY2(pages.lines.contains(
                 "R|WARNING|vtrev.ctl\\x01a: the name holds control characters, which a model file "
                 "cannot hold: saving the model leaves them out"),
        qPrintable(pages.lines.join('\n')));
    QVERIFY2(
        pages.lines.contains("R|WARNING|vtrev.ctl\\x01a: the comment \"c\\x01d\" holds control characters, "
                             "which a model file cannot hold: saving the model leaves them out"),
        qPrintable(pages.lines.join('\n')));
    delete model;
}

// Every word that the server does not take as a column or table name unquoted (its reserved
// words and those that may only name a type or a function) is quoted by the model.
void TestPGReverse::serverWordsQuoted()
{
    OdixStatement statement(project->getConnection());
    const QString sql = "SELECT word, catcode FROM pg_catalog.pg_get_keywords() ORDER BY word";
    QVERIFY(ODBCSucceeded(statement.doExecute(sql)));
    PGModel model(nullptr);
    const PMSqlQuoting& quoting = model.getSqlQuoting();
    int words = 0;
    while (ODBCSucceeded(statement.getFetch())) {
        const QString word = statement.getColumnText(1);
        const QString kind = statement.getColumnText(2);
        if (kind == "R" || kind == "T") {
            QVERIFY2(!quoting.getIsPlain(word), qPrintable(word + " " + kind));
            ++words;
        }
    }
    QVERIFY2(words > 80, qPrintable(QString::number(words)));
}

VT_TEST_MAIN(TestPGReverse)
#include "tst_pgreverse.moc"
