// A PostgreSQL model built only through the property pages, end to end: a new table named on its
// General tab, its columns typed in the Columns grid (one of them edited further in its own
// dialog), a primary key made on the Keys tab, an index made on the Indexes tab, a view with its
// definition, a function that keeps the return type and language a new function starts with,
// a trigger function and a trigger on the table, each entered in its dialog through the modal
// seam. The model's create script then runs on the PostgreSQL test server, twice, whose catalog
// must show the table, the key, the index, the view, the functions and the trigger, which fires.
#include "FGWPropDialog.h"
#include "MVCPropTable.h"
#include "PGModel.h"
#include "PGPropIndex.h"
#include "PGPropFunction.h"
#include "PGPropIndexColumns.h"
#include "PGPropTrigger.h"
#include "PGFixture.h"
#include "PGServer.h"
#include "ServerClient.h"
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMPropDomain.h"
#include "PMFunction.h"
#include "PMTrigger.h"
#include "PMPropColumn.h"
#include "PMPropColumns.h"
#include "PMPropDataType.h"
#include "PMPropDefinition.h"
#include "PMPropIndexes.h"
#include "PMPropKey.h"
#include "PMPropKeyGeneral.h"
#include "PMPropKeys.h"
#include "PMPropRefColumns.h"
#include "PMPropTable.h"
#include "PMPropTableOptions.h"
#include "PMPropView.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "PagesFixture.h"
#include "TextEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using pages::open;
using pages::pick;
using pgserver::rows;
using pgserver::run;

namespace {

// The name field of a dialog's General tab (its first tab).
QLineEdit* nameField(PMPropObjectPage* page)
{
    return page->getTabWidget()->widget(0)->findChild<QLineEdit*>(QStringLiteral("name"));
}

// Answers the next dialog with OK after `action` ran on its page (null when of another class).
template<typename Page> void acceptNext(ModalSeam::ScriptedAnswers& answers, std::function<void(Page*)> action)
{
    answers.push(ModalSeam::Answer::accept([action](QDialog* dialog) {
        action(qobject_cast<Page*>(static_cast<FGWPropDialog*>(dialog)->getPage()));
    }));
}

} // namespace

class TestPGPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void modelFromPagesRuns();
    void deletedColumnLeavesNoKeyNamingIt_data();
    void deletedColumnLeavesNoKeyNamingIt();
    void domainsMadeInTheDialog();

private:
    pgserver::Session server;
    OdixConnection* connection = nullptr;
};

void TestPGPages::initTestCase()
{
    vttest::freshHome();
    VT_REQUIRE_DATA_SOURCE(ds, "pg");
    QVERIFY(server.doConnect(ds));
    connection = server.connection;
    QCOMPARE(run(connection, "DROP SCHEMA IF EXISTS vtpages CASCADE"), QString());
    QCOMPARE(run(connection, "CREATE SCHEMA vtpages"), QString());
}

void TestPGPages::cleanupTestCase()
{
    if (!connection)
        return;
    run(connection, "DROP SCHEMA IF EXISTS vtpages CASCADE");
    connection->doDisconnect();
}

void TestPGPages::modelFromPagesRuns()
{
    PGModel model(nullptr);
    PMTableNormal* table = model.getNewTable(QPoint(10, 10));
    QVERIFY(open<PMPropTable>(table, true, [&](PMPropTable* page) {
        QVERIFY(page);
        nameField(page)->setText(QStringLiteral("vtpages.items"));
        // A new table has nothing to drop on the server yet.
        auto* options = qobject_cast<PMPropTableOptions*>(page->getOptionsPage());
        QVERIFY(options);
        options->getDrop()->setChecked(false);

        // The columns, typed in the grid.
        PMPropColumns* columns = page->getColumnsPage();
        const struct
        {
            const char* name;
            const char* type;
            const char* length;
            bool mandatory;
        } typed[] = {{"id", "integer", "", true}, {"label", "character varying", "40", false},
            {"price", "integer", "", false}};
        for (const auto& c : typed) {
            columns->slotNew();
            const int row = columns->getTable()->rowCount() - 1;
            columns->getTable()->item(row, PMPropColumns::colName)->setText(QString::fromLatin1(c.name));
            QVERIFY2(pick(columns, row, PMPropColumns::colType, QString::fromLatin1(c.type)), c.type);
            columns->getTable()->item(row, PMPropColumns::colLength)->setText(QString::fromLatin1(c.length));
            columns->getTable()->item(row, PMPropColumns::colMandatory)->setCheckState(
                c.mandatory ? Qt::Checked : Qt::Unchecked);
        }
        QCOMPARE(columns->getTable()->rowCount(), 3);

        // The price gets another type in its own dialog.
        {
            ModalSeam::ScriptedAnswers answers;
            acceptNext<PMPropColumn>(answers, [](PMPropColumn* column) {
                QVERIFY(column);
                QComboBox* type = column->getDataTypePage()->getDataTypeChoice();
                const int entry = type->findText(QStringLiteral("numeric"), Qt::MatchStartsWith);
                QVERIFY(entry >= 0);
                type->setCurrentIndex(entry);
                emit type->activated(entry);
            });
            columns->getTable()->setCurrentCell(2, PMPropColumns::colName);
            columns->slotEdit();
        }

        // The primary key, on the Keys tab.
        {
            ModalSeam::ScriptedAnswers answers;
            acceptNext<PMPropKey>(answers, [](PMPropKey* key) {
                QVERIFY(key);
                key->getGeneral()->getNameField()->setText(QStringLiteral("items_pkey"));
                key->getGeneral()->getKindBox()->setCurrentIndex(1);
                PMPropRefColumns* pairs = key->getColumnsPage();
                pairs->slotNew();
                QVERIFY(pick(pairs, 0, 1, QStringLiteral("id")));
            });
            static_cast<PMPropTableNormal*>(page)->getKeysPage()->slotNew();
        }

        // The index, on the Indexes tab.
        {
            ModalSeam::ScriptedAnswers answers;
            acceptNext<PGPropIndex>(answers, [](PGPropIndex* index) {
                QVERIFY(index);
                nameField(index)->setText(QStringLiteral("items_label"));
                PGPropIndexColumns* grid = index->getColumnsPage();
                grid->slotNew();
                QVERIFY(pick(grid, 0, 1, QStringLiteral("label")));
            });
            page->getIndexesPage()->slotNew();
        }
    }));

    PMView* view = model.getNewView(QPoint(300, 10));
    QVERIFY(open<PMPropView>(view, true, [](PMPropView* page) {
        QVERIFY(page);
        nameField(page)->setText(QStringLiteral("vtpages.costly_items"));
        page->getDefinitionPage()->getEditor()->setText(
            QStringLiteral("SELECT id, label FROM vtpages.items WHERE price > 100;\n"));
    }));

    // A function with what a new one starts with (void, plpgsql), a trigger function and the
    // trigger, whose table is picked on its own page.
    PMFunction* touch = model.getNewFunction();
    QVERIFY(open<PGPropFunction>(touch, true, [](PGPropFunction* page) {
        QVERIFY(page);
        nameField(page)->setText(QStringLiteral("vtpages.touch"));
        QCOMPARE(page->getSignaturePage()->getReturnType()->text(), QStringLiteral("void"));
        QCOMPARE(page->getSignaturePage()->getLanguage()->currentText(), QStringLiteral("plpgsql"));
        page->getDefinitionPage()->getEditor()->setText(QStringLiteral("BEGIN\nEND;"));
    }));
    PMFunction* upper = model.getNewFunction();
    QVERIFY(open<PGPropFunction>(upper, true, [](PGPropFunction* page) {
        QVERIFY(page);
        nameField(page)->setText(QStringLiteral("vtpages.label_upper"));
        page->getSignaturePage()->getReturnType()->setText(QStringLiteral("trigger"));
        page->getDefinitionPage()->getEditor()->setText(
            QStringLiteral("BEGIN\n  NEW.label := upper(NEW.label);\n  RETURN NEW;\nEND;"));
    }));
    PMTrigger* trigger = model.getNewTrigger();
    QVERIFY(open<PGPropTrigger>(trigger, true, [](PGPropTrigger* page) {
        QVERIFY(page);
        nameField(page)->setText(QStringLiteral("items_upper"));
        QComboBox* table = page->getTablePage()->getTable();
        table->setCurrentIndex(table->findText(QStringLiteral("vtpages.items")));
        page->getDefinitionPage()->getEditor()->setText(QStringLiteral(
            " BEFORE INSERT OR UPDATE ON vtpages.items\n FOR EACH ROW EXECUTE FUNCTION vtpages.label_upper()"));
    }));

    // The model's create script, through its Create Database dialog.
    QString script;
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        script = model.getSQL();
    }
    QVERIFY2(script.contains(QStringLiteral("vtpages.items")), qPrintable(script));
    const QString error = run(connection, script);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A second time, over its own objects, now that the table is there to drop.
    table->setCreateSQLDrop(true);
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        script = model.getSQL();
    }
    const QString again = run(connection, script);
    QVERIFY2(again.isEmpty(), qPrintable(again.mid(again.lastIndexOf("=> "))));

    QCOMPARE(rows(connection,
                 "SELECT column_name || ' ' || data_type || ' ' || is_nullable FROM information_schema.columns "
                 "WHERE table_schema = 'vtpages' AND table_name = 'items' ORDER BY ordinal_position"),
        QStringList({"id integer NO", "label character varying YES", "price numeric YES"}));
    QCOMPARE(rows(connection,
                 "SELECT conname || ' ' || contype::text FROM pg_constraint "
                 "WHERE conrelid = 'vtpages.items'::regclass ORDER BY conname"),
        QStringList({"items_pkey p"}));
    QCOMPARE(rows(connection, "SELECT indexdef FROM pg_indexes WHERE schemaname = 'vtpages' ORDER BY indexname"),
        QStringList({"CREATE INDEX items_label ON vtpages.items USING btree (label)",
            "CREATE UNIQUE INDEX items_pkey ON vtpages.items USING btree (id)"}));
    QCOMPARE(rows(connection, "SELECT viewname FROM pg_views WHERE schemaname = 'vtpages'"),
        QStringList({"costly_items"}));

    QCOMPARE(rows(connection,
                 "SELECT p.proname || ' ' || pg_catalog.format_type(p.prorettype, NULL) || ' ' || l.lanname "
                 "FROM pg_proc p JOIN pg_language l ON l.oid = p.prolang "
                 "WHERE p.pronamespace = 'vtpages'::regnamespace ORDER BY 1"),
        QStringList({"label_upper trigger plpgsql", "touch void plpgsql"}));
    QCOMPARE(run(connection, "INSERT INTO vtpages.items (id, label) VALUES (1, 'abc')"), QString());
    QCOMPARE(rows(connection, "SELECT label FROM vtpages.items"), QStringList({"ABC"}));

    QCOMPARE(run(connection, "DROP VIEW vtpages.costly_items"), QString());
    QCOMPARE(run(connection, "DROP TABLE vtpages.items"), QString());
    QCOMPARE(rows(connection, "SELECT relname FROM pg_class WHERE relnamespace = 'vtpages'::regnamespace"),
        QStringList());
}

namespace {

// The shop of the sample: customer (key customer_id, unique email), orders (key order_id, a
// foreign key to customer, an index on customer_id and one on customer_id and ordered_on) and
// order_line (key order_id and line_no, a foreign key to orders), in the schema vtdel.
struct Shop
{
    PGModel model{nullptr};
    QMap<QString, PMTableNormal*> tables;

    Shop()
    {
        using namespace pgfixture;
        auto add = [this](const QString& name, const QRect& box, const QStringList& columns) {
            PMTableNormal* t = table(model, QStringLiteral("vtdel.") + name, box);
            for (const QString& c : columns)
                column(t, c, QStringLiteral("integer"), QString(), true);
            tables.insert(name, t);
            return t;
        };
        PMTableNormal* customer = add(QStringLiteral("customer"), QRect(20, 20, 200, 120),
            {QStringLiteral("customer_id"), QStringLiteral("email")});
        key(customer, QStringLiteral("customer_pkey"), 1, {QStringLiteral("customer_id")});
        key(customer, QStringLiteral("customer_email_key"), 2, {QStringLiteral("email")});
        PMTableNormal* orders = add(QStringLiteral("orders"), QRect(20, 240, 200, 120),
            {QStringLiteral("order_id"), QStringLiteral("customer_id"), QStringLiteral("ordered_on")});
        key(orders, QStringLiteral("orders_pkey"), 1, {QStringLiteral("order_id")});
        index(orders, QStringLiteral("orders_customer"), {QStringLiteral("customer_id")});
        index(orders, QStringLiteral("orders_customer_day"), {QStringLiteral("customer_id"), QStringLiteral("ordered_on")});
        foreignKey(model, orders, customer, QStringLiteral("orders_customer_id_fkey"),
            {{QStringLiteral("customer_id"), QStringLiteral("customer_id")}});
        PMTableNormal* line = add(QStringLiteral("order_line"), QRect(400, 240, 200, 120),
            {QStringLiteral("order_id"), QStringLiteral("line_no"), QStringLiteral("quantity")});
        key(line, QStringLiteral("order_line_pkey"), 1, {QStringLiteral("order_id"), QStringLiteral("line_no")});
        foreignKey(model, line, orders, QStringLiteral("order_line_order_id_fkey"),
            {{QStringLiteral("order_id"), QStringLiteral("order_id")}});
    }

    // Every key, index and reference of the model as "table: name (columns)", sorted; a reference
    // as "line: child -> parent (pairs)".
    QStringList parts()
    {
        QStringList list;
        for (PMTableNormal* t : std::as_const(tables)) {
            for (MVCModel* object : t->getModels(QString(), QString(), QStringLiteral("PMKey"), 1)) {
                QStringList pairs;
                for (MVCModel* pair : static_cast<PMKey*>(object)->getRefExpressionColumns())
                    pairs << pair->getName();
                list << t->getName() + QStringLiteral(": ") + object->getName() + QStringLiteral(" (")
                        + pairs.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
            for (MVCModel* object : t->getModels(QString(), QString(), QStringLiteral("PMIndex"), 1)) {
                QStringList columns;
                for (MVCModel* c : object->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), 1))
                    columns << c->getName();
                list << t->getName() + QStringLiteral(": ") + object->getName() + QStringLiteral(" (")
                        + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
        }
        for (MVCModel* object : model.getModels(QString(), QString(), QStringLiteral("PMReference"), 1)) {
            auto* line = static_cast<PMReference*>(object);
            list << QStringLiteral("line: ") + line->getChildTable() + QStringLiteral(" -> ") + line->getParentTable();
        }
        list.sort();
        return list;
    }
};

} // namespace

// Domains made in their dialog: the type list offers the model's other domains, the enumeration
// its columns use and the array form of each type; a domain over an array, one whose statement is
// a manual text of the Preview page and one with two named checks run on the server, twice, and
// the checks read back under their names.
void TestPGPages::domainsMadeInTheDialog()
{
    QCOMPARE(run(connection, "CREATE TYPE vtpages.mood AS ENUM ('sad', 'ok', 'happy')"), QString());
    connection->doCommit();
    PGModel model(nullptr);
    PMDomain* positive = model.getNewDomain();
    positive->setName("vtpages.positive");
    positive->setDataType("integer");
    positive->setServerCheck("CONSTRAINT positive_above CHECK (VALUE > 0)\n   CONSTRAINT positive_below CHECK (VALUE < 100)");
    PMTableNormal* table = model.getNewTable(QPoint(10, 10));
    table->setName("vtpages.moods");
    PMColumn* feeling = table->getNewColumn();
    feeling->setName("feeling");
    feeling->setDataType("vtpages.mood");
    PMColumn* levels = table->getNewColumn();
    levels->setName("levels");
    levels->setDomain(positive);
    levels->setVector("1");

    const struct
    {
        const char* name;
        const char* entry;
    } made[] = {{"vtpages.scores", "integer[]"}, {"vtpages.positives", "vtpages.positive[]"},
        {"vtpages.feelings", "vtpages.mood[]"}, {"vtpages.nonempty", "integer"}};
    QList<PMDomain*> domains;
    for (const auto& m : made) {
        PMDomain* domain = model.getNewDomain();
        QVERIFY(open<PMPropDomain>(domain, true, [&](PMPropDomain* page) {
            QVERIFY(page);
            nameField(page)->setText(QString::fromLatin1(m.name));
            QComboBox* types = page->getDataTypePage()->getDataTypeChoice();
            for (const char* offered : {"integer[]", "vtpages.positive", "vtpages.positive[]", "vtpages.mood",
                     "vtpages.mood[]", "text[]"})
                QVERIFY2(types->findText(QString::fromLatin1(offered)) >= 0, offered);
            QVERIFY(types->findText(QString::fromLatin1(m.name)) < 0);
            types->setCurrentIndex(types->findText(QString::fromLatin1(m.entry)));
        }));
        QCOMPARE(domain->getDataType(), QString::fromLatin1(m.entry));
        domains << domain;
    }
    // Reopened, the dialog shows the stored type as one of its entries.
    QVERIFY(!open<PMPropDomain>(domains.at(1), false, [](PMPropDomain* page) {
        QCOMPARE(page->getDataTypePage()->getDataTypeChoice()->currentText(), QString("vtpages.positive[]"));
        QVERIFY(!page->getDataTypePage()->getKeepsUnknownType());
    }));
    QVERIFY(domains.at(0)->getSQLCreate(false).startsWith("CREATE DOMAIN vtpages.scores AS integer[]"));
    // The Preview page's manual text is the statement the script writes.
    const QString manual = "CREATE DOMAIN vtpages.nonempty AS integer[] CONSTRAINT arr_nonempty CHECK "
                           "(cardinality(VALUE) > 0);\n";
    domains.at(3)->setIsCreateSQLCreateManual(true);
    domains.at(3)->setCreateSQLCreateManual(manual);
    QCOMPARE(domains.at(3)->getSQLCreate(false), manual);
    for (MVCModel* object : model.getChildren())
        object->setCreateSQLDrop(true);

    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept());
    const QString script = model.getSQL();
    QVERIFY2(script.contains(manual), qPrintable(script));
    QVERIFY2(script.contains("CONSTRAINT positive_above CHECK (VALUE > 0)"), qPrintable(script));
    const vttest::DataSource ds = vttest::dataSource(QStringLiteral("pg"));
    for (int pass = 0; pass < 2; ++pass)
        QCOMPARE(serverclient::runClient(ds, QStringLiteral("vantorel_test"), script), QString());
    QCOMPARE(rows(connection,
                 "SELECT t.typname || ' ' || pg_catalog.format_type(t.typbasetype, t.typtypmod) FROM pg_catalog.pg_type t "
                 "JOIN pg_catalog.pg_namespace n ON n.oid = t.typnamespace WHERE n.nspname = 'vtpages' "
                 "AND t.typtype = 'd' ORDER BY 1"),
        QStringList({"feelings vtpages.mood[]", "nonempty integer[]", "positive integer", "positives vtpages.positive[]",
            "scores integer[]"}));
    QCOMPARE(rows(connection,
                 "SELECT conname FROM pg_catalog.pg_constraint WHERE contypid = CAST('vtpages.nonempty' AS regtype) "
                 "UNION ALL SELECT conname FROM pg_catalog.pg_constraint WHERE contypid = "
                 "CAST('vtpages.positive' AS regtype) ORDER BY 1"),
        QStringList({"arr_nonempty", "positive_above", "positive_below"}));
    // Read back, each check keeps its name.
    PGModel reread(nullptr);
    PMDomain* back = reread.getNewDomain();
    QVERIFY(back->doLoad(connection, "vtpages.positive"));
    QCOMPARE(back->getServerCheck(),
        QString("CONSTRAINT positive_above CHECK (VALUE > 0)\n   CONSTRAINT positive_below CHECK (VALUE < 100)"));
    PMDomain* array = reread.getNewDomain();
    QVERIFY(array->doLoad(connection, "vtpages.positives"));
    QCOMPARE(array->getDataType(), QString("vtpages.positive[]"));
    // A column that holds an array of a domain keeps its brackets when read back.
    PMTableNormal* moods = reread.getNewTable(QPoint(0, 0));
    QVERIFY(moods->doLoad(connection, "vtpages.moods"));
    PMColumn* read = moods->getColumn("levels");
    QVERIFY(read);
    QCOMPARE(read->getDomain(), back);
    QCOMPARE(read->getSQLCreate(false), QString("levels vtpages.positive[]"));
}

void TestPGPages::deletedColumnLeavesNoKeyNamingIt_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("yes");
    // What the question names, and what is gone or changed after OK.
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QStringList>("changed");
    QTest::newRow("a child column of a foreign key and of two indexes")
        << "orders" << "customer_id" << true
        << QStringList {"index orders_customer", "index orders_customer_day",
               "key orders_customer_id_fkey"}
        << QStringList {"vtdel.orders: orders_customer (customer_id)",
               "vtdel.orders: orders_customer_day (customer_id, ordered_on)",
               "vtdel.orders: orders_customer_id_fkey (customer_id -> customer_id)",
               "line: vtdel.orders -> vtdel.customer"}
        << QStringList {"vtdel.orders: orders_customer_day (ordered_on)"};
    QTest::newRow("a primary key column that another table refers to")
        << "customer" << "customer_id" << true
        << QStringList {"foreign key orders_customer_id_fkey of table vtdel.orders", "key customer_pkey"}
        << QStringList {"vtdel.customer: customer_pkey (customer_id -> )",
               "vtdel.orders: orders_customer_id_fkey (customer_id -> customer_id)",
               "line: vtdel.orders -> vtdel.customer"}
        << QStringList();
    QTest::newRow("one of two columns of a primary key")
        << "order_line" << "line_no" << true << QStringList {"key order_line_pkey"}
        << QStringList {"vtdel.order_line: order_line_pkey (order_id -> , line_no -> )"}
        << QStringList {"vtdel.order_line: order_line_pkey (order_id -> )"};
    QTest::newRow("No keeps the column") << "orders" << "customer_id" << false
                                        << QStringList {"index orders_customer", "index orders_customer_day",
                                               "key orders_customer_id_fkey"}
                                        << QStringList() << QStringList();
    QTest::newRow("a column nothing names") << "order_line" << "quantity" << true << QStringList()
                                            << QStringList() << QStringList();
}

// Delete on the Columns tab of a table's dialog, then OK: a column that keys, indexes or foreign
// keys name is deleted only when the user says so, told what names it; then none of them names
// it, one left without columns is gone (a foreign key with its line), and the script runs twice.
void TestPGPages::deletedColumnLeavesNoKeyNamingIt()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, yes);
    QFETCH(QStringList, named);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, changed);
    Shop shop;
    PMTableNormal* edited = shop.tables.value(table);
    const QStringList before = shop.parts();
    QStringList expected = before;
    for (const QString& part : std::as_const(gone))
        QVERIFY2(expected.removeOne(part), qPrintable(part + QStringLiteral(" in ") + before.join('|')));
    expected << changed;
    expected.sort();

    QString asked;
    int rowsLeft = -1;
    ModalSeam::ScriptedAnswers answers(ModalSeam::AnswerInWindow);
    answers.push(ModalSeam::Answer::accept([&](QDialog* dialog) {
        auto* page = qobject_cast<PMPropTable*>(static_cast<FGWPropDialog*>(dialog)->getPage());
        QVERIFY(page);
        PMPropColumns* columns = page->getColumnsPage();
        page->getTabWidget()->setCurrentWidget(columns);
        QTableWidget* grid = columns->getTable();
        const int rows = grid->rowCount();
        for (int r = 0; r < rows; ++r) {
            if (columns->getCellText(r, PMPropColumns::colName) == column)
                grid->setCurrentCell(r, PMPropColumns::colName);
        }
        QCOMPARE(columns->getCellText(grid->currentRow(), PMPropColumns::colName), column);
        const int questions = int(answers.requests().size());
        answers.push(ModalSeam::Answer::button(yes ? QMessageBox::Yes : QMessageBox::No));
        QPushButton* remove = columns->getButton(MVCPropTable::buttonDeleteRow);
        QTest::mouseClick(remove, Qt::LeftButton, Qt::NoModifier, remove->rect().center());
        if (int(answers.requests().size()) > questions)
            asked = answers.requests().last().text;
        rowsLeft = grid->rowCount();
        QCOMPARE(rowsLeft, yes ? rows - 1 : rows);
    }));
    QVERIFY(edited->slotProperties(nullptr));
    QVERIFY(rowsLeft >= 0);
    if (named.isEmpty()) {
        QVERIFY2(asked.isEmpty(), qPrintable(asked));
    } else {
        QVERIFY2(asked.startsWith(QStringLiteral("Column %1 is used by:").arg(column)), qPrintable(asked));
        for (const QString& name : std::as_const(named))
            QVERIFY2(asked.contains(QLatin1Char('\n') + name + QLatin1Char('\n')), qPrintable(asked));
    }
    QCOMPARE(bool(edited->getColumn(column)), !yes);
    QCOMPARE(shop.parts(), yes ? expected : before);
    if (!yes)
        return;

    // Nothing names the column any more: no column pair of a key of the table, nor of a foreign
    // key that refers to the table, no index column.
    for (MVCModel* object : shop.model.getModels(QString(), QString(), QStringLiteral("PMKey"), -1)) {
        auto* key = static_cast<PMKey*>(object);
        for (MVCModel* p : key->getRefExpressionColumns()) {
            auto* pair = static_cast<PMRefExpression*>(p);
            QVERIFY2(key->getParent() != edited || pair->getChildColumn() != column, qPrintable(key->getName()));
            QVERIFY2(key->getParentTableObject() != edited || pair->getParentColumn() != column,
                qPrintable(key->getName()));
        }
    }
    for (MVCModel* index : edited->getModels(QString(), QString(), QStringLiteral("PMIndex"), 1)) {
        for (MVCModel* member : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), 1))
            QVERIFY2(member->getName() != column, qPrintable(index->getName()));
    }

    // Each column is marked as a key column of a kind while a key of that kind holds it.
    for (PMTableNormal* t : std::as_const(shop.tables)) {
        for (MVCModel* c : t->getModels(QString(), QString(), QStringLiteral("PMColumn"), 1)) {
            bool primary = false;
            bool foreign = false;
            for (MVCModel* object : t->getModels(QString(), QString(), QStringLiteral("PMKey"), 1)) {
                auto* key = static_cast<PMKey*>(object);
                for (MVCModel* pair : key->getRefExpressionColumns()) {
                    const bool holds = static_cast<PMRefExpression*>(pair)->getChildColumn() == c->getName();
                    primary = primary || (holds && key->getPrimary());
                    foreign = foreign || (holds && key->getForeign());
                }
            }
            auto* column = static_cast<PMColumn*>(c);
            const QByteArray where = (t->getName() + QLatin1Char('.') + c->getName()).toUtf8();
            QVERIFY2(column->getPrimaryKey() == primary, where.constData());
            QVERIFY2(column->getForeignKey() == foreign, where.constData());
        }
    }

    // The model's script runs on the server, twice.
    QString script;
    {
        ModalSeam::ScriptedAnswers create;
        create.push(ModalSeam::Answer::accept());
        script = shop.model.getSQL();
    }
    QCOMPARE(run(connection, "DROP SCHEMA IF EXISTS vtdel CASCADE; CREATE SCHEMA vtdel"), QString());
    for (int time = 0; time < 2; ++time) {
        const QString error = run(connection, script);
        QVERIFY2(error.isEmpty(), qPrintable(QString::number(time + 1) + QStringLiteral(": ") + error));
    }
    QCOMPARE(rows(connection,
                 QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'vtdel' "
                                "AND table_name = '%1' AND column_name = '%2'")
                     .arg(table, column)),
        QStringList {QStringLiteral("0")});
    run(connection, "DROP SCHEMA IF EXISTS vtdel CASCADE");
}

VT_TEST_MAIN(TestPGPages)
#include "tst_pgpages.moc"
