// The exact texts of the MySQL dialect's scripts: column lines, index and key statements in both
// forms, the table's CREATE TABLE with its options, keys and indexes as the model's options say,
// the drop texts, views, routines and triggers; the names of the model's own database written
// without it (in bodies too), those of other databases with theirs; and the parsing of the
// catalog's type and create-options texts.
#include "MYColumn.h"
#include "MYDomain.h"
#include "MYFunction.h"
#include "MYIndex.h"
#include "MYKey.h"
#include "MYModel.h"
#include "MYProcedure.h"
#include "MYTable.h"
#include "MYTrigger.h"
#include "MYSql.h"
#include "MYView.h"
#include "ModalSeam.h"
#include "PMFixture.h"
#include "PMXml.h"
#include "VtTest.h"

#include <QTemporaryDir>

using namespace pmfixture;

namespace {

// A MySQL column of `t` with its arguments, type and flags ("U" unsigned, "Z" zero fill, "B"
// binary, "A" auto increment, "M" mandatory).
MYColumn* myColumn(PMTableBase* t, const QString& name, const QString& type,
    const QString& length = QString(), const QString& flags = QString(),
    const QString& defaultText = QString())
{
    // The cast is not checked at run time, so `t` has to be a table of a MYModel, as it is in the
    // calls below. The column is made by the table itself, and the pointer returned is there for
    // further settings, not for the caller to delete as its own.
    auto* c = static_cast<MYColumn*>(t->getNewColumn());
    c->setName(name);
    c->setLength(length);
    c->setDataType(type);
    // Each letter is looked up on its own and in its case, so their order is free and a missing
    // letter switches the flag off. The flags are set whatever the type is: leaving out those that
    // do not suit it is the work of the column's script text, which the "BUZ" and "UA" rows below
    // rely on.
    c->setUnsigned(flags.contains('U'));
    c->setZeroFill(flags.contains('Z'));
    c->setBinary(flags.contains('B'));
    c->setAutoInc(flags.contains('A'));
    c->setMandatory(flags.contains('M'));
    // The default is SQL text as it is to stand in the script, so a string brings its own quotes:
    // 'x' with quotes gives DEFAULT 'x'. An empty text means that there is no DEFAULT at all.
    c->setDefault(defaultText);
    return c;
}

} // namespace

// Qt Test pairs a slot with the `_data` slot of the same name and runs it once for each row, so
// the two have to keep matching names, and the columns added have to match the QFETCH names and
// types. The class has no fields: a test builds the models it needs, and no test depends on what
// another one left behind.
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
    void columnAttributes_data();
    void columnAttributes();
    void columnAttributesKept();
    void tableCharsetAndChecks();
    void descendingIndexColumn();
    void noActionKept();
    void viewAlgorithmAndSecurity();
    void routineUnits_data();
    void routineUnits();
    void triggerUnits_data();
    void triggerUnits();
    void withoutDefiner_data();
    void withoutDefiner();
    void withoutDatabase_data();
    void withoutDatabase();
    void ownDatabase_data();
    void ownDatabase();
    void ownDatabaseNames();
    void savedModelScriptsUnqualified();
    void parseType_data();
    void parseType();
    void parseCreateOptions();
};

// The rows fix the order of the parts of a column line: name, type with its length, UNSIGNED,
// ZEROFILL, BINARY or NOT NULL, DEFAULT, AUTO_INCREMENT. The letters in `flags` are those of
// myColumn.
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
    // All three flags are set, but a text type takes BINARY alone: "BUZ" on VARCHAR(20) writes
    // neither UNSIGNED nor ZEROFILL.
    QTest::newRow("binary only on text") << "VARCHAR"
                                         << "20"
                                         << "BUZ"
                                         << ""
                                         << "id VARCHAR(20) BINARY";
    // The fullest numeric line. The default 0 stands between NOT NULL and AUTO_INCREMENT, although
    // the flags were given as "UZAM".
    QTest::newRow("tinyint all flags") << "TINYINT"
                                       << "3"
                                       << "UZAM"
                                       << "0"
                                       << "id TINYINT(3) UNSIGNED ZEROFILL NOT NULL DEFAULT 0 AUTO_INCREMENT";
    // The flags are judged by the type's name as it is written: DOUBLE PRECISION with "UA" gives
    // neither UNSIGNED nor AUTO_INCREMENT, where INTEGER in the first row takes both.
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
    QTest::newRow("fractional seconds kept") << "DATETIME"
                                             << "3"
                                             << ""
                                             << ""
                                             << "id DATETIME(3)";
    // The length goes into the parentheses as the number of fractional digits, and the default is
    // an expression that must stay without quotes, or the server would read it as a string.
    QTest::newRow("time stamp precision") << "TIMESTAMP"
                                          << "6"
                                          << "M"
                                          << "current_timestamp(6)"
                                          << "id TIMESTAMP(6) NOT NULL DEFAULT current_timestamp(6)";
    // A type that gets no special treatment still keeps its length, so VARBINARY comes out as
    // VARBINARY(16) and not as a bare name.
    QTest::newRow("type outside the grammar") << "VARBINARY"
                                              << "16"
                                              << ""
                                              << ""
                                              << "id VARBINARY(16)";
    // The default here is a text of two quote characters, which is not empty, so DEFAULT '' is
    // written. An empty `defaultText`, as in the rows above, writes no DEFAULT; the two cases must
    // not be merged.
    QTest::newRow("empty text default") << "VARCHAR"
                                        << "5"
                                        << "M"
                                        << "''"
                                        << "id VARCHAR(5) NOT NULL DEFAULT ''";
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
    // The argument asks for the form used inside another statement, which differs for keys (see
    // keyTexts). A column has no statement of its own, so both calls have to give the same line.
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
    // The values are held without quotes and are quoted when written, so it's becomes 'it''s'. The
    // default in the next line is SQL text already and brings its quotes along.
    domain->setValues({"x", "it's"});
    domain->setDefault("'x'");
    // The column gets the type INT of its own, so that the expected ENUM can only come from the
    // domain; of its own settings the mandatory flag is what remains in the line. Its name is a
    // reserved word and therefore comes out between backquotes.
    MYColumn* c = myColumn(table(model, "t"), "order", "INT", QString(), "M");
    c->setDomain(domain);
    QCOMPARE(c->getSQLCreate(false), QString("`order` ENUM('x','it''s') NOT NULL DEFAULT 'x'"));
    QCOMPARE(domain->getSQLCreate(false), QString("CREATE DOMAIN choice AS ENUM DEFAULT 'x';\n"));
    QCOMPARE(domain->getSQLDrop(false), QString("DROP DOMAIN choice;\n"));
    // A column without a table and without a type is written as its bare name, so the text must be
    // made without relying on a parent.
    MYColumn loose(nullptr);
    loose.setName("n");
    QCOMPARE(loose.getSQLCreate(false), QString("n"));
}

// An entry of `columns` is a column name, optionally followed by a colon and the prefix length:
// "a:10" stands for a(10), and "b" for b without parentheses.
void TestMYScripts::indexStatements_data()
{
    QTest::addColumn<bool>("unique");
    QTest::addColumn<bool>("fullText");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("text");
    QTest::newRow("full text with prefix") << false << true << QStringList({"a:10", "b"})
                                           << "CREATE FULLTEXT INDEX idx ON t\n(\n  a(10),\n  b\n);\n\n";
    // An index is either UNIQUE or FULLTEXT in MySQL, never both. With both flags set the script
    // has to choose, and it writes UNIQUE.
    QTest::newRow("unique wins") << true << true << QStringList({"a"})
                                 << "CREATE UNIQUE INDEX idx ON t\n(\n  a\n);\n\n";
    // The length is put between the parentheses as it stands, without a check that it is a number:
    // "b:x1" gives b(x1).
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
        // For "a:10" the first section is "a" and the rest from section 1 on is "10". Without a
        // colon the second call returns an empty text, which means that the whole column is
        // indexed.
        c->setName(column.section(':', 0, 0));
        c->setLength(column.section(':', 1));
    }
    QCOMPARE(i->getSQLCreate(false), text);
    QCOMPARE(i->getSQLCreate(true), text);
    // MySQL index names are unique only within their table, so the drop statement has to name the
    // table too.
    QCOMPARE(i->getSQLDrop(false), QString("DROP INDEX idx ON t;\n"));
}

// `statement` is the key as an ALTER TABLE of its own, `inlineForm` the same key as a line inside
// CREATE TABLE. The inline form has neither the leading line break nor the closing semicolon,
// because the table's text supplies what stands around it.
void TestMYScripts::keyTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("onDelete");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("inlineForm");
    QTest::addColumn<QString>("drop");
    // The name orders_pk appears in the statement form only. MySQL calls a primary key PRIMARY
    // whatever name it is given, so the drop text needs no name.
    QTest::newRow("primary") << "primary"
                             << ""
                             << "\nALTER TABLE orders ADD CONSTRAINT orders_pk \nPRIMARY KEY ( id,line );\n"
                             << "PRIMARY KEY ( id,line )"
                             << "\nALTER TABLE orders DROP PRIMARY KEY;\n";
    // MySQL keeps a unique constraint as an index, hence DROP INDEX here, while the foreign key in
    // the next row needs DROP FOREIGN KEY.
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
    // A key whose kind was not set has no create text in either form, even though a delete rule is
    // set on it.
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
    // Three ways to get the key: a foreign key comes from a reference between the two tables, an
    // empty kind takes a new key and gives it nothing but a name, and the others pass their kind
    // as a number, 1 for primary and 2 for unique. The last branch treats any unknown word as
    // unique, so a mistyped row would not be noticed here.
    if (kind == "foreign")
        k = reference(model, orders, customers, "fk_cust", {{"cust_id", "id"}})->getKey();
    else if (kind.isEmpty()) {
        k = orders->getNewKey();
        k->setName("k");
    } else
        k = key(orders, kind == "primary" ? "orders_pk" : "uq", kind == "primary" ? 1 : 2, {"id", "line"});
    // This is set for every row. In the primary and unique rows it is empty; in the row without a
    // kind it is CASCADE, which shows that a delete rule alone does not make a create text.
    k->setOnDelete(onDelete);
    QCOMPARE(k->getSQLCreate(false), statement);
    QCOMPARE(k->getSQLCreate(true), inlineForm);
    QCOMPARE(k->getSQLDrop(false), drop);
}

// The letters in `parts` are explained above tableTexts. The texts are compared whole, so blank
// lines count as well: a change in the spacing between the table, its keys and its indexes fails
// many rows at once.
void TestMYScripts::tableTexts_data()
{
    QTest::addColumn<QString>("parts");
    QTest::addColumn<bool>("scriptComments");
    QTest::addColumn<QString>("text");
    QTest::newRow("one column") << "c" << true << "\nCREATE TABLE t\n(\n  a INT\n);\n\n";
    // MySQL refuses a table without columns: the script leaves it out.
    QTest::newRow("no columns") << "" << true << "";
    // With the options a new model starts with, a primary key goes inside the statement, on a line
    // without indentation. A foreign key, in the next row, follows the table as an ALTER TABLE.
    QTest::newRow("primary key inline")
        << "cp" << true << "\nCREATE TABLE t\n(\n  a INT,\nPRIMARY KEY ( a )\n);\n\n";
    QTest::newRow("foreign key as statement")
        << "cf" << true
        << "\nCREATE TABLE t\n(\n  a INT\n);\n\n\n--Primary/Unique/Foreign Key Constraints"
           "\nALTER TABLE t ADD CONSTRAINT fk \nFOREIGN KEY ( a )\n   REFERENCES p ( id );\n";
    // Without script comments the heading goes, but the line breaks around it and the ALTER TABLE
    // stay, so the statement itself is the same as in the row before.
    QTest::newRow("foreign key without script comments")
        << "cf" << false
        << "\nCREATE TABLE t\n(\n  a INT\n);\n\n\nALTER TABLE t ADD CONSTRAINT fk \nFOREIGN KEY ( a )\n"
           "   REFERENCES p ( id );\n";
    QTest::newRow("primary key as statement without script comments")
        << "cP" << false
        << "\nCREATE TABLE t\n(\n  a INT\n);\n\n\nALTER TABLE t ADD CONSTRAINT t_pk \nPRIMARY KEY ( a );\n";
    // The primary key is written before the foreign key, both under one heading. The order matters
    // on the server: a table that others refer to needs its key before a foreign key can point at
    // it.
    QTest::newRow("keys as statements with script comments")
        << "cPf" << true
        << "\nCREATE TABLE t\n(\n  a INT\n);\n\n\n--Primary/Unique/Foreign Key Constraints"
           "\nALTER TABLE t ADD CONSTRAINT t_pk \nPRIMARY KEY ( a );\n"
           "\nALTER TABLE t ADD CONSTRAINT fk \nFOREIGN KEY ( a )\n   REFERENCES p ( id );\n";
    QTest::newRow("indexes")
        << "cpi" << true
        << "\nCREATE TABLE t\n(\n  a INT,\nPRIMARY KEY ( a )\n);\n\n\n-- Create/Recreate indexes\n"
           "  CREATE INDEX idx ON t\n(\n  a\n);\n\n";
    QTest::newRow("indexes without script comments")
        << "ci" << false << "\nCREATE TABLE t\n(\n  a INT\n);\n\n  CREATE INDEX idx ON t\n(\n  a\n);\n\n";
    // An index that a key uses is left out of the script, because the server makes an index for
    // the key anyway and a second one would only double it.
    QTest::newRow("index used by a key")
        << "cpu" << true << "\nCREATE TABLE t\n(\n  a INT,\nPRIMARY KEY ( a )\n);\n\n";
    QTest::newRow("index not created") << "cn" << true << "\nCREATE TABLE t\n(\n  a INT\n);\n\n";
    // MySQL numbers a column only when a key or an index leads with it as the table is made: the
    // index of a numbered column without a key goes inside the statement, once.
    QTest::newRow("index of a numbered column")
        << "cai" << true << "\nCREATE TABLE t\n(\n  a INT AUTO_INCREMENT,\nKEY idx ( a )\n);\n\n";
    // The counterpart of the row before: the primary key already leads with the numbered column,
    // so the server accepts AUTO_INCREMENT and the index can stay a statement of its own after the
    // table.
    QTest::newRow("numbered key column") << "capi" << true
                                         << "\nCREATE TABLE t\n(\n  a INT AUTO_INCREMENT,\nPRIMARY KEY ( a )\n);\n\n\n"
                                            "-- Create/Recreate indexes\n  CREATE INDEX idx ON t\n(\n  a\n);\n\n";
}

// The parts: "c" a column ("a": numbered), "p" a primary key ("P": written as a statement of its
// own), "f" a foreign key to a table p, "i" an index, "u" an index that the primary key uses, "n"
// an index whose create flag is off.
void TestMYScripts::tableTexts()
{
    QFETCH(QString, parts);
    QFETCH(bool, scriptComments);
    QFETCH(QString, text);
    MYModel model(nullptr);
    model.setScriptCreateScriptComments(scriptComments);
    // The table p is made in every row, also when no foreign key asks for it. That does no harm to
    // the result, as only the text of t is compared.
    PMTableNormal* t = table(model, "t");
    PMTableNormal* p = table(model, "p", QRect(300, 10, 100, 100));
    myColumn(p, "id", "INT");
    if (parts.contains('c'))
        myColumn(t, "a", "INT", QString(), parts.contains('a') ? "A" : "");
    // The search respects case, so "P" and "p" are different parts. Both make the same key below;
    // "P" also switches off the option that puts it inside CREATE TABLE.
    if (parts.contains('P'))
        model.setCreateOption(false, PMModel::createCompactPrimaryKeys);
    PMKey* primary = parts.contains('p') || parts.contains('P') ? key(t, "t_pk", 1, {"a"}) : nullptr;
    if (parts.contains('f'))
        reference(model, t, p, "fk", {{"a", "id"}});
    if (parts.contains('i') || parts.contains('u') || parts.contains('n')) {
        PMIndex* i = index(t, "idx", {"a"});
        if (parts.contains('u')) {
            // The use is recorded on both sides, on the key and on the index. `primary` is null
            // unless the row has "p" or "P", so a row with "u" must hold one of them too, as "cpu"
            // does.
            primary->doUsesAdd(i);
            i->doUsedByAdd(primary);
        }
        if (parts.contains('n'))
            i->setCreateSQLCreate(false);
    }
    QCOMPARE(t->getSQLCreate(false), text);
    // A table that is never made (no columns) is not dropped either.
    QCOMPARE(t->getSQLDrop(false), text.isEmpty() ? QString() : QString("DROP TABLE IF EXISTS t;\n"));
}

void TestMYScripts::tableOptions()
{
    MYModel model(nullptr);
    auto* t = static_cast<MYTable*>(table(model, "t"));
    myColumn(t, "a", "INT");
    // The engine follows the closing parenthesis after two blanks. The comment has its place
    // between them, as the longer text below shows: ") COMMENT='it''s' ENGINE=InnoDB".
    t->setType("InnoDB");
    QCOMPARE(t->getSQLCreate(false), QString("\nCREATE TABLE t\n(\n  a INT\n)  ENGINE=InnoDB;\n\n"));
    // Chunk numbers are set without a RAID type here. The type follows further down, and the exact
    // text there shows that all three settings together still write nothing about RAID.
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
    // The options come in a fixed order that does not depend on the order of the setters: the row
    // format was set after the password and DELAY_KEY_WRITE, the engine long before the comment.
    // Quotes are doubled in the comment and in the password, while the numbers are written without
    // quotes.
    QCOMPARE(t->getSQLCreate(false),
        QString(
            "\nCREATE TABLE t\n(\n  a INT\n) COMMENT='it''s' ENGINE=InnoDB AUTO_INCREMENT=100 "
            "AVG_ROW_LENGTH=50 "
            "CHECKSUM=1 MAX_ROWS=1000 MIN_ROWS=10 PACK_KEYS=1 PASSWORD='pa''ss' DELAY_KEY_WRITE=1 "
            "ROW_FORMAT=DYNAMIC DATA DIRECTORY='/data' "
            "INDEX DIRECTORY='/index';\n\n"));
    // This option governs the COMMENT texts that describe objects. It is not the
    // setScriptCreateScriptComments of tableTexts, which governs the headings between the
    // statements.
    model.setScriptCreateComments(false);
    QVERIFY(!t->getSQLCreate(false).contains("COMMENT"));
    // The server refuses RAID options: the whole script leaves them out and names them.
    QStringList warnings;
    // Connected only now, after the table's own texts were made, so the list holds only what the
    // whole script reports. The lambda keeps a reference to `warnings`, which therefore has to
    // live as long as messages can arrive.
    QObject::connect(&model, &PMModel::signalMessageGeneration,
        [&warnings](const QString& severity, const QString& text) { warnings << severity + " " + text; });
    // getSQL opens a modal dialog, so the answer has to be waiting before the call; the test would
    // otherwise have nobody to press OK.
    ModalSeam::ScriptedAnswers answers;
    answers.push(ModalSeam::Answer::accept());
    QVERIFY(!model.getSQL().contains("RAID"));
    QVERIFY2(warnings.contains("WARNING Table t: RAID_TYPE=STRIPED RAID_CHUNKS=4 RAID_CHUNKSIZE=256 left out of the "
                               "script (the server no longer takes RAID options)"),
        qPrintable(warnings.join('\n')));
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
    // A table scripted alone has to bring its foreign key, as no reference section follows it.
    // This is also the check that the reference exists at all, without which the next one would
    // prove nothing.
    QVERIFY(t->getSQLCreate(false).contains("FOREIGN KEY"));
    // The flag that marks a run of the whole script is set by hand, which allows the table's part
    // to be looked at without going through the dialog.
    model.setCreateOption(true, PMModel::createScriptRunning);
    QVERIFY(!t->getSQLCreate(false).contains("FOREIGN KEY"));
    // Two options work together, with the running flag still on: the first one gives the foreign
    // key back to the table, and the second one writes it as a line inside the parentheses instead
    // of an ALTER TABLE after them.
    model.setCreateOption(false, PMModel::createForeignKeysOutside);
    model.setCreateOption(true, PMModel::createCompactForeignKeys);
    QVERIFY(t->getSQLCreate(false).contains(",\nCONSTRAINT fk FOREIGN KEY ( a )   REFERENCES p ( id )\n)"));
}

void TestMYScripts::tableManualTexts()
{
    MYModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    // The key and the index are there to be left out: with a manual text the script is that text
    // alone, and nothing made from the model is added after it.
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
    // The objects of this test are named in the database shop, which makes it the model's own, so
    // the expected texts have the bare names: sales, stamp, total and run.
    v->setName("shop.sales");
    v->setDef("SELECT 1");
    v->setCheckOption("LOCAL");
    QCOMPARE(v->getSQLCreate(false),
        QString("\nCREATE VIEW sales AS \nSELECT 1 \nWITH LOCAL CHECK OPTION ;\n"));
    QCOMPARE(v->getSQLDrop(true), QString("DROP VIEW IF EXISTS sales;\n"));
    auto* trigger = static_cast<MYTrigger*>(model.getNewTrigger());
    trigger->setName("shop.stamp");
    // A trigger's definition is everything after its name: time, event, table and body. The table
    // in it loses the database as well, and since the body holds no semicolon, the script needs no
    // DELIMITER lines.
    trigger->setDef("BEFORE INSERT on shop.orders\n  FOR EACH ROW \nSET NEW.created = NOW()");
    QCOMPARE(trigger->getSQLCreate(false),
        QString("CREATE TRIGGER stamp\nBEFORE INSERT on orders\n  FOR EACH ROW \nSET NEW.created = "
                "NOW();\n"));
    QCOMPARE(trigger->getSQLDrop(false), QString("DROP TRIGGER IF EXISTS stamp;\n"));
    auto* f = static_cast<MYFunction*>(model.getNewFunction());
    f->setName("shop.total");
    QCOMPARE(f->getSQLDrop(false), QString("DROP FUNCTION IF EXISTS total;\n"));
    f->setIsCreateSQLCreateManual(true);
    // The manual text is returned as it is. It is neither renamed to total nor closed with a
    // semicolon, unlike the texts made from a routine's statement.
    f->setCreateSQLCreateManual("CREATE FUNCTION f() RETURNS INT RETURN 1");
    QCOMPARE(f->getSQLCreate(false), QString("CREATE FUNCTION f() RETURNS INT RETURN 1"));
    auto* p = static_cast<MYProcedure*>(model.getNewProcedure());
    p->setName("shop.run");
    p->setIsCreateSQLDropManual(true);
    // Unlike a table, a routine keeps its generated drop statement although a manual one is set:
    // the expected text is the DROP PROCEDURE, not "x".
    p->setCreateSQLDropManual("x");
    QCOMPARE(p->getSQLDrop(false), QString("DROP PROCEDURE IF EXISTS run;\n"));
}

// `set` is a list of key=value pairs separated by semicolons, which the test takes apart. A value
// may hold further equal signs, but no semicolon.
void TestMYScripts::columnAttributes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("line");
    QTest::newRow("character set and collation")
        << "VARCHAR" << "charset=latin1;collation=latin1_german2_ci"
        << "c VARCHAR(10) CHARACTER SET latin1 COLLATE latin1_german2_ci NOT NULL DEFAULT 'x'";
    // Every row starts from a mandatory column with the default 'x'. A generated column gets its
    // value from the expression, so both NOT NULL and DEFAULT have to vanish from its line.
    QTest::newRow("stored generated") << "INT" << "generated=a + 1;stored=1"
                                      << "c INT(10) GENERATED ALWAYS AS (a + 1) STORED";
    // Without the stored flag the kind is written out as VIRTUAL rather than left to the server's
    // default.
    QTest::newRow("virtual generated") << "VARCHAR" << "generated=concat(a,'x')"
                                       << "c VARCHAR(10) GENERATED ALWAYS AS (concat(a,'x')) VIRTUAL";
    QTest::newRow("on update") << "TIMESTAMP" << "onupdate=current_timestamp(3)"
                               << "c TIMESTAMP(10) NOT NULL DEFAULT 'x' ON UPDATE current_timestamp(3)";
    QTest::newRow("comment and check") << "INT" << "comment=it's;check=c > 0"
                                       << "c INT(10) NOT NULL DEFAULT 'x' COMMENT 'it''s' CHECK (c > 0)";
    QTest::newRow("comment left out without descriptions") << "INT" << "comment=x;nodescriptions=1"
                                                           << "c INT(10) NOT NULL DEFAULT 'x'";
}

// The column's own character set, collation, generation, on-update value, comment and check,
// each where MariaDB takes it in a column definition.
void TestMYScripts::columnAttributes()
{
    QFETCH(QString, type);
    QFETCH(QString, set);
    QFETCH(QString, line);
    MYModel model(nullptr);
    MYColumn* c = myColumn(table(model, "t"), "c", type, "10", "M", "'x'");
    for (const QString& pair : set.split(';')) {
        const QString key = pair.section('=', 0, 0);
        // Taking everything after the first equal sign keeps an expression whole. A pair without
        // one would give an empty value.
        const QString value = pair.section('=', 1);
        if (key == "charset")
            c->setCharset(value);
        else if (key == "collation")
            c->setCollation(value);
        else if (key == "generated")
            c->setGenerated(value);
        else if (key == "stored")
            c->setStored(true);
        else if (key == "onupdate")
            c->setOnUpdate(value);
        else if (key == "comment")
            c->setComment(value);
        else if (key == "check")
            c->setServerCheck(value);
        else if (key == "nodescriptions")
            model.setScriptCreateComments(false);
    }
    QCOMPARE(c->getSQLCreate(false), line);
}

// The new column attributes are written only when set, and read back as written; an element of
// an older file reads as before.
void TestMYScripts::columnAttributesKept()
{
    MYModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    MYColumn* plain = myColumn(t, "a", "INT");
    MYColumn* rich = myColumn(t, "b", "VARCHAR", "10");
    rich->setCharset("latin1");
    rich->setCollation("latin1_bin");
    // The angle brackets and quotes are characters that XML has to escape, so this value shows
    // that the expression survives the way into the element and back.
    rich->setGenerated("concat(a, '<x>')");
    rich->setStored(true);
    rich->setOnUpdate("current_timestamp()");
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    const QDomElement plainElement = plain->doSave(&doc, &root);
    // The plain column is the check on existing model files: as long as nothing is written for
    // unset attributes, saving a model without them adds nothing to its elements.
    for (const char* attribute : {"Charset", "Collation", "Generated", "GeneratedSize", "Stored", "OnUpdate"})
        QVERIFY2(!plainElement.hasAttribute(attribute), attribute);
    QDomElement richElement = rich->doSave(&doc, &root);
    MYColumn read(t);
    read.doLoad(&richElement);
    QCOMPARE(read.getCharset(), QString("latin1"));
    QCOMPARE(read.getCollation(), QString("latin1_bin"));
    QCOMPARE(read.getGenerated(), QString("concat(a, '<x>')"));
    QVERIFY(read.getStored());
    QCOMPARE(read.getOnUpdate(), QString("current_timestamp()"));
    delete t->getColumn("b");
}

void TestMYScripts::tableCharsetAndChecks()
{
    MYModel model(nullptr);
    auto* t = static_cast<MYTable*>(table(model, "t"));
    myColumn(t, "a", "INT");
    key(t, "t_pk", 1, {"a"});
    t->setType("InnoDB");
    t->setCharset("utf8mb4");
    t->setCollation("utf8mb4_bin");
    // A check is a pair of name and expression. An empty name gives a CHECK without CONSTRAINT,
    // and a name with a blank is put between backquotes. The expressions are written as given,
    // inside parentheses.
    t->setChecks({{"positive", "`a` > 0"}, {"", "`a` < 100"}, {"odd name", "`a` <> 7"}});
    // Inside the parentheses the order is columns, key, then the checks in the order they were
    // set. Character set and collation come after the engine.
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE t\n(\n  a INT,\nPRIMARY KEY ( a ),\nCONSTRAINT positive CHECK (`a` > 0),\n"
                "CHECK (`a` < 100),\nCONSTRAINT `odd name` CHECK (`a` <> 7)\n)  ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 "
                "COLLATE=utf8mb4_bin;\n\n"));
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    QDomElement element = t->doSave(&doc, &root, false);
    QCOMPARE(element.attribute("Charset"), QString("utf8mb4"));
    QCOMPARE(element.attribute("Collation"), QString("utf8mb4_bin"));
    // One element for each check, the unnamed one included. The comparison after loading covers
    // names, expressions and order together.
    QCOMPARE(element.elementsByTagName("MYCheck").size(), 3);
    auto* read = static_cast<MYTable*>(table(model, "u"));
    read->doLoad(&element);
    QCOMPARE(read->getChecks(), t->getChecks());
    QCOMPARE(read->getCharset(), QString("utf8mb4"));
    QCOMPARE(read->getCollation(), QString("utf8mb4_bin"));
}

void TestMYScripts::descendingIndexColumn()
{
    MYModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    myColumn(t, "a", "INT");
    myColumn(t, "b", "VARCHAR", "20");
    auto* i = static_cast<MYIndex*>(t->getNewIndex());
    i->setName("idx");
    for (const char* name : {"a", "b"}) {
        auto* c = static_cast<MYIndexColumn*>(i->getNewIndexColumn());
        c->setName(name);
        // The order is given in small letters and written as DESC; an empty one writes nothing.
        // The prefix length belongs to b alone, so the two settings are seen apart: "a DESC" and
        // "b(5)".
        c->setOrder(QString(name) == "a" ? "desc" : "");
        c->setLength(QString(name) == "b" ? "5" : "");
    }
    QCOMPARE(i->getSQLCreate(false), QString("CREATE INDEX idx ON t\n(\n  a DESC,\n  b(5)\n);\n\n"));
}

// "NO ACTION" read from a catalog stays in the model file and comes back.
void TestMYScripts::noActionKept()
{
    MYModel model(nullptr);
    PMTableNormal* orders = table(model, "orders");
    PMTableNormal* customers = table(model, "customers", QRect(300, 10, 100, 100));
    myColumn(orders, "cust_id", "INT");
    myColumn(customers, "id", "INT");
    PMKey* k = reference(model, orders, customers, "fk_cust", {{"cust_id", "id"}})->getKey();
    k->setOnDelete("NO ACTION");
    k->setOnUpdate("CASCADE");
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    QDomElement element = k->doSave(&doc, &root);
    QCOMPARE(element.attribute("OnDelete"), QString("NO ACTION"));
    // The key is read into a fresh object rather than back into `k`, so the rules found in it can
    // only come from the element.
    MYKey read(orders);
    read.doLoad(&element);
    QCOMPARE(read.getOnDelete(), QString("NO ACTION"));
    QCOMPARE(read.getOnUpdate(), QString("CASCADE"));
    // The other side of the rule: no rule at all writes no attribute, which keeps it apart from an
    // explicit "NO ACTION" when the file is read again.
    k->setOnDelete(QString());
    QVERIFY(!k->doSave(&doc, &root).hasAttribute("OnDelete"));
}

void TestMYScripts::viewAlgorithmAndSecurity()
{
    MYModel model(nullptr);
    auto* v = static_cast<MYView*>(model.getNewView(QPoint(0, 0)));
    v->setName("shop.sales");
    v->setDef("SELECT 1");
    v->setAlgorithm("MERGE");
    v->setSqlSecurity("INVOKER");
    // Both settings stand between CREATE and VIEW, the only place where MySQL accepts them. With
    // no check option set, the semicolon follows the definition directly, without the blank seen
    // in objectTexts.
    QCOMPARE(v->getSQLCreate(false),
        QString("\nCREATE ALGORITHM=MERGE SQL SECURITY INVOKER VIEW sales AS \nSELECT 1;\n"));
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    QDomElement element = v->doSave(&doc, &root, false);
    auto* read = static_cast<MYView*>(model.getNewView(QPoint(0, 0)));
    read->doLoad(&element);
    QCOMPARE(read->getAlgorithm(), QString("MERGE"));
    QCOMPARE(read->getSqlSecurity(), QString("INVOKER"));
}

void TestMYScripts::routineUnits_data()
{
    QTest::addColumn<bool>("function");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("script");
    // The semicolons inside the body would end the statement too early in the command line client,
    // so the script changes the delimiter around it and sets it back afterwards. The name loses
    // its backquotes because touch is a plain identifier.
    QTest::newRow("procedure with a body")
        << false
        << "CREATE DEFINER=`root`@`localhost` PROCEDURE `touch`(IN n INT)\nBEGIN\n  DECLARE x INT;\n"
           "  BEGIN\n    DECLARE CONTINUE HANDLER FOR NOT FOUND SET x = 0;\n  END;\n  SELECT n;\nEND"
        << "DELIMITER $$\nCREATE PROCEDURE touch(IN n INT)\nBEGIN\n  DECLARE x INT;\n  BEGIN\n"
           "    DECLARE CONTINUE HANDLER FOR NOT FOUND SET x = 0;\n  END;\n  SELECT n;\nEND$$\nDELIMITER ;\n\n";
    // The body has no semicolon, so one closing semicolon is enough and no DELIMITER lines are
    // written. The line breaks and the characteristics of the server's text stay untouched.
    QTest::newRow("function of one statement")
        << true << "CREATE DEFINER=`root`@`%` FUNCTION `twice`(x INT) RETURNS int(11)\n    DETERMINISTIC\nRETURN x * 2"
        << "CREATE FUNCTION twice(x INT) RETURNS int(11)\n    DETERMINISTIC\nRETURN x * 2;\n\n";
    // The body holds both a semicolon and $$, so $$ would cut the statement inside the string; the
    // script moves on to // instead. The statement's name f also gives way to the model's name,
    // twice.
    QTest::newRow("body holding the first delimiter")
        << true << "CREATE FUNCTION f() RETURNS TEXT\nBEGIN\n  RETURN '$$;';\nEND"
        << "DELIMITER //\nCREATE FUNCTION twice() RETURNS TEXT\nBEGIN\n  RETURN '$$;';\nEND//\n"
           "DELIMITER ;\n\n";
    QTest::newRow("no statement") << false << "" << "";
}

// A routine's script is the server's statement without its definer, named as the tables are, and
// between DELIMITER lines when its body holds ";".
void TestMYScripts::routineUnits()
{
    QFETCH(bool, function);
    QFETCH(QString, statement);
    QFETCH(QString, script);
    MYModel model(nullptr);
    PMRoutine* routine = function ? static_cast<PMRoutine*>(model.getNewFunction())
                                  : static_cast<PMRoutine*>(model.getNewProcedure());
    // The statement as a model file keeps it.
    QDomDocument doc;
    QDomElement element = doc.createElement(function ? "MYFunction" : "MYProcedure");
    PMXml::setLongText(element, "CreateStatement", statement);
    routine->doLoad(&element);
    // The name is set after loading, since the element holds only the statement. The rows depend
    // on it: the script takes its name from the model, not from the statement.
    routine->setName(function ? "shop.twice" : "shop.touch");
    QCOMPARE(routine->getSQLCreate(false), script);
    QCOMPARE(routine->getSQLCreate(true), script);
}

void TestMYScripts::triggerUnits_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("script");
    QTest::newRow("one statement")
        << "BEFORE INSERT on shop.orders\n  FOR EACH ROW \nSET NEW.created = NOW()"
        << "CREATE TRIGGER stamp\nBEFORE INSERT on orders\n  FOR EACH ROW \nSET NEW.created = NOW();\n";
    // The database goes from the head and from the INSERT in the body, while `Order Lines` keeps
    // its backquotes because of the blank. A trigger's script ends with one line break after the
    // delimiter is set back, a routine's with two.
    QTest::newRow("body of several statements")
        << "AFTER UPDATE on shop.`Order Lines`\n  FOR EACH ROW \nBEGIN\n  IF NEW.n > 1 THEN\n"
           "    SET @x = 1;\n  END IF;\n  INSERT INTO shop.log VALUES (NEW.n);\nEND"
        << "DELIMITER $$\nCREATE TRIGGER stamp\nAFTER UPDATE on `Order Lines`\n  FOR EACH ROW \n"
           "BEGIN\n  IF NEW.n > 1 THEN\n    SET @x = 1;\n  END IF;\n  INSERT INTO log VALUES (NEW.n);\n"
           "END$$\nDELIMITER ;\n";
    QTest::newRow("empty definition") << "" << "CREATE TRIGGER stamp\n;\n";
}

void TestMYScripts::triggerUnits()
{
    QFETCH(QString, definition);
    QFETCH(QString, script);
    MYModel model(nullptr);
    auto* trigger = static_cast<MYTrigger*>(model.getNewTrigger());
    trigger->setName("shop.stamp");
    trigger->setDef(definition);
    QCOMPARE(trigger->getSQLCreate(false), script);
}

void TestMYScripts::withoutDefiner_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("result");
    // The account holds a doubled backquote and a blank, so its end cannot be found by looking for
    // the next quote or blank; the quoted names have to be read as units.
    QTest::newRow("quoted account") << "CREATE DEFINER=`ro``ot`@`local host` PROCEDURE `p`() SELECT 1"
                                    << "CREATE PROCEDURE N() SELECT 1";
    // The first word comes out as CREATE whatever its case was, while the word function and the
    // rest of the statement are kept as typed.
    QTest::newRow("single quotes") << "create definer='u'@'%' function f(a int) returns int return a"
                                   << "CREATE function N(a int) returns int return a";
    // The parentheses after CURRENT_USER belong to the definer and must go with it. The name
    // `s`.`t` is replaced as a whole, so the new name decides alone whether a database is given.
    QTest::newRow("current user") << "CREATE DEFINER=CURRENT_USER() TRIGGER `s`.`t` BEFORE INSERT ON x FOR EACH ROW SET @a=1"
                                  << "CREATE TRIGGER N BEFORE INSERT ON x FOR EACH ROW SET @a=1";
    QTest::newRow("role") << "CREATE DEFINER=admin PROCEDURE p() SELECT 1" << "CREATE PROCEDURE N() SELECT 1";
    QTest::newRow("no definer, qualified name") << "CREATE PROCEDURE db.`p q`() SELECT 1"
                                                << "CREATE PROCEDURE N() SELECT 1";
    QTest::newRow("aggregate function") << "CREATE DEFINER=`a`@`b` AGGREGATE FUNCTION g(x INT) RETURNS INT BEGIN END"
                                        << "CREATE AGGREGATE FUNCTION N(x INT) RETURNS INT BEGIN END";
    // A text that does not begin as a create statement comes back unchanged, so a caller may pass
    // any definition.
    QTest::newRow("not a create statement") << "SELECT 1" << "SELECT 1";
}

void TestMYScripts::withoutDefiner()
{
    QFETCH(QString, statement);
    QFETCH(QString, result);
    QCOMPARE(mysqlsql::withoutDefiner(statement, "N"), result);
}

void TestMYScripts::withoutDatabase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("quoted parts") << "SELECT * FROM `shop`.`orders`"
                                  << "SELECT * FROM `orders`";
    QTest::newRow("plain parts") << "INSERT INTO shop.log VALUES (1)"
                                 << "INSERT INTO log VALUES (1)";
    // The blanks or line breaks around the dot go together with the database, while the quoting of
    // the part that stays is left as it was.
    QTest::newRow("mixed quoting, blanks around the dot") << "FROM `shop` . orders, shop.\n`Order Lines`"
                                                          << "FROM orders, `Order Lines`";
    // Only the first of the three parts is removed, so the column stays tied to its table:
    // `orders`.`id`.
    QTest::newRow("three parts") << "select `shop`.`orders`.`id` AS `id` from `shop`.`orders`"
                                 << "select `orders`.`id` AS `id` from `orders`";
    QTest::newRow("routine call") << "CALL shop.touch(1); SET x = shop.twice(2)"
                                  << "CALL touch(1); SET x = twice(2)";
    QTest::newRow("other databases") << "FROM other.orders JOIN `shop2`.t JOIN shop_x.t JOIN x_shop.t"
                                     << "FROM other.orders JOIN `shop2`.t JOIN shop_x.t JOIN x_shop.t";
    // The name counts as the database only where it comes first and a dot follows. After another
    // name, as in o.shop or other.shop.x, it is a column or a table.
    QTest::newRow("later part named like the database") << "SELECT o.shop, other.shop.x FROM orders o"
                                                        << "SELECT o.shop, other.shop.x FROM orders o";
    QTest::newRow("database alone") << "SELECT 'a' AS shop, `shop` FROM shop"
                                    << "SELECT 'a' AS shop, `shop` FROM shop";
    // The end of a string has to be found correctly, over a doubled quote as well as over a
    // backslash before a quote. Were either misread, the last shop.t would be taken for part of a
    // string and keep its database.
    QTest::newRow("string literals")
        << "SELECT 'shop.orders', \"shop.log\", 'it''s shop.t', 'a\\' shop.t', shop.t"
        << "SELECT 'shop.orders', \"shop.log\", 'it''s shop.t', 'a\\' shop.t', t";
    // The last part has no blank after the two dashes. MySQL then reads two minus signs and not a
    // comment, so shop.x is a name there and becomes x.
    QTest::newRow("comments") << "-- from shop.orders\n# shop.log\n/* shop.t */ SELECT shop.t --shop.x"
                              << "-- from shop.orders\n# shop.log\n/* shop.t */ SELECT t --x";
    QTest::newRow("variables") << "SET @shop.x = 1, @`shop`.y = 2, @@shop.z = 3; SELECT shop.t"
                               << "SET @shop.x = 1, @`shop`.y = 2, @@shop.z = 3; SELECT t";
    // `a``shop` is one name with a backquote in it; the doubled quote must not be read as the end
    // of one name and the start of another.
    QTest::newRow("backquote inside a quoted name") << "SELECT `a``shop`.`b`, `shop`.`a``b`"
                                                    << "SELECT `a``shop`.`b`, `a``b`";
    // The quote at the end is not closed. The text before it is still handled, and the rest is
    // passed on as it stands.
    QTest::newRow("open quote") << "SELECT shop.t, `shop" << "SELECT t, `shop";
    QTest::newRow("numbers") << "SELECT 1.5, 2e3" << "SELECT 1.5, 2e3";
}

// The model's own database ("shop") taken off the names of a body, and nothing else.
void TestMYScripts::withoutDatabase()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    // None of the two table names equals the database, so a name of two parts beginning with shop
    // is surely qualified. ownDatabase has the cases where that does not hold.
    QCOMPARE(mysqlsql::withoutDatabase(text, "shop", {"orders", "log"}), result);
}

void TestMYScripts::ownDatabase_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    // A database named like a table, or like the row of a trigger: SHOP.X may be a column, only
    // three parts are surely the database's.
    QTest::newRow("named like a table") << "orders" << QStringList({"orders"})
                                        << "SELECT orders.id, `orders`.`orders`.`id` FROM orders.orders"
                                        << "SELECT orders.id, `orders`.`id` FROM orders.orders";
    // NEW.a means the row of the trigger, so with a database called new the two parts stay as they
    // are. In new.log.x the third part settles it, and the first one goes.
    QTest::newRow("named like the new row") << "new" << QStringList()
                                            << "SET NEW.a = 1; INSERT INTO new.log.x VALUES (NEW.a)"
                                            << "SET NEW.a = 1; INSERT INTO log.x VALUES (NEW.a)";
    QTest::newRow("needs quotes") << "my shop" << QStringList({"t"})
                                  << "SELECT * FROM `my shop`.t, `my shop` . `t`"
                                  << "SELECT * FROM t, `t`";
    // Without a database there is nothing to take off, and the text must come back unchanged.
    QTest::newRow("no database") << "" << QStringList() << "SELECT shop.t" << "SELECT shop.t";
}

void TestMYScripts::ownDatabase()
{
    QFETCH(QString, database);
    QFETCH(QStringList, tables);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(mysqlsql::withoutDatabase(text, database, tables), result);
}

// The database that most of the model's objects are named in is its own: its names go without
// it into every statement of the script, the names of other databases keep theirs.
void TestMYScripts::ownDatabaseNames()
{
    MYModel model(nullptr);
    QCOMPARE(model.getOwnDatabase(), QString());
    PMTableNormal* rates = table(model, "other.rates", QRect(600, 10, 100, 100));
    // The count is taken anew as objects are added: other leads with one table, stays ahead at one
    // to one, and gives way once shop has two. A name made for the script can therefore change
    // when an object is added.
    QCOMPARE(model.getOwnDatabase(), QString("other"));
    PMTableNormal* customers = table(model, "shop.customers");
    // Of two databases with as many objects, the first one's.
    QCOMPARE(model.getOwnDatabase(), QString("other"));
    PMTableNormal* orders = table(model, "shop.orders", QRect(300, 10, 100, 100));
    QCOMPARE(model.getOwnDatabase(), QString("shop"));
    {
        // Tables named without a database, more of them than of any database: the names of
        // every database keep it.
        MYModel plain(nullptr);
        table(plain, "lines");
        table(plain, "shop.items", QRect(300, 10, 100, 100));
        table(plain, "notes", QRect(600, 10, 100, 100));
        QCOMPARE(plain.getOwnDatabase(), QString());
        // With two tables named without a database against one in shop, no database is the model's
        // own, so shop.items keeps its full name; cut to items it could land in the wrong
        // database.
        QCOMPARE(MYModel::getScriptName(&plain, "shop.items"), QString("shop.items"));
    }
    myColumn(customers, "id", "INT");
    myColumn(orders, "cust_id", "INT");
    myColumn(orders, "rate", "INT");
    myColumn(rates, "id", "INT");
    index(orders, "idx_rate", {"rate"});
    reference(model, orders, customers, "fk_cust", {{"cust_id", "id"}});
    reference(model, orders, rates, "fk_rate", {{"rate", "id"}});
    auto* v = static_cast<MYView*>(model.getNewView(QPoint(0, 0)));
    v->setName("shop.sales");
    // The view's text gets line breaks before from and join when it is written, besides losing
    // `shop` in both places. The name `other`.`rates` is kept, as it lies outside the model's own
    // database.
    v->setDef("select `shop`.`orders`.`cust_id` AS `cust_id` from `shop`.`orders` join `other`.`rates`");
    QCOMPARE(v->getSQLCreate(false),
        QString("\nCREATE VIEW sales AS \nselect `orders`.`cust_id` AS `cust_id` \nfrom `orders` \njoin "
                "`other`.`rates`;\n"));
    QCOMPARE(v->getSQLDrop(false), QString("DROP VIEW IF EXISTS sales;\n"));
    QCOMPARE(orders->getSQLDrop(false), QString("DROP TABLE IF EXISTS orders;\n"));
    QCOMPARE(rates->getSQLDrop(false), QString("DROP TABLE IF EXISTS other.rates;\n"));
    const QString create = orders->getSQLCreate(false);
    QVERIFY2(create.startsWith("\nCREATE TABLE orders\n("), qPrintable(create));
    // A foreign key names the other table by the same rule as everything else: customers is in the
    // own database and goes without it, while rates two lines on needs other in front.
    QVERIFY2(create.contains("REFERENCES customers ( id )"), qPrintable(create));
    QVERIFY2(create.contains("REFERENCES other.rates ( id )"), qPrintable(create));
    QVERIFY2(create.contains("CREATE INDEX idx_rate ON orders\n"), qPrintable(create));
    QCOMPARE(orders->getIndex("idx_rate")->getSQLDrop(false), QString("DROP INDEX idx_rate ON orders;\n"));
    PMKey* foreign = nullptr;
    for (MVCModel* k : orders->getModels("fk_rate", QString(), "PMKey", -1))
        foreign = static_cast<PMKey*>(k);
    // The loop leaves the pointer null when no key has that name, so this check has to come before
    // the pointer is used.
    QVERIFY(foreign);
    QCOMPARE(foreign->getSQLDrop(false), QString("\nALTER TABLE orders DROP FOREIGN KEY fk_rate;\n"));
}

// A model file keeps the names as the catalog gave them (DATABASE.NAME); the model read from it
// scripts them as the model did.
void TestMYScripts::savedModelScriptsUnqualified()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("saved.MYModel");
    {
        // The model lives in a block of its own and is gone before the file is read, so the
        // reopened model can have its names from the file alone.
        MYModel model(nullptr);
        PMTableNormal* customers = table(model, "shop.customers");
        PMTableNormal* orders = table(model, "shop.orders", QRect(300, 10, 100, 100));
        myColumn(customers, "id", "INT");
        myColumn(orders, "cust_id", "INT");
        reference(model, orders, customers, "fk_cust", {{"cust_id", "id"}});
        auto* trigger = static_cast<MYTrigger*>(model.getNewTrigger());
        trigger->setName("shop.stamp");
        trigger->setDef("BEFORE INSERT on shop.orders\n  FOR EACH ROW \nINSERT INTO `shop`.`customers` VALUES (1)");
        QVERIFY(model.doDataWrite(file));
    }
    // The file must still hold the database. It is left out only as the script is made, and the
    // reopened model needs it to find out which database is its own.
    QVERIFY(readFile(file).contains("shop.orders"));
    MYModel reopened(nullptr);
    QVERIFY(reopened.doDataRead(file));
    QString script;
    {
        ModalSeam::ScriptedAnswers answers;
        answers.push(ModalSeam::Answer::accept());
        script = reopened.getSQL();
    }
    // The strictest check of the test: the name may not appear anywhere in the script, be it in a
    // drop, a reference, a heading or the body of the trigger.
    QVERIFY2(!script.contains("shop"), qPrintable(script));
    QVERIFY2(script.contains("DROP TABLE IF EXISTS customers;"), qPrintable(script));
    QVERIFY2(script.contains("\nCREATE TABLE orders\n("), qPrintable(script));
    QVERIFY2(script.contains("REFERENCES customers ( id )"), qPrintable(script));
    QVERIFY2(script.contains("CREATE TRIGGER stamp\nBEFORE INSERT on orders\n  FOR EACH ROW \n"
                             "INSERT INTO `customers` VALUES (1);\n"),
        qPrintable(script));
}

void TestMYScripts::parseType_data()
{
    // `arguments` is length, precision and scale joined with commas. A single number fills the
    // first two, so int(10) gives "10,10," and decimal(10,2) gives "10,10,2".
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
    // An empty value is a value of its own and has to stay in the list; skipping it would shift
    // the others and change the column's type.
    QTest::newRow("enum empty first") << "enum('','a')"
                                      << "ENUM"
                                      << ",,"
                                      << "" << QStringList({"", "a"});
    // The second value holds the sequence quote, comma, quote, written with doubled quotes.
    // Splitting the text at its commas would make three values of it; the right result is two:
    // it's and x','y.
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
    // The call does two things: it returns the type's name in capitals and stores arguments, flags
    // and values in the column. It has to run before the getters below are read.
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
    // Both settings start with the opposite of what the text says, so the checks below show that
    // the text overwrites them and does not merely fill gaps.
    t->setChecksum(true);
    t->setRowFormat("FIXED");
    // The value 0 clears the flag, and the later "Checksum=1" with its capital letter does not set
    // it again, so the outcome stays off.
    t->doParseCreateOptions("max_rows=100 pack_keys=1 checksum=0 row_format=COMPACT Checksum=1");
    QCOMPARE(t->getMaxRows(), QString("100"));
    QVERIFY(t->getPackKeys());
    QVERIFY(!t->getChecksum());
    QCOMPARE(t->getRowFormat(), QString("COMPACT"));
    // The flag was set by the call before. DEFAULT is not 1, so it has to clear the flag rather
    // than leave it as it was.
    t->doParseCreateOptions("pack_keys=DEFAULT");
    QVERIFY(!t->getPackKeys());
}

VT_TEST_MAIN(TestMYScripts)
#include "tst_myscripts.moc"
