// Foreign keys in the whole script of each dialect, as the Create Database dialog's "Include FK
// outside table definition" says: ticked, the references write every foreign key after the
// tables; unticked, a table writes its own foreign keys where their parent table stands before it
// (the table itself, or one the script made earlier) and the references write the rest once the
// tables are there. Either way each foreign key is written once, after its parent table: the
// script of a model whose child tables come first (a chain, a table that refers to itself, two
// tables that refer to each other) runs twice on PostgreSQL and on MariaDB through their clients,
// and the Oracle and SQL Server texts add each foreign key once, after both its tables.
#include "FGWTabDialog.h"
#include "MSSModel.h"
#include "MYModel.h"
#include "ModalSeam.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PGServer.h"
#include "PMFixture.h"
#include "PMPropCreateDatabase.h"
#include "ServerClient.h"
#include "SqlPlusScript.h"
#include "VtTest.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <memory>

using namespace pmfixture;
using serverclient::runClient;

namespace {

const QString database = QStringLiteral("vtfkorder");

// A dialect's model and how it writes the shop below.
struct Dialect
{
    std::function<PMModel*()> make;
    QString schema; // the tables' schema, with its point
    QString integer;
    QString text;
};

Dialect dialect(const QString& name)
{
    if (name == "PostgreSQL")
        return {[] { return new PGModel(nullptr); }, database + '.', "integer", "varchar"};
    if (name == "MySQL")
        return {[] { return new MYModel(nullptr); }, QString(), "INT", "VARCHAR"};
    if (name == "Oracle")
        return {[] { return new ORAModel(nullptr); }, "HR.", "NUMBER", "VARCHAR2"};
    return {[] { return new MSSModel(nullptr); }, "dbo.", "INT", "VARCHAR"};
}

// A foreign key of the shop: the child table, its column, the parent table.
struct ForeignKey
{
    const char* name;
    const char* child;
    const char* column;
    const char* parent;
};

// Each child table before its parent: an order line before its order and product, the order
// before its customer, a category that refers to itself, and a pair that refer to each other.
const char* const tableNames[] = {"item", "orders", "customer", "product", "category", "left_side", "right_side"};
const ForeignKey foreignKeys[] = {
    {"fk_item_order", "item", "order_id", "orders"},
    {"fk_item_product", "item", "product_id", "product"},
    {"fk_order_customer", "orders", "customer_id", "customer"},
    {"fk_category_parent", "category", "parent_id", "category"},
    {"fk_left_right", "left_side", "right_id", "right_side"},
    {"fk_right_left", "right_side", "left_id", "left_side"},
};

// The shop in the model: each table has the key id, and the columns its foreign keys name.
void buildShop(PMModel& model, const Dialect& d)
{
    QMap<QString, PMTableNormal*> tables;
    int x = 10;
    for (const char* name : tableNames) {
        PMTableNormal* t = table(model, d.schema + name, QRect(x, 10, 160, 120));
        x += 200;
        PMColumn* id = column(t, "id", d.integer);
        id->setMandatory(true);
        column(t, "label", d.text, "20");
        key(t, QStringLiteral("pk_") + name, 1, {"id"});
        tables.insert(name, t);
    }
    for (const ForeignKey& fk : foreignKeys) {
        PMTableNormal* child = tables.value(fk.child);
        if (!child->getColumn(fk.column))
            column(child, fk.column, d.integer);
        reference(model, child, tables.value(fk.parent), fk.name, {{fk.column, "id"}});
    }
}

// The model's script through its Create Database dialog, "Include FK outside table definition"
// ticked or not on its Advanced page, every object dropped before it is made.
QString scriptOf(PMModel& model, bool outside)
{
    for (MVCModel* object : model.getChildren())
        object->setCreateSQLDrop(true);
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept([outside](QDialog* dialog) {
        QTabWidget* tabs = static_cast<FGWTabDialog*>(dialog)->getTabWidget();
        auto* advanced = qobject_cast<PMPropCreateDatabase*>(tabs->widget(tabs->count() - 1));
        QVERIFY(advanced);
        advanced->getForeignKeysOutsideBox()->setChecked(outside);
    }));
    return model.getSQL();
}

// Where the table is made in the script (its CREATE TABLE), or -1.
qsizetype madeAt(const QString& script, const QString& table)
{
    const QRegularExpression made(
        "CREATE TABLE [\\w.\"\\[\\]]*\\b" + table + "\\b", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = made.match(script);
    return match.hasMatch() ? match.capturedStart() : -1;
}

} // namespace

class TestScriptForeignKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachKeyOnceAfterItsParent_data();
    void eachKeyOnceAfterItsParent();
    void cleanupTestCase();
};

void TestScriptForeignKeys::initTestCase()
{
    vttest::freshHome();
}

void TestScriptForeignKeys::eachKeyOnceAfterItsParent_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<bool>("outside");
    for (const char* name : {"PostgreSQL", "MySQL", "Oracle", "SQL Server"}) {
        QTest::addRow("%s, inside the tables", name) << QString(name) << false;
        QTest::addRow("%s, after the tables", name) << QString(name) << true;
    }
}

void TestScriptForeignKeys::eachKeyOnceAfterItsParent()
{
    QFETCH(QString, dialect);
    QFETCH(bool, outside);
    const Dialect d = ::dialect(dialect);
    std::unique_ptr<PMModel> model(d.make());
    buildShop(*model, d);
    const QString script = scriptOf(*model, outside);
    QCOMPARE(bool(model->getCreateOption() & PMModel::createForeignKeysOutside), outside);

    // Each foreign key is added once, after both its tables are made.
    for (const ForeignKey& fk : foreignKeys) {
        const QRegularExpression added(
            QStringLiteral("CONSTRAINT [\"`\\[]?") + fk.name + QStringLiteral("[\"`\\]]?\\s+FOREIGN KEY"),
            QRegularExpression::CaseInsensitiveOption);
        QStringList found;
        for (auto it = added.globalMatch(script); it.hasNext();)
            found << it.next().captured();
        QVERIFY2(found.size() == 1, qPrintable(QString("%1 added %2 times:\n%3").arg(fk.name).arg(found.size()).arg(script)));
        const qsizetype at = added.match(script).capturedStart();
        for (const char* table : {fk.child, fk.parent}) {
            const qsizetype made = madeAt(script, table);
            QVERIFY2(made >= 0 && made < at, qPrintable(QString("%1 before %2:\n%3").arg(fk.name, table, script)));
        }
    }
    // Unticked, a foreign key whose parent stands before its table is written by the table:
    // the table that refers to itself adds its key before the next table is made.
    if (!outside)
        QVERIFY2(script.indexOf("fk_category_parent") < madeAt(script, "left_side"), qPrintable(script));

    if (dialect == "Oracle") {
        const sqlplus::Script read = sqlplus::split(script);
        QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
        return;
    }
    if (dialect == "SQL Server")
        return;

    // The script runs twice: into an empty database and over what it made.
    VT_REQUIRE_DATA_SOURCE(ds, dialect == "PostgreSQL" ? "pg" : "maria");
    const QString fresh = "DROP DATABASE IF EXISTS " + database + ";\nCREATE DATABASE " + database + ";\n";
    if (dialect == "PostgreSQL") {
        QCOMPARE(runClient(ds, "vantorel_test", fresh), QString());
        QCOMPARE(runClient(ds, database, "CREATE SCHEMA " + database + ";\n"), QString());
    } else {
        pgserver::Session maria;
        QVERIFY(maria.doConnect(ds));
        QCOMPARE(pgserver::run(maria.connection, "DROP DATABASE IF EXISTS " + database), QString());
        QCOMPARE(pgserver::run(maria.connection, "CREATE DATABASE " + database), QString());
    }
    QCOMPARE(runClient(ds, database, script), QString());
    QCOMPARE(runClient(ds, database, script), QString());
    // The server holds every foreign key once.
    QStringList keys;
    const QString query = dialect == "PostgreSQL"
        ? "SELECT conname FROM pg_constraint WHERE contype = 'f' AND connamespace = '" + database
            + "'::regnamespace ORDER BY 1;\n"
        : "SELECT constraint_name FROM information_schema.referential_constraints WHERE constraint_schema = '"
            + database + "' ORDER BY 1;\n";
    QCOMPARE(runClient(ds, database, query, &keys), QString());
    QStringList expected;
    for (const ForeignKey& fk : foreignKeys)
        expected << fk.name;
    expected.sort();
    QCOMPARE(keys, expected);
}

void TestScriptForeignKeys::cleanupTestCase()
{
    const vttest::DataSource pg = vttest::dataSource("pg");
    if (!pg.dsn.isEmpty())
        runClient(pg, "vantorel_test", "DROP DATABASE IF EXISTS " + database + ";\n");
    const vttest::DataSource maria = vttest::dataSource("maria");
    pgserver::Session session;
    if (!maria.dsn.isEmpty() && session.doConnect(maria))
        pgserver::run(session.connection, "DROP DATABASE IF EXISTS " + database);
}

VT_TEST_MAIN(TestScriptForeignKeys)
#include "tst_scriptforeignkeys.moc"
