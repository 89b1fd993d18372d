// The exact texts a SQL Server model writes into its scripts, each a statement of SQL Server's
// T-SQL: column lines with identities and user types, key constraints inline and as statements
// with their drop statements, indexes, user types, views, procedures, functions, triggers, whole
// tables with their keys, checks, filegroups and indexes as the model's create options say, and a
// whole script in its GO batches. What SQL Server has no form for is left out with a warning on
// the Generation page.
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
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "VtTest.h"

#include <QDomElement>
#include <QSignalSpy>

using namespace pmfixture;

class TestMSSScripts : public QObject
{
    Q_OBJECT

private slots:
    void columnLine_data();
    void columnLine();
    void rowVersions();
    void keyText_data();
    void keyText();
    void keyOptions();
    void keyOptionsFromFile();
    void indexText_data();
    void indexText();
    void schemaObjects_data();
    void schemaObjects();
    void manualTexts();
    void tableText_data();
    void tableText();
    void tableManualTexts();
    void tableChecks_data();
    void tableChecks();
    void checksNameColumns();
    void textImageWithoutLargeValues();
    void namesQuoted();
    void wholeScript_data();
    void wholeScript();
    void createdObjectsAreDropped();
};

namespace {

// A column `name` of `type` (arguments first, as the file reader sets them).
MSSColumn* mssColumn(PMTableBase* t, const QString& name, const QString& type,
    const QString& length = QString(), bool mandatory = false)
{
    auto* c = static_cast<MSSColumn*>(column(t, name, type, length));
    c->setMandatory(mandatory);
    return c;
}

// The warnings of script generation on the model's Generation page.
class Warnings
{
public:
    explicit Warnings(PMModel* model)
        : spy(model, &PMModel::signalMessageGeneration)
    { }
    QStringList texts()
    {
        QStringList list;
        for (const QList<QVariant>& signal : std::as_const(spy)) {
            if (signal.at(0).toString() == "WARNING")
                list << signal.at(1).toString();
        }
        spy.clear();
        return list;
    }

private:
    QSignalSpy spy;
};

} // namespace

void TestMSSScripts::columnLine_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("warning");
    QTest::newRow("nullable, no default") << "plain"
                                          << "Name VARCHAR(40)"
                                          << "";
    QTest::newRow("identity not null") << "identity"
                                       << "ID INT NOT NULL IDENTITY (1, 1)"
                                       << "";
    // A new column's identity starts at 1 and steps by 1, as SQL Server's own default.
    QTest::newRow("identity never set") << "identity-unset"
                                        << "ID INT IDENTITY (1, 1)"
                                        << "";
    QTest::newRow("negative increment") << "identity-negative"
                                        << "ID INT IDENTITY (-10, -1)"
                                        << "";
    // SQL Server refuses an increment of 0 (an older file may hold one).
    QTest::newRow("identity increment 0")
        << "identity-zero"
        << "ID INT IDENTITY (0, 1)"
        << "Column t.ID: an identity increment of 0 is not allowed; it is written "
           "as 1.";
    // An identity column takes no default.
    QTest::newRow("identity with a default")
        << "identity-default"
        << "ID INT NOT NULL IDENTITY (1, 1)"
        << "Column t.ID: an identity column takes no default; the default 0 is "
           "not written.";
    QTest::newRow("default") << "default"
                             << "Created DATETIME DEFAULT CURRENT_TIMESTAMP NOT NULL"
                             << "";
    QTest::newRow("on a domain") << "domain"
                                 << "Code CHAR(3) DEFAULT 'X'"
                                 << "";
    QTest::newRow("domain without default") << "domain-no-default"
                                            << "Code CHAR(3)"
                                            << "";
    QTest::newRow("type the grammar lacks") << "bigint"
                                            << "Big BIGINT NOT NULL"
                                            << "";
    // REAL is FLOAT(24): it takes no width.
    QTest::newRow("real with a length") << "real"
                                        << "Ratio REAL"
                                        << "";
    QTest::newRow("filestream")
        << "filestream"
        << "Doc VARBINARY(MAX)"
        << "Column t.Doc: FILESTREAM is not a data type; it is written as VARBINARY(MAX).";
    QTest::newRow("row version") << "timestamp"
                                 << "Version TIMESTAMP NOT NULL"
                                 << "";
    // A row version takes no default: a time stamp with one is a date and time.
    QTest::newRow("time stamp with a default")
        << "timestamp-default"
        << "Version DATETIME2 DEFAULT CURRENT_TIMESTAMP NOT NULL"
        << "Column t.Version: a row version (TIMESTAMP) takes no default; the "
           "column is written as DATETIME2.";
}

void TestMSSScripts::columnLine()
{
    QFETCH(QString, setup);
    QFETCH(QString, expected);
    QFETCH(QString, warning);
    MSSModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    MSSColumn* c = nullptr;
    if (setup == "plain")
        c = mssColumn(t, "Name", "VARCHAR", "40");
    else if (setup.startsWith("identity")) {
        c = mssColumn(t, "ID", "INT", QString(), setup == "identity" || setup == "identity-default");
        c->setAutoInc(true);
        if (setup == "identity") {
            c->setSeed(1);
            c->setIncrement(1);
        } else if (setup == "identity-negative") {
            c->setSeed(-10);
            c->setIncrement(-1);
        } else if (setup == "identity-zero") {
            c->setSeed(0);
            c->setIncrement(0);
        } else if (setup == "identity-default")
            c->setDefault("0");
    } else if (setup == "real")
        c = mssColumn(t, "Ratio", "REAL", "24");
    else if (setup == "filestream")
        c = mssColumn(t, "Doc", "FILESTREAM");
    else if (setup.startsWith("timestamp")) {
        c = mssColumn(t, "Version", "TIMESTAMP", QString(), true);
        if (setup == "timestamp-default")
            c->setDefault("CURRENT_TIMESTAMP");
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
    Warnings warnings(&model);
    QCOMPARE(c->getSQLCreate(false), expected);
    QCOMPARE(warnings.texts(), warning.isEmpty() ? QStringList() : QStringList(warning));
    QCOMPARE(c->getSQLCreate(true), expected);
}

// A table has one row version: a later time stamp column stands for a date and time; a column
// that holds a manual text takes no part.
void TestMSSScripts::rowVersions()
{
    MSSModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    auto* t = static_cast<MSSTable*>(table(model, "t"));
    mssColumn(t, "ID", "INT", QString(), true);
    mssColumn(t, "Made", "TIMESTAMP");
    mssColumn(t, "Changed", "TIMESTAMP");
    MSSColumn* lastRead = mssColumn(t, "Read", "TIMESTAMP");
    Warnings warnings(&model);
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE t\n(\n  ID INT NOT NULL,\n  Made TIMESTAMP,\n  Changed DATETIME2,\n  [Read] "
                "DATETIME2\n);\n"));
    QCOMPARE(warnings.texts(),
        QStringList({"Column t.Changed: a table has one row version (TIMESTAMP); this column is written as "
                     "DATETIME2.",
            "Column t.Read: a table has one row version (TIMESTAMP); this column is written as DATETIME2."}));
    // The column's own text says the same as the table's.
    QCOMPARE(lastRead->getSQLCreate(false), QString("[Read] DATETIME2"));
    static_cast<MSSColumn*>(t->getColumn("Made"))->setDefault("0");
    QCOMPARE(lastRead->getSQLCreate(false), QString("[Read] DATETIME2"));
    QCOMPARE(
        static_cast<MSSColumn*>(t->getColumn("Changed"))->getSQLCreate(false), QString("Changed TIMESTAMP"));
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
    // SQL Server has referential actions on foreign keys only.
    QTest::newRow("unique with on delete") << 2 << "uq" << QStringList({"a"}) << "CASCADE"
                                           << "CONSTRAINT uq UNIQUE ( a )"
                                           << "\nALTER TABLE t2 ADD CONSTRAINT uq \nUNIQUE ( a );\n";
    QTest::newRow("foreign")
        << 4 << "fk1" << QStringList({"a", "b"}) << "CASCADE"
        << "CONSTRAINT fk1 FOREIGN KEY ( a,b )\n   REFERENCES t1 ( x,y )\n    ON DELETE CASCADE"
        << "\nALTER TABLE t2 ADD CONSTRAINT fk1 \nFOREIGN KEY ( a,b )\n   REFERENCES t1 ( x,y )\n"
           "    ON DELETE CASCADE;\n";
    QTest::newRow("no action written as stored")
        << 4 << "fk2" << QStringList({"a"}) << "NO ACTION"
        << "CONSTRAINT fk2 FOREIGN KEY ( a )\n   REFERENCES t1 ( x )\n    ON "
           "DELETE NO ACTION"
        << "\nALTER TABLE t2 ADD CONSTRAINT fk2 \nFOREIGN KEY ( a )\n   "
           "REFERENCES t1 ( x )\n    ON DELETE NO ACTION;\n";
    // A constraint without a name takes the one the server gives it.
    QTest::newRow("empty name") << 1 << "" << QStringList({"a"}) << ""
                                << "PRIMARY KEY ( a )"
                                << "\nALTER TABLE t2 ADD PRIMARY KEY ( a );\n";
    // No column list of SQL Server is empty or holds an empty name.
    QTest::newRow("no pairs") << 2 << "uq" << QStringList() << ""
                              << ""
                              << "";
    QTest::newRow("empty first child") << 1 << "pk" << QStringList({"", "a"}) << ""
                                       << "CONSTRAINT pk PRIMARY KEY ( a )"
                                       << "\nALTER TABLE t2 ADD CONSTRAINT pk \nPRIMARY KEY ( a );\n";
    QTest::newRow("empty later child") << 1 << "pk" << QStringList({"a", "", "b"}) << ""
                                       << "CONSTRAINT pk PRIMARY KEY ( a,b )"
                                       << "\nALTER TABLE t2 ADD CONSTRAINT pk \nPRIMARY KEY ( a,b );\n";
    QTest::newRow("no kind") << 0 << "k" << QStringList({"a"}) << "CASCADE"
                             << ""
                             << "";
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
    // The constraint is dropped where its table exists, and where it is there.
    const QString drop = name.isEmpty()
        ? QString()
        : "\nIF OBJECT_ID(N't2', N'U') IS NOT NULL\n  ALTER TABLE t2 DROP CONSTRAINT IF EXISTS " + name
            + ";\n";
    QCOMPARE(k->getSQLDrop(false), drop);
    QCOMPARE(k->getSQLDrop(true), drop);
}

void TestMSSScripts::keyOptions()
{
    MSSModel model(nullptr);
    PMTableNormal* parent = table(model, "t1");
    PMTableNormal* t = table(model, "t", QRect(300, 10, 100, 100));
    PMKey* k = t->getNewKey();
    const QStringList actions = {"CASCADE", "NO ACTION", "SET DEFAULT", "SET NULL"};
    QCOMPARE(k->getOnDeleteOptions(), actions);
    QCOMPARE(k->getOnUpdateOptions(), actions);
    // The options page offers no MATCH, and the actions only for a foreign key.
    QVERIFY(!k->hasMatchOption() && !k->hasDeferrableOption());
    k->setPrimary(true);
    QVERIFY(!k->hasOnDeleteOption() && !k->hasOnUpdateOption());
    PMKey* fk = reference(model, t, parent, "fk", {{"a", "x"}})->getKey();
    QVERIFY(fk->hasOnDeleteOption() && fk->hasOnUpdateOption() && !fk->hasMatchOption());
    // A MATCH (from another dialect) is not written; the actions are, in order.
    fk->setMatch("FULL");
    fk->setOnDelete("SET NULL");
    fk->setOnUpdate("CASCADE");
    Warnings warnings(&model);
    QCOMPARE(fk->getSQLCreate(true),
        QString("CONSTRAINT fk FOREIGN KEY ( a )\n   REFERENCES t1 ( x )\n    ON DELETE SET NULL ON UPDATE "
                "CASCADE"));
    QCOMPARE(warnings.texts(), QStringList("Key t.fk: SQL Server has no MATCH FULL; it is not written."));
    // A foreign key without its referenced table has no valid form.
    PMKey* loose = t->getNewKey();
    loose->setName("fk_loose");
    loose->getNewRefExpression()->setChildColumn("a");
    loose->setForeign(true);
    QVERIFY(loose->getSQLCreate(false).isEmpty());
    QCOMPARE(
        warnings.texts(), QStringList("Foreign key t.fk_loose has no referenced table and is not written."));
    // A key outside a table writes nothing.
    MSSKey outside(nullptr);
    outside.setPrimary(true);
    QVERIFY(outside.getSQLCreate(false).isEmpty());
    QVERIFY(outside.getSQLDrop(false).isEmpty());
}

// Options SQL Server does not have, read from a file, are dropped with a warning; a foreign key
// keeps its actions.
void TestMSSScripts::keyOptionsFromFile()
{
    MSSModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    column(t, "a", "INT");
    QDomDocument doc;
    QDomElement element = doc.createElement("MSSKey");
    element.setAttribute("Name", "pk");
    element.setAttribute("Primary", "1");
    element.setAttribute("Match", "FULL");
    element.setAttribute("OnDelete", "CASCADE");
    PMKey* primary = t->getNewKey();
    QSignalSpy messages(primary, &MVCModel::signalMessageGeneral);
    QVERIFY(primary->doLoad(&element));
    QVERIFY(primary->getPrimary());
    QVERIFY(primary->getMatch().isEmpty() && primary->getOnDelete().isEmpty());
    QStringList texts;
    for (const QList<QVariant>& message : std::as_const(messages))
        texts << message.at(1).toString();
    QCOMPARE(texts,
        QStringList({"Key pk: SQL Server has no MATCH FULL; it is dropped.",
            "Key pk: SQL Server has no ON DELETE CASCADE on a key that is not foreign; it is dropped."}));
    element.setAttribute("Name", "fk");
    element.removeAttribute("Primary");
    element.removeAttribute("Match");
    element.setAttribute("Foreign", "1");
    PMKey* foreign = t->getNewKey();
    QVERIFY(foreign->doLoad(&element));
    QCOMPARE(foreign->getOnDelete(), QString("CASCADE"));
}

void TestMSSScripts::indexText_data()
{
    QTest::addColumn<bool>("unique");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("warning");
    // SQL Server has no index without columns.
    QTest::newRow("no columns") << false << QStringList() << QStringList() << ""
                                << "Index t.ix has no columns and is not written.";
    QTest::newRow("one column") << false << QStringList({"a"}) << QStringList({""})
                                << "CREATE INDEX ix ON t\n(\n  a\n);\n"
                                << "";
    QTest::newRow("unique, three, orders")
        << true << QStringList({"a", "b", "c"}) << QStringList({"", "DESC", "ASC"})
        << "CREATE UNIQUE INDEX ix ON t\n(\n  a,\n  b DESC,\n  c ASC\n);\n"
        << "";
    // Only ASC and DESC are orders of SQL Server.
    QTest::newRow("other orders")
        << false << QStringList({"a", "b"}) << QStringList({" desc", "DOWN"})
        << "CREATE INDEX ix ON t\n(\n  a DESC,\n  b\n);\n"
        << "Index t.ix: the order DOWN of column b is not ASC or DESC and is not written.";
}

void TestMSSScripts::indexText()
{
    QFETCH(bool, unique);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, orders);
    QFETCH(QString, expected);
    QFETCH(QString, warning);
    MSSModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    PMIndex* i = index(t, "ix", columns, unique);
    int n = 0;
    for (MVCModel* c : i->getModels(QString(), QString(), "PMIndexColumn", -1))
        static_cast<PMIndexColumn*>(c)->setOrder(orders.at(n++));
    Warnings warnings(&model);
    QCOMPARE(i->getSQLCreate(false), expected);
    QCOMPARE(warnings.texts(), warning.isEmpty() ? QStringList() : QStringList(warning));
    QCOMPARE(i->getSQLCreate(true), expected);
    // An index is dropped on its table.
    QCOMPARE(i->getSQLDrop(false), QString("DROP INDEX IF EXISTS ix ON t;\n"));
    QCOMPARE(i->getSQLDrop(true), QString("DROP INDEX IF EXISTS ix ON t;\n"));
}

void TestMSSScripts::schemaObjects_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("drop");
    QTest::newRow("user type") << "domain"
                               << "Money2"
                               << "EXEC sp_addtype Money2, 'DECIMAL(10,2)';\n\n"
                               << "DROP TYPE IF EXISTS Money2;\n";
    // A user type without a name is a validation error and no statement.
    QTest::newRow("user type without a name") << "domain"
                                              << ""
                                              << ""
                                              << "";
    // The drops run on a database without the objects.
    QTest::newRow("view") << "view"
                          << "dbo.V1"
                          << "CREATE VIEW dbo.V1 \n  AS DEFINITION\n\n"
                          << "DROP VIEW IF EXISTS dbo.V1;\n";
    QTest::newRow("procedure") << "procedure"
                               << "dbo.p"
                               << "BODY\r\n\n\n"
                               << "DROP PROCEDURE IF EXISTS dbo.p;\n";
    QTest::newRow("function") << "function"
                              << "f"
                              << "BODY\r\n\n\n"
                              << "DROP FUNCTION IF EXISTS f;\n";
    QTest::newRow("trigger") << "trigger"
                             << "dbo.trg"
                             << "BODY\r\n\n\n"
                             << "DROP TRIGGER IF EXISTS dbo.trg;\n";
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
            : kind == "function"           ? static_cast<PMRoutine*>(model.getNewFunction())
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

    const QString columns
        = "\nCREATE TABLE dbo.Orders\n(\n  ID INT NOT NULL IDENTITY (1, 1),\n"
          "  Customer INT NOT NULL,\n  Note VARCHAR(20) DEFAULT '%1 CHECK_ME',\n  Body NVARCHAR(max)";
    // A check constraint's condition follows the keyword CHECK, between parentheses.
    const QString checks = "\nALTER TABLE dbo.Orders ADD \n   CONSTRAINT ck_note CHECK (LEN(Note) > 0);\n";
    const QString separate = "\nALTER TABLE dbo.Orders ADD CONSTRAINT pk_orders \nPRIMARY KEY ( ID );\n"
                             "\nALTER TABLE dbo.Orders ADD CONSTRAINT fk_cust \nFOREIGN KEY ( Customer )\n"
                             "   REFERENCES dbo.Customers ( ID );\n";
    const QString index = "  CREATE INDEX ix_note ON dbo.Orders\n(\n  Note\n);\n";
    QTest::newRow("keys outside, comments")
        << 0u << true << ""
        << ""
        << columns + "\n);\n" + "\n--Primary/Unique/Foreign Key Constraints" + separate
            + "\n--Check Constraints\n" + checks + "\n-- Create/Recreate indexes\n" + index;
    QTest::newRow("keys outside, no comments") << 0u << false << ""
                                               << "" << columns + "\n);\n" + separate + checks + index;
    QTest::newRow("all keys inline") << 7u << false << ""
                                     << ""
                                     << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID ),\nCONSTRAINT fk_cust FOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID )\n);\n"
            + checks + index;
    QTest::newRow("whole script, foreign keys outside")
        << unsigned(1 | 8 | 64) << true << ""
        << ""
        << columns + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID )\n);\n" + "\n--Check Constraints\n" + checks
            + "\n-- Create/Recreate indexes\n" + index;
    QTest::newRow("foreign keys outside, own text") << unsigned(1 | 8) << false << ""
                                                    << ""
                                                    << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID )\n);\n"
              "\nALTER TABLE dbo.Orders ADD CONSTRAINT fk_cust \nFOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID );\n"
            + checks + index;
    // Filegroups are names: DEFAULT and PRIMARY are keywords and go between brackets.
    QTest::newRow("on filegroup") << 7u << false << "DEFAULT"
                                  << ""
                                  << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID ),\nCONSTRAINT fk_cust FOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID )\n)\nON [DEFAULT];\n"
            + checks + index;
    QTest::newRow("text image filegroup") << 7u << false << ""
                                          << "BLOBS"
                                          << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID ),\nCONSTRAINT fk_cust FOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID )\n)\nTEXTIMAGE_ON BLOBS;\n"
            + checks + index;
    QTest::newRow("both filegroups") << 7u << false << "DATA1"
                                     << "PRIMARY"
                                     << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID ),\nCONSTRAINT fk_cust FOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID )\n)\nON DATA1\nTEXTIMAGE_ON [PRIMARY];\n"
            + checks + index;
    QTest::newRow("filegroup names quoted") << 7u << false << "Data Files"
                                            << "a]b"
                                            << columns
            + ",\nCONSTRAINT pk_orders PRIMARY KEY ( ID ),\nCONSTRAINT fk_cust FOREIGN KEY ( Customer )\n"
              "   REFERENCES dbo.Customers ( ID )\n)\nON [Data Files]\nTEXTIMAGE_ON [a]]b];\n"
            + checks + index;
}

// A table with an identity column, a column whose default holds "%1" (written as it stands), a
// column of large values, a check constraint, a primary key that uses an index of its name (which the key
// makes, so it is not written), a foreign key, an index and an index whose create switch is off.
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
    note->setDefault("'%1 CHECK_ME'");
    note->setServerCheckName("ck_note");
    note->setServerCheck("LEN(Note) > 0");
    mssColumn(t, "Body", "NVARCHAR", "max");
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
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE IF EXISTS dbo.Orders;\n"));
    QCOMPARE(t->getSQLDrop(true), QString("DROP TABLE IF EXISTS dbo.Orders;\n"));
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

void TestMSSScripts::tableChecks_data()
{
    QTest::addColumn<QString>("columnCheck");
    QTest::addColumn<QString>("tableNames");
    QTest::addColumn<QString>("tableChecks");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("warnings");
    const QString head = "\nALTER TABLE t ADD \n   CONSTRAINT ";
    // The catalog's form of a condition is wholly between parentheses.
    QTest::newRow("catalog form") << "([a]>(0))"
                                  << ""
                                  << "" << QStringList(head + "ck_a CHECK ([a]>(0));\n") << QStringList();
    // Parentheses that do not enclose the whole condition are not its own.
    QTest::newRow("two parenthesised parts")
        << "(a > 0) AND (b > 0)"
        << ""
        << "" << QStringList(head + "ck_a CHECK ((a > 0) AND (b > 0));\n") << QStringList();
    QTest::newRow("quoted parenthesis")
        << "(a <> ')' + '(')"
        << ""
        << "" << QStringList(head + "ck_a CHECK (a <> ')' + '(');\n") << QStringList();
    // A condition that another dialect keeps with its keyword keeps it once.
    QTest::newRow("keyword kept") << "CHECK (a > 0)"
                                  << ""
                                  << "" << QStringList(head + "ck_a CHECK (a > 0);\n") << QStringList();
    QTest::newRow("column named like the keyword")
        << "checked = 1"
        << ""
        << "" << QStringList(head + "ck_a CHECK (checked = 1);\n") << QStringList();
    // The table's own checks over several columns, name and condition line by line; a check that
    // a column holds as well is written once.
    QTest::newRow("table checks") << "a > 0"
                                  << "ck_ab\nck_a"
                                  << "([a]<[b])\na > 0"
                                  << QStringList(
                                         {head + "ck_a CHECK (a > 0);\n", head + "ck_ab CHECK ([a]<[b]);\n"})
                                  << QStringList();
    // One name holds the whole text, line breaks and all.
    QTest::newRow("one table check over lines")
        << ""
        << "ck_ab"
        << "a < b\nOR b IS NULL" << QStringList(head + "ck_ab CHECK (a < b\nOR b IS NULL);\n")
        << QStringList();
    // A name is one identifier, a point in it included: between brackets, never read as a schema
    // and a name (ADD CONSTRAINT constraint_name CHECK ...).
    QTest::newRow("name with a point")
        << ""
        << "chk.tiny"
        << "a > 0" << QStringList(head + "[chk.tiny] CHECK (a > 0);\n") << QStringList();
    QTest::newRow("empty condition") << ""
                                     << "ck_empty"
                                     << "" << QStringList()
                                     << QStringList(
                                            "Table t: the check constraint ck_empty has no condition and is "
                                            "not written.");
    QTest::newRow("names and conditions apart")
        << ""
        << "ck_1\nck_2\nck_3"
        << "a > 0\nb > 0" << QStringList()
        << QStringList("Table t: its checks have 3 names for 2 conditions "
                       "and are not written.");
}

void TestMSSScripts::tableChecks()
{
    QFETCH(QString, columnCheck);
    QFETCH(QString, tableNames);
    QFETCH(QString, tableChecks);
    QFETCH(QStringList, statements);
    QFETCH(QStringList, warnings);
    MSSModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    PMTableNormal* t = table(model, "t");
    MSSColumn* a = mssColumn(t, "a", "INT");
    mssColumn(t, "b", "INT");
    if (!columnCheck.isEmpty()) {
        a->setServerCheckName("ck_a");
        a->setServerCheck(columnCheck);
    }
    t->setServerCheckName(tableNames);
    t->setServerCheck(tableChecks);
    Warnings spy(&model);
    QCOMPARE(
        t->getSQLCreate(false), "\nCREATE TABLE t\n(\n  a INT,\n  b INT\n);\n" + statements.join(QString()));
    QCOMPARE(spy.texts(), warnings);
}

// The checks name the columns as the table declares them: a keyword or a name beyond ASCII
// between brackets, in the column's check and the table's own; a name in brackets, a text and a
// function stay as written.
void TestMSSScripts::checksNameColumns()
{
    MSSModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    PMTableNormal* t = table(model, "sales.Item");
    MSSColumn* order = mssColumn(t, "order", "INT");
    mssColumn(t, "Gr\u00f6\u00dfe", "INT");
    order->setServerCheckName("ck_order");
    order->setServerCheck("order > 0 AND [order] < 'order'");
    t->setServerCheckName("ck_item");
    t->setServerCheck("Gr\u00f6\u00dfe <= ABS(order)");
    const QString head = "\nALTER TABLE sales.Item ADD \n   CONSTRAINT ";
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE sales.Item\n(\n  [order] INT,\n  [Gr\u00f6\u00dfe] INT\n);\n" + head
            + "ck_order CHECK ([order] > 0 AND [order] < 'order');\n" + head
            + "ck_item CHECK ([Gr\u00f6\u00dfe] <= ABS([order]));\n"));
}

// TEXTIMAGE_ON is allowed only on a table with text, image, xml or (max) columns.
void TestMSSScripts::textImageWithoutLargeValues()
{
    MSSModel model(nullptr);
    auto* t = static_cast<MSSTable*>(table(model, "t"));
    mssColumn(t, "a", "VARCHAR", "20");
    t->setTextImageOn("BLOBS");
    Warnings warnings(&model);
    QCOMPARE(t->getSQLCreate(false), QString("\nCREATE TABLE t\n(\n  a VARCHAR(20)\n);\n"));
    QCOMPARE(warnings.texts(),
        QStringList("Table t: TEXTIMAGE_ON BLOBS is not written, as the table has no text, image, xml or "
                    "(max) column."));
    for (const char* type : {"TEXT", "NTEXT", "IMAGE", "XML", "GEOGRAPHY", "VARBINARY"}) {
        auto* large = mssColumn(t, "b", type, "MAX");
        QVERIFY2(t->getSQLCreate(false).endsWith("\n)\nTEXTIMAGE_ON BLOBS;\n"), type);
        delete large;
    }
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
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE IF EXISTS dbo.[Order Lines];\n"));
    QVERIFY(t->getSQLCreate(false).startsWith(
        "\nCREATE TABLE dbo.[Order Lines]\n(\n  [Select] INT,\n  [a]]b] INT"));
    PMDomain* d = model.getNewDomain();
    d->setName("O'Brien");
    d->setDataType("INT");
    QCOMPARE(d->getSQLCreate(false), QString("EXEC sp_addtype [O'Brien], 'INT';\n\n"));
    QCOMPARE(d->getSQLDrop(false), QString("DROP TYPE IF EXISTS [O'Brien];\n"));
    // A user type without a type of SQL Server (none, or another database's enumeration) is left
    // out and named, never written as sp_addtype d, ''.
    {
        Warnings warnings(&model);
        PMDomain* none = model.getNewDomain();
        none->setName("d");
        QCOMPARE(none->getSQLCreate(false), QString());
        PMDomain* mood = model.getNewDomain();
        mood->setName("mood_d");
        mood->setDataType("mood");
        QCOMPARE(mood->getSQLCreate(false), QString());
        QCOMPARE(warnings.texts(), QStringList({"User type d has no data type and is left out of the script",
                                       "User type mood_d is of mood, no type of SQL Server, and is left out of the script"}));
    }
    // Inside a text a name is written as the script writes it, its single quotes doubled.
    PMTableNormal* quoted = table(model, "dbo.O'Brien", QRect(300, 10, 100, 100));
    PMKey* k = key(quoted, "pk", 1, {"a"});
    QCOMPARE(k->getSQLDrop(false),
        QString("\nIF OBJECT_ID(N'dbo.[O''Brien]', N'U') IS NOT NULL\n  ALTER TABLE dbo.[O'Brien] DROP "
                "CONSTRAINT IF "
                "EXISTS pk;\n"));
}

namespace {

// The batches of a script as sqlcmd and the workbench run them: a line holding only GO ends a
// batch; a script's last batch may end without one.
QStringList getBatches(const QString& script)
{
    QStringList batches;
    QStringList lines;
    for (const QString& line : script.split('\n')) {
        if (line.trimmed().compare("GO", Qt::CaseInsensitive) == 0) {
            batches << lines.join('\n').trimmed();
            lines.clear();
        } else
            lines << line;
    }
    if (!lines.join('\n').trimmed().isEmpty())
        batches << lines.join('\n').trimmed();
    return batches;
}

// `text` without its comment lines and blank lines.
QString getStatementLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split('\n')) {
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith("--"))
            lines << line;
    }
    return lines.join('\n');
}

} // namespace

void TestMSSScripts::wholeScript_data()
{
    QTest::addColumn<bool>("comments");
    QTest::newRow("without script comments") << false;
    QTest::newRow("with script comments") << true;
}

// A model with every kind of SQL Server object gives a script whose batches are exactly these:
// the drops, the user types, the tables with their keys, checks and indexes and the foreign keys,
// then each view, procedure, function and trigger in a batch of its own, as T-SQL requires.
void TestMSSScripts::wholeScript()
{
    QFETCH(bool, comments);
    MSSModel model(nullptr);
    model.setName("Sales");
    model.setCreateOption(PMModel::createCompactPrimaryKeys | PMModel::createCompactUniqueKeys
        | PMModel::createForeignKeysOutside);
    model.setScriptCreateScriptComments(comments);
    PMDomain* money = model.getNewDomain();
    money->setName("Money2");
    money->setPrecision1("10");
    money->setScale("2");
    money->setDataType("DECIMAL");

    auto* customers = static_cast<MSSTable*>(table(model, "dbo.Customers"));
    customers->setOn("PRIMARY");
    MSSColumn* customerId = mssColumn(customers, "ID", "INT", QString(), true);
    customerId->setAutoInc(true);
    mssColumn(customers, "Name", "NVARCHAR", "100", true);
    mssColumn(customers, "Region", "VARCHAR", "10")->setDefault("'EU'");
    key(customers, "pk_customers", 1, {"ID"});
    key(customers, "uq_customer_name", 2, {"Name"});

    auto* details = static_cast<MSSTable*>(table(model, "dbo.Order Details", QRect(300, 10, 160, 120)));
    details->setOn("DEFAULT");
    details->setTextImageOn("PRIMARY");
    MSSColumn* detailId = mssColumn(details, "ID", "INT", QString(), true);
    detailId->setAutoInc(true);
    detailId->setSeed(1000);
    detailId->setIncrement(5);
    mssColumn(details, "Customer", "INT", QString(), true);
    MSSColumn* amount = mssColumn(details, "Amount", "INT", QString(), true);
    amount->setDomain(money);
    MSSColumn* discount = mssColumn(details, "Discount", "DECIMAL");
    discount->setPrecision1("5");
    discount->setScale("2");
    discount->setDataType("DECIMAL");
    discount->setServerCheckName("ck_discount");
    discount->setServerCheck("([Discount]>=(0))");
    mssColumn(details, "a]b", "INT");
    mssColumn(details, "Notes", "NVARCHAR", "max");
    mssColumn(details, "Version", "TIMESTAMP");
    details->setServerCheckName("ck_amount_discount");
    details->setServerCheck("([Discount]<=[Amount])");
    key(details, "pk_order_details", 1, {"ID"});
    PMIndex* byCustomer = index(details, "ix_customer", {"Customer", "ID"});
    QStringList orders = {"ASC", "DESC"};
    for (MVCModel* c : byCustomer->getModels(QString(), QString(), "PMIndexColumn", -1))
        static_cast<PMIndexColumn*>(c)->setOrder(orders.takeFirst());
    index(details, "ux_ab", {"a]b"}, true);
    reference(model, details, customers, "fk_customer", {{"Customer", "ID"}})
        ->getKey()
        ->setOnDelete("CASCADE");

    PMView* view = model.getNewView(QPoint(10, 300));
    view->setName("dbo.V_Orders");
    view->setDef("SELECT d.ID, c.Name FROM dbo.[Order Details] d JOIN dbo.Customers c ON c.ID = d.Customer");
    PMProcedure* procedure = model.getNewProcedure();
    procedure->setName("dbo.p_orders");
    procedure->setDef(
        "CREATE PROCEDURE dbo.p_orders @customer INT\nAS\nBEGIN\n  SELECT ID FROM dbo.[Order Details] "
        "WHERE Customer = @customer;\nEND");
    PMFunction* function = model.getNewFunction();
    function->setName("dbo.f_total");
    function->setDef(
        "CREATE FUNCTION dbo.f_total (@customer INT)\nRETURNS DECIMAL(10,2)\nAS\nBEGIN\n  RETURN (SELECT "
        "SUM(Amount) FROM dbo.[Order Details] WHERE Customer = @customer);\nEND");
    PMTrigger* trigger = model.getNewTrigger();
    trigger->setName("dbo.trg_details");
    trigger->setDef(
        "CREATE TRIGGER dbo.trg_details ON dbo.[Order Details] AFTER INSERT\nAS\nBEGIN\n  SET NOCOUNT "
        "ON;\nEND");

    // Every object is dropped and created, as when the user keeps every object of the script's
    // pages.
    for (MVCModel* object : std::list<MVCModel*>{money, customers, details, view, procedure, function, trigger,
             model.getModels("fk_customer", QString(), "PMReference", -1).front()}) {
        object->setCreateSQLCreate(true);
        object->setCreateSQLDrop(true);
    }
    // The script as the model's script command puts it together.
    Warnings warnings(&model);
    model.setCreateOption(true, PMModel::createScriptRunning);
    const QString script = model.getSQLHeader() + model.getSQLDrop(false) + model.getSQLCreate(false);
    model.setCreateOption(false, PMModel::createScriptRunning);
    QCOMPARE(warnings.texts(), QStringList());

    const QStringList expected = {
        "IF OBJECT_ID(N'dbo.[Order Details]', N'U') IS NOT NULL\n"
        "  ALTER TABLE dbo.[Order Details] DROP CONSTRAINT IF EXISTS fk_customer;\n"
        "DROP TABLE IF EXISTS dbo.Customers;\n"
        "DROP TABLE IF EXISTS dbo.[Order Details];\n"
        "DROP VIEW IF EXISTS dbo.V_Orders;\n"
        "DROP PROCEDURE IF EXISTS dbo.p_orders;\n"
        "DROP FUNCTION IF EXISTS dbo.f_total;\n"
        "DROP TRIGGER IF EXISTS dbo.trg_details;\n"
        "DROP TYPE IF EXISTS Money2;",
        "EXEC sp_addtype Money2, 'DECIMAL(10,2)';",
        "CREATE TABLE dbo.Customers\n"
        "(\n"
        "  ID INT NOT NULL IDENTITY (1, 1),\n"
        "  Name NVARCHAR(100) NOT NULL,\n"
        "  Region VARCHAR(10) DEFAULT 'EU',\n"
        "CONSTRAINT pk_customers PRIMARY KEY ( ID ),\n"
        "CONSTRAINT uq_customer_name UNIQUE ( Name )\n"
        ")\n"
        "ON [PRIMARY];\n"
        "\n"
        "CREATE TABLE dbo.[Order Details]\n"
        "(\n"
        "  ID INT NOT NULL IDENTITY (1000, 5),\n"
        "  Customer INT NOT NULL,\n"
        "  Amount DECIMAL(10,2) NOT NULL,\n"
        "  Discount DECIMAL(5,2),\n"
        "  [a]]b] INT,\n"
        "  Notes NVARCHAR(max),\n"
        "  Version TIMESTAMP,\n"
        "CONSTRAINT pk_order_details PRIMARY KEY ( ID )\n"
        ")\n"
        "ON [DEFAULT]\n"
        "TEXTIMAGE_ON [PRIMARY];\n"
        "\n"
        "ALTER TABLE dbo.[Order Details] ADD \n"
        "   CONSTRAINT ck_discount CHECK ([Discount]>=(0));\n"
        "\n"
        "ALTER TABLE dbo.[Order Details] ADD \n"
        "   CONSTRAINT ck_amount_discount CHECK ([Discount]<=[Amount]);\n"
        "  CREATE INDEX ix_customer ON dbo.[Order Details]\n"
        "(\n"
        "  Customer ASC,\n"
        "  ID DESC\n"
        ");\n"
        "  CREATE UNIQUE INDEX ux_ab ON dbo.[Order Details]\n"
        "(\n"
        "  [a]]b]\n"
        ");\n"
        "\n"
        "ALTER TABLE dbo.[Order Details] ADD CONSTRAINT fk_customer \n"
        "FOREIGN KEY ( Customer )\n"
        "   REFERENCES dbo.Customers ( ID )\n"
        "    ON DELETE CASCADE;",
        "CREATE VIEW dbo.V_Orders \n  AS " + view->getDef(),
        procedure->getDef(),
        function->getDef(),
        trigger->getDef(),
    };
    // Every batch ends with a GO line, the last one too, and none is empty.
    QVERIFY(script.endsWith("\nGO\n"));
    const QStringList batches = getBatches(script);
    QCOMPARE(batches.size(), expected.size());
    for (int i = 0; i < batches.size(); ++i) {
        if (comments) {
            QVERIFY2(!getStatementLines(batches.at(i)).isEmpty(), qPrintable(batches.at(i)));
            QCOMPARE(getStatementLines(batches.at(i)), getStatementLines(expected.at(i)));
        } else
            QCOMPARE(batches.at(i), expected.at(i));
    }
}

// With the choices a model is made or read with (no drop for foreign keys, views and routines),
// the drop part still drops what the create part makes: two tables whose foreign keys refer to
// each other are dropped after their keys, and the view and the procedure before they are made.
void TestMSSScripts::createdObjectsAreDropped()
{
    MSSModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    auto* store = static_cast<MSSTable*>(table(model, "dbo.Store"));
    mssColumn(store, "ID", "INT", QString(), true);
    mssColumn(store, "Manager", "INT");
    key(store, "pk_store", 1, {"ID"});
    auto* staff = static_cast<MSSTable*>(table(model, "dbo.Staff", QRect(300, 10, 160, 120)));
    mssColumn(staff, "ID", "INT", QString(), true);
    mssColumn(staff, "Store", "INT");
    key(staff, "pk_staff", 1, {"ID"});
    reference(model, store, staff, "fk_manager", {{"Manager", "ID"}});
    reference(model, staff, store, "fk_store", {{"Store", "ID"}});
    PMView* view = model.getNewView(QPoint(10, 300));
    view->setName("dbo.V_Staff");
    view->setDef("SELECT ID FROM dbo.Staff");
    PMProcedure* procedure = model.getNewProcedure();
    procedure->setName("dbo.p_staff");
    procedure->setDef("CREATE PROCEDURE dbo.p_staff\nAS\nSELECT ID FROM dbo.Staff;");
    for (MVCModel* object : model.getModels(QString(), QString(), "PMReference", -1))
        QVERIFY(!object->getIsCreateSQLDrop());
    QVERIFY(!view->getIsCreateSQLDrop());

    model.setCreateOption(true, PMModel::createScriptRunning);
    const QString drop = model.getSQLDrop(false);
    model.setCreateOption(false, PMModel::createScriptRunning);
    QCOMPARE(drop,
        QString("\nIF OBJECT_ID(N'dbo.Store', N'U') IS NOT NULL\n  ALTER TABLE dbo.Store DROP CONSTRAINT IF EXISTS "
                "fk_manager;\n"
                "\nIF OBJECT_ID(N'dbo.Staff', N'U') IS NOT NULL\n  ALTER TABLE dbo.Staff DROP CONSTRAINT IF EXISTS "
                "fk_store;\n"
                "DROP TABLE IF EXISTS dbo.Store;\n"
                "DROP TABLE IF EXISTS dbo.Staff;\n"
                "DROP VIEW IF EXISTS dbo.V_Staff;\n"
                "DROP PROCEDURE IF EXISTS dbo.p_staff;\n"
                "GO\n"));
}

VT_TEST_MAIN(TestMSSScripts)
#include "tst_mssscripts.moc"
