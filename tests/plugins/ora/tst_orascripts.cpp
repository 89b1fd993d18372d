// The SQL texts of the Oracle plug-in's objects, to the character: column lines with their NUMBER
// tidying, key constraints in both forms, table scripts under the create-option bits and the two
// comment options, indexes, domains as object types, sequences, views, procedures, functions and
// triggers, with names that need it quoted and the quotes of texts doubled.
#include "ORAFixture.h"
#include "ORAIndex.h"
#include "ORAKey.h"
#include "ORASequence.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMIndexColumn.h"
#include "PMProcedure.h"
#include "PMRefExpression.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "VtTest.h"

using namespace orafixture;

class TestORAScripts : public QObject
{
    Q_OBJECT

private slots:
    void columnLines_data();
    void columnLines();
    void columnOutsideModel();
    void keyTexts_data();
    void keyTexts();
    void keyOptionLists();
    void tableExample();
    void tableBits_data();
    void tableBits();
    void tableParts();
    void tableManual();
    void indexTexts_data();
    void indexTexts();
    void domainTexts();
    void sequenceTexts();
    void viewTexts();
    void routineTexts();
    void quotedNames();
};

void TestORAScripts::columnLines_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<QString>("line");

    QTest::newRow("varchar2, default, not null") << "VARCHAR2"
                                                 << "20"
                                                 << ""
                                                 << "'x'" << true << "C VARCHAR2(20) DEFAULT 'x' NOT NULL";
    QTest::newRow("scale 0 dropped") << "DECIMAL"
                                     << "10"
                                     << "0"
                                     << "" << false << "C NUMBER(10)";
    QTest::newRow("scale kept") << "DECIMAL"
                                << "10"
                                << "2"
                                << "" << false << "C NUMBER(10,2)";
    QTest::newRow("precision 38 dropped") << "NUMBER"
                                          << "38"
                                          << ""
                                          << "" << false << "C NUMBER";
    QTest::newRow("38 with scale 0") << "DECIMAL"
                                     << "38"
                                     << "0"
                                     << "" << false << "C NUMBER(38)";
    QTest::newRow("38 with a scale keeps both") << "DECIMAL"
                                                << "38"
                                                << "2"
                                                << "" << false << "C NUMBER(38,2)";
    QTest::newRow("scale 38 kept") << "DECIMAL"
                                   << "10"
                                   << "38"
                                   << "" << false << "C NUMBER(10,38)";
    QTest::newRow("380 is no 38") << "VARCHAR2"
                                  << "380"
                                  << ""
                                  << "" << false << "C VARCHAR2(380)";
    QTest::newRow("lower case not tidied") << "decimal"
                                           << "10"
                                           << "0"
                                           << "" << false << "C NUMBER(10,0)";
    QTest::newRow("no type") << ""
                             << ""
                             << ""
                             << "" << true << "C  NOT NULL";
    QTest::newRow("type outside the grammar") << "VARCHAR"
                                              << ""
                                              << ""
                                              << "" << false << "C VARCHAR";
    QTest::newRow("interval") << "INTERVAL DAY TO SECOND"
                              << ""
                              << ""
                              << "SYSDATE" << false << "C INTERVAL DAY TO SECOND DEFAULT SYSDATE";
    QTest::newRow("timestamp with time zone") << "TIMESTAMP WITH TIME ZONE"
                                              << ""
                                              << ""
                                              << "" << false << "C TIMESTAMP WITH TIME ZONE";
    QTest::newRow("timestamp(3) with time zone") << "TIMESTAMP WITH TIME ZONE"
                                                 << "3"
                                                 << ""
                                                 << "" << false << "C TIMESTAMP(3)WITH TIME ZONE";
}

void TestORAScripts::columnLines()
{
    QFETCH(QString, type);
    QFETCH(QString, length);
    QFETCH(QString, scale);
    QFETCH(QString, defaultText);
    QFETCH(bool, mandatory);
    QFETCH(QString, line);
    ORAModel model(nullptr);
    PMColumn* c = column(table(model, "T"), "C", type, length, scale, mandatory);
    c->setDefault(defaultText);
    QCOMPARE(c->getSQLCreate(false), line);
    QCOMPARE(c->getSQLCreate(true), line);
}

void TestORAScripts::columnOutsideModel()
{
    ORAModel model(nullptr);
    PMTableNormal* t = table(model, "T");
    PMColumn* c = column(t, "C", "VARCHAR2", "5", QString(), true);
    PMDomain* amount = model.getNewDomain();
    amount->setName("AMOUNT");
    c->setDefault("'x'");
    c->setDomain(amount);
    // A column bound to a domain writes the domain alone: no type and no default.
    QCOMPARE(c->getSQLCreate(false), QString("C AMOUNT NOT NULL"));
}

void TestORAScripts::keyTexts_data()
{
    QTest::addColumn<int>("kind"); // 1 primary, 2 unique, 4 foreign, 0 none
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<bool>("deferrable");
    QTest::addColumn<bool>("deferred");
    QTest::addColumn<QString>("onDelete");
    QTest::addColumn<QString>("clause");
    QTest::addColumn<QString>("statement");

    QTest::newRow("primary") << 1 << QStringList({"A", "B"}) << false << false << ""
                             << "CONSTRAINT K PRIMARY KEY ( A,B )"
                             << "\nALTER TABLE T ADD CONSTRAINT K \nPRIMARY KEY ( A,B );\n";
    QTest::newRow("unique deferrable")
        << 2 << QStringList({"A"}) << true << false << ""
        << "CONSTRAINT K UNIQUE ( A )\n    DEFERRABLE"
        << "\nALTER TABLE T ADD CONSTRAINT K \nUNIQUE ( A )\n    DEFERRABLE;\n";
    QTest::newRow("deferred without deferrable") << 2 << QStringList({"A"}) << false << true << ""
                                                 << "CONSTRAINT K UNIQUE ( A )"
                                                 << "\nALTER TABLE T ADD CONSTRAINT K \nUNIQUE ( A );\n";
    QTest::newRow("no pairs") << 1 << QStringList() << false << false << ""
                              << "CONSTRAINT K PRIMARY KEY (  )"
                              << "\nALTER TABLE T ADD CONSTRAINT K \nPRIMARY KEY (  );\n";
    QTest::newRow("empty name in the middle") << 1 << QStringList({"A", "", "B"}) << false << false << ""
                                              << "CONSTRAINT K PRIMARY KEY ( A,,B )"
                                              << "\nALTER TABLE T ADD CONSTRAINT K \nPRIMARY KEY ( A,,B );\n";
    QTest::newRow("empty name first") << 1 << QStringList({"", "B"}) << false << false << ""
                                      << "CONSTRAINT K PRIMARY KEY ( B )"
                                      << "\nALTER TABLE T ADD CONSTRAINT K \nPRIMARY KEY ( B );\n";
    QTest::newRow("foreign without parent")
        << 4 << QStringList({"A"}) << true << true << "SET NULL"
        << "CONSTRAINT K FOREIGN KEY ( A )   REFERENCES   (  )\n    ON DELETE "
           "SET NULL DEFERRABLE INITIALLY DEFERRED"
        << "\nALTER TABLE T ADD CONSTRAINT K \nFOREIGN KEY ( A )\n   REFERENCES   "
           "(  )\n    ON DELETE SET NULL DEFERRABLE INITIALLY DEFERRED;\n";
    QTest::newRow("no kind") << 0 << QStringList({"A"}) << true << false << "CASCADE"
                             << ""
                             << "";
}

void TestORAScripts::keyTexts()
{
    QFETCH(int, kind);
    QFETCH(QStringList, children);
    QFETCH(bool, deferrable);
    QFETCH(bool, deferred);
    QFETCH(QString, onDelete);
    QFETCH(QString, clause);
    QFETCH(QString, statement);
    ORAModel model(nullptr);
    PMTableNormal* t = table(model, "T");
    PMKey* k = t->getNewKey();
    k->setName("K");
    k->setPrimary(kind == 1);
    k->setUnique(kind == 2);
    for (const QString& child : children)
        k->getNewRefExpression()->setChildColumn(child);
    if (kind == 4)
        k->setForeign(true);
    k->setDeferrable(deferrable);
    k->setDeferred(deferred);
    k->setOnDelete(onDelete);
    QCOMPARE(k->getSQLCreate(true), clause);
    QCOMPARE(k->getSQLCreate(false), statement);
    QCOMPARE(k->getSQLDrop(true), QString("\nALTER TABLE T DROP CONSTRAINT K;\n"));
    QCOMPARE(k->getSQLDrop(false), k->getSQLDrop(true));
}

void TestORAScripts::keyOptionLists()
{
    ORAModel model(nullptr);
    PMKey* k = table(model, "T")->getNewKey();
    QCOMPARE(k->getOnDeleteOptions(), QStringList({"CASCADE", "SET NULL"}));
    QVERIFY(k->hasOnDeleteOption());
    QVERIFY(k->hasDeferrableOption());
    QVERIFY(!k->hasOnUpdateOption());
    QVERIFY(!k->hasMatchOption());
}

// A new model's settings: columns in the statement, keys after it, then checks and indexes.
void TestORAScripts::tableExample()
{
    ORAModel model(nullptr);
    model.setScriptCreateComments(false);
    PMTableNormal* dept = table(model, "DEPT", QRect(300, 10, 100, 100));
    column(dept, "ID", "DECIMAL", "10", "0", true);
    PMTableNormal* emp = table(model, "EMP");
    column(emp, "ID", "DECIMAL", "10", "0", true);
    PMColumn* salary = column(emp, "SALARY", "DECIMAL", "8", "2");
    salary->setServerCheckName("CK_SALARY");
    salary->setServerCheck("SALARY > 0");
    column(emp, "DEPT_ID", "DECIMAL", "10", "0");
    key(emp, "PK_EMP", 1, {"ID"});
    foreignKey(model, emp, dept, "FK_EMP_DEPT", {{"DEPT_ID", "ID"}})->setOnDelete("CASCADE");
    index(emp, "IDX_EMP_DEPT", {"DEPT_ID"});
    QCOMPARE(emp->getSQLCreate(false),
        QString("\nCREATE TABLE EMP\n(\n"
                "  ID NUMBER(10) NOT NULL,\n"
                "  SALARY NUMBER(8,2),\n"
                "  DEPT_ID NUMBER(10)\n"
                ");\n"
                "\n--Primary/Unique/Foreign Key Constraints"
                "\nALTER TABLE EMP ADD CONSTRAINT PK_EMP \nPRIMARY KEY ( ID );\n"
                "\nALTER TABLE EMP ADD CONSTRAINT FK_EMP_DEPT \nFOREIGN KEY ( DEPT_ID )\n   REFERENCES DEPT "
                "( ID )\n"
                "    ON DELETE CASCADE;\n"
                "\n--Check Constraints"
                "\nALTER TABLE EMP ADD CONSTRAINT CK_SALARY\n CHECK (SALARY > 0);\n"
                "\n-- Create/Recreate indexes\n"
                "  CREATE INDEX IDX_EMP_DEPT ON EMP\n(\n  DEPT_ID\n);\n"));
    QCOMPARE(emp->getSQLDrop(false), QString("DROP TABLE EMP;\n"));
    QCOMPARE(emp->getSQLCreate(true), emp->getSQLCreate(false));
}

void TestORAScripts::tableBits_data()
{
    QTest::addColumn<unsigned int>("option");
    QTest::addColumn<QString>("inlinePart");
    QTest::addColumn<QString>("outsidePart");

    const QString pk = "CONSTRAINT PK PRIMARY KEY ( A )";
    const QString uk = "CONSTRAINT UK UNIQUE ( B )";
    const QString fk = "CONSTRAINT FK FOREIGN KEY ( B )   REFERENCES P ( A )";
    const QString pkOut = "\nALTER TABLE T ADD CONSTRAINT PK \nPRIMARY KEY ( A );\n";
    const QString ukOut = "\nALTER TABLE T ADD CONSTRAINT UK \nUNIQUE ( B );\n";
    const QString fkOut = "\nALTER TABLE T ADD CONSTRAINT FK \nFOREIGN KEY ( B )\n   REFERENCES P ( A );\n";
    QTest::newRow("new model") << 0x38u << "" << pkOut + ukOut + fkOut;
    QTest::newRow("compact primary") << 0x39u << ",\n" + pk << ukOut + fkOut;
    QTest::newRow("compact all") << 0x3fu << ",\n" + pk + ",\n" + uk + ",\n" + fk << "";
    QTest::newRow("script running, foreign outside") << 0x78u << "" << pkOut + ukOut;
    QTest::newRow("script running alone") << 0x40u << "" << pkOut + ukOut + fkOut;
    QTest::newRow("running, outside, compact foreign") << 0x4cu << "" << pkOut + ukOut;
}

void TestORAScripts::tableBits()
{
    QFETCH(unsigned int, option);
    QFETCH(QString, inlinePart);
    QFETCH(QString, outsidePart);
    ORAModel model(nullptr);
    model.setCreateOption(option);
    model.setScriptCreateScriptComments(false);
    PMTableNormal* p = table(model, "P", QRect(300, 10, 100, 100));
    column(p, "A", "DATE");
    PMTableNormal* t = table(model, "T");
    column(t, "A", "DATE");
    column(t, "B", "DATE");
    key(t, "PK", 1, {"A"});
    key(t, "UK", 2, {"B"});
    foreignKey(model, t, p, "FK", {{"B", "A"}});
    QCOMPARE(t->getSQLCreate(false),
        "\nCREATE TABLE T\n(\n  A DATE,\n  B DATE" + inlinePart + "\n);\n" + outsidePart);
}

// Comments (with and without headings), a key of no kind, indexes left out and a manual index.
void TestORAScripts::tableParts()
{
    ORAModel model(nullptr);
    PMTableNormal* t = table(model, "OWNER.T");
    t->setComment("the team's table");
    column(t, "A", "DATE")->setComment("when");
    PMColumn* b = column(t, "B", "DATE");
    b->setServerCheck("B > A");
    PMColumn* c = column(t, "C", "DATE");
    c->setServerCheckName("CK_C");
    PMColumn* manual = column(t, "D", "DATE");
    manual->setIsCreateSQLCreateManual(true);
    manual->setCreateSQLCreateManual("D DATE DEFAULT SYSDATE");
    PMKey* none = t->getNewKey();
    none->setName("NOKIND");
    PMIndex* off = index(t, "IDX_OFF", {"A"});
    off->setCreateSQLCreate(false);
    PMKey* pk = key(t, "PK_T", 1, {"A"});
    PMIndex* used = index(t, "PK_T", {"A"});
    pk->doUsesAdd(used);
    used->doUsedByAdd(pk);
    PMIndex* hand = index(t, "IDX_HAND", {"B"});
    hand->setIsCreateSQLCreateManual(true);
    hand->setCreateSQLCreateManual("CREATE INDEX IDX_HAND ON OWNER.T (B DESC);\n");
    DebugLines log;
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE OWNER.T\n(\n  A DATE,\n  B DATE,\n  C DATE,\n  D DATE DEFAULT SYSDATE\n);\n"
                "\n-- Add comments to the table\nCOMMENT ON TABLE OWNER.T IS 'the team''s table';\n"
                "\n-- Add comments to the columns\nCOMMENT ON COLUMN OWNER.T.A IS 'when';\n"
                "\n--Primary/Unique/Foreign Key Constraints\nALTER TABLE OWNER.T ADD CONSTRAINT PK_T \n"
                "PRIMARY KEY ( A );\n"
                "\n--Check Constraints\nALTER TABLE OWNER.T ADD CONSTRAINT CK_C\n CHECK ();\n"
                "\n-- Create/Recreate indexes\n  CREATE INDEX IDX_HAND ON OWNER.T (B DESC);\n"));
    QCOMPARE(log.lines.size(), 1);
    QVERIFY(log.lines.at(0).contains("Wrong key type NOKIND in table OWNER.T"));
    // Without script comments no heading is written; without descriptions no comment.
    model.setScriptCreateScriptComments(false);
    model.setScriptCreateComments(false);
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE OWNER.T\n(\n  A DATE,\n  B DATE,\n  C DATE,\n  D DATE DEFAULT SYSDATE\n);\n"
                "\nALTER TABLE OWNER.T ADD CONSTRAINT PK_T \nPRIMARY KEY ( A );\n"
                "\nALTER TABLE OWNER.T ADD CONSTRAINT CK_C\n CHECK ();\n"
                "  CREATE INDEX IDX_HAND ON OWNER.T (B DESC);\n"));
}

void TestORAScripts::tableManual()
{
    ORAModel model(nullptr);
    PMTableNormal* t = table(model, "T");
    column(t, "A", "DATE");
    key(t, "PK", 1, {"A"});
    t->setIsCreateSQLCreateManual(true);
    t->setCreateSQLCreateManual("CREATE TABLE T (A DATE);");
    QCOMPARE(t->getSQLCreate(false), QString("CREATE TABLE T (A DATE);"));
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE T;\n"));
    t->setIsCreateSQLDropManual(true);
    t->setCreateSQLDropManual("DROP TABLE T PURGE;");
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE T PURGE;"));
}

void TestORAScripts::indexTexts_data()
{
    QTest::addColumn<bool>("unique");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QString>("text");

    QTest::newRow("unique, two columns")
        << true << QStringList({"LAST_NAME", "FIRST_NAME"}) << QStringList({"ASC", ""})
        << "CREATE UNIQUE INDEX IDX ON EMP\n(\n  LAST_NAME ASC,\n  FIRST_NAME\n);\n";
    QTest::newRow("descending") << false << QStringList({"A"}) << QStringList({"DESC"})
                                << "CREATE INDEX IDX ON EMP\n(\n  A DESC\n);\n";
    QTest::newRow("three") << false << QStringList({"A", "B", "C"}) << QStringList({"", "", ""})
                           << "CREATE INDEX IDX ON EMP\n(\n  A,\n  B,\n  C\n);\n";
    QTest::newRow("no columns") << false << QStringList() << QStringList()
                                << "CREATE INDEX IDX ON EMP\n(\n\n);\n";
    QTest::newRow("order text from a file")
        << false << QStringList({"A"}) << QStringList({"DESC; DROP TABLE EMP"})
        << "CREATE INDEX IDX ON EMP\n(\n  A\n);\n";
}

void TestORAScripts::indexTexts()
{
    QFETCH(bool, unique);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, orders);
    QFETCH(QString, text);
    ORAModel model(nullptr);
    PMIndex* i = index(table(model, "EMP"), "IDX", columns, unique);
    int n = 0;
    for (MVCModel* object : i->getModels(QString(), QString(), "PMIndexColumn", -1))
        static_cast<PMIndexColumn*>(object)->setOrder(orders.at(n++));
    QCOMPARE(i->getSQLCreate(false), text);
    QCOMPARE(i->getSQLCreate(true), text);
    QCOMPARE(i->getSQLDrop(true), QString("DROP INDEX IDX;\n"));
    QCOMPARE(i->getSQLDrop(false), QString("DROP INDEX IDX;\n"));
}

void TestORAScripts::domainTexts()
{
    ORAModel model(nullptr);
    PMDomain* d = model.getNewDomain();
    d->setName("HR.AMOUNT");
    d->setLength("12");
    d->setPrecision1("12");
    d->setScale("2");
    d->setDataType("DECIMAL");
    QCOMPARE(d->getSQLCreate(false),
        QString("CREATE OR REPLACE TYPE HR.AMOUNT AS OBJECT \n ( \n  HR.AMOUNT  NUMBER(12,2)\n );\n"));
    d->setDefault("0");
    QCOMPARE(d->getSQLCreate(true),
        QString("CREATE OR REPLACE TYPE HR.AMOUNT AS OBJECT \n ( \n  HR.AMOUNT  NUMBER(12,2)\n ) 0;\n"));
    QCOMPARE(d->getSQLDrop(false), QString("DROP TYPE HR.AMOUNT;\n"));
    // A type whose argument list is left out keeps its words apart.
    PMDomain* stamp = model.getNewDomain();
    stamp->setName("STAMP");
    stamp->setDataType("TIMESTAMP WITH LOCAL TIME ZONE");
    QCOMPARE(stamp->getSQLCreate(false),
        QString(
            "CREATE OR REPLACE TYPE STAMP AS OBJECT \n ( \n  STAMP  TIMESTAMP WITH LOCAL TIME ZONE\n );\n"));
    QCOMPARE(d->getSQLDrop(true), QString("DROP TYPE HR.AMOUNT;\n"));
    d->setIsCreateSQLCreateManual(true);
    d->setCreateSQLCreateManual("CREATE OR REPLACE TYPE AMOUNT AS OBJECT (V NUMBER);");
    QCOMPARE(d->getSQLCreate(false), QString("CREATE OR REPLACE TYPE AMOUNT AS OBJECT (V NUMBER);"));
}

void TestORAScripts::sequenceTexts()
{
    ORAModel model(nullptr);
    auto* s = static_cast<ORASequence*>(model.getNewSequence());
    s->setName("S");
    QCOMPARE(s->getSQLCreate(false), QString("CREATE SEQUENCE S;\n"));
    QCOMPARE(s->getSQLDrop(false), QString("DROP SEQUENCE S;\n"));
    // Whatever order the values were set in, the clauses come in one order.
    s->setOrder(true);
    s->setCycle(true);
    s->setCache("20");
    s->setInc("-1");
    s->setStart("100");
    s->setMax("1000");
    s->setMin("1");
    s->setComment("it's counting");
    QCOMPARE(s->getSQLCreate(false),
        QString("CREATE SEQUENCE S\n MINVALUE 1\n MAXVALUE 1000\n START WITH 100\n INCREMENT BY -1\n CACHE 20"
                "\n CYCLE\n ORDER;\nCOMMENT ON SEQUENCE S IS 'it''s counting';\n"));
    model.setScriptCreateComments(false);
    s->setCycle(false);
    s->setOrder(false);
    s->setMin(QString());
    s->setMax(QString());
    s->setStart(QString());
    s->setCache(QString());
    // A value that is no number goes in as a literal, which the server refuses.
    s->setInc("1 NOCACHE");
    QCOMPARE(s->getSQLCreate(false), QString("CREATE SEQUENCE S\n INCREMENT BY '1 NOCACHE';\n"));
    s->setIsCreateSQLCreateManual(true);
    s->setCreateSQLCreateManual("CREATE SEQUENCE S NOCACHE;");
    QCOMPARE(s->getSQLCreate(false), QString("CREATE SEQUENCE S NOCACHE;"));
    QCOMPARE(s->getSQLDrop(false), QString("DROP SEQUENCE S;\n"));
    s->setIsCreateSQLDropManual(true);
    s->setCreateSQLDropManual("DROP SEQUENCE HR.S;");
    QCOMPARE(s->getSQLDrop(true), QString("DROP SEQUENCE HR.S;"));
}

void TestORAScripts::viewTexts()
{
    ORAModel model(nullptr);
    PMView* v = model.getNewView(QPoint(0, 0));
    v->setName("HR.EMP_V");
    v->setDef("SELECT ID FROM HR.EMP");
    const QString create = "\nCREATE OR REPLACE VIEW HR.EMP_V AS \n" + v->getDef() + ";\n";
    QCOMPARE(v->getSQLCreate(false), create);
    v->setComment("the view's rows");
    QCOMPARE(v->getSQLCreate(false),
        create + "\n-- Add comments to the view\nCOMMENT ON TABLE HR.EMP_V IS 'the view''s rows';\n");
    model.setScriptCreateScriptComments(false);
    QCOMPARE(v->getSQLCreate(true), create + "COMMENT ON TABLE HR.EMP_V IS 'the view''s rows';\n");
    model.setScriptCreateComments(false);
    QCOMPARE(v->getSQLCreate(false), create);
    QCOMPARE(v->getSQLDrop(false), QString("DROP VIEW HR.EMP_V;\n"));
    v->setIsCreateSQLCreateManual(true);
    v->setCreateSQLCreateManual("CREATE VIEW X AS SELECT 1 FROM DUAL;");
    QCOMPARE(v->getSQLCreate(false), QString("CREATE VIEW X AS SELECT 1 FROM DUAL;"));
}

void TestORAScripts::routineTexts()
{
    ORAModel model(nullptr);
    PMProcedure* p = model.getNewProcedure();
    p->setName("HR.P");
    p->setDef("PROCEDURE P IS\nBEGIN\n  NULL;\nEND;");
    QCOMPARE(p->getSQLCreate(false), QString("CREATE OR REPLACE PROCEDURE P IS\nBEGIN\n  NULL;\nEND;\n"));
    QCOMPARE(p->getSQLDrop(true), QString("DROP PROCEDURE HR.P;\n"));
    PMFunction* f = model.getNewFunction();
    f->setName("HR.F");
    f->setDef("FUNCTION F RETURN NUMBER IS BEGIN RETURN 1; END;");
    QCOMPARE(f->getSQLCreate(true),
        QString("CREATE OR REPLACE FUNCTION F RETURN NUMBER IS BEGIN RETURN 1; END;\n"));
    QCOMPARE(f->getSQLDrop(false), QString("DROP FUNCTION HR.F;\n"));
    PMTrigger* t = model.getNewTrigger();
    t->setName("HR.TRG");
    t->setDef("TRG BEFORE INSERT ON EMP\nBEGIN NULL; END;");
    QCOMPARE(t->getSQLCreate(false),
        QString("CREATE OR REPLACE TRIGGER TRG BEFORE INSERT ON EMP\nBEGIN NULL; END;"));
    QCOMPARE(t->getSQLDrop(false), QString("DROP TRIGGER HR.TRG;\n"));
    t->setIsCreateSQLCreateManual(true);
    t->setCreateSQLCreateManual("-- by hand");
    t->setIsCreateSQLDropManual(true);
    t->setCreateSQLDropManual("-- no drop");
    QCOMPARE(t->getSQLCreate(false), QString("-- by hand"));
    QCOMPARE(t->getSQLDrop(false), QString("-- no drop"));
}

// A name that Oracle would not read unquoted as itself goes between double quotes, part by part
// for OWNER.NAME; plain names are written as they stand.
void TestORAScripts::quotedNames()
{
    ORAModel model(nullptr);
    PMTableNormal* t = table(model, "HR.ORDER LINES");
    column(t, "NUMBER", "DATE");
    column(t, "Qty\"x", "DATE");
    column(t, "plain_name", "DATE");
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE HR.\"ORDER LINES\"\n(\n  \"NUMBER\" DATE,\n  \"Qty\"\"x\" DATE,\n  "
                "plain_name DATE\n);\n"));
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE HR.\"ORDER LINES\";\n"));
}

VT_TEST_MAIN(TestORAScripts)
#include "tst_orascripts.moc"
