// A MySQL schema on the MariaDB test server read back through the plug-in, as a
// reverse-engineering run reads it (the model's name lists, each object's catalog reader, then the
// references between the tables read): columns with their flags, defaults and value lists, table
// options and comments, indexes with full text and prefix lengths, primary and unique keys tied to
// their indexes, foreign keys with all their column pairs, views, routines and triggers. The model
// is then saved and reopened, scripted through the script dialog, and the script run into the
// emptied database gives the tables the server had before.
#include "MYColumn.h"
#include "MYFunction.h"
#include "MYIndex.h"
#include "MYModel.h"
#include "MYProcedure.h"
#include "MYTable.h"
#include "MYTrigger.h"
#include "MYView.h"
#include "ModalSeam.h"
#include "PGServer.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMRefExpression.h"

#include <QTemporaryDir>

using pgserver::rows;
using pgserver::run;

namespace {

const char* const schemaName = "vt_my_reverse";

const char* const schema[] = {
    "CREATE TABLE customers (id INT UNSIGNED NOT NULL AUTO_INCREMENT, email VARCHAR(80) NOT NULL, "
    "note TEXT, code INT(6) UNSIGNED ZEROFILL, PRIMARY KEY (id), UNIQUE KEY uq_email (email), "
    "FULLTEXT KEY ft_note (note)) ENGINE=InnoDB COMMENT='who''s buying'",
    "CREATE TABLE orders (cust_id INT UNSIGNED NOT NULL, line INT NOT NULL, "
    "state ENUM('new','it''s done') NOT NULL DEFAULT 'new', amount DECIMAL(10,2) DEFAULT 0, "
    "label VARCHAR(40) DEFAULT 'it''s', created TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP, PRIMARY KEY "
    "(cust_id, line), KEY idx_label (label(10)), "
    "CONSTRAINT fk_cust FOREIGN KEY (cust_id) REFERENCES customers (id) ON DELETE CASCADE) ENGINE=InnoDB",
    "CREATE TABLE `lines` (cust_id INT UNSIGNED NOT NULL, line INT NOT NULL, pos INT NOT NULL, "
    "PRIMARY KEY (cust_id, line, pos), "
    "CONSTRAINT fk_order FOREIGN KEY (cust_id, line) REFERENCES orders (cust_id, line))",
    "CREATE VIEW big_orders AS SELECT cust_id, amount FROM orders WHERE amount > 100 WITH LOCAL CHECK OPTION",
    "CREATE FUNCTION twice(x INT) RETURNS INT DETERMINISTIC RETURN x * 2",
    "CREATE PROCEDURE touch() SELECT 1",
    "CREATE TRIGGER stamp BEFORE INSERT ON orders FOR EACH ROW SET NEW.label = UPPER(NEW.label)",
};

// The names of a list that belong to the test schema.
QStringList ours(const QStringList& names)
{
    return names.filter(QRegularExpression(QStringLiteral("^") + schemaName + QStringLiteral("\\.")));
}

// SHOW CREATE TABLE of each table, in name order.
QStringList tableTexts(OdixConnection* connection)
{
    QStringList texts;
    for (const char* table : {"customers", "lines", "orders"}) {
        OdixStatement statement(connection);
        if (!run(connection, QStringLiteral("SHOW CREATE TABLE %1.`%2`").arg(schemaName, table), &statement)
                 .isEmpty()
            || !ODBCSucceeded(statement.getFetch()))
            return {QStringLiteral("no table ") + table};
        texts << statement.getColumnText(2);
    }
    return texts;
}

// The object of class `Class` named `name` below `owner`, or null.
template<typename Class> Class* find(MVCModel* owner, const QString& name)
{
    const std::list<MVCModel*> found
        = owner->getModels(name, QString(), QString::fromLatin1(Class::staticMetaObject.className()), -1);
    return found.empty() ? nullptr : qobject_cast<Class*>(found.front());
}

// The key of `table` named `name`, or null.
PMKey* keyOf(PMTableBase* table, const QString& name)
{
    const std::list<MVCModel*> keys = table->getModels(name, QString(), QStringLiteral("PMKey"), -1);
    return keys.empty() ? nullptr : static_cast<PMKey*>(keys.front());
}

} // namespace

class TestMYReverse : public QObject
{
    Q_OBJECT

    pgserver::Session session;
    MYModel* model = nullptr;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void nameLists();
    void tables();
    void columns();
    void indexesAndKeys();
    void references();
    void schemaObjects();
    void scriptRecreatesTheTables();
};

void TestMYReverse::initTestCase()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("maria"));
    QVERIFY(session.doConnect(ds));
    OdixConnection* connection = session.connection;
    QCOMPARE(run(connection, QStringLiteral("DROP DATABASE IF EXISTS ") + schemaName), QString());
    QCOMPARE(run(connection, QStringLiteral("CREATE DATABASE ") + schemaName), QString());
    QCOMPARE(run(connection, QStringLiteral("USE ") + schemaName), QString());
    for (const char* statement : schema)
        QCOMPARE(run(connection, QString::fromLatin1(statement)), QString());

    model = new MYModel(nullptr);
    const QStringList tables = ours(model->getTableNames(connection));
    for (const QString& name : tables)
        model->getNewTable(QPoint(0, 0))->doLoad(connection, name);
    QVERIFY(model->doLoadReferences(connection, tables));
    for (const QString& name : ours(model->getViewNames(connection)))
        QVERIFY(model->getNewView(QPoint(0, 0))->doLoad(connection, name));
    for (const QString& name : ours(model->getFunctionNames(connection)))
        QVERIFY(model->getNewFunction()->doLoad(connection, name));
    for (const QString& name : ours(model->getProcedureNames(connection)))
        QVERIFY(model->getNewProcedure()->doLoad(connection, name));
    for (const QString& name : ours(model->getTriggerNames(connection)))
        QVERIFY(model->getNewTrigger()->doLoad(connection, name));
}

void TestMYReverse::cleanupTestCase()
{
    delete model;
    if (session.connection)
        run(session.connection, QStringLiteral("DROP DATABASE IF EXISTS ") + schemaName);
}

void TestMYReverse::nameLists()
{
    OdixConnection* connection = session.connection;
    QCOMPARE(ours(model->getTableNames(connection)),
        QStringList({"vt_my_reverse.customers", "vt_my_reverse.lines", "vt_my_reverse.orders"}));
    QCOMPARE(ours(model->getViewNames(connection)), QStringList({"vt_my_reverse.big_orders"}));
    QCOMPARE(ours(model->getFunctionNames(connection)), QStringList({"vt_my_reverse.twice"}));
    QCOMPARE(ours(model->getProcedureNames(connection)), QStringList({"vt_my_reverse.touch"}));
    QCOMPARE(ours(model->getTriggerNames(connection)), QStringList({"vt_my_reverse.stamp"}));
}

void TestMYReverse::tables()
{
    auto* customers = find<MYTable>(model, "vt_my_reverse.customers");
    QVERIFY(customers);
    QCOMPARE(customers->getType(), QString("InnoDB"));
    QCOMPARE(customers->getComment(), QString("who's buying"));
    QVERIFY(!customers->getRowFormat().isEmpty());
}

void TestMYReverse::columns()
{
    auto* customers = find<MYTable>(model, "vt_my_reverse.customers");
    auto* orders = find<MYTable>(model, "vt_my_reverse.orders");
    QVERIFY(customers && orders);
    auto* id = qobject_cast<MYColumn*>(customers->getColumn("id"));
    QVERIFY(id);
    QCOMPARE(id->getSQLCreate(false), QString("id INT(10) UNSIGNED NOT NULL AUTO_INCREMENT"));
    QVERIFY(id->getPrimaryKey());
    auto* code = qobject_cast<MYColumn*>(customers->getColumn("code"));
    QCOMPARE(code->getSQLCreate(false), QString("code INT(6) UNSIGNED ZEROFILL"));
    auto* state = qobject_cast<MYColumn*>(orders->getColumn("state"));
    QCOMPARE(state->getValues(), QStringList({"new", "it's done"}));
    QCOMPARE(state->getSQLCreate(false), QString("state ENUM('new','it''s done') NOT NULL DEFAULT 'new'"));
    QCOMPARE(orders->getColumn("amount")->getSQLCreate(false), QString("amount DECIMAL(10,2) DEFAULT 0.00"));
    QCOMPARE(orders->getColumn("label")->getDefault(), QString("'it''s'"));
    QCOMPARE(orders->getColumn("created")->getDefault(), QString("current_timestamp()"));
}

void TestMYReverse::indexesAndKeys()
{
    auto* customers = find<MYTable>(model, "vt_my_reverse.customers");
    auto* orders = find<MYTable>(model, "vt_my_reverse.orders");
    auto* note = qobject_cast<MYIndex*>(customers->getIndex("ft_note"));
    QVERIFY(note && note->getFullText() && !note->getUnique());
    auto* primary = keyOf(orders, "orders_pk");
    QVERIFY(primary && primary->getPrimary());
    QStringList pairs;
    for (MVCModel* m : primary->getModels(QString(), QString(), "PMRefExpression", -1))
        pairs << static_cast<PMRefExpression*>(m)->getChildColumn();
    QCOMPARE(pairs, QStringList({"cust_id", "line"}));
    PMIndex* primaryIndex = orders->getIndex("orders_pk");
    QVERIFY(primaryIndex && primaryIndex->getUnique() && primaryIndex->isUsedByPMKey());
    auto* unique = keyOf(customers, "uq_email");
    QVERIFY(unique && unique->getUnique() && customers->getIndex("uq_email")->isUsedByPMKey());
    auto* label = qobject_cast<MYIndex*>(orders->getIndex("idx_label"));
    QVERIFY(label);
    auto* labelColumn
        = static_cast<MYIndexColumn*>(label->getModels(QString(), QString(), "MYIndexColumn", -1).front());
    QCOMPARE(labelColumn->getLength(), QString("10"));
    QCOMPARE(label->getSQLCreate(false),
        QString("CREATE INDEX idx_label ON vt_my_reverse.orders\n(\n  label(10)\n);\n\n"));
}

// One reference per foreign key, the one over two columns included, with the pairs in key order.
void TestMYReverse::references()
{
    auto* lines = find<MYTable>(model, "vt_my_reverse.lines");
    auto* key = keyOf(lines, "fk_order");
    QVERIFY(key && key->getForeign());
    QCOMPARE(key->getSQLCreate(false),
        QString("\nALTER TABLE vt_my_reverse.`lines` ADD CONSTRAINT fk_order \nFOREIGN KEY ( cust_id,line )\n"
                "   REFERENCES vt_my_reverse.orders ( cust_id,line )\n    ON DELETE RESTRICT ON UPDATE "
                "RESTRICT;\n"));
    QCOMPARE(model->getModels(QString(), QString(), "PMReference", -1).size(), size_t(2));
}

void TestMYReverse::schemaObjects()
{
    auto* view = find<MYView>(model, "vt_my_reverse.big_orders");
    QVERIFY(view);
    QCOMPARE(view->getCheckOption(), QString("LOCAL"));
    QVERIFY(view->getDef().contains("orders"));
    auto* trigger = find<MYTrigger>(model, "vt_my_reverse.stamp");
    QVERIFY(trigger);
    QCOMPARE(trigger->getDef(),
        QString("BEFORE INSERT on vt_my_reverse.orders\n  FOR EACH ROW \nSET NEW.label = UPPER(NEW.label)"));
    auto* twice = find<MYFunction>(model, "vt_my_reverse.twice");
    QVERIFY(twice && twice->getCreateStatement().contains("RETURN x * 2"));
    QCOMPARE(twice->getDef(), QString("RETURN x * 2"));
    auto* touch = find<MYProcedure>(model, "vt_my_reverse.touch");
    QVERIFY(touch && touch->getCreateStatement().startsWith("CREATE"));
}

// The model saved and reopened, its whole script (drop part, then create part) run statement by
// statement into the database while it still holds the objects, and again once it is empty: the
// tables come back as the server had them.
void TestMYReverse::scriptRecreatesTheTables()
{
    OdixConnection* connection = session.connection;
    const QStringList before = tableTexts(connection);
    QTemporaryDir dir;
    const QString file = dir.filePath("reverse.MYModel");
    QVERIFY(model->doDataWrite(file));
    MYModel reopened(nullptr);
    QVERIFY(reopened.doDataRead(file));
    // Views, routines and triggers are dropped too, so that the script also runs where they exist.
    for (MVCModel* object : reopened.getChildren()) {
        if (object->inherits("PMView") || object->inherits("PMRoutine"))
            object->setCreateSQLDrop(true);
    }
    QString script;
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        script = reopened.getSQL();
    }
    QVERIFY(script.contains("CREATE TABLE vt_my_reverse.customers"));
    QVERIFY(script.contains("CREATE DEFINER="));
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& statement : script.split(";\n", Qt::SkipEmptyParts)) {
            const QString error = statement.trimmed().isEmpty() ? QString() : run(connection, statement);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        // The catalog gives every table its row format, which the script then names: the server
        // shows it for tables that took the default before.
        const QString after = tableTexts(connection).join('\n').replace(" ROW_FORMAT=DYNAMIC", "");
        QCOMPARE(after.split('\n'), before.join('\n').split('\n'));
        if (pass == 0) {
            QCOMPARE(run(connection, QStringLiteral("DROP DATABASE ") + schemaName), QString());
            QCOMPARE(run(connection, QStringLiteral("CREATE DATABASE ") + schemaName), QString());
            // The routines' statements, as the server gives them, name no database.
            QCOMPARE(run(connection, QStringLiteral("USE ") + schemaName), QString());
        }
    }
    QCOMPARE(rows(connection,
                 "SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = 'vt_my_reverse'"),
        QStringList({"1"}));
}

VT_TEST_MAIN(TestMYReverse)
#include "tst_myreverse.moc"
