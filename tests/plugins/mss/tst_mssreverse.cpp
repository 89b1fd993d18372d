// A whole reverse-engineering run of a SQL Server model, as the user starts it from a project:
// the selection dialog (answered by the seam) offers the names the catalog lists, and the tables,
// their columns, keys and indexes, the references between them, a view, a procedure and a user
// type are read. The project's connection is a real one (the SQLite test data source); the SQL
// Server catalog behind it is the scripted stand-in, which also shows that every statement of
// the run binds its names.
#include "ImportFixture.h"
#include "MSSColumn.h"
#include "MSSModel.h"
#include "MSSScriptedStatement.h"
#include "PMDomain.h"
#include "PMProcedure.h"
#include "PMView.h"
#include "ReverseFixture.h"

using namespace importfixture;
using namespace reversefixture;

namespace {

// Makes one result row from its fields in order. A null pointer becomes a null QString, which
// stands for SQL NULL and differs from the empty text that "" gives.
QStringList row(std::initializer_list<const char*> values)
{
    QStringList texts;
    for (const char* value : values)
        texts << (value ? QString::fromUtf8(value) : QString());
    return texts;
}

// One row of the column query, whose 12 fields are read by position. Only the type, the nullable
// word at index 4 and the identity flag at index 9 vary between the columns of this test.
QStringList columnRow(const char* type, const char* nullable, const char* identity)
{
    return row({type, nullptr, "10", "0", nullable, nullptr, nullptr, nullptr, nullptr, identity, "1", "1"});
}

} // namespace

class TestMSSReverse : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function, so settings left by an earlier run cannot
    // affect this one.
    void init() { vttest::freshHome(); }
    void wholeRun();
};

void TestMSSReverse::wholeRun()
{
    VT_REQUIRE_DATA_SOURCE(ds, "sqlite");
    auto project = connectedProject(ds);
    QVERIFY(project);
    MSSScriptedServer server;
    // An answer is found by a piece of the statement's text. Where several answers share the same
    // piece, the list of bound values tells them apart, as for the columns of Customers and Orders
    // below.
    server.answer("TABLE_TYPE = 'BASE TABLE'", {row({"SALES", "dbo", "Customers"}), row({"SALES", "dbo", "Orders"})});
    server.answer("TABLE_TYPE = 'VIEW'", {row({"SALES", "dbo", "V_ORDERS"})});
    // The piece repeats the spacing of the SQL, tab included, so a change of spacing in that
    // statement has to be made here too.
    server.answer("xtype\t         = 'P'", {row({"SALES", "dbo", "p_clean"})});
    server.answer("INFORMATION_SCHEMA.DOMAINS ORDER BY", {row({"SALES", "dbo", "Money2"})});
    server.answer("SELECT   COLUMN_NAME", {row({"ID"})}, {"SALES", "dbo", "Customers"});
    server.answer("SELECT   COLUMN_NAME", {row({"ID"}), row({"Customer"})}, {"SALES", "dbo", "Orders"});
    server.answer("SELECT   DATA_TYPE", {columnRow("int", "NO", "1")}, {"SALES", "dbo", "Customers", "ID"});
    server.answer("SELECT   DATA_TYPE", {columnRow("int", "NO", "1")}, {"SALES", "dbo", "Orders", "ID"});
    server.answer("SELECT   DATA_TYPE", {columnRow("int", "YES", "0")}, {"SALES", "dbo", "Orders", "Customer"});
    // The statement binds database, owner and table twice, hence six values for three names.
    server.answer("INFORMATION_SCHEMA.TABLE_CONSTRAINTS", {row({"PK_Customers", "PRIMARY KEY", "ID", "1"})},
        {"SALES", "dbo", "Customers", "SALES", "dbo", "Customers"});
    server.answer("INFORMATION_SCHEMA.TABLE_CONSTRAINTS", {row({"PK_Orders", "PRIMARY KEY", "ID", "1"})},
        {"SALES", "dbo", "Orders", "SALES", "dbo", "Orders"});
    // The first four fields name the referenced column, Customers.ID, and the next four the
    // referring one, Orders.Customer. This becomes the pair "Customer>ID" checked below.
    server.answer("sp_fkeys",
        {row({"SALES", "dbo", "Customers", "ID", "SALES", "dbo", "Orders", "Customer", "1", "1", "1", "FK_Cust"})},
        {"dbo", "Orders"});
    server.answer("sys.views", {row({"CREATE VIEW dbo.V_ORDERS AS SELECT ID FROM dbo.Orders"})});
    server.answer("obj.type                 = 'P'", {row({"CREATE PROCEDURE dbo.p_clean AS RETURN"})});
    // The type query has 17 fields and only three matter here: the type at 3, the precision at 12
    // and the scale at 14. The others stay null. The result is DECIMAL(10,2), with the type name
    // in capitals.
    QStringList domain(17);
    domain[3] = "decimal";
    domain[12] = "10";
    domain[14] = "2";
    server.answer("DOMAIN_NAME     =   ?", {domain});

    auto* model = new MSSModel(project.get());
    QVERIFY(model->slotOpenEditor());
    Pages pages(model);
    ModalSeam::ScriptedAnswers answers;
    // The answer is queued before the run starts, because the selection dialog opens during
    // slotReverseEngineer. The predicate accepts each name offered.
    answers.push(selectingWhere([](const QString&, const QString&) { return true; }));
    QVERIFY(model->slotReverseEngineer());
    // The slot returns before the reading is finished, so the model is not looked at until the run
    // reports its end, for which it has 30 seconds.
    QVERIFY(waitDone(pages, 30000));
    QVERIFY2(!pages.lines.filter("Processed 2 tables for references").isEmpty(), qPrintable(pages.lines.join('\n')));

    PMTableNormal* orders = tableNamed(model, "dbo.Orders");
    PMTableNormal* customers = tableNamed(model, "dbo.Customers");
    QVERIFY(orders && customers);
    QCOMPARE(orders->getColumnNames(0), QStringList({"ID", "Customer"}));
    QVERIFY(static_cast<MSSColumn*>(orders->getColumn("ID"))->getAutoInc());
    // Customer is the referring column in Orders, and ID the key column in Customers.
    QCOMPARE(foreignKeyPairs(orders), QStringList({"Customer>ID"}));
    QCOMPARE(model->getModels(QString(), QString(), "MSSReference", -1).size(), size_t(1));
    QCOMPARE(model->getModels("dbo.V_ORDERS", QString(), "PMView", -1).size(), size_t(1));
    const auto procedures = model->getModels("dbo.p_clean", QString(), "PMProcedure", -1);
    QCOMPARE(procedures.size(), size_t(1));
    QCOMPARE(static_cast<PMProcedure*>(procedures.front())->getDef(), QString("CREATE PROCEDURE dbo.p_clean AS RETURN"));
    const auto domains = model->getModels("Money2", QString(), "PMDomain", -1);
    QCOMPARE(domains.size(), size_t(1));
    QCOMPARE(static_cast<PMDomain*>(domains.front())->getDataTypeWithArgs(), QString("DECIMAL(10,2)"));
    // A statement with placeholders must have been prepared and have one bound value for each "?".
    // Statements without any are passed over.
    for (const MSSScriptedServer::Sent& sent : server.sent) {
        if (sent.sql.contains('?'))
            QVERIFY2(sent.prepared && sent.bound.size() == sent.sql.count('?'), qPrintable(sent.sql));
    }
    // Each statement opened during the run must have been released by now, or the count stays
    // above 0.
    QCOMPARE(server.statementsAlive, 0);
}

VT_TEST_MAIN(TestMSSReverse)
#include "tst_mssreverse.moc"
