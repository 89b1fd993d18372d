// A MySQL model's script where the user runs it, driven through the main window on the MariaDB
// test server: a database with rows, a view, routines and a trigger whose bodies name its tables
// (with their database, and a table of another database) is reverse engineered through the
// command and its selection dialog; the project is then connected to a second database, and the
// script that the Create Database command puts into a new SQL file of the project runs from that
// file's editor. The second database gets the objects, working on its own tables; the first one
// stays as it was, row for row. The selection dialog lists the server's own databases only when
// its check box asks for them.
#include "VtTest.h"
#include "ProgramSetUp.h"

#include "FGWMultiSelect.h"
#include "FGWTabDialog.h"
#include "ModalSeam.h"
#include "OdixConnection.h"
#include "PGServer.h"
#include "PMModel.h"
#include "ReverseFixture.h"
#include "SQLFile.h"
#include "SQLFileEditor.h"
#include "VTPlugins.h"
#include "VTProject.h"
#include "VTWorkspace.h"
#include "Vantorel.h"

#include <QCheckBox>
#include <QFile>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>

using pgserver::rows;
using pgserver::run;
using namespace reversefixture;

namespace {

const QString source = QStringLiteral("vt_run_shop");
const QString target = QStringLiteral("vt_run_shop2");
const QString other = QStringLiteral("vt_run_rates");
// The data source of the second database, which the test defines for itself.
const QString targetDsn = QStringLiteral("VantorelTestMariaRunTarget");

// The source database: tables with rows, a view, a function and a procedure and a trigger whose
// bodies name the tables with their database (and once a table of another database), and texts
// that hold the database's name in a string literal and a comment.
const char* const sourceSchema[] = {
    "CREATE TABLE customer (id INT NOT NULL, name VARCHAR(40) NOT NULL, PRIMARY KEY (id))",
    "CREATE TABLE orders (id INT NOT NULL, customer INT NOT NULL, amount DECIMAL(10,2) NOT NULL, "
    "PRIMARY KEY (id), CONSTRAINT fk_orders_customer FOREIGN KEY (customer) REFERENCES customer (id))",
    "CREATE TABLE log (id INT NOT NULL AUTO_INCREMENT, what VARCHAR(80) NOT NULL, PRIMARY KEY (id))",
    "INSERT INTO customer VALUES (1, 'Ada'), (2, 'Bob')",
    "INSERT INTO orders VALUES (10, 1, 25.00), (11, 1, 5.50), (12, 2, 40.00)",
    "INSERT INTO log (what) VALUES ('opened')",
    "CREATE VIEW big_orders AS SELECT o.id, c.name, o.amount FROM vt_run_shop.orders o "
    "JOIN `vt_run_shop`.customer c ON c.id = o.customer WHERE o.amount > 10",
    "CREATE FUNCTION customer_total(c INT) RETURNS DECIMAL(12,2) READS SQL DATA\n"
    "BEGIN\n  DECLARE t DECIMAL(12,2);\n  -- sums vt_run_shop.orders\n"
    "  SELECT SUM(amount) INTO t FROM `vt_run_shop` . `orders` WHERE customer = c;\n"
    "  RETURN IFNULL(t, 0) * (SELECT factor FROM vt_run_rates.factors WHERE id = 1);\nEND",
    "CREATE PROCEDURE add_order(IN i INT, IN c INT, IN a DECIMAL(10,2))\n"
    "BEGIN\n  INSERT INTO vt_run_shop.orders VALUES (i, c, a);\n"
    "  INSERT INTO `vt_run_shop`.`log` (what) VALUES ('vt_run_shop.orders: added');\nEND",
    "CREATE TRIGGER orders_logged AFTER INSERT ON orders FOR EACH ROW\n"
    "INSERT INTO vt_run_shop.log (what) VALUES (CONCAT('`vt_run_shop`.orders ', NEW.id))",
};

// `name` between backquotes.
QString quoted(const QString& name)
{
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

// The first column of each row of `sql`, joined with "|".
QString joined(OdixConnection* connection, const QString& sql)
{
    return rows(connection, sql).join(QLatin1Char('|'));
}

// What a database holds: every table's rows in key order, and what the server shows of each
// view, routine and trigger.
QMap<QString, QString> contents(OdixConnection* connection, const QString& database)
{
    // A fresh transaction sees what other sessions made meanwhile, and ending it leaves the
    // objects read unlocked for the script.
    connection->doCommit();
    QMap<QString, QString> texts;
    const QString literal = QLatin1Char('\'') + database + QLatin1Char('\'');
    for (const QString& table : rows(connection,
             "SELECT table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE' AND "
             "table_schema = " + literal + " ORDER BY 1")) {
        QStringList columns = rows(connection,
            "SELECT column_name FROM information_schema.columns WHERE table_schema = " + literal
                + " AND table_name = '" + table + "' ORDER BY ordinal_position");
        for (QString& column : columns)
            column = quoted(column);
        texts.insert("TABLE " + table,
            joined(connection,
                QStringLiteral("SELECT CONCAT_WS(',', %1) FROM %2.%3 ORDER BY 1")
                    .arg(columns.join(QLatin1Char(',')), quoted(database), quoted(table))));
    }
    for (const QString& view : rows(connection,
             "SELECT table_name FROM information_schema.views WHERE table_schema = " + literal + " ORDER BY 1"))
        texts.insert("VIEW " + view,
            joined(connection,
                "SELECT view_definition FROM information_schema.views WHERE table_schema = " + literal
                    + " AND table_name = '" + view + "'"));
    for (const QString& routine : rows(connection,
             "SELECT CONCAT(routine_type, ' ', routine_name) FROM information_schema.routines WHERE "
             "routine_schema = " + literal + " ORDER BY 1"))
        texts.insert(routine,
            joined(connection,
                "SELECT routine_definition FROM information_schema.routines WHERE routine_schema = " + literal
                    + " AND CONCAT(routine_type, ' ', routine_name) = '" + routine + "'"));
    for (const QString& trigger : rows(connection,
             "SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema = " + literal
                 + " ORDER BY 1"))
        texts.insert("TRIGGER " + trigger,
            joined(connection,
                "SELECT CONCAT_WS(' ', action_timing, event_manipulation, event_object_schema, "
                "event_object_table, action_statement) FROM information_schema.triggers WHERE trigger_schema = "
                    + literal + " AND trigger_name = '" + trigger + "'"));
    connection->doCommit();
    return texts;
}

} // namespace

class TestMYScriptRun : public QObject
{
    Q_OBJECT

    pgserver::Session session;
    QTemporaryDir odbcDir;

    // A project of the window connected to the data source `dsn`, with a new MySQL model open.
    VTProject* connectedProject(Vantorel* window, const QString& dsn, PMModel** model)
    {
        const vttest::DataSource ds = vttest::dataSource(QStringLiteral("maria"));
        VTProject* project = window->workspace->addProject(QString());
        project->setDSN(dsn);
        project->setUID(ds.user);
        project->setPWD(ds.password);
        project->slotConnect();
        if (!project->getConnection() || !project->getConnection()->getIsConnected())
            return nullptr;
        *model = project->addPhysicalModel(QStringLiteral("MySQL"), QString());
        if (*model)
            (*model)->slotOpenEditor();
        return project;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void systemDatabasesListedWhenAsked();
    void scriptRunsWhereConnected();
};

void TestMYScriptRun::initTestCase()
{
    vttest::setUpProgram();
    QVERIFY(availablePMModels().contains(QStringLiteral("MySQL")));
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("maria"));
    // The second database's data source, beside the test servers' own ones; only this process
    // reads it.
    QVERIFY(odbcDir.isValid());
    const QString ini = odbcDir.filePath(QStringLiteral("odbc.ini"));
    {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[%1]\nDriver=MariaDB Unicode\nServer=127.0.0.1\nPort=%2\nDatabase=%3\n"
                                  "Charset=utf8mb4\n")
                       .arg(targetDsn, qEnvironmentVariable("VT_TEST_MARIA_PORT"), target)
                       .toUtf8());
    }
    qputenv("ODBCINI", QFile::encodeName(ini));

    QVERIFY(session.doConnect(ds));
    OdixConnection* connection = session.connection;
    for (const QString& database : {source, target, other}) {
        QCOMPARE(run(connection, "DROP DATABASE IF EXISTS " + database), QString());
        QCOMPARE(run(connection, "CREATE DATABASE " + database), QString());
    }
    QCOMPARE(run(connection, "CREATE TABLE " + other + ".factors (id INT NOT NULL PRIMARY KEY, factor INT)"),
        QString());
    QCOMPARE(run(connection, "INSERT INTO " + other + ".factors VALUES (1, 2)"), QString());
    QCOMPARE(run(connection, "USE " + source), QString());
    for (const char* statement : sourceSchema)
        QCOMPARE(run(connection, QString::fromUtf8(statement)), QString());
}

void TestMYScriptRun::cleanupTestCase()
{
    if (!session.connection)
        return;
    for (const QString& database : {source, target, other})
        run(session.connection, "DROP DATABASE IF EXISTS " + database);
}

void TestMYScriptRun::init()
{
    vttest::freshHome();
    QSettings().clear();
}

// The Tables page lists the server's own databases' tables once the check box is ticked, and
// leaves them out again when it is cleared; what the user selected stays selected.
void TestMYScriptRun::systemDatabasesListedWhenAsked()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("maria"));
    Vantorel window;
    PMModel* model = nullptr;
    QVERIFY(connectedProject(&window, ds.dsn, &model));
    QVERIFY(model);
    QStringList listed[3];
    QStringList selected;
    bool found = false;
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::reject([&](QDialog* dialog) {
        QTabWidget* tabs = static_cast<FGWTabDialog*>(dialog)->getTabWidget();
        QCOMPARE(tabs->tabText(0), QStringLiteral("Tables"));
        auto* tables = static_cast<FGWMultiSelect*>(tabs->widget(0));
        auto* showSystem = dialog->findChild<QCheckBox*>(QStringLiteral("ShowSystemObjects"));
        found = showSystem && !showSystem->isChecked();
        if (!found)
            return;
        auto names = [tables] {
            QStringList names;
            for (int row = 0; row < tables->count(); ++row)
                names << tables->item(row)->text();
            return names;
        };
        listed[0] = names();
        for (int row = 0; row < tables->count(); ++row)
            tables->item(row)->setSelected(tables->item(row)->text() == source + ".orders");
        showSystem->setChecked(true);
        listed[1] = names();
        showSystem->setChecked(false);
        listed[2] = names();
        selected = tables->getSelected();
    }));
    QMetaObject::invokeMethod(&window, "slotDatabaseReverse");
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().title, QStringLiteral("MySQL Reverse Engineering"));
    QVERIFY(found);
    const QRegularExpression system(QStringLiteral("^(mysql|information_schema|performance_schema|sys)\\."));
    QVERIFY(listed[0].contains(source + ".orders"));
    QCOMPARE(listed[0].filter(system), QStringList());
    QVERIFY2(listed[1].contains("mysql.db"), qPrintable(listed[1].join(' ')));
    QVERIFY(listed[1].contains(source + ".orders"));
    QCOMPARE(listed[2], listed[0]);
    QCOMPARE(selected, QStringList({source + ".orders"}));
}

// The model read from the source database, its script run from a project connected to the
// target database: the target gets every object, which works on the target's own tables (and
// the other database's table that the function reads), and the source keeps every row.
void TestMYScriptRun::scriptRunsWhereConnected()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("maria"));
    OdixConnection* connection = session.connection;
    const QMap<QString, QString> before = contents(connection, source);
    QCOMPARE(before.keys(),
        QStringList({"FUNCTION customer_total", "PROCEDURE add_order", "TABLE customer", "TABLE log", "TABLE orders",
            "TRIGGER orders_logged", "VIEW big_orders"}));
    QCOMPARE(before.value("TABLE orders"), QStringLiteral("10,1,25.00|11,1,5.50|12,2,40.00"));

    Vantorel window;
    PMModel* model = nullptr;
    VTProject* project = connectedProject(&window, ds.dsn, &model);
    QVERIFY(project);
    QVERIFY(model);
    {
        Pages pages(model);
        ModalSeam::ScriptedAnswers answers;
        answers.push(selectingWhere([](const QString&, const QString& name) { return name.startsWith(source + '.'); }));
        QMetaObject::invokeMethod(&window, "slotDatabaseReverse");
        QVERIFY(waitDone(pages, 60000));
        QVERIFY2(pages.lines.filter("|ERROR|").isEmpty(), qPrintable(pages.lines.join('\n')));
    }
    QStringList read;
    for (MVCModel* object : model->getChildren()) {
        if (object->inherits("PMTableBase") || object->inherits("PMView") || object->inherits("PMRoutine"))
            read << object->getName();
    }
    read.sort();
    QCOMPARE(read,
        QStringList({source + ".add_order", source + ".big_orders", source + ".customer", source + ".customer_total",
            source + ".log", source + ".orders", source + ".orders_logged"}));

    // The project now works on the target database.
    project->slotDisconnect();
    project->setDSN(targetDsn);
    project->slotConnect();
    QVERIFY(project->getConnection()->getIsConnected());
    QCOMPARE(rows(project->getConnection(), "SELECT DATABASE()"), QStringList({target}));

    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        QMetaObject::invokeMethod(&window, "slotDatabaseCreate");
        QCOMPARE(answers.requests().size(), 1);
    }
    SQLFile* file = window.getSQLFile();
    QVERIFY(file);
    QCOMPARE(file->parent(), project);
    SQLFileEditor* editor = window.getSQLFileEditor();
    QVERIFY(editor);
    QStringList errors;
    bool ended = false;
    connect(editor, &SQLFileEditor::signalMessage, this, [&](const QString& severity, const QString& text) {
        if (severity == QLatin1String("ERROR"))
            errors << text;
    });
    connect(editor, &SQLFileEditor::signalFinishedQuery, this, [&](const QString& message, int type) {
        if (message.isEmpty() && type == 0)
            ended = true;
    });
    editor->slotExecute();
    QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n') + "\n" + file->getSQL()));
    editor->commit();

    // The source as it was, row for row; the target with every object, and no rows yet.
    QCOMPARE(contents(connection, source), before);
    const QMap<QString, QString> made = contents(connection, target);
    QCOMPARE(made.keys(), before.keys());
    for (const char* table : {"TABLE customer", "TABLE log", "TABLE orders"})
        QCOMPARE(made.value(table), QString());
    // The server names the view's tables with the database it was made in. A comment in a body
    // stays in the script as it was (the editor leaves line comments out of what it runs).
    QVERIFY2(made.value("VIEW big_orders").contains("from (`" + target + "`.`orders`"),
        qPrintable(made.value("VIEW big_orders")));
    QVERIFY2(file->getSQL().contains("  -- sums vt_run_shop.orders\n"), qPrintable(file->getSQL()));

    // The objects of the target work on the target's tables.
    OdixConnection* targetConnection = project->getConnection();
    QCOMPARE(run(targetConnection, "INSERT INTO customer VALUES (7, 'Cy')"), QString());
    QCOMPARE(run(targetConnection, "CALL add_order(70, 7, 30.00)"), QString());
    QCOMPARE(joined(targetConnection, "SELECT what FROM log ORDER BY id"),
        QStringLiteral("`vt_run_shop`.orders 70|vt_run_shop.orders: added"));
    QCOMPARE(joined(targetConnection, "SELECT CONCAT_WS(',', id, name, amount) FROM big_orders"),
        QStringLiteral("70,Cy,30.00"));
    QCOMPARE(joined(targetConnection, "SELECT customer_total(7)"), QStringLiteral("60.00"));
    targetConnection->doCommit();
    QCOMPARE(contents(connection, source), before);
}

VT_TEST_MAIN(TestMYScriptRun)
#include "tst_myscriptrun.moc"
