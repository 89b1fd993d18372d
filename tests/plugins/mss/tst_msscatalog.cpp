// The SQL Server catalog reads on the exact statements they send and the rows they take: the name
// lists of reverse engineering, one column with its identity and check constraint, a table's
// columns, indexes and keys, user types, views, procedures, functions, triggers and the foreign
// keys that become references. Every name reaches the server as a bound parameter; each reader
// deletes its statements before it returns.
#include "MSSColumn.h"
#include "MSSDomain.h"
#include "MSSFunction.h"
#include "MSSModel.h"
#include "MSSRoutineText.h"
#include "MSSProcedure.h"
#include "MSSScriptedStatement.h"
#include "MSSTable.h"
#include "MSSTrigger.h"
#include "MSSView.h"
#include "OdixConnection.h"
#include "OdixEnvironment.h"
#include "PMCatalogForeignKey.h"
#include "PMFixture.h"
#include "PMIndexColumn.h"
#include "PMRefExpression.h"
#include "PMRoutine.h"
#include "PMView.h"
#include "VtTest.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>

using namespace pmfixture;

namespace {

// A row of texts; nullptr gives an SQL NULL.
QStringList row(std::initializer_list<const char*> values)
{
    // A null pointer becomes a null QString, while an empty literal becomes an empty text that is
    // not null. Scripted rows can therefore tell an SQL NULL from an empty value, and the tests
    // below use both.
    QStringList texts;
    for (const char* value : values)
        texts << (value ? QString::fromUtf8(value) : QString());
    return texts;
}

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot whose name ends in _data
// is not a test but fills the rows for the slot it is named after. Each test builds its own
// MSSScriptedServer before it loads anything, because the readers get their statements through the
// factory of MSSCatalogStatement, and most loads here pass a null connection.
class TestMSSCatalog : public QObject
{
    Q_OBJECT

private slots:
    void nameLists_data();
    void nameLists();
    void nameListFails();
    void column();
    void columnNotFound();
    void columnNotPrepared();
    void table();
    void tableColumnsNotPrepared();
    void tableInSecondSchema();
    void longDefinitions();
    void domain();
    void domainMissing();
    void view();
    void routines_data();
    void routines();
    void triggerEncrypted_data();
    void triggerEncrypted();
    void foreignKeys();
    void references();
    void referencesWithoutTables();
};

// The texts are compared character by character in nameLists, so the runs of blanks and the tabs
// belong to the expectation. A new layout of a query in the model has to be repeated here exactly.
// The kind decides which reader nameLists calls.
void TestMSSCatalog::nameLists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sql");
    QTest::newRow("tables")
        << "tables"
        << "SELECT   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME FROM   INFORMATION_SCHEMA.TABLES WHERE "
           "  TABLE_TYPE = 'BASE TABLE' ORDER BY   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME ";
    QTest::newRow("views")
        << "views"
        << "SELECT   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME FROM   INFORMATION_SCHEMA.TABLES WHERE "
           "  TABLE_TYPE = 'VIEW' ORDER BY   TABLE_CATALOG,   TABLE_SCHEMA,   TABLE_NAME ";
    QTest::newRow("domains")
        << "domains"
        << "SELECT   DOMAIN_CATALOG,   DOMAIN_SCHEMA,   DOMAIN_NAME FROM   "
           "INFORMATION_SCHEMA.DOMAINS ORDER BY   DOMAIN_CATALOG,   DOMAIN_SCHEMA,   DOMAIN_NAME ";
    // Procedures and functions are narrowed by permissions(id), which leaves out objects the user
    // holds no permission on; the trigger list below has no such condition.
    QTest::newRow("procedures")
        << "procedures"
        << "SELECT   db_name()         AS THE_CATALOG,   schema_name(uid)  AS THE_SCHEMA,   name  "
           "            AS THE_NAME FROM    sysobjects WHERE   permissions(id) !=  0 \tAND   "
           "xtype\t         = 'P' ORDER BY    THE_CATALOG,   THE_SCHEMA,   THE_NAME  ";
    QTest::newRow("triggers")
        << "triggers"
        << "SELECT   db_name()           as THE_CATALOG,   schema_name(s.uid)  as THE_SCHEMA,   "
           "s.name              as THE_NAME FROM   sysobjects s WHERE   s.xtype='TR' ORDER BY   "
           "THE_CATALOG,   THE_SCHEMA,   THE_NAME ";
    // Three values of xtype count as functions here, the same three that the function's definition
    // read uses as its key in routines_data.
    QTest::newRow("functions")
        << "functions"
        << "SELECT   db_name()        AS THE_CATALOG,   schema_name(uid) AS THE_SCHEMA,   name    "
           "         AS THE_NAME FROM   sysobjects WHERE   permissions(id) !=  0 \tAND   xtype\t   "
           "     IN ( 'FN', 'IF', 'TF' ) ORDER BY    THE_CATALOG,   THE_SCHEMA,   THE_NAME ";
}

// Each list runs its text directly, without parameters, and joins the three columns with ".":
// an empty part keeps its dots, a name with a dot of its own keeps it.
void TestMSSCatalog::nameLists()
{
    QFETCH(QString, kind);
    QFETCH(QString, sql);
    MSSScriptedServer server;
    // The second row has a NULL schema: SALES, nothing and odd.name join to SALES..odd.name. The
    // two dots matter because the loaders take catalog, schema and name by position, as the load
    // of SALES..V2 in the view test shows.
    server.answer(sql, {row({"SALES", "dbo", "Orders"}), row({"SALES", nullptr, "odd.name"})});
    MSSModel model(nullptr);
    QStringList names;
    if (kind == "tables")
        names = model.getTableNames(nullptr);
    else if (kind == "views")
        names = model.getViewNames(nullptr);
    else if (kind == "domains")
        names = model.getDomainNames(nullptr);
    else if (kind == "procedures")
        names = model.getProcedureNames(nullptr);
    else if (kind == "triggers")
        names = model.getTriggerNames(nullptr);
    else
        names = model.getFunctionNames(nullptr);
    // The names come back in the order of the rows; the sorting is left to the ORDER BY of the
    // query.
    QCOMPARE(names, QStringList({"SALES.dbo.Orders", "SALES..odd.name"}));
    QCOMPARE(server.sent.size(), 1);
    QCOMPARE(server.sent.first().sql, sql);
    // With no names to bind there is nothing to prepare, so the list runs its text directly,
    // unlike the reads of single objects further down.
    QVERIFY(!server.sent.first().prepared);
    // statementsAlive counts the statements a reader has created and not yet deleted, so anything
    // above zero here is a leak.
    QCOMPARE(server.statementsAlive, 0);
}

void TestMSSCatalog::nameListFails()
{
    MSSScriptedServer server;
    // Failures are scripted by a fragment of the statement text. The caller of a name list gets an
    // empty list and no error result, so a failed read and an empty catalog look alike from the
    // returned value.
    server.failExecute("INFORMATION_SCHEMA.TABLES");
    MSSModel model(nullptr);
    QVERIFY(model.getTableNames(nullptr).isEmpty());
    // No rows are scripted for sequences, and the list is expected to be empty without any error.
    QVERIFY(model.getSequenceNames(nullptr).isEmpty());
    // The failed execution must release its statement as well, which this count checks for the
    // error path.
    QCOMPARE(server.statementsAlive, 0);
    // Without a connection and without a stand-in nothing is asked.
    MSSCatalogStatement::setFactory(nullptr);
    // This comes last in the test, since after the factory is removed the scripted server is no
    // longer asked. With a null connection and no factory the reader has to return before it uses
    // a statement.
    QVERIFY(model.getViewNames(nullptr).isEmpty());
}

// An identity column: its definition row, then its first check constraint, both with the four
// names bound; the type comes last, so that it expands with the arguments.
void TestMSSCatalog::column()
{
    MSSScriptedServer server;
    // An answer scripted without a list of names serves whatever values are bound; the tests that
    // need to tell objects apart pass the names as a third argument. The row holds the type,
    // character length, precision, scale, nullability and default first, and the identity flag,
    // seed and increment in its last three places.
    server.answer("INFORMATION_SCHEMA.COLUMNS",
        {row({"decimal", nullptr, "10", "2", "NO", "((0))", nullptr, nullptr, nullptr, "1", "100", "5"})});
    // Two checks are offered and the column keeps the first, ck_amount. The second is not lost in
    // a whole table load, where the table's own reader collects it.
    server.answer("sys.check_constraints",
        {row({"ck_amount", "([Amount]>=(0))"}), row({"ck_second", "([Amount]<(9))"})});
    MSSModel model(nullptr);
    PMTableNormal* t = pmfixture::table(model, "dbo.Orders");
    auto* c = static_cast<MSSColumn*>(t->getNewColumn());
    QVERIFY(c->doLoad(nullptr, "SALES", "dbo", "Orders", "Amount"));
    // One statement for the definition and one for the check: the column reader asks for nothing
    // else.
    QCOMPARE(server.sent.size(), 2);
    for (const MSSScriptedServer::Sent& sent : server.sent) {
        QVERIFY(sent.prepared);
        // The same four values in the same order go to both statements, so the placeholders of the
        // two queries have to keep the order catalog, schema, table, column.
        QCOMPARE(sent.getBound(), QStringList({"SALES", "dbo", "Orders", "Amount"}));
    }
    QVERIFY(server.sent.at(0).sql.startsWith("SELECT   DATA_TYPE, CHARACTER_MAXIMUM_LENGTH"));
    QVERIFY(server.sent.at(1).sql.startsWith("SELECT   cc.name         AS CONSTRAINT_NAME"));
    QCOMPARE(c->getName(), QString("Amount"));
    // The catalog gives the type in lower case and the column holds it in upper case.
    QCOMPARE(c->getDataType(), QString("DECIMAL"));
    // The arguments come from precision 10 and scale 2. Had the type been set before them, it
    // would have been expanded without its arguments.
    QCOMPARE(c->getDataTypeWithArgs(), QString("DECIMAL(10,2)"));
    QVERIFY(c->getMandatory());
    // The default stays on the column as read, doubled parentheses included, although the script
    // for an identity column omits it.
    QCOMPARE(c->getDefault(), QString("((0))"));
    QVERIFY(c->getAutoInc());
    QCOMPARE(c->getSeed(), 100);
    QCOMPARE(c->getIncrement(), 5);
    QCOMPARE(c->getServerCheckName(), QString("ck_amount"));
    QCOMPARE(c->getServerCheck(), QString("([Amount]>=(0))"));
    // An identity column takes no default in SQL Server: the script leaves the one read out.
    QCOMPARE(c->getSQLCreate(false), QString("Amount DECIMAL(10,2) NOT NULL IDENTITY (100, 5)"));
    QCOMPARE(server.statementsAlive, 0);
}

// A row without identity leaves the identity as it was; a missing row leaves the column alone.
void TestMSSCatalog::columnNotFound()
{
    MSSScriptedServer server;
    // The names in the last argument tie this row to the column Note, so the other columns of this
    // test do not get it. A lower-case yes has to count as nullable too.
    server.answer("INFORMATION_SCHEMA.COLUMNS",
        {row({"varchar", "30", nullptr, nullptr, "yes", nullptr, nullptr, nullptr, nullptr, "0", "0", "0"})},
        {"SALES", "dbo", "Orders", "Note"});
    MSSModel model(nullptr);
    PMTableNormal* t = pmfixture::table(model, "dbo.Orders");
    auto* note = static_cast<MSSColumn*>(t->getNewColumn());
    QVERIFY(note->doLoad(nullptr, "SALES", "dbo", "Orders", "Note"));
    // For a character type the length fills the parentheses, here 30, while precision and scale
    // are NULL.
    QCOMPARE(note->getDataTypeWithArgs(), QString("VARCHAR(30)"));
    QVERIFY(!note->getMandatory());
    // The flag decides: with "0" the column is no identity, even though the row carries values for
    // seed and increment.
    QVERIFY(!note->getAutoInc());
    // No check was scripted for this column; an empty result leaves the check name empty and the
    // load still succeeds.
    QVERIFY(note->getServerCheckName().isEmpty());
    // A (max) type comes with the length -1 and is written with max.
    server.answer("INFORMATION_SCHEMA.COLUMNS",
        {row({"nvarchar", "-1", nullptr, nullptr, "YES", nullptr, nullptr, nullptr, nullptr, "0", "0", "0"})},
        {"SALES", "dbo", "Orders", "Body"});
    auto* body = static_cast<MSSColumn*>(t->getNewColumn());
    QVERIFY(body->doLoad(nullptr, "SALES", "dbo", "Orders", "Body"));
    // The length -1 must not reach the script as a number: NVARCHAR with -1 becomes NVARCHAR(max).
    QCOMPARE(body->getSQLCreate(false), QString("Body NVARCHAR(max)"));
    auto* missing = static_cast<MSSColumn*>(t->getNewColumn());
    // A column without a row is not an error, so doLoad returns true. The name is set from the
    // row's arrival on, not before it, hence a caller recognises an absent column by its empty
    // name.
    QVERIFY(missing->doLoad(nullptr, "SALES", "dbo", "Orders", "Gone"));
    QVERIFY(missing->getName().isEmpty());
    QVERIFY(missing->getDataType().isEmpty());
    // The check constraint is not asked for a column the catalog did not give.
    QCOMPARE(server.sent.size(), 5);
}

void TestMSSCatalog::columnNotPrepared()
{
    MSSScriptedServer server;
    // The definition is read before the check, so this failure strikes halfway through the load.
    server.failPrepare("sys.check_constraints");
    server.answer("INFORMATION_SCHEMA.COLUMNS",
        {row({"int", nullptr, "10", "0", "NO", nullptr, nullptr, nullptr, nullptr, "0", "0", "0"})});
    MSSModel model(nullptr);
    PMTableNormal* t = pmfixture::table(model, "t");
    auto* c = static_cast<MSSColumn*>(t->getNewColumn());
    QVERIFY(!c->doLoad(nullptr, "SALES", "dbo", "t", "a"));
    // A false result does not mean an untouched column: what the first statement delivered, here
    // the type, remains set.
    QCOMPARE(c->getDataType(), QString("INT"));
    // Now the first statement fails as well. The scripted failure goes before the answer given for
    // the same text above, and the column stays without a name.
    server.failPrepare("INFORMATION_SCHEMA.COLUMNS");
    auto* other = static_cast<MSSColumn*>(t->getNewColumn());
    QVERIFY(!other->doLoad(nullptr, "SALES", "dbo", "t", "b"));
    QVERIFY(other->getName().isEmpty());
}

// A whole table through the generic driver: its columns in order, its indexes grouped by name
// (the statistics row without an index name makes none), its keys tied to the indexes of their
// names, so that the script leaves those indexes to the keys.
void TestMSSCatalog::table()
{
    MSSScriptedServer server;
    // The row with the empty name must be skipped: four rows give the three columns ID, Code and
    // Created.
    server.answer("SELECT   COLUMN_NAME", {row({"ID"}), row({""}), row({"Code"}), row({"Created"})});
    // Each column is then read by its own statement, so each needs an answer bound to its name.
    for (const char* name : {"ID", "Code", "Created"})
        server.answer("SELECT   DATA_TYPE",
            {row({"int", nullptr, "10", "0", "NO", nullptr, nullptr, nullptr, nullptr, "0", nullptr,
                nullptr})},
            {"SALES", "dbo", "Orders", name});
    // The fourth value is the non-unique flag: "0" makes a unique index, "1" and NULL an ordinary
    // one. The two ix_code rows share a name and become one index with two columns, in the order
    // of their positions 1 and 2. The last value is the direction, A or D, and NULL in ix_null.
    server.answer("sp_statistics",
        {row({"SALES", "dbo", "Orders", nullptr, nullptr, nullptr, "0", nullptr, nullptr, nullptr}),
            row({"SALES", "dbo", "Orders", "0", "Orders", "PK_Orders", "1", "1", "ID", "A"}),
            row({"SALES", "dbo", "Orders", "1", "Orders", "ix_code", "3", "1", "Code", "A"}),
            row({"SALES", "dbo", "Orders", "1", "Orders", "ix_code", "3", "2", "Created", "D"}),
            row({"SALES", "dbo", "Orders", nullptr, "Orders", "ix_null", "3", "1", "Code", nullptr})});
    // Rows of one constraint name are gathered into one key, so UQ_Code gets three columns. The
    // last of them, Missing, is not a column of the table, which tests that the key takes the name
    // as given.
    server.answer("INFORMATION_SCHEMA.TABLE_CONSTRAINTS",
        {row({"PK_Orders", "PRIMARY KEY", "ID", "1"}), row({"UQ_Code", "UNIQUE", "Code", "1"}),
            row({"UQ_Code", "UNIQUE", "Created", "2"}), row({"UQ_Code", "UNIQUE", "Missing", "3"})});
    // The column reader takes each column's first check; the table's reader keeps every other:
    // a second check of a column and a check over several columns.
    server.answer("SELECT   cc.name         AS CONSTRAINT_NAME,   cc.definition   AS CHECK_CLAUSE FROM",
        {row({"ck_code", "([Code]>(0))"})}, {"SALES", "dbo", "Orders", "Code"});
    // ck_code was already taken by the column Code and must not appear twice. ck_created belongs
    // to a column whose own read was given no check here, so the table's reader hands it to that
    // column. The second check of Code and the check with a NULL column name stay with the table.
    server.answer("AS COLUMN_NAME",
        {row({"ck_code", "([Code]>(0))", "Code"}), row({"ck_code_2", "([Code]<(100))", "Code"}),
            row({"ck_created", "([Created]>(0))", "Created"}),
            row({"ck_order", "([Code]<[Created])", nullptr})},
        {"SALES", "dbo", "Orders"});
    MSSModel model(nullptr);
    auto* t = static_cast<MSSTable*>(model.getNewTable(QPoint(0, 0)));
    // The qualified name calls the implementation of the base class, whatever MSSTable declares
    // itself, and the cast gives the null pointer the connection's type. The full name is split at
    // its dots into catalog, schema and table.
    QVERIFY(t->PMTableBase::doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.Orders"));
    // The catalog serves the reads and is not part of the table's name in the model.
    QCOMPARE(t->getName(), QString("dbo.Orders"));
    QCOMPARE(t->getColumnNames(0), QStringList({"ID", "Code", "Created"}));
    for (const MSSScriptedServer::Sent& sent : server.sent) {
        QVERIFY(sent.prepared);
        // Comparing the first three values covers all the reads at once: column reads bind a
        // fourth name, and the keys' read binds six values.
        QCOMPARE(sent.getBound().mid(0, 3), QStringList({"SALES", "dbo", "Orders"}));
    }
    // The statement is looked up by its text and not by its place, so the test does not depend on
    // the order in which indexes, keys and checks are read.
    auto statistics = std::find_if(server.sent.begin(), server.sent.end(),
        [](const MSSScriptedServer::Sent& sent) { return sent.sql.contains("sp_statistics"); });
    QVERIFY(statistics != server.sent.end());
    QCOMPARE(statistics->sql,
        QString("EXEC sp_statistics    @table_qualifier    = ? ,                       @table_owner        = "
                "? ,    "
                "                   @table_name         = ?  "));
    // The keys' read narrows both views it joins by the table's names.
    auto keys = std::find_if(server.sent.begin(), server.sent.end(), [](const MSSScriptedServer::Sent& sent) {
        return sent.sql.contains("INFORMATION_SCHEMA.TABLE_CONSTRAINTS");
    });
    QVERIFY(keys != server.sent.end());
    // Both joined views are narrowed by catalog, schema and table, which makes the same three
    // names appear twice.
    QCOMPARE(keys->getBound(), QStringList({"SALES", "dbo", "Orders", "SALES", "dbo", "Orders"}));
    QVERIFY(keys->sql.contains("tc.TABLE_CATALOG = ? AND   tc.TABLE_SCHEMA = ? AND   tc.TABLE_NAME = ?"));
    // Each index is flattened to one text, its name, its uniqueness and its columns with their
    // direction, so that a single comparison checks grouping, order and flags together.
    QStringList indexes;
    for (MVCModel* object : t->getModels(QString(), QString(), "PMIndex", -1)) {
        auto* index = static_cast<PMIndex*>(object);
        QStringList columns;
        // The blank is added even when there is no direction, which is why the expected text for
        // ix_null ends in a blank after Code.
        for (MVCModel* c : index->getModels(QString(), QString(), "PMIndexColumn", -1))
            columns << c->getName() + " " + static_cast<PMIndexColumn*>(c)->getOrder();
        indexes << index->getName() + (index->getUnique() ? " unique: " : ": ") + columns.join(", ");
    }
    QCOMPARE(indexes,
        QStringList({"PK_Orders unique: ID ASC", "ix_code: Code ASC, Created DESC", "ix_null: Code "}));
    // Keys are numbered from 1 here: the primary key comes first and the unique key second, in the
    // order of the scripted rows.
    PMKey* primary = t->getKey(1);
    QVERIFY(primary);
    QCOMPARE(primary->getName(), QString("PK_Orders"));
    // Index and key are tied by the shared name PK_Orders. This mark keeps the index out of the
    // script, where the key's constraint creates it anyway.
    QVERIFY(t->getIndex("PK_Orders")->isUsedByPMKey());
    PMKey* unique = t->getKey(2);
    QCOMPARE(unique->getName(), QString("UQ_Code"));
    QStringList pairs;
    for (MVCModel* pair : unique->getRefExpressionColumns())
        pairs << static_cast<PMRefExpression*>(pair)->getChildColumn();
    // All three columns are kept in the order of their positions, the unknown one included.
    QCOMPARE(pairs, QStringList({"Code", "Created", "Missing"}));
    QCOMPARE(t->getColumn("Code")->getServerCheckName(), QString("ck_code"));
    // The check reached this column through the table's read, the only one that was given an
    // answer for it.
    QCOMPARE(t->getColumn("Created")->getServerCheckName(), QString("ck_created"));
    QCOMPARE(t->getColumn("Created")->getServerCheck(), QString("([Created]>(0))"));
    // Names and conditions are held as two texts with one line per check, and line n of the names
    // belongs to line n of the conditions. Whoever changes one of them has to keep both in step.
    QCOMPARE(t->getServerCheckName(), QString("ck_code_2\nck_order"));
    QCOMPARE(t->getServerCheck(), QString("([Code]<(100))\n([Code]<[Created])"));
    // The script writes a statement of its own for each check, first those of the columns in
    // column order, then those of the table. The two-line text above must therefore be split again
    // into pairs.
    QVERIFY(t->getSQLCreate(false).contains(
        "\nALTER TABLE dbo.Orders ADD \n   CONSTRAINT ck_code CHECK ([Code]>(0));\n"
        "\nALTER TABLE dbo.Orders ADD \n   CONSTRAINT ck_created CHECK ([Created]>(0));\n"
        "\nALTER TABLE dbo.Orders ADD \n   CONSTRAINT ck_code_2 CHECK ([Code]<(100));\n"
        "\nALTER TABLE dbo.Orders ADD \n   CONSTRAINT ck_order CHECK ([Code]<[Created]);\n"));
    // The primary key's index must not be created a second time; ix_code, which no key uses, has
    // to appear in full.
    QVERIFY(!t->getSQLCreate(false).contains("CREATE UNIQUE INDEX PK_Orders"));
    QVERIFY(t->getSQLCreate(false).contains(
        "CREATE INDEX ix_code ON dbo.Orders\n(\n  Code ASC,\n  Created DESC\n);"));
    QCOMPARE(server.statementsAlive, 0);
}

void TestMSSCatalog::tableColumnsNotPrepared()
{
    MSSScriptedServer server;
    // The column names are the first thing the table load asks for.
    server.failPrepare("SELECT   COLUMN_NAME");
    MSSModel model(nullptr);
    auto* t = static_cast<MSSTable*>(model.getNewTable(QPoint(0, 0)));
    QVERIFY(!t->PMTableBase::doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.Orders"));
    QVERIFY(t->getColumnNames(0).isEmpty());
    // A statement that could not be prepared is not recorded as sent. Zero here also shows that
    // the load ends at the first failure and does not go on to indexes, keys or checks.
    QCOMPARE(server.sent.size(), 0);
    // A key without a constraint name is named after the table.
    server.answer("INFORMATION_SCHEMA.TABLE_CONSTRAINTS", {row({"", "PRIMARY KEY", "ID", "1"})});
    // The key is read although the table holds no columns after the failed load. Its name is built
    // from dbo.Orders and the ending _pk.
    QVERIFY(t->doLoadPrimaryKeys(nullptr, "SALES", "dbo", "Orders"));
    QCOMPARE(t->getKey(1)->getName(), QString("dbo.Orders_pk"));
}

// A table outside the user's default schema: the identity functions take the table's name with
// its schema, and the check constraints are found by the table's schema, never by the user's.
// What is read (identity, a check over several columns) is kept whole across a save and a reopen.
void TestMSSCatalog::tableInSecondSchema()
{
    // The table name holds a blank as well, so the test covers both the foreign schema and the
    // quoting of names in the script.
    MSSScriptedServer server;
    server.answer("SELECT   COLUMN_NAME", {row({"ID"}), row({"Low"}), row({"High"})});
    // Flag 1 with seed 10 and increment 10 makes ID the identity column; the two columns below
    // have the flag 0.
    server.answer("SELECT   DATA_TYPE",
        {row({"bigint", nullptr, "19", "0", "NO", nullptr, nullptr, nullptr, nullptr, "1", "10", "10"})},
        {"SALES", "archive", "Order Lines", "ID"});
    for (const char* name : {"Low", "High"})
        server.answer("SELECT   DATA_TYPE",
            {row({"int", nullptr, "10", "0", "YES", nullptr, nullptr, nullptr, nullptr, "0", nullptr,
                nullptr})},
            {"SALES", "archive", "Order Lines", name});
    // A NULL in the column place marks a check over several columns, so both rows belong to the
    // table and to no column.
    server.answer("AS COLUMN_NAME",
        {row({"ck_range", "([Low]<=[High])", nullptr}), row({"ck_span", "([High]-[Low]<(100))", nullptr})},
        {"SALES", "archive", "Order Lines"});
    QTemporaryDir dir;
    const QString file = dir.filePath("archive.MSSModel");
    // Declared outside the block because the text has to outlive the first model, to be compared
    // with the one of the reopened model.
    QString script;
    {
        MSSModel model(nullptr);
        auto* t = static_cast<MSSTable*>(model.getNewTable(QPoint(0, 0)));
        QVERIFY(t->PMTableBase::doLoad(static_cast<OdixConnection*>(nullptr), "SALES.archive.Order Lines"));
        QCOMPARE(t->getName(), QString("archive.Order Lines"));
        auto* id = static_cast<MSSColumn*>(t->getColumn("ID"));
        QVERIFY(id->getAutoInc());
        // Seed and increment must be the values read, 10 and 10, and not a default of 1.
        QCOMPARE(id->getSeed(), 10);
        QCOMPARE(id->getIncrement(), 10);
        QCOMPARE(t->getServerCheckName(), QString("ck_range\nck_span"));
        QCOMPARE(t->getServerCheck(), QString("([Low]<=[High])\n([High]-[Low]<(100))"));
        // The loop runs over all the statements the load has sent. The two conditions at its end
        // apply their checks just to the statements that ask for an identity or a check
        // constraint.
        for (const MSSScriptedServer::Sent& sent : server.sent) {
            QVERIFY(sent.prepared);
            QCOMPARE(sent.getBound().mid(0, 3), QStringList({"SALES", "archive", "Order Lines"}));
            // No read takes the table by its bare name or the user's own schema.
            QVERIFY2(!sent.sql.contains("object_id (table_name)") && !sent.sql.contains("user_id()"),
                qPrintable(sent.sql));
            if (sent.sql.contains("IDENT_SEED"))
                QVERIFY(sent.sql.contains(
                    "IDENT_SEED (QUOTENAME (TABLE_SCHEMA) + '.' + QUOTENAME (TABLE_NAME))"));
            // The schema is compared with a bound value, so a table of the same name in another
            // schema cannot lend its checks.
            if (sent.sql.contains("sys.check_constraints"))
                QVERIFY(sent.sql.contains("SCHEMA_NAME (t.schema_id) = ?"));
        }
        // Quoting works on each part of the name: archive stays bare and Order Lines gets brackets
        // because of its blank.
        script = t->getSQLCreate(false);
        QVERIFY(script.contains("  ID BIGINT NOT NULL IDENTITY (10, 10)"));
        QVERIFY(script.contains(
            "\nALTER TABLE archive.[Order Lines] ADD \n   CONSTRAINT ck_range CHECK ([Low]<=[High]);\n"
            "\nALTER TABLE archive.[Order Lines] ADD \n   CONSTRAINT ck_span CHECK ([High]-[Low]<(100));\n"));
        QVERIFY(model.doDataWrite(file));
    }
    // The first model is destroyed at the end of the block, so what this one shows can come from
    // the file alone.
    MSSModel reopened(nullptr);
    QVERIFY(reopened.doDataRead(file));
    // The search uses the base class name PMTableNormal and still finds the table that was created
    // as an MSSTable.
    const auto tables = reopened.getModels("archive.Order Lines", QString(), "PMTableNormal", -1);
    QCOMPARE(tables.size(), size_t(1));
    // Comparing the whole script covers the columns, the identity and both checks in one step.
    QCOMPARE(tables.front()->getSQLCreate(false), script);
}

// A procedure, a trigger and a view of 9,000 characters (more than the 4,000 of one syscomments
// row or of INFORMATION_SCHEMA.VIEWS) come back whole, also after a save and a reopen.
void TestMSSCatalog::longDefinitions()
{
    // Numbered lines are added until the text has at least 9000 characters. One call of arg
    // replaces both places of %1, so each line carries its number twice and a cut or repeated
    // piece would show up in the comparison.
    auto longText = [](const QString& head) {
        QString text = head;
        for (int line = 0; text.size() < 9000; ++line)
            text += QString("\r\n  -- line %1 of a long definition, kept whole\r\n  SELECT %1;").arg(line);
        return text + "\r\nEND";
    };
    const QString procedureText = longText("CREATE PROCEDURE dbo.p_long AS\r\nBEGIN");
    const QString triggerText = longText("CREATE TRIGGER dbo.trg_long ON dbo.t AFTER INSERT AS\r\nBEGIN");
    QString viewText = "CREATE VIEW dbo.v_long AS\r\nSELECT 0 AS a";
    int viewLines = 0;
    // The counter is raised before it is used, so the added lines are numbered from 1 to
    // viewLines, which is the range the check after the load runs through.
    while (viewText.size() < 9000)
        viewText += QString("\r\n  UNION ALL SELECT %1 -- line %1 of a long definition").arg(++viewLines);
    // This guards the test itself: with shorter texts the comparisons below would pass without
    // proving anything about long definitions.
    QVERIFY(procedureText.size() >= 9000 && triggerText.size() >= 9000 && viewText.size() >= 9000);
    MSSScriptedServer server;
    // The definition is already a QString, so the row is built directly and not with row(), which
    // takes character literals.
    server.answer("obj.type                 = 'P'", {QStringList(procedureText)}, {"SALES", "dbo", "p_long"});
    // The trigger's row has four values, and the last is the encryption flag. It has to be "0", or
    // the text would be replaced by a notice, as triggerEncrypted shows.
    server.answer("obj.type                 = 'TR'", {QStringList({"trg_long", triggerText, "t", "0"})});
    server.answer("sys.views", {QStringList(viewText)}, {"SALES", "dbo", "v_long"});
    QTemporaryDir dir;
    const QString file = dir.filePath("long.MSSModel");
    // A carriage return becomes a blank and is not removed, so the length stays the same and a
    // line end of two characters turns into a blank and a line feed.
    auto withoutReturns = [](QString text) { return text.replace(QChar(13), QChar(' ')); };
    QString viewDefinition;
    {
        MSSModel model(nullptr);
        PMRoutine* procedure = model.getNewProcedure();
        QVERIFY(procedure->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.p_long"));
        QCOMPARE(procedure->getDef(), withoutReturns(procedureText));
        PMRoutine* trigger = model.getNewTrigger();
        QVERIFY(trigger->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.trg_long"));
        QCOMPARE(trigger->getDef(), withoutReturns(triggerText));
        PMView* view = model.getNewView(QPoint(0, 0));
        QVERIFY(view->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.v_long"));
        // The view's own layout of its query takes blanks out; no line is lost.
        viewDefinition = view->getDef();
        QVERIFY(viewDefinition.startsWith("SELECT 0 AS a"));
        for (int line = 1; line <= viewLines; ++line)
            QVERIFY(viewDefinition.contains(QString("SELECT %1 -- line %1 of a long definition").arg(line)));
        QVERIFY(model.doDataWrite(file));
    }
    MSSModel reopened(nullptr);
    QVERIFY(reopened.doDataRead(file));
    // The helper returns null both for no object and for more than one, so a duplicate created by
    // the reopening also fails the check below. The pointers belong to the reopened model.
    auto only = [&reopened](const char* className) {
        const auto objects = reopened.getModels(QString(), QString(), className, -1);
        return objects.size() == 1 ? objects.front() : nullptr;
    };
    auto* procedure = static_cast<PMRoutine*>(only("MSSProcedure"));
    auto* trigger = static_cast<PMRoutine*>(only("MSSTrigger"));
    auto* view = static_cast<PMView*>(only("MSSView"));
    // This has to come before the comparisons, which use all three pointers.
    QVERIFY(procedure && trigger && view);
    QCOMPARE(procedure->getDef(), withoutReturns(procedureText));
    QCOMPARE(trigger->getDef(), withoutReturns(triggerText));
    QCOMPARE(view->getDef(), viewDefinition);
}

void TestMSSCatalog::domain()
{
    MSSScriptedServer server;
    // The reader takes its values by position from a row of 17: the type at 3, the precision at
    // 12, the scale at 14 and the default at 16. The other places stay null.
    QStringList columns(17);
    columns[3] = "decimal";
    columns[12] = "10";
    columns[14] = "2";
    columns[16] = "(0) ";
    server.answer("INFORMATION_SCHEMA.DOMAINS", {columns});
    MSSModel model(nullptr);
    PMDomain* d = model.getNewDomain();
    QVERIFY(d->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.Money2"));
    // Unlike a table or a view, a domain carries its bare name in the model; the schema is used
    // for the read and then dropped.
    QCOMPARE(d->getName(), QString("Money2"));
    QCOMPARE(server.sent.first().getBound(), QStringList({"SALES", "dbo", "Money2"}));
    QCOMPARE(d->getDataTypeWithArgs(), QString("DECIMAL(10,2)"));
    // The blank at the end is part of the scripted value and has to survive, since the default is
    // taken over untrimmed.
    QCOMPARE(d->getDefault(), QString("(0) "));
    // The script passes name and type to sp_addtype; the default stays on the domain and is not
    // written here.
    QCOMPARE(d->getSQLCreate(false), QString("EXEC sp_addtype Money2, 'DECIMAL(10,2)';\n\n"));
}

void TestMSSCatalog::domainMissing()
{
    MSSScriptedServer server;
    MSSModel model(nullptr);
    PMDomain* d = model.getNewDomain();
    // The spy has to be connected before the load, since it records just the signals sent after
    // its creation.
    QSignalSpy messages(d, &MVCModel::signalMessageGeneral);
    // No row is scripted, so the statement runs and finds nothing. That counts as a successful
    // load with one warning, which quotes the full name as it was asked for.
    QVERIFY(d->doLoad(static_cast<OdixConnection*>(nullptr), "CAT.dbo.Money2"));
    QCOMPARE(d->getName(), QString("Money2"));
    QVERIFY(d->getDataType().isEmpty());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QString("WARNING"));
    QCOMPARE(messages.at(0).at(1).toString(), QString("No definition for domain (CAT.dbo.Money2)"));
    server.failPrepare("INFORMATION_SCHEMA.DOMAINS");
    QVERIFY(!d->doLoad(static_cast<OdixConnection*>(nullptr), "CAT.dbo.Other"));
    // The name is set before the statement is prepared, so it is there even after a failure. The
    // column reader behaves the other way round and stays nameless.
    QCOMPARE(d->getName(), QString("Other"));
}

// The definition is cut to the query after the statement's AS, so that the script's CREATE VIEW
// ... AS holds the query alone; its carriage returns become blanks; the box is 50 by 50 at its
// corner.
void TestMSSCatalog::view()
{
    MSSScriptedServer server;
    // The stored text has a lower-case query and line ends with carriage returns, which checks
    // that the cut after AS works with both.
    server.answer("sys.views", {row({"CREATE VIEW dbo.V_ORDERS AS\r\nselect a\r\nFROM t"})},
        {"SALES", "dbo", "V_ORDERS"});
    MSSModel model(nullptr);
    PMView* v = model.getNewView(QPoint(20, 30));
    QVERIFY(v->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.V_ORDERS"));
    QCOMPARE(v->getName(), QString("dbo.V_ORDERS"));
    QCOMPARE(server.sent.first().getBound(), QStringList({"SALES", "dbo", "V_ORDERS"}));
    // The position is the point given to getNewView; loading the definition must not move the box.
    QCOMPARE(v->getGeometry().topLeft(), QPoint(20, 30));
    QCOMPARE(v->getGeometry().size(), QSize(50, 50));
    QVERIFY(v->getDef().startsWith("select a"));
    QVERIFY(!v->getDef().contains(QChar(13)));
    PMView* bare = model.getNewView(QPoint(0, 0));
    // Two dots without a schema between them bind an empty text as the schema. The stored name
    // V2_SELECT contains the word SELECT, so a plain search for that word would cut the definition
    // in the wrong place.
    server.answer("sys.views", {row({"CREATE VIEW V2_SELECT AS SELECT\nb FROM t"})}, {"SALES", "", "V2"});
    QVERIFY(bare->doLoad(static_cast<OdixConnection*>(nullptr), "SALES..V2"));
    // An empty schema leaves no leading dot in the name.
    QCOMPARE(bare->getName(), QString("V2"));
    QVERIFY(bare->getDef().startsWith("SELECT"));
    // The heading is written anew from the model's name, so V2 appears in it and not the V2_SELECT
    // of the stored text.
    QCOMPARE(bare->getSQLCreate(false), "CREATE VIEW V2 \n  AS " + bare->getDef() + "\n\n");
    // The query is all that follows the statement's AS, whatever word it begins with.
    server.answer("sys.views", {row({"CREATE VIEW V4 AS TABLE_SELECTION"})}, {"SALES", "dbo", "V4"});
    PMView* odd = model.getNewView(QPoint(0, 0));
    QVERIFY(odd->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.V4"));
    // The word holds the letters SELECT in its middle; the result has to start right after AS and
    // not at those letters.
    QCOMPARE(odd->getDef(), QString("TABLE_SELECTION"));
    // A leading WITH of common table expressions, a comment before the statement, a column list,
    // the view's attributes and names in brackets: the query keeps its WITH and nothing else.
    const struct
    {
        // The pairs separate two meanings of WITH: before the statement's AS it lists attributes
        // and is dropped, after it the query begins and it is kept. In the last pair the doubled
        // bracket stands for one bracket inside the name, so the AS within that name must not end
        // the heading.
        const char* stored;
        const char* query;
    } cases[] = {
        {"CREATE VIEW dbo.V5 AS\nWITH c AS (SELECT a FROM t)\nSELECT a FROM c", "WITH c AS (SELECT a FROM t)\nSELECT a FROM c"},
        {"-- the orders of today\n/* SELECT */ CREATE VIEW dbo.V5 AS SELECT a FROM t", "SELECT a FROM t"},
        {"create or alter view [dbo].[V 5] (x, y)\nWITH SCHEMABINDING, VIEW_METADATA\nas select a, b from dbo.t",
            "select a, b from dbo.t"},
        {"CREATE VIEW [a]]AS SELECT] AS SELECT 1 AS one", "SELECT 1 AS one"},
    };
    // The names run from V10 to V13 for the four cases and so differ from the views loaded above,
    // and each answer is bound to its own name.
    int number = 10;
    for (const auto& c : cases) {
        const QString name = "V" + QString::number(number++);
        server.answer("sys.views", {row({c.stored})}, {"SALES", "dbo", name});
        PMView* view = model.getNewView(QPoint(0, 0));
        QVERIFY(view->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo." + name));
        // The query as a definition set to it reads.
        PMView* expected = model.getNewView(QPoint(0, 0));
        // The expected query goes through setDef as well, so both sides have had the same layout
        // applied and the comparison is about the cut alone.
        expected->setDef(MSSRoutineText::getWithoutReturns(QString(c.query)));
        QCOMPARE(view->getDef(), expected->getDef());
    }
    // The scripted failure applies to the text of the read and so also to views that have no
    // answer of their own.
    server.failPrepare("sys.views");
    QVERIFY(!model.getNewView(QPoint(0, 0))->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.V3"));
}

// The key is the fragment that tells the two definition reads apart. It scripts the answer, checks
// the statement sent and later makes it fail. The last column records that a function without a
// row gives a warning and a procedure does not.
void TestMSSCatalog::routines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("warnsWithoutRow");
    QTest::newRow("procedure") << "procedure"
                               << "obj.type                 = 'P'" << false;
    QTest::newRow("function") << "function"
                              << "obj.type IN ( 'FN', 'IF', 'TF' )" << true;
}

void TestMSSCatalog::routines()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(bool, warnsWithoutRow);
    MSSScriptedServer server;
    server.answer(key, {row({"CREATE X\r\nAS RETURN"})}, {"SALES", "dbo", "one"});
    MSSModel model(nullptr);
    // Both branches are cast to PMRoutine because the conditional operator needs one common type;
    // from there on the test treats both kinds alike.
    auto make = [&]() -> PMRoutine* {
        return kind == "procedure" ? static_cast<PMRoutine*>(model.getNewProcedure())
                                   : static_cast<PMRoutine*>(model.getNewFunction());
    };
    PMRoutine* one = make();
    QVERIFY(one->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.one"));
    QCOMPARE(one->getName(), QString("dbo.one"));
    // The carriage return before the line feed has become a blank, hence the blank after X.
    QCOMPARE(one->getDef(), QString("CREATE X \nAS RETURN"));
    // The script is the stored definition as it stands, followed by two line feeds; no heading is
    // built as for a view.
    QCOMPARE(one->getSQLCreate(false), QString("CREATE X \nAS RETURN\n\n"));
    QVERIFY(server.sent.first().sql.contains(key));
    QVERIFY(server.sent.first().prepared);
    PMRoutine* missing = make();
    QSignalSpy messages(missing, &MVCModel::signalMessageGeneral);
    // A routine without a row still loads successfully and keeps an empty definition, so the
    // result alone does not tell the caller that nothing was found.
    QVERIFY(missing->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.f_total"));
    QVERIFY(missing->getDef().isEmpty());
    QCOMPARE(messages.count(), warnsWithoutRow ? 1 : 0);
    // The index into the recorded signals is valid only when a warning is expected, so the text is
    // checked under that condition.
    if (warnsWithoutRow)
        QCOMPARE(messages.at(0).at(1).toString(), QString("No definition for function (SALES.dbo.f_total)"));
    PMRoutine* bare = make();
    QVERIFY(bare->doLoad(static_cast<OdixConnection*>(nullptr), "SALES..two"));
    QCOMPARE(bare->getName(), QString("two"));
    server.failPrepare(key);
    PMRoutine* unprepared = make();
    QVERIFY(!unprepared->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.three"));
    // The full name is already set when preparing fails, as with the domain.
    QCOMPARE(unprepared->getName(), QString("dbo.three"));
    QCOMPARE(server.statementsAlive, 0);
}

// Just the flag "0" lets the definition through. An empty flag counts as encrypted, so a doubtful
// value gives the notice and not a text that may be incomplete.
void TestMSSCatalog::triggerEncrypted_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("definition");
    QTest::newRow("plain") << "0"
                           << "CREATE TRIGGER trg ON t FOR INSERT AS \nRETURN";
    QTest::newRow("encrypted") << "1"
                               << "Definition is encrypted ...";
    QTest::newRow("flag empty") << ""
                                << "Definition is encrypted ...";
}

void TestMSSCatalog::triggerEncrypted()
{
    QFETCH(QString, flag);
    QFETCH(QString, definition);
    MSSScriptedServer server;
    // The scripted text is the same for all three flags, so the differing results come from the
    // flag alone.
    server.answer("obj.type                 = 'TR'",
        {QStringList({"trg", "CREATE TRIGGER trg ON t FOR INSERT AS\r\nRETURN", "t", flag})});
    MSSModel model(nullptr);
    auto* trigger = static_cast<MSSTrigger*>(model.getNewTrigger());
    QVERIFY(trigger->doLoad(static_cast<OdixConnection*>(nullptr), "SALES.dbo.trg"));
    QCOMPARE(server.sent.first().getBound(), QStringList({"SALES", "dbo", "trg"}));
    // The name comes from the one asked for, with its schema, and not from the bare trg in the
    // row.
    QCOMPARE(trigger->getName(), QString("dbo.trg"));
    QCOMPARE(trigger->getDef(), definition);
    QCOMPARE(trigger->getEncrypted(), flag != "0");
}

// Owner and table go to sp_fkeys as parameters, whatever they hold; a row of sequence 1 opens a
// key, the next rows add its columns, incomplete rows and rows before any key are passed over.
void TestMSSCatalog::foreignKeys()
{
    MSSScriptedServer server;
    // The apostrophe in the owner and the blank in the table name would break a statement put
    // together as text. As bound values they must arrive unchanged, without doubling or quotes.
    const QStringList bound = {"d'bo", "Order Lines"};
    // The rows give the parent's table and column first, then the child's, then the sequence
    // number, and the key's name at the end. The first row has sequence 2 with no key open and is
    // dropped. In fk1 the row with an empty parent column and the row with a NULL sequence are
    // skipped without closing the key, and the last row opens fk2.
    server.answer("sp_fkeys",
        {row({"SALES", "dbo", "Orders", "B", "SALES", "d'bo", "Order Lines", "y", "2", "1", "1", "orphan"}),
            row({"SALES", "dbo", "Orders", "ID", "SALES", "d'bo", "Order Lines", "OrderID", "1", "1", "1",
                "fk1"}),
            row({"SALES", "dbo", "Orders", "Part", "SALES", "d'bo", "Order Lines", "OrderPart", "2", "1", "1",
                "fk1"}),
            row({"SALES", "dbo", "Orders", "", "SALES", "d'bo", "Order Lines", "x", "3", "1", "1", "fk1"}),
            row({"SALES", "dbo", "Orders", "Z", "SALES", "d'bo", "Order Lines", "z", nullptr, "1", "1",
                "fk1"}),
            row({"SALES", "dbo", "Parts", "ID", "SALES", "d'bo", "Order Lines", "PartID", "1", "1", "1",
                "fk2"})},
        bound);
    MSSModel model(nullptr);
    QList<PMCatalogForeignKey> keys;
    // The catalog is passed empty and is not bound; owner and table are the two values the
    // procedure gets.
    QVERIFY(model.doLoadForeignKeys(nullptr, QString(), "d'bo", "Order Lines", keys));
    QCOMPARE(server.sent.size(), 1);
    QCOMPARE(server.sent.first().sql,
        QString("EXEC sp_fkeys @fktable_owner = ? ,               @fktable_name  = ?  "));
    QVERIFY(server.sent.first().prepared);
    QCOMPARE(server.sent.first().getBound(), bound);
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys.at(0).name, QString("fk1"));
    QCOMPARE(keys.at(0).parentSchema, QString("dbo"));
    QCOMPARE(keys.at(0).parentTable, QString("Orders"));
    // Each pair holds the child's column first and the parent's second, the reverse of the order
    // in the row.
    QCOMPARE(
        keys.at(0).columns, (QList<QPair<QString, QString>>({{"OrderID", "ID"}, {"OrderPart", "Part"}})));
    QCOMPARE(keys.at(1).parentTable, QString("Parts"));
    server.failExecute("sp_fkeys");
    // The list is filled through the reference, so it is emptied before it is handed to the
    // failing call.
    keys.clear();
    QVERIFY(!model.doLoadForeignKeys(nullptr, QString(), "dbo", "t", keys));
}

// The shared reference loading over sp_fkeys: a self reference, a three-column key, a key whose
// parent table the model does not hold (no trace).
void TestMSSCatalog::references()
{
    MSSScriptedServer server;
    // The answer is bound to the table Child. The request for Parent finds no rows, which means
    // that it has no foreign keys.
    server.answer("sp_fkeys",
        {row({"S", "dbo", "Parent", "a", "S", "dbo", "Child", "pa", "1", "1", "1", "fk_parent"}),
            row({"S", "dbo", "Parent", "b", "S", "dbo", "Child", "pb", "2", "1", "1", "fk_parent"}),
            row({"S", "dbo", "Parent", "c", "S", "dbo", "Child", "pc", "3", "1", "1", "fk_parent"}),
            row({"S", "dbo", "Child", "id", "S", "dbo", "Child", "up", "1", "1", "1", "fk_self"}),
            row({"S", "dbo", "Elsewhere", "id", "S", "dbo", "Child", "e", "1", "1", "1", "fk_gone"})},
        {"dbo", "Child"});
    MSSModel model(nullptr);
    // Both tables must be in the model before the references are loaded, because a parent is
    // looked up there by its name. Elsewhere is left out on purpose to give a key without a
    // parent.
    PMTableNormal* parent = pmfixture::table(model, "dbo.Parent");
    PMTableNormal* child = pmfixture::table(model, "dbo.Child", QRect(300, 10, 100, 100));
    for (const char* name : {"a", "b", "c"})
        pmfixture::column(parent, name, "INT");
    for (const char* name : {"id", "pa", "pb", "pc", "up"})
        pmfixture::column(child, name, "INT");
    QSignalSpy reverse(&model, &PMModel::signalMessageReverse);
    // The environment is declared before the connection that points to it, so it is also destroyed
    // after it. The connection is not opened in this test; the rows still come from the scripted
    // server.
    OdixEnvironment environment;
    OdixConnection connection(&environment);
    QVERIFY(model.doLoadReferences(&connection, {"S.dbo.Parent", "S.dbo.Child"}));
    // Two of the three keys give a reference: fk_parent and fk_self. The three rows of fk_parent
    // make one reference, not three.
    QCOMPARE(model.getModels(QString(), QString(), "MSSReference", -1).size(), size_t(2));
    PMKey* parentKey = nullptr;
    PMKey* selfKey = nullptr;
    for (MVCModel* object : child->getModels(QString(), QString(), "PMKey", -1)) {
        auto* key = static_cast<PMKey*>(object);
        QVERIFY(key->getForeign());
        (key->getName() == "fk_parent" ? parentKey : selfKey) = key;
    }
    QVERIFY(parentKey && selfKey);
    QCOMPARE(parentKey->getParentTableObject(), parent);
    // In a self reference the table is parent and child at once.
    QCOMPARE(selfKey->getParentTableObject(), child);
    QCOMPARE(parentKey->getRefExpressionColumns().size(), size_t(3));
    // The two column lists must run in the same order, since SQL pairs them by position: pa with
    // a, pb with b and pc with c.
    QCOMPARE(parentKey->getSQLCreate(false),
        QString("\nALTER TABLE dbo.Child ADD CONSTRAINT fk_parent \nFOREIGN KEY ( pa,pb,pc )\n   REFERENCES "
                "dbo.Parent "
                "( a,b,c );\n"));
    // The message counts the tables examined and not the references created; both tables count,
    // although Parent had no key of its own.
    QCOMPARE(reverse.last().at(1).toString(), QString("Processed 2 tables for references"));
    QCOMPARE(server.statementsAlive, 0);
}

void TestMSSCatalog::referencesWithoutTables()
{
    MSSScriptedServer server;
    MSSModel model(nullptr);
    QSignalSpy reverse(&model, &PMModel::signalMessageReverse);
    OdixEnvironment environment;
    OdixConnection connection(&environment);
    // The table is not in the model, so it is passed over before any statement is made. That is no
    // failure: the load returns true and reports zero tables.
    QVERIFY(model.doLoadReferences(&connection, {"S.dbo.Nowhere"}));
    QCOMPARE(server.sent.size(), 0);
    QCOMPARE(reverse.last().at(1).toString(), QString("Processed 0 tables for references"));
}

// A class with Q_OBJECT that is defined in a source file needs the output of moc included in that
// same file, after the class. Without the include that follows, its meta object would have no
// definition and the test would not link.
VT_TEST_MAIN(TestMSSCatalog)
#include "tst_msscatalog.moc"
