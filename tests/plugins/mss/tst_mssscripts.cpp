// The exact texts a SQL Server model writes into its scripts: column lines with identities and
// user types, key constraints inline and as statements with their drop statements, indexes, user
// types, views, procedures, functions, triggers and whole tables with their keys, checks,
// filegroups and indexes as the model's create options say.
#include "MSSColumn.h"
#include "MSSDomain.h"
#include "MSSFunction.h"
#include "MSSIndex.h"
#include "MSSKey.h"
#include "MSSModel.h"
#include "MSSProcedure.h"
#include "MSSTable.h"
#include "MSSTrigger.h"
#include "MSSView.h"
#include "PMFixture.h"
#include "VtTest.h"

using namespace pmfixture;

class TestMSSScripts : public QObject
{
    Q_OBJECT

private slots:
    void columnLine_data();
    void columnLine();
    void keyText_data();
    void keyText();
    void keyOptions();
    void indexText_data();
    void indexText();
    void schemaObjects_data();
    void schemaObjects();
    void manualTexts();
    void tableText_data();
    void tableText();
    void tableManualTexts();
    void namesQuoted();
};

namespace {

// A column `name` of `type` (arguments first, as the file reader sets them).
MSSColumn* mssColumn(PMTableBase* t, const QString& name, const QString& type, const QString& length = QString(),
    bool mandatory = false)
{
    auto* c = static_cast<MSSColumn*>(column(t, name, type, length));
    c->setMandatory(mandatory);
    return c;
}

} // namespace

void TestMSSScripts::columnLine_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nullable, no default") << "plain" << "Name VARCHAR(40)";
    QTest::newRow("identity not null") << "identity" << "ID INT NOT NULL IDENTITY (1, 1)";
    QTest::newRow("identity never set") << "identity-unset" << "ID INT IDENTITY (0, 0)";
    QTest::newRow("negative increment") << "identity-negative" << "ID INT IDENTITY (-10, -1)";
    QTest::newRow("default") << "default" << "Created DATETIME DEFAULT CURRENT_TIMESTAMP NOT NULL";
    QTest::newRow("on a domain") << "domain" << "Code CHAR(3) DEFAULT 'X'";
    QTest::newRow("domain without default") << "domain-no-default" << "Code CHAR(3)";
    QTest::newRow("type the grammar lacks") << "bigint" << "Big BIGINT NOT NULL";
}

void TestMSSScripts::columnLine()
{
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    MSSModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    MSSColumn* c = nullptr;
    if (setup == "plain")
        c = mssColumn(t, "Name", "VARCHAR", "40");
    else if (setup.startsWith("identity")) {
        c = mssColumn(t, "ID", "INT", QString(), setup == "identity");
        c->setAutoInc(true);
        if (setup == "identity") {
            c->setSeed(1);
            c->setIncrement(1);
        } else if (setup == "identity-negative") {
            c->setSeed(-10);
            c->setIncrement(-1);
        }
    } else if (setup == "default") {
        c = mssColumn(t, "Created", "DATETIME", QString(), true);
        c->setDefault("CURRENT_TIMESTAMP");
    } else if (setup.startsWith("domain")) {
        PMDomain* d = model.getNewDomain();
        d->setName("CodeType");
        d->setLength("3");
        d->setDataType("CHAR");
        if (setup == "domain")
            d->setDefault("'X'");
        c = mssColumn(t, "Code", "INT");
        c->setDefault("0");
        c->setDomain(d);
    } else if (setup == "bigint")
        c = mssColumn(t, "Big", "BIGINT", QString(), true);
    QCOMPARE(c->getSQLCreate(false), expected);
    QCOMPARE(c->getSQLCreate(true), expected);
}

void TestMSSScripts::keyText_data()
{
    QTest::addColumn<int>("kind"); // 1 primary, 2 unique, 4 foreign, 0 none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("onDelete");
    QTest::addColumn<QString>("inlineText");
    QTest::addColumn<QString>("statement");

    QTest::newRow("primary") << 1 << "pk_t2" << QStringList({"a", "b"}) << ""
                             << "CONSTRAINT pk_t2 PRIMARY KEY ( a,b )"
                             << "\nALTER TABLE t2 ADD CONSTRAINT pk_t2 \nPRIMARY KEY ( a,b );\n";
    QTest::newRow("unique with on delete") << 2 << "uq" << QStringList({"a"}) << "CASCADE"
                                           << "CONSTRAINT uq UNIQUE ( a )\n    ON DELETE CASCADE"
                                           << "\nALTER TABLE t2 ADD CONSTRAINT uq \nUNIQUE ( a )\n    ON DELETE "
                                              "CASCADE;\n";
    QTest::newRow("foreign") << 4 << "fk1" << QStringList({"a", "b"}) << "CASCADE"
                             << "CONSTRAINT fk1 FOREIGN KEY ( a,b )\n   REFERENCES t1 ( x,y )\n    ON DELETE CASCADE"
                             << "\nALTER TABLE t2 ADD CONSTRAINT fk1 \nFOREIGN KEY ( a,b )\n   REFERENCES t1 ( x,y )\n"
                                "    ON DELETE CASCADE;\n";
    QTest::newRow("no action written as stored") << 4 << "fk2" << QStringList({"a"}) << "NO ACTION"
                                                 << "CONSTRAINT fk2 FOREIGN KEY ( a )\n   REFERENCES t1 ( x )\n    ON "
                                                    "DELETE NO ACTION"
                                                 << "\nALTER TABLE t2 ADD CONSTRAINT fk2 \nFOREIGN KEY ( a )\n   "
                                                    "REFERENCES t1 ( x )\n    ON DELETE NO ACTION;\n";
    QTest::newRow("empty name") << 1 << "" << QStringList({"a"}) << "" << "CONSTRAINT  PRIMARY KEY ( a )"
                                << "\nALTER TABLE t2 ADD CONSTRAINT  \nPRIMARY KEY ( a );\n";
    QTest::newRow("no pairs") << 2 << "uq" << QStringList() << "" << "CONSTRAINT uq UNIQUE (  )"
                              << "\nALTER TABLE t2 ADD CONSTRAINT uq \nUNIQUE (  );\n";
    QTest::newRow("empty first child") << 1 << "pk" << QStringList({"", "a"}) << "" << "CONSTRAINT pk PRIMARY KEY ( a )"
                                       << "\nALTER TABLE t2 ADD CONSTRAINT pk \nPRIMARY KEY ( a );\n";
    QTest::newRow("empty later child") << 1 << "pk" << QStringList({"a", "", "b"}) << ""
                                       << "CONSTRAINT pk PRIMARY KEY ( a,,b )"
                                       << "\nALTER TABLE t2 ADD CONSTRAINT pk \nPRIMARY KEY ( a,,b );\n";
    QTest::newRow("no kind") << 0 << "k" << QStringList({"a"}) << "CASCADE" << "" << "";
}

void TestMSSScripts::keyText()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QStringList, children);
    QFETCH(QString, onDelete);
    QFETCH(QString, inlineText);
    QFETCH(QString, statement);
    MSSModel model(nullptr);
    PMTableNormal* parent = table(model, "t1");
    PMTableNormal* child = table(model, "t2", QRect(300, 10, 100, 100));
    PMKey* k = nullptr;
    if (kind == 4) {
        QList<QPair<QString, QString>> pairs;
        const QStringList parents = {"x", "y", "z"};
        for (int i = 0; i < children.size(); ++i)
            pairs << qMakePair(children.at(i), parents.at(i));
        k = reference(model, child, parent, name, pairs)->getKey();
    } else {
        k = child->getNewKey();
        k->setName(name);
        for (const QString& c : children)
            k->getNewRefExpression()->setChildColumn(c);
        if (kind == 1)
            k->setPrimary(true);
        else if (kind == 2)
            k->setUnique(true);
    }
    k->setOnDelete(onDelete);
    QCOMPARE(k->getSQLCreate(true), inlineText);
    QCOMPARE(k->getSQLCreate(false), statement);
    const QString drop = "\nALTER TABLE t2 DROP CONSTRAINT " + name + ";\n";
    QCOMPARE(k->getSQLDrop(false), drop);
    QCOMPARE(k->getSQLDrop(true), drop);
}

void TestMSSScripts::keyOptions()
{
    MSSModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    PMKey* k = t->getNewKey();
    const QStringList actions = {"CASCADE", "NO ACTION", "SET DEFAULT", "SET NULL"};
    QCOMPARE(k->getOnDeleteOptions(), actions);
    QCOMPARE(k->getOnUpdateOptions(), actions);
    QVERIFY(k->hasOnDeleteOption() && k->hasOnUpdateOption() && k->hasMatchOption());
    QVERIFY(!k->hasDeferrableOption());
    // A foreign key without a reference still writes its references line; every option in order.
    k->setName("fk");
    k->getNewRefExpression()->setChildColumn("a");
    k->setForeign(true);
    k->setMatch("FULL");
    k->setOnDelete("SET NULL");
    k->setOnUpdate("CASCADE");
    QCOMPARE(k->getSQLCreate(true),
        QString("CONSTRAINT fk FOREIGN KEY ( a )\n   REFERENCES   (  )\n    MATCH FULL ON DELETE SET NULL ON UPDATE "
                "CASCADE"));
    // A key outside a table writes nothing.
    MSSKey loose(nullptr);
    loose.setPrimary(true);
    QVERIFY(loose.getSQLCreate(false).isEmpty());
    QVERIFY(loose.getSQLDrop(false).isEmpty());
}

void TestMSSScripts::indexText_data()
{
    QTest::addColumn<bool>("unique");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no columns") << false << QStringList() << QStringList() << "CREATE INDEX ix ON t\n(\n\n);\n";
    QTest::newRow("one column") << false << QStringList({"a"}) << QStringList({""}) << "CREATE INDEX ix ON t\n(\n  a\n);\n";
    QTest::newRow("unique, three, orders") << true << QStringList({"a", "b", "c"}) << QStringList({"", "DESC", "ASC"})
                                           << "CREATE UNIQUE INDEX ix ON t\n(\n  a,\n  b DESC,\n  c ASC\n);\n";
}

void TestMSSScripts::indexText()
{
    QFETCH(bool, unique);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, orders);
    QFETCH(QString, expected);
    MSSModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    PMIndex* i = index(t, "ix", columns, unique);
    int n = 0;
    for (MVCModel* c : i->getModels(QString(), QString(), "PMIndexColumn", -1))
        static_cast<PMIndexColumn*>(c)->setOrder(orders.at(n++));
    QCOMPARE(i->getSQLCreate(false), expected);
    QCOMPARE(i->getSQLCreate(true), expected);
    QCOMPARE(i->getSQLDrop(false), QString("DROP INDEX ix;\n"));
    QCOMPARE(i->getSQLDrop(true), QString("DROP INDEX ix;\n"));
}

void TestMSSScripts::schemaObjects_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("drop");
    QTest::newRow("user type") << "domain" << "Money2" << "EXEC sp_addtype Money2, 'DECIMAL(10,2)';\n\n"
                               << "EXEC sp_droptype 'Money2';\n";
    QTest::newRow("user type without a name") << "domain" << "" << "EXEC sp_addtype , 'DECIMAL(10,2)';\n\n"
                                              << "EXEC sp_droptype '';\n";
    QTest::newRow("view") << "view" << "dbo.V1" << "CREATE VIEW dbo.V1 \n  AS DEFINITION\n\n"
                          << "DROP VIEW dbo.V1;\n";
    QTest::newRow("procedure") << "procedure" << "dbo.p" << "BODY\r\n\n\n" << "DROP PROCEDURE dbo.p;\n";
    QTest::newRow("function") << "function" << "f" << "BODY\r\n\n\n" << "DROP FUNCTION f;\n";
    QTest::newRow("trigger") << "trigger" << "dbo.trg" << "BODY\r\n\n\n" << "DROP TRIGGER dbo.trg;\n";
}

void TestMSSScripts::schemaObjects()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, create);
    QFETCH(QString, drop);
    MSSModel model(nullptr);
    MVCModel* object = nullptr;
    if (kind == "domain") {
        PMDomain* d = model.getNewDomain();
        d->setPrecision1("10");
        d->setScale("2");
        d->setDataType("DECIMAL");
        d->setDefault("0");
        d->setMandatory(true);
        object = d;
    } else if (kind == "view") {
        PMView* v = model.getNewView(QPoint(0, 0));
        v->setDef("SELECT a FROM t");
        create.replace("DEFINITION", v->getDef());
        object = v;
    } else {
        PMRoutine* r = kind == "procedure" ? static_cast<PMRoutine*>(model.getNewProcedure())
            : kind == "function"          ? static_cast<PMRoutine*>(model.getNewFunction())
                                          : static_cast<PMRoutine*>(model.getNewTrigger());
        r->setDef("BODY\r\n");
        object = r;
    }
    object->setName(name);
    QCOMPARE(object->getSQLCreate(false), create);
    QCOMPARE(object->getSQLCreate(true), create);
    QCOMPARE(object->getSQLDrop(false), drop);
    QCOMPARE(object->getSQLDrop(true), drop);
}

// With its switch on, an object's manual text replaces what it would write: the view's, the
// function's, the trigger's and (as every object's) the procedure's.
void TestMSSScripts::manualTexts()
{
    MSSModel model(nullptr);
    const QList<MVCModel*> objects = {model.getNewView(QPoint(0, 0)), model.getNewProcedure(),
        model.getNewFunction(), model.getNewTrigger()};
    for (MVCModel* object : objects) {
        object->setName("x");
        object->setIsCreateSQLCreateManual(true);
        object->setCreateSQLCreateManual("-- made by hand");
        object->setIsCreateSQLDropManual(true);
        object->setCreateSQLDropManual("");
        QCOMPARE(object->getSQLCreate(false), QString("-- made by hand"));
        QCOMPARE(object->getSQLDrop(false), QString());
    }
}

void TestMSSScripts::tableText_data()
{
    QTest::addColumn<unsigned int>("options");
    QTest::addColumn<bool>("comments");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("textImageOn");
    QTest::addColumn<QString>("expected");

    const QString columns = "\nCREATE TABLE dbo.Orders\n(\n  ID INT NOT NULL IDENTITY (1, 1),\n"
                            "  Customer INT NOT NULL,\n  Note VARCHAR(20) DEFAULT '%1' CHECK_ME";
    const QString checks = "\nALTER TABLE dbo.Orders ADD \n   CONSTRAINT ck_note LEN(Note) > 0;\n";
    const QString separate = "\nALTER TABLE dbo.Orders ADD CONSTRAINT pk_orders \nPRIMARY KEY ( ID );\n"
                             "\nALTER TABLE dbo.Orders ADD CONSTRAINT fk_cust \nFOREIGN KEY ( Customer )\n"
                             "   REFERENCES dbo.Customers ( ID );\n";
    const QString index = "  CREATE INDEX ix_note ON dbo.Orders\n(\n  Note\n);\n";
    QTest::newRow("keys outside, comments")
        << 0u << true << "" << ""
        << columns + "\n);\n" + "\n--Primary/Unique/Foreign Key Constraints" + separate + "\n--Check Constraints\n"
            + checks + "\n-- Create/Recreate indexes\n" + index;
    QTest::newRow("keys outside, no comments")
        << 0u << false << "" << "" << columns + "\n);\n" + separate + checks + index;
    QTest::newRow("all keys inline")
        << 7u << false << "" << ""
        << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID ),\nCONSTRAINT fk_cust FOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID )\n);\n"
            + checks + index;
    QTest::newRow("whole script, foreign keys outside")
        << unsigned(1 | 8 | 64) << true << "" << ""
        << columns + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID )\n);\n" + "\n--Check Constraints\n" + checks
            + "\n-- Create/Recreate indexes\n" + index;
    QTest::newRow("foreign keys outside, own text") << unsigned(1 | 8) << false << "" << ""
                                                    << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID )\n);\n"
              "\nALTER TABLE dbo.Orders ADD CONSTRAINT fk_cust \nFOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID );\n"
            + checks + index;
    QTest::newRow("on filegroup") << 7u << false << "DEFAULT" << ""
                                  << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID ),\nCONSTRAINT fk_cust FOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID )\n)\nON DEFAULT;\n"
            + checks + index;
    QTest::newRow("text image filegroup") << 7u << false << "" << "BLOBS"
                                          << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID ),\nCONSTRAINT fk_cust FOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID )\n)\nTEXTIMAGE_ON BLOBS;\n"
            + checks + index;
    QTest::newRow("both filegroups") << 7u << false << "DATA1" << "BLOBS"
                                     << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID ),\nCONSTRAINT fk_cust FOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID )\n)\nON DATA1\nTEXTIMAGE_ON BLOBS;\n"
            + checks + index;
}

// A table with an identity column, a column whose default holds "%1" (written as it stands), a
// check constraint, a primary key that uses an index of its name (which the key makes, so it is
// not written), a foreign key, an index and an index whose create switch is off.
void TestMSSScripts::tableText()
{
    QFETCH(unsigned int, options);
    QFETCH(bool, comments);
    QFETCH(QString, on);
    QFETCH(QString, textImageOn);
    QFETCH(QString, expected);
    MSSModel model(nullptr);
    model.setCreateOption(options);
    model.setScriptCreateScriptComments(comments);
    PMTableNormal* customers = table(model, "dbo.Customers", QRect(400, 10, 100, 100));
    mssColumn(customers, "ID", "INT", QString(), true);
    auto* t = static_cast<MSSTable*>(table(model, "dbo.Orders"));
    t->setOn(on);
    t->setTextImageOn(textImageOn);
    MSSColumn* id = mssColumn(t, "ID", "INT", QString(), true);
    id->setAutoInc(true);
    id->setSeed(1);
    id->setIncrement(1);
    mssColumn(t, "Customer", "INT", QString(), true);
    MSSColumn* note = mssColumn(t, "Note", "VARCHAR", "20");
    note->setDefault("'%1' CHECK_ME");
    note->setServerCheckName("ck_note");
    note->setServerCheck("LEN(Note) > 0");
    PMIndex* pkIndex = index(t, "pk_orders", {"ID"}, true);
    PMKey* pk = key(t, "pk_orders", 1, {"ID"});
    if (!pkIndex->isUsedByPMKey()) {
        pk->doUsesAdd(pkIndex);
        pkIndex->doUsedByAdd(pk);
    }
    reference(model, t, customers, "fk_cust", {{"Customer", "ID"}});
    index(t, "ix_note", {"Note"});
    index(t, "ix_skipped", {"ID"})->setCreateSQLCreate(false);
    QCOMPARE(t->getSQLCreate(false), expected);
    QCOMPARE(t->getSQLCreate(true), expected);
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE dbo.Orders;\n"));
    QCOMPARE(t->getSQLDrop(true), QString("DROP TABLE dbo.Orders;\n"));
}

void TestMSSScripts::tableManualTexts()
{
    MSSModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    PMColumn* c = mssColumn(t, "a", "INT");
    c->setIsCreateSQLCreateManual(true);
    c->setCreateSQLCreateManual("a INT SPARSE NULL");
    key(t, "pk", 1, {"a"});
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE t\n(\n  a INT SPARSE NULL\n);\n\n--Primary/Unique/Foreign Key Constraints\n"
                "ALTER TABLE t ADD CONSTRAINT pk \nPRIMARY KEY ( a );\n"));
    t->setIsCreateSQLCreateManual(true);
    t->setCreateSQLCreateManual("CREATE TABLE t (a INT);");
    t->setIsCreateSQLDropManual(true);
    t->setCreateSQLDropManual("DROP TABLE IF EXISTS t;");
    QCOMPARE(t->getSQLCreate(false), QString("CREATE TABLE t (a INT);"));
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE IF EXISTS t;"));
}

// Names that SQL Server would not read unquoted as the same name go between brackets, a "]" in
// them doubled; texts between single quotes have their quotes doubled.
void TestMSSScripts::namesQuoted()
{
    MSSModel model(nullptr);
    PMTableNormal* t = table(model, "dbo.Order Lines");
    mssColumn(t, "Select", "INT");
    mssColumn(t, "a]b", "INT");
    PMIndex* i = index(t, "ix 1", {"a]b"});
    QCOMPARE(i->getSQLCreate(false), QString("CREATE INDEX [ix 1] ON dbo.[Order Lines]\n(\n  [a]]b]\n);\n"));
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE dbo.[Order Lines];\n"));
    QVERIFY(t->getSQLCreate(false).startsWith("\nCREATE TABLE dbo.[Order Lines]\n(\n  [Select] INT,\n  [a]]b] INT"));
    PMDomain* d = model.getNewDomain();
    d->setName("O'Brien");
    d->setDataType("INT");
    QCOMPARE(d->getSQLCreate(false), QString("EXEC sp_addtype [O'Brien], 'INT';\n\n"));
    QCOMPARE(d->getSQLDrop(false), QString("EXEC sp_droptype 'O''Brien';\n"));
}

VT_TEST_MAIN(TestMSSScripts)
#include "tst_mssscripts.moc"
