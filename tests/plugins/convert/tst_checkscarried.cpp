// The checks a designer writes reach every script whole, in every dialect and through every
// conversion, or are named as left out. A table check typed over several lines, one without a
// name, one typed without the word CHECK, two checks in one text and a check ending in a comment
// are written in each dialect's form (Oracle's pass SQL*Plus's reading). On the test servers the
// scripts of PostgreSQL and MariaDB run twice and the checks accept and refuse rows as typed,
// also after columns were renamed in their dialog: a rename rewrites the names of the column and
// never a text, a comment or a longer name. A table of PostgreSQL or MySQL carried through the
// logical model into each dialect keeps its checks: a column whose blank becomes an underscore is
// named so in them, a table check of one column goes with that column, and one of several
// columns goes as a check of the table.
#include "DialectModel.h"
#include "LMModel.h"
#include "MSSModel.h"
#include "MYModel.h"
#include "MYTable.h"
#include "ModalSeam.h"
#include "ORAModel.h"
#include "PGModel.h"
#include "PGServer.h"
#include "PMColumn.h"
#include "PMFixture.h"
#include "PMPropColumn.h"
#include "PMTableDerived.h"
#include "PagesFixture.h"
#include "ServerClient.h"
#include "SqlPlusScript.h"
#include "VtTest.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <functional>
#include <memory>

using serverclient::runClient;

namespace {

const QString database = QStringLiteral("vt_checks");

// Each dialect's types for a number, a decimal and a text.
QString typeOf(const QString& dialect, const QString& kind)
{
    static const QHash<QString, QStringList> types {{"PostgreSQL", {"integer", "numeric", "varchar"}},
        {"MySQL", {"INT", "DECIMAL", "VARCHAR"}}, {"Oracle", {"NUMBER", "NUMBER", "VARCHAR2"}},
        {"SQL Server", {"INT", "DECIMAL", "VARCHAR"}}};
    const int at = kind == QLatin1String("number") ? 0 : kind == QLatin1String("decimal") ? 1 : 2;
    return types.value(dialect).value(at);
}

PMColumn* addColumn(PMTableBase* table, const QString& dialect, const QString& name, const QString& kind)
{
    PMColumn* column = table->getNewColumn();
    column->setName(name);
    if (kind == QLatin1String("decimal")) {
        column->setLength(QStringLiteral("10"));
        column->setPrecision1(QStringLiteral("10"));
        column->setScale(QStringLiteral("2"));
    } else if (kind == QLatin1String("text")) {
        column->setLength(QStringLiteral("20"));
    } else if (dialect == QLatin1String("Oracle")) {
        column->setPrecision1(QStringLiteral("10"));
    }
    column->setDataType(typeOf(dialect, kind));
    return column;
}

// The table orders (id, qty, code) of a model of `dialect`, with its primary key.
PMTableNormal* ordersTable(PMModel& model, const QString& dialect)
{
    PMTableNormal* table = pmfixture::table(model, QStringLiteral("orders"));
    addColumn(table, dialect, QStringLiteral("id"), QStringLiteral("number"))->setMandatory(true);
    addColumn(table, dialect, QStringLiteral("qty"), QStringLiteral("number"));
    addColumn(table, dialect, QStringLiteral("code"), QStringLiteral("text"));
    pmfixture::key(table, QStringLiteral("orders_pk"), 1, {QStringLiteral("id")});
    return table;
}

// The model's script through its script dialog, answered with the options a new model has; the
// warnings of the Generation page go to `warnings`.
QString scriptOf(PMModel* model, QStringList* warnings = nullptr)
{
    QMetaObject::Connection link = QObject::connect(model, &PMModel::signalMessageGeneration,
        [warnings](const QString& severity, const QString& text) {
            if (warnings)
                *warnings << severity + QLatin1Char(' ') + text;
        });
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept());
    const QString script = model->getSQL();
    QObject::disconnect(link);
    return script;
}

// The model carried through a new logical model into a new model of `dialect`; the General
// page's messages of both steps go to `messages`.
std::unique_ptr<PMModel> converted(PMModel* source, const QString& dialect, QStringList* messages)
{
    LMModel logical(nullptr);
    auto collect = [messages](const QString& severity, const QString& text) {
        *messages << severity + QLatin1Char(' ') + text;
    };
    QMetaObject::Connection link = QObject::connect(source, &MVCModel::signalMessageGeneral, collect);
    source->doSave(&logical);
    QObject::disconnect(link);
    std::unique_ptr<PMModel> target = newModel(dialect);
    link = QObject::connect(target.get(), &MVCModel::signalMessageGeneral, collect);
    target->doLoad(&logical);
    QObject::disconnect(link);
    return target;
}

// Renames a column through its property dialog, as the user does.
void renameInDialog(PMColumn* column, const QString& name)
{
    QVERIFY(pagesfixture::runDialog(new PMPropColumn(column, nullptr), true,
        [name](QDialog* dialog) { dialog->findChild<QLineEdit*>(QStringLiteral("name"))->setText(name); }));
    QCOMPARE(column->getName(), name);
}

// Drops the test database and, with `create`, makes it again, empty; the server's message on failure.
QString renewDatabase(const vttest::DataSource& ds, bool create)
{
    const QString drop = "DROP DATABASE IF EXISTS " + database;
    const QString make = "CREATE DATABASE " + database;
    if (ds.kind == QLatin1String("pg"))
        return runClient(ds, QStringLiteral("vantorel_test"), drop + ";\n" + (create ? make + ";\n" : QString()));
    pgserver::Session maria;
    if (!maria.doConnect(ds))
        return QStringLiteral("no connection");
    const QString error = pgserver::run(maria.connection, drop);
    return error.isEmpty() && create ? pgserver::run(maria.connection, make) : error;
}

// Runs the script twice into a fresh database, then each insert: those of `accepted` must pass,
// those of `refused` must be refused.
void runAndInsert(const vttest::DataSource& ds, const QString& script, const QStringList& accepted,
    const QStringList& refused)
{
    QCOMPARE(renewDatabase(ds, true), QString());
    QCOMPARE(runClient(ds, database, script), QString());
    QCOMPARE(runClient(ds, database, script), QString());
    for (const QString& insert : accepted)
        QVERIFY2(runClient(ds, database, insert + QLatin1String(";\n")).isEmpty(), qPrintable(insert));
    for (const QString& insert : refused)
        QVERIFY2(!runClient(ds, database, insert + QLatin1String(";\n")).isEmpty(), qPrintable(insert));
    renewDatabase(ds, false);
}

} // namespace

class TestChecksCarried : public QObject
{
    Q_OBJECT

private slots:
    void init() { vttest::freshHome(); }
    void writtenInEveryDialect_data();
    void writtenInEveryDialect();
    void runOnServersAfterRenames_data();
    void runOnServersAfterRenames();
    void carriedThroughConversions_data();
    void carriedThroughConversions();
    void derivedTableChecksCarried();
};

void TestChecksCarried::writtenInEveryDialect_data()
{
    QTest::addColumn<QString>("dialect");
    // The table's check (name and text fields) or, with `column` set, that column's.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("checkName");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("written");

    const QString twoLines = QStringLiteral("qty > 0\n  AND qty < 100");
    QTest::newRow("PostgreSQL two lines without CHECK")
        << "PostgreSQL" << "" << "qty_range" << twoLines
        << QStringList {"ALTER TABLE orders ADD \n   CONSTRAINT qty_range CHECK (qty > 0\n  AND qty < 100);\n"};
    QTest::newRow("MySQL two lines without CHECK")
        << "MySQL" << "" << "qty_range" << twoLines
        << QStringList {",\nCONSTRAINT qty_range CHECK (qty > 0\n  AND qty < 100)\n)"};
    QTest::newRow("Oracle two lines without CHECK")
        << "Oracle" << "" << "qty_range" << twoLines
        << QStringList {"ALTER TABLE \"orders\" ADD CONSTRAINT \"qty_range\"\n CHECK (\"qty\" > 0\n  AND \"qty\" < 100);\n"};
    QTest::newRow("SQL Server two lines without CHECK")
        << "SQL Server" << "" << "qty_range" << twoLines
        << QStringList {"ALTER TABLE orders ADD \n   CONSTRAINT qty_range CHECK (qty > 0\n  AND qty < 100);\n"};

    const QString unnamed = QStringLiteral("CHECK (code <> '')");
    QTest::newRow("PostgreSQL unnamed") << "PostgreSQL" << "" << "" << unnamed
                                        << QStringList {"ALTER TABLE orders ADD \n   CHECK (code <> '');\n"};
    QTest::newRow("MySQL unnamed") << "MySQL" << "" << "" << unnamed << QStringList {",\nCHECK (code <> '')\n)"};
    QTest::newRow("Oracle unnamed") << "Oracle" << "" << "" << unnamed
                                    << QStringList {"ALTER TABLE \"orders\" ADD CHECK (\"code\" <> '');\n"};
    QTest::newRow("SQL Server unnamed") << "SQL Server" << "" << "" << unnamed
                                        << QStringList {"ALTER TABLE orders ADD \n   CHECK (code <> '');\n"};

    // A column's check without a name nor the word CHECK.
    const QString bare = QStringLiteral("qty <> 13");
    QTest::newRow("PostgreSQL column unnamed") << "PostgreSQL" << "qty" << "" << bare
                                               << QStringList {"ALTER TABLE orders ADD \n   CHECK (qty <> 13);\n"};
    QTest::newRow("MySQL column unnamed") << "MySQL" << "qty" << "" << bare << QStringList {"  qty INT CHECK (qty <> 13)"};
    QTest::newRow("Oracle column unnamed") << "Oracle" << "qty" << "" << bare
                                           << QStringList {"ALTER TABLE \"orders\" ADD CHECK (\"qty\" <> 13);\n"};
    QTest::newRow("SQL Server column unnamed") << "SQL Server" << "qty" << "" << bare
                                               << QStringList {"ALTER TABLE orders ADD \n   CHECK (qty <> 13);\n"};

    // A column's named check typed without CHECK, which ends in a comment (the bracket and the
    // semicolon go on the next line), and whose literal and comment hold the column's name.
    const QString commented = QStringLiteral("code LIKE 'code-%' -- code");
    QTest::newRow("PostgreSQL comment last")
        << "PostgreSQL" << "code" << "code_form" << commented
        << QStringList {"ALTER TABLE orders ADD \n   CONSTRAINT code_form CHECK (code LIKE 'code-%' -- code\n);\n"};
    QTest::newRow("MySQL comment last") << "MySQL" << "code" << "code_form" << commented
                                        << QStringList {"  code VARCHAR(20),\n",
                                               ",\nCONSTRAINT code_form CHECK (code LIKE 'code-%' -- code\n)"};
    QTest::newRow("Oracle comment last")
        << "Oracle" << "code" << "code_form" << commented
        << QStringList {"ALTER TABLE \"orders\" ADD CONSTRAINT \"code_form\"\n CHECK (\"code\" LIKE 'code-%' -- code\n);\n"};
    QTest::newRow("SQL Server comment last")
        << "SQL Server" << "code" << "code_form" << commented
        << QStringList {"ALTER TABLE orders ADD \n   CONSTRAINT code_form CHECK (code LIKE 'code-%' -- code\n);\n"};

    // Two checks in one text with their names line by line, as a catalog read keeps them.
    const QString two = QStringLiteral("CHECK (qty > 0)\nCHECK (id > 0)");
    QTest::newRow("PostgreSQL two named") << "PostgreSQL" << "" << "qty_pos\nid_pos" << two
                                          << QStringList {"   CONSTRAINT qty_pos CHECK (qty > 0);\n",
                                                 "   CONSTRAINT id_pos CHECK (id > 0);\n"};
    QTest::newRow("MySQL two named") << "MySQL" << "" << "qty_pos\nid_pos" << two
                                     << QStringList {",\nCONSTRAINT qty_pos CHECK (qty > 0),\nCONSTRAINT id_pos CHECK (id > 0)\n)"};
    QTest::newRow("Oracle two named") << "Oracle" << "" << "qty_pos\nid_pos" << two
                                      << QStringList {"CONSTRAINT \"qty_pos\"\n CHECK (\"qty\" > 0);\n",
                                             "CONSTRAINT \"id_pos\"\n CHECK (\"id\" > 0);\n"};
    QTest::newRow("SQL Server two named") << "SQL Server" << "" << "qty_pos\nid_pos" << two
                                          << QStringList {"   CONSTRAINT qty_pos CHECK (qty > 0);\n",
                                                 "   CONSTRAINT id_pos CHECK (id > 0);\n"};

    // A blank line inside an Oracle statement would end it in SQL*Plus.
    QTest::newRow("Oracle blank line") << "Oracle" << "" << "qty_range" << "qty > 0\n\n  AND qty < 100"
                                       << QStringList {"CHECK (\"qty\" > 0\n  AND \"qty\" < 100);\n"};
}

void TestChecksCarried::writtenInEveryDialect()
{
    QFETCH(QString, dialect);
    QFETCH(QString, column);
    QFETCH(QString, checkName);
    QFETCH(QString, check);
    QFETCH(QStringList, written);
    std::unique_ptr<PMModel> model = newModel(dialect);
    PMTableNormal* table = ordersTable(*model, dialect);
    if (column.isEmpty()) {
        table->setServerCheckName(checkName);
        table->setServerCheck(check);
    } else {
        table->getColumn(column)->setServerCheckName(checkName);
        table->getColumn(column)->setServerCheck(check);
    }
    QStringList warnings;
    const QString script = scriptOf(model.get(), &warnings);
    for (const QString& text : written)
        QVERIFY2(script.contains(text), qPrintable(script));
    QVERIFY2(warnings.filter(QStringLiteral("check")).isEmpty(), qPrintable(warnings.join('\n')));
    // The table's preview shows what the script writes.
    for (const QString& text : written)
        QVERIFY2(table->getSQLCreate(false).contains(text), qPrintable(table->getSQLCreate(false)));
    if (dialect == QLatin1String("Oracle")) {
        const sqlplus::Script read = sqlplus::split(script);
        QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
    }
}

void TestChecksCarried::runOnServersAfterRenames_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("total");
    QTest::newRow("PostgreSQL") << "PostgreSQL" << "\"Order Total\"";
    QTest::newRow("MySQL") << "MySQL" << "`Order Total`";
}

// The table orders (id, "Order Total", code, status): a two-line table check typed without CHECK
// and an unnamed one in the same text (ending in a comment that names a column), a column check
// without a name whose literal and comment hold its column's name. The user renames code to sku
// and status to state in their dialogs: the names change, the literals and comments do not.
void TestChecksCarried::runOnServersAfterRenames()
{
    QFETCH(QString, dialect);
    QFETCH(QString, total);
    VT_REQUIRE_DATA_SOURCE(ds, QString(dialect == QLatin1String("PostgreSQL") ? "pg" : "maria"));
    std::unique_ptr<PMModel> model = newModel(dialect);
    PMTableNormal* table = pmfixture::table(*model, QStringLiteral("orders"));
    addColumn(table, dialect, QStringLiteral("id"), QStringLiteral("number"))->setMandatory(true);
    addColumn(table, dialect, QStringLiteral("Order Total"), QStringLiteral("decimal"));
    PMColumn* code = addColumn(table, dialect, QStringLiteral("code"), QStringLiteral("text"));
    PMColumn* status = addColumn(table, dialect, QStringLiteral("status"), QStringLiteral("text"));
    PMColumn* statusCode = addColumn(table, dialect, QStringLiteral("status_code"), QStringLiteral("number"));
    pmfixture::key(table, QStringLiteral("orders_pk"), 1, {QStringLiteral("id")});
    table->setServerCheckName(QStringLiteral("total_pos"));
    table->setServerCheck(total + " > 0\n  AND " + total
        + " < 1000\nCHECK (status IN ('active', 'status') OR status_code > 0 -- status\n)");
    code->setServerCheck(QStringLiteral("code LIKE 'code-%' -- code"));
    statusCode->setServerCheck(QStringLiteral("status_code IS NULL OR status_code < 10 /* status */"));

    renameInDialog(code, QStringLiteral("sku"));
    renameInDialog(status, QStringLiteral("state"));
    QCOMPARE(code->getServerCheck(), QString("sku LIKE 'code-%' -- code"));
    QCOMPARE(statusCode->getServerCheck(), QString("status_code IS NULL OR status_code < 10 /* status */"));
    QCOMPARE(table->getServerCheck(), total + " > 0\n  AND " + total
            + " < 1000\nCHECK (state IN ('active', 'status') OR status_code > 0 -- status\n)");

    const QString script = scriptOf(model.get());
    const QString columns = dialect == QLatin1String("PostgreSQL")
        ? QStringLiteral("INSERT INTO orders (id, \"Order Total\", sku, state, status_code) VALUES ")
        : QStringLiteral("INSERT INTO orders (id, `Order Total`, sku, state, status_code) VALUES ");
    runAndInsert(ds, script,
        {columns + "(1, 10, 'code-1', 'active', NULL)", columns + "(2, 999, 'code-2', 'status', NULL)",
            columns + "(3, 5, 'code-3', 'other', 5)"},
        {columns + "(4, 0, 'code-4', 'active', NULL)", columns + "(5, 1000, 'code-5', 'active', NULL)",
            columns + "(6, 10, 'sku-6', 'active', NULL)", columns + "(7, 10, 'code-7', 'other', 0)",
            columns + "(8, 10, 'code-8', 'active', 12)"});
}

void TestChecksCarried::carriedThroughConversions_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    // How the target's script writes the check of Order_Total, code and id.
    QTest::addColumn<QStringList>("written");
    const QStringList sources {QStringLiteral("PostgreSQL"), QStringLiteral("MySQL")};
    for (const QString& source : sources) {
        const bool fromMySQL = source == QLatin1String("MySQL");
        QTest::addRow("%s to PostgreSQL", qPrintable(source))
            << source << "PostgreSQL"
            << QStringList {"CONSTRAINT total_pos CHECK (\"Order_Total\" > 0);",
                   "CONSTRAINT code_form CHECK (code <> 'code' AND code NOT LIKE 'Order Total%');",
                   fromMySQL ? "ALTER TABLE orders ADD \n   CHECK (id < 1000);"
                             : "CONSTRAINT id_max CHECK (id < 1000);"};
        // Back in MySQL a check is written as MySQL wrote it (a text between double quotes).
        QTest::addRow("%s to MySQL", qPrintable(source))
            << source << "MySQL"
            << QStringList {",\nCONSTRAINT total_pos CHECK (Order_Total > 0)",
                   fromMySQL ? ",\nCONSTRAINT code_form CHECK (code <> \"code\" AND code NOT LIKE 'Order Total%')"
                             : ",\nCONSTRAINT code_form CHECK (code <> 'code' AND code NOT LIKE 'Order Total%')",
                   " CHECK (id < 1000)"};
        QTest::addRow("%s to Oracle", qPrintable(source))
            << source << "Oracle"
            << QStringList {"CONSTRAINT \"total_pos\"\n CHECK (\"Order_Total\" > 0);",
                   "CONSTRAINT \"code_form\"\n CHECK (\"code\" <> 'code' AND \"code\" NOT LIKE 'Order Total%');",
                   fromMySQL ? "ALTER TABLE \"orders\" ADD CHECK (\"id\" < 1000);"
                             : "CONSTRAINT \"id_max\"\n CHECK (\"id\" < 1000);"};
        QTest::addRow("%s to SQL Server", qPrintable(source))
            << source << "SQL Server"
            << QStringList {"CONSTRAINT total_pos CHECK (Order_Total > 0);",
                   "CONSTRAINT code_form CHECK (code <> 'code' AND code NOT LIKE 'Order Total%');",
                   fromMySQL ? "ALTER TABLE orders ADD \n   CHECK (id < 1000);" : "CONSTRAINT id_max CHECK (id < 1000);"};
    }
}

// The table orders (id, "Order Total", code) of PostgreSQL or MySQL: the column "Order Total" has
// its own check; the table has a check of code (whose literal holds the other column's name), one
// of id (in MySQL without a name) and one of two columns.
void TestChecksCarried::carriedThroughConversions()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QStringList, written);
    std::unique_ptr<PMModel> model = newModel(source);
    PMTableNormal* table = pmfixture::table(*model, QStringLiteral("orders"));
    addColumn(table, source, QStringLiteral("id"), QStringLiteral("number"))->setMandatory(true);
    PMColumn* total = addColumn(table, source, QStringLiteral("Order Total"), QStringLiteral("decimal"));
    addColumn(table, source, QStringLiteral("code"), QStringLiteral("text"));
    pmfixture::key(table, QStringLiteral("orders_pk"), 1, {QStringLiteral("id")});
    total->setServerCheckName(QStringLiteral("total_pos"));
    if (source == QLatin1String("MySQL")) {
        total->setServerCheck(QStringLiteral("`Order Total` > 0"));
        static_cast<MYTable*>(table)->setChecks({{"code_form", "`code` <> \"code\" AND code NOT LIKE 'Order Total%'"},
            {"", "`id` < 1000"}, {"both", "`Order Total` > `id`"}});
    } else {
        total->setServerCheck(QStringLiteral("CHECK (\"Order Total\" > 0)"));
        table->setServerCheckName(QStringLiteral("code_form\nid_max\nboth"));
        table->setServerCheck(QStringLiteral("CHECK (code <> 'code' AND code NOT LIKE 'Order Total%')\n"
                                             "CHECK (id < 1000)\nCHECK (\"Order Total\" > id)"));
    }
    // The source's own script takes every check.
    QStringList warnings;
    const QString sourceScript = scriptOf(model.get(), &warnings);
    QVERIFY2(sourceScript.contains(QLatin1String("both")) && sourceScript.contains(QLatin1String("1000")),
        qPrintable(sourceScript));

    QStringList messages;
    std::unique_ptr<PMModel> carried = converted(model.get(), target, &messages);
    // The check of two columns goes as the table's.
    QVERIFY2(messages.filter(QStringLiteral("not carried")).isEmpty(), qPrintable(messages.join('\n')));
    const QString script = scriptOf(carried.get(), &warnings);
    QVERIFY2(script.contains(QRegularExpression(QStringLiteral("CONSTRAINT [\"`\\[]?both[\"`\\]]?\\s+CHECK \\(\"?Order_Total\"? > \"?id\"?\\)"))),
        qPrintable(script));
    for (const QString& text : written)
        QVERIFY2(script.contains(text), qPrintable(text + QLatin1String("\n---\n") + script));
    QVERIFY2(!script.contains(QLatin1String("Order Total\"")) && !script.contains(QLatin1String("Order Total`"))
            && !script.contains(QLatin1String("Order Total]")),
        qPrintable(script));
    if (target == QLatin1String("Oracle")) {
        const sqlplus::Script read = sqlplus::split(script);
        QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
        return;
    }
    if (target == QLatin1String("SQL Server"))
        return;
    VT_REQUIRE_DATA_SOURCE(ds, QString(target == QLatin1String("PostgreSQL") ? "pg" : "maria"));
    const QString insert = target == QLatin1String("PostgreSQL")
        ? QStringLiteral("INSERT INTO orders (id, \"Order_Total\", code) VALUES ")
        : QStringLiteral("INSERT INTO orders (id, Order_Total, code) VALUES ");
    runAndInsert(ds, script, {insert + "(1, 5, 'x')", insert + "(2, 5, 'Order')"},
        {insert + "(3, 0, 'x')", insert + "(4, 5, 'code')", insert + "(1000, 5, 'x')",
            insert + "(5, 5, 'Order Total 1')", insert + "(7, 6, 'x')"});
}

// A derived table's checks go as a table's do: a check of one column with its column, one of
// several columns as a check of the table.
void TestChecksCarried::derivedTableChecksCarried()
{
    for (const char* target : {"PostgreSQL", "MySQL", "Oracle", "SQL Server"}) {
        std::unique_ptr<PMModel> model = newModel(QStringLiteral("PostgreSQL"));
        PMTableDerived* table = pmfixture::derived(*model, QStringLiteral("child"));
        addColumn(table, QStringLiteral("PostgreSQL"), QStringLiteral("id"), QStringLiteral("number"));
        addColumn(table, QStringLiteral("PostgreSQL"), QStringLiteral("qty"), QStringLiteral("number"));
        table->setServerCheckName(QStringLiteral("qty_pos\nboth"));
        table->setServerCheck(QStringLiteral("CHECK (qty > 0)\nCHECK (qty > id)"));
        QStringList messages;
        std::unique_ptr<PMModel> carried = converted(model.get(), QString::fromLatin1(target), &messages);
        QVERIFY2(messages.filter(QStringLiteral("not carried")).isEmpty(),
            qPrintable(QString::fromLatin1(target) + '\n' + messages.join('\n')));
        QStringList warnings;
        const QString script = scriptOf(carried.get(), &warnings);
        QVERIFY2(script.contains(QRegularExpression(QStringLiteral("CONSTRAINT [\"`\\[]?both[\"`\\]]?\\s+CHECK \\(\"?qty\"? > \"?id\"?\\)"))),
            qPrintable(QString::fromLatin1(target) + '\n' + script));
        QVERIFY2(script.contains(QRegularExpression(QStringLiteral("CONSTRAINT \"?qty_pos\"?\\s+CHECK \\(\"?qty\"? > 0\\)"))),
            qPrintable(QString::fromLatin1(target) + '\n' + script));
    }
}

VT_TEST_MAIN(TestChecksCarried)
#include "tst_checkscarried.moc"
