// The exact texts of the MySQL dialect's scripts: column lines, index and key statements in both
// forms, the table's CREATE TABLE with its options, keys and indexes as the model's options say,
// the drop texts, views, routines and triggers; and the parsing of the catalog's type and
// create-options texts.
#include "MYColumn.h"
#include "MYDomain.h"
#include "MYFunction.h"
#include "MYIndex.h"
#include "MYKey.h"
#include "MYModel.h"
#include "MYProcedure.h"
#include "MYTable.h"
#include "MYTrigger.h"
#include "MYView.h"
#include "PMFixture.h"
#include "VtTest.h"

using namespace pmfixture;

namespace {

// A MySQL column of `t` with its arguments, type and flags ("U" unsigned, "Z" zero fill, "B"
// binary, "A" auto increment, "M" mandatory).
MYColumn* myColumn(PMTableBase* t, const QString& name, const QString& type,
    const QString& length = QString(), const QString& flags = QString(),
    const QString& defaultText = QString())
{
    auto* c = static_cast<MYColumn*>(t->getNewColumn());
    c->setName(name);
    c->setLength(length);
    c->setDataType(type);
    c->setUnsigned(flags.contains('U'));
    c->setZeroFill(flags.contains('Z'));
    c->setBinary(flags.contains('B'));
    c->setAutoInc(flags.contains('A'));
    c->setMandatory(flags.contains('M'));
    c->setDefault(defaultText);
    return c;
}

} // namespace

class TestMYScripts : public QObject
{
    Q_OBJECT

private slots:
    void columnLines_data();
    void columnLines();
    void columnOfDomain();
    void indexStatements_data();
    void indexStatements();
    void keyTexts_data();
    void keyTexts();
    void tableTexts_data();
    void tableTexts();
    void tableOptions();
    void wholeScriptLeavesForeignKeys();
    void tableManualTexts();
    void objectTexts();
    void parseType_data();
    void parseType();
    void parseCreateOptions();
};

void TestMYScripts::columnLines_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("line");
    QTest::newRow("auto increment") << "INTEGER"
                                    << ""
                                    << "UAM"
                                    << ""
                                    << "id INTEGER UNSIGNED NOT NULL AUTO_INCREMENT";
    QTest::newRow("binary only on text") << "VARCHAR"
                                         << "20"
                                         << "BUZ"
                                         << ""
                                         << "id VARCHAR(20) BINARY";
    QTest::newRow("tinyint all flags") << "TINYINT"
                                       << "3"
                                       << "UZAM"
                                       << "0"
                                       << "id TINYINT(3) UNSIGNED ZEROFILL NOT NULL DEFAULT 0 AUTO_INCREMENT";
    QTest::newRow("synonyms take no flags") << "DOUBLE PRECISION"
                                            << ""
                                            << "UA"
                                            << ""
                                            << "id DOUBLE PRECISION";
    QTest::newRow("bool takes no flags") << "BOOL"
                                         << ""
                                         << "UA"
                                         << ""
                                         << "id BOOL";
    QTest::newRow("default as it stands") << "VARCHAR"
                                          << "5"
                                          << ""
                                          << "'x'"
                                          << "id VARCHAR(5) DEFAULT 'x'";
    QTest::newRow("decimal arguments") << "DECIMAL"
                                       << "10"
                                       << ""
                                       << ""
                                       << "id DECIMAL(10)";
}

void TestMYScripts::columnLines()
{
    QFETCH(QString, type);
    QFETCH(QString, length);
    QFETCH(QString, flags);
    QFETCH(QString, defaultText);
    QFETCH(QString, line);
    MYModel model(nullptr);
    MYColumn* c = myColumn(table(model, "t"), "id", type, length, flags, defaultText);
    QCOMPARE(c->getSQLCreate(false), line);
    QCOMPARE(c->getSQLCreate(true), line);
}

// A column bound to a domain writes the domain's type, values and default with its own flags; a
// value list is quoted with its quotes doubled. A name that is no plain identifier is quoted.
void TestMYScripts::columnOfDomain()
{
    MYModel model(nullptr);
    auto* domain = static_cast<MYDomain*>(model.getNewDomain());
    domain->setName("choice");
    domain->setDataType("ENUM");
    domain->setValues({"x", "it's"});
    domain->setDefault("'x'");
    MYColumn* c = myColumn(table(model, "t"), "order", "INT", QString(), "M");
    c->setDomain(domain);
    QCOMPARE(c->getSQLCreate(false), QString("`order` ENUM('x','it''s') NOT NULL DEFAULT 'x'"));
    QCOMPARE(domain->getSQLCreate(false), QString("CREATE DOMAIN choice AS ENUM DEFAULT 'x';\n"));
    QCOMPARE(domain->getSQLDrop(false), QString("DROP DOMAIN choice;\n"));
    MYColumn loose(nullptr);
    loose.setName("n");
    QCOMPARE(loose.getSQLCreate(false), QString("n"));
}

void TestMYScripts::indexStatements_data()
{
    QTest::addColumn<bool>("unique");
    QTest::addColumn<bool>("fullText");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("text");
    QTest::newRow("full text with prefix") << false << true << QStringList({"a:10", "b"})
                                           << "CREATE FULLTEXT INDEX idx ON t\n(\n  a(10),\n  b\n);\n\n";
    QTest::newRow("unique wins") << true << true << QStringList({"a"})
                                 << "CREATE UNIQUE INDEX idx ON t\n(\n  a\n);\n\n";
    QTest::newRow("plain") << false << false << QStringList({"b:x1"})
                           << "CREATE INDEX idx ON t\n(\n  b(x1)\n);\n\n";
    QTest::newRow("no columns") << false << false << QStringList() << "CREATE INDEX idx ON t\n(\n\n);\n\n";
}

void TestMYScripts::indexStatements()
{
    QFETCH(bool, unique);
    QFETCH(bool, fullText);
    QFETCH(QStringList, columns);
    QFETCH(QString, text);
    MYModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    myColumn(t, "a", "VARCHAR", "20");
    myColumn(t, "b", "TEXT");
    auto* i = static_cast<MYIndex*>(t->getNewIndex());
    i->setName("idx");
    i->setUnique(unique);
    i->setFullText(fullText);
    for (const QString& column : columns) {
        auto* c = static_cast<MYIndexColumn*>(i->getNewIndexColumn());
        c->setName(column.section(':', 0, 0));
        c->setLength(column.section(':', 1));
    }
    QCOMPARE(i->getSQLCreate(false), text);
    QCOMPARE(i->getSQLCreate(true), text);
    QCOMPARE(i->getSQLDrop(false), QString("DROP INDEX idx ON t;\n"));
}

void TestMYScripts::keyTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("onDelete");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("inlineForm");
    QTest::addColumn<QString>("drop");
    QTest::newRow("primary") << "primary"
                             << ""
                             << "\nALTER TABLE orders ADD CONSTRAINT orders_pk \nPRIMARY KEY ( id,line );\n"
                             << "PRIMARY KEY ( id,line )"
                             << "\nALTER TABLE orders DROP PRIMARY KEY;\n";
    QTest::newRow("unique") << "unique"
                            << ""
                            << "\nALTER TABLE orders ADD CONSTRAINT uq \nUNIQUE ( id,line );\n"
                            << "CONSTRAINT uq UNIQUE ( id,line )"
                            << "\nALTER TABLE orders DROP INDEX uq;\n";
    QTest::newRow("foreign") << "foreign"
                             << "CASCADE"
                             << "\nALTER TABLE orders ADD CONSTRAINT fk_cust \nFOREIGN KEY ( cust_id )\n"
                                "   REFERENCES customers ( id )\n    ON DELETE CASCADE;\n"
                             << "CONSTRAINT fk_cust FOREIGN KEY ( cust_id )   REFERENCES customers ( id )\n"
                                "    ON DELETE CASCADE"
                             << "\nALTER TABLE orders DROP FOREIGN KEY fk_cust;\n";
    QTest::newRow("no kind") << ""
                             << "CASCADE"
                             << ""
                             << ""
                             << "\nALTER TABLE orders DROP FOREIGN KEY k;\n";
}

void TestMYScripts::keyTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, onDelete);
    QFETCH(QString, statement);
    QFETCH(QString, inlineForm);
    QFETCH(QString, drop);
    MYModel model(nullptr);
    PMTableNormal* orders = table(model, "orders");
    PMTableNormal* customers = table(model, "customers", QRect(300, 10, 100, 100));
    myColumn(orders, "id", "INT");
    myColumn(orders, "line", "INT");
    myColumn(orders, "cust_id", "INT");
    myColumn(customers, "id", "INT");
    PMKey* k;
    if (kind == "foreign")
        k = reference(model, orders, customers, "fk_cust", {{"cust_id", "id"}})->getKey();
    else if (kind.isEmpty()) {
        k = orders->getNewKey();
        k->setName("k");
    } else
        k = key(orders, kind == "primary" ? "orders_pk" : "uq", kind == "primary" ? 1 : 2, {"id", "line"});
    k->setOnDelete(onDelete);
    QCOMPARE(k->getSQLCreate(false), statement);
    QCOMPARE(k->getSQLCreate(true), inlineForm);
    QCOMPARE(k->getSQLDrop(false), drop);
}

void TestMYScripts::tableTexts_data()
{
    QTest::addColumn<QString>("parts");
    QTest::addColumn<bool>("scriptComments");
    QTest::addColumn<QString>("text");
    QTest::newRow("one column") << "c" << true << "\nCREATE TABLE t\n(\n  a INT\n);\n\n";
    QTest::newRow("no columns") << "" << true << "\nCREATE TABLE t\n(\n\n);\n\n";
    QTest::newRow("primary key inline")
        << "cp" << true << "\nCREATE TABLE t\n(\n  a INT,\nPRIMARY KEY ( a )\n);\n\n";
    QTest::newRow("foreign key as statement")
        << "cf" << true
        << "\nCREATE TABLE t\n(\n  a INT\n);\n\n\n--Primary/Unique/Foreign Key Constraints"
           "\nALTER TABLE t ADD CONSTRAINT fk \nFOREIGN KEY ( a )\n   REFERENCES p ( id );\n";
    QTest::newRow("foreign key without script comments")
        << "cf" << false << "\nCREATE TABLE t\n(\n  a INT\n);\n\n";
    QTest::newRow("indexes")
        << "cpi" << true
        << "\nCREATE TABLE t\n(\n  a INT,\nPRIMARY KEY ( a )\n);\n\n\n-- Create/Recreate indexes\n"
           "  CREATE INDEX idx ON t\n(\n  a\n);\n\n";
    QTest::newRow("indexes without script comments")
        << "ci" << false << "\nCREATE TABLE t\n(\n  a INT\n);\n\n  CREATE INDEX idx ON t\n(\n  a\n);\n\n";
    QTest::newRow("index used by a key")
        << "cpu" << true << "\nCREATE TABLE t\n(\n  a INT,\nPRIMARY KEY ( a )\n);\n\n";
    QTest::newRow("index not created") << "cn" << true << "\nCREATE TABLE t\n(\n  a INT\n);\n\n";
}

// The parts: "c" a column, "p" a primary key, "f" a foreign key to a table p, "i" an index, "u"
// an index that the primary key uses, "n" an index whose create flag is off.
void TestMYScripts::tableTexts()
{
    QFETCH(QString, parts);
    QFETCH(bool, scriptComments);
    QFETCH(QString, text);
    MYModel model(nullptr);
    model.setScriptCreateScriptComments(scriptComments);
    PMTableNormal* t = table(model, "t");
    PMTableNormal* p = table(model, "p", QRect(300, 10, 100, 100));
    myColumn(p, "id", "INT");
    if (parts.contains('c'))
        myColumn(t, "a", "INT");
    PMKey* primary = parts.contains('p') ? key(t, "t_pk", 1, {"a"}) : nullptr;
    if (parts.contains('f'))
        reference(model, t, p, "fk", {{"a", "id"}});
    if (parts.contains('i') || parts.contains('u') || parts.contains('n')) {
        PMIndex* i = index(t, "idx", {"a"});
        if (parts.contains('u')) {
            primary->doUsesAdd(i);
            i->doUsedByAdd(primary);
        }
        if (parts.contains('n'))
            i->setCreateSQLCreate(false);
    }
    QCOMPARE(t->getSQLCreate(false), text);
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE IF EXISTS t;\n"));
}

void TestMYScripts::tableOptions()
{
    MYModel model(nullptr);
    auto* t = static_cast<MYTable*>(table(model, "t"));
    myColumn(t, "a", "INT");
    t->setType("InnoDB");
    QCOMPARE(t->getSQLCreate(false), QString("\nCREATE TABLE t\n(\n  a INT\n)  ENGINE=InnoDB;\n\n"));
    t->setRaidChunks("4");
    t->setRaidChunkSize("256");
    QVERIFY(!t->getSQLCreate(false).contains("RAID"));
    t->setComment("it's");
    t->setAutoInc("100");
    t->setAvgRowLength("50");
    t->setChecksum(true);
    t->setMaxRows("1000");
    t->setMinRows("10");
    t->setPackKeys(true);
    t->setPassword("pa'ss");
    t->setDelayKeyWrite(true);
    t->setRowFormat("DYNAMIC");
    t->setRaidType("STRIPED");
    t->setDataDir("/data");
    t->setIndexDir("/index");
    QCOMPARE(t->getSQLCreate(false),
        QString(
            "\nCREATE TABLE t\n(\n  a INT\n) COMMENT='it''s' ENGINE=InnoDB AUTO_INCREMENT=100 "
            "AVG_ROW_LENGTH=50 "
            "CHECKSUM=1 MAX_ROWS=1000 MIN_ROWS=10 PACK_KEYS=1 PASSWORD='pa''ss' DELAY_KEY_WRITE=1 "
            "ROW_FORMAT=DYNAMIC RAID_TYPE=STRIPED RAID_CHUNKS=4 RAID_CHUNKSIZE=256 DATA DIRECTORY='/data' "
            "INDEX DIRECTORY='/index';\n\n"));
    model.setScriptCreateComments(false);
    QVERIFY(!t->getSQLCreate(false).contains("COMMENT"));
}

// While the whole script is written with "Include FK outside table definition", the table leaves
// its foreign keys to the reference section.
void TestMYScripts::wholeScriptLeavesForeignKeys()
{
    MYModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    PMTableNormal* p = table(model, "p", QRect(300, 10, 100, 100));
    myColumn(t, "a", "INT");
    myColumn(p, "id", "INT");
    reference(model, t, p, "fk", {{"a", "id"}});
    QVERIFY(t->getSQLCreate(false).contains("FOREIGN KEY"));
    model.setCreateOption(true, PMModel::createScriptRunning);
    QVERIFY(!t->getSQLCreate(false).contains("FOREIGN KEY"));
    model.setCreateOption(false, PMModel::createForeignKeysOutside);
    model.setCreateOption(true, PMModel::createCompactForeignKeys);
    QVERIFY(t->getSQLCreate(false).contains(",\nCONSTRAINT fk FOREIGN KEY ( a )   REFERENCES p ( id )\n)"));
}

void TestMYScripts::tableManualTexts()
{
    MYModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    key(t, "t_pk", 1, {"a"});
    index(t, "idx", {"a"});
    t->setIsCreateSQLCreateManual(true);
    t->setCreateSQLCreateManual("CREATE TABLE t (a INT);");
    t->setIsCreateSQLDropManual(true);
    t->setCreateSQLDropManual("DROP TABLE t;");
    QCOMPARE(t->getSQLCreate(false), QString("CREATE TABLE t (a INT);"));
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE t;"));
}

void TestMYScripts::objectTexts()
{
    MYModel model(nullptr);
    auto* v = static_cast<MYView*>(model.getNewView(QPoint(0, 0)));
    v->setName("shop.sales");
    v->setDef("SELECT 1");
    v->setCheckOption("LOCAL");
    QCOMPARE(v->getSQLCreate(false),
        QString("\nCREATE VIEW shop.sales AS \nSELECT 1 \nWITH LOCAL CHECK OPTION ;\n"));
    QCOMPARE(v->getSQLDrop(true), QString("DROP VIEW IF EXISTS shop.sales;\n"));
    auto* trigger = static_cast<MYTrigger*>(model.getNewTrigger());
    trigger->setName("shop.stamp");
    trigger->setDef("BEFORE INSERT on shop.orders\n  FOR EACH ROW \nSET NEW.created = NOW()");
    QCOMPARE(trigger->getSQLCreate(false),
        QString("CREATE TRIGGER shop.stamp\nBEFORE INSERT on shop.orders\n  FOR EACH ROW \nSET NEW.created = "
                "NOW();\n"));
    QCOMPARE(trigger->getSQLDrop(false), QString("DROP TRIGGER IF EXISTS shop.stamp;\n"));
    auto* f = static_cast<MYFunction*>(model.getNewFunction());
    f->setName("shop.total");
    QCOMPARE(f->getSQLDrop(false), QString("DROP FUNCTION IF EXISTS shop.total;\n"));
    f->setIsCreateSQLCreateManual(true);
    f->setCreateSQLCreateManual("CREATE FUNCTION f() RETURNS INT RETURN 1");
    QCOMPARE(f->getSQLCreate(false), QString("CREATE FUNCTION f() RETURNS INT RETURN 1"));
    auto* p = static_cast<MYProcedure*>(model.getNewProcedure());
    p->setName("shop.run");
    p->setIsCreateSQLDropManual(true);
    p->setCreateSQLDropManual("x");
    QCOMPARE(p->getSQLDrop(false), QString("DROP PROCEDURE IF EXISTS shop.run;\n"));
}

void TestMYScripts::parseType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("int unsigned zerofill") << "int(10) unsigned zerofill"
                                           << "INT"
                                           << "10,10,"
                                           << "UZ" << QStringList();
    QTest::newRow("decimal") << "decimal(10,2)"
                             << "DECIMAL"
                             << "10,10,2"
                             << "" << QStringList();
    QTest::newRow("varbinary word") << "varchar(20) binary"
                                    << "VARCHAR"
                                    << "20,20,"
                                    << "B" << QStringList();
    QTest::newRow("no arguments") << "text"
                                  << "TEXT"
                                  << ",,"
                                  << "" << QStringList();
    QTest::newRow("enum") << "enum('a','b')"
                          << "ENUM"
                          << ",,"
                          << "" << QStringList({"a", "b"});
    QTest::newRow("enum empty first") << "enum('','a')"
                                      << "ENUM"
                                      << ",,"
                                      << "" << QStringList({"", "a"});
    QTest::newRow("enum quote inside") << "enum('it''s','x'',''y')"
                                       << "ENUM"
                                       << ",,"
                                       << "" << QStringList({"it's", "x','y"});
    QTest::newRow("set") << "set('x')"
                         << "SET"
                         << ",,"
                         << "" << QStringList({"x"});
}

void TestMYScripts::parseType()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QString, arguments);
    QFETCH(QString, flags);
    QFETCH(QStringList, values);
    MYModel model(nullptr);
    auto* c = static_cast<MYColumn*>(table(model, "t")->getNewColumn());
    QCOMPARE(MYTable::doParseType(c, text), type);
    QCOMPARE(c->getLength() + "," + c->getPrecision1() + "," + c->getScale(), arguments);
    QString set;
    set += c->getUnsigned() ? "U" : "";
    set += c->getZeroFill() ? "Z" : "";
    set += c->getBinary() ? "B" : "";
    QCOMPARE(set, flags);
    QCOMPARE(c->getValues(), values);
}

void TestMYScripts::parseCreateOptions()
{
    MYModel model(nullptr);
    auto* t = static_cast<MYTable*>(table(model, "t"));
    t->setChecksum(true);
    t->setRowFormat("FIXED");
    t->doParseCreateOptions("max_rows=100 pack_keys=1 checksum=0 row_format=COMPACT Checksum=1");
    QCOMPARE(t->getMaxRows(), QString("100"));
    QVERIFY(t->getPackKeys());
    QVERIFY(!t->getChecksum());
    QCOMPARE(t->getRowFormat(), QString("COMPACT"));
    t->doParseCreateOptions("pack_keys=DEFAULT");
    QVERIFY(!t->getPackKeys());
}

VT_TEST_MAIN(TestMYScripts)
#include "tst_myscripts.moc"
