// The SQL texts of the Oracle plug-in's objects, to the character: column lines with their NUMBER
// tidying, key constraints in both forms, table scripts under the create-option bits and the two
// comment options, indexes, domains as object types, sequences, views, procedures, functions and
// triggers, with names that need it quoted and the quotes of texts doubled. Every text is one that
// Oracle's grammar (19c) takes: drops sit in blocks that ignore only "does not exist", PL/SQL
// units end with their "/" line, and what has no valid form (empty column lists, empty checks,
// options Oracle lacks) is left out.
#include "ORAFixture.h"
#include "ORAIndex.h"
#include "ORAKey.h"
#include "ORASequence.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMIndexColumn.h"
#include "PMProcedure.h"
#include "PMRefExpression.h"
#include "PMSqlQuoting.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "SqlPlusScript.h"
#include "VtTest.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace orafixture;

namespace {

// The drop block of `statement` that ignores the ORA errors `codes` (as "-942, -2443").
QString dropBlock(const QString& statement, const QString& codes)
{
    // The statement is pasted into the quoted text as it stands, so a caller whose name holds an
    // apostrophe passes it already doubled, as quotedNames does with it''s. The codes land inside
    // NOT IN ( ), so several are joined with commas: "-942, -2443" lets both errors pass and
    // raises the rest again.
    return "BEGIN\n  EXECUTE IMMEDIATE '" + statement
        + "';\nEXCEPTION\n  WHEN OTHERS THEN\n    IF SQLCODE NOT IN (" + codes
        + ") THEN\n      RAISE;\n    END IF;\nEND;\n/\n";
}

// The texts of the Generation page's messages that `spy` caught.
QStringList messages(const QSignalSpy& spy)
{
    // Each caught signal holds the severity first and the text second. Joining them as "WARNING:
    // text" lets a test compare severity, wording and order in one list comparison.
    QStringList texts;
    for (const QList<QVariant>& arguments : spy)
        texts << arguments.at(0).toString() + ": " + arguments.at(1).toString();
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot with its _data twin once per row. The
// class has no data members and each test builds its own ORAModel, so options switched in one test
// cannot reach another.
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
    void sequenceTexts_data();
    void sequenceTexts();
    void sequenceOptionsAndComment();
    void viewTexts();
    void routineTexts();
    void quotedNames();
    void ordinaryNames_data();
    void ordinaryNames();
    void multiColumnCheck();
    void tableChecks_data();
    void tableChecks();
    void leftOutReported();
    void keyOptionsDroppedOnLoad();
    void validationFindsEmptyParts();
    void dropTexts();
};

void TestORAScripts::columnLines_data()
{
    // The order of these columns is the order in which each row streams its values, and the names
    // and types have to agree with the QFETCH lines of columnLines.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<QString>("line");

    // The default is written as typed, its quotes included, and stands before NOT NULL, which is
    // the order Oracle's column definition asks for.
    QTest::newRow("varchar2, default, not null") << "VARCHAR2"
                                                 << "20"
                                                 << ""
                                                 << "'x'" << true << "C VARCHAR2(20) DEFAULT 'x' NOT NULL";
    // DECIMAL comes out as NUMBER, and a scale of 0 is dropped because NUMBER(10) and NUMBER(10,0)
    // are the same type in Oracle.
    QTest::newRow("scale 0 dropped") << "DECIMAL"
                                     << "10"
                                     << "0"
                                     << "" << false << "C NUMBER(10)";
    QTest::newRow("scale kept") << "DECIMAL"
                                << "10"
                                << "2"
                                << "" << false << "C NUMBER(10,2)";
    // A precision of 38 with no scale disappears together with its parentheses.
    QTest::newRow("precision 38 dropped") << "NUMBER"
                                          << "38"
                                          << ""
                                          << "" << false << "C NUMBER";
    // The two tidying rules must not follow one another. Dropping the scale 0 leaves NUMBER(38),
    // and dropping the 38 as well would give a bare NUMBER, which takes fractions where NUMBER(38)
    // holds whole numbers.
    QTest::newRow("38 with scale 0") << "DECIMAL"
                                     << "38"
                                     << "0"
                                     << "" << false << "C NUMBER(38)";
    QTest::newRow("38 with a scale keeps both") << "DECIMAL"
                                                << "38"
                                                << "2"
                                                << "" << false << "C NUMBER(38,2)";
    // The 38 rule looks at the precision alone, so a scale of 38 stays. Oracle allows a scale
    // larger than the precision.
    QTest::newRow("scale 38 kept") << "DECIMAL"
                                   << "10"
                                   << "38"
                                   << "" << false << "C NUMBER(10,38)";
    // Guards against matching 38 as the beginning of a longer number: the length 380 has to
    // survive whole.
    QTest::newRow("380 is no 38") << "VARCHAR2"
                                  << "380"
                                  << ""
                                  << "" << false << "C VARCHAR2(380)";
    // The type word is translated whatever its case, but the scale rule applies to the upper-case
    // spelling only, so the ",0" stays here.
    QTest::newRow("lower case not tidied") << "decimal"
                                           << "10"
                                           << "0"
                                           << "" << false << "C NUMBER(10,0)";
    // With no type its place between two blanks stays empty, hence the double blank, and the NOT
    // NULL is still written.
    QTest::newRow("no type") << ""
                             << ""
                             << ""
                             << "" << true << "C  NOT NULL";
    // A type name that has no translation passes through unchanged, and without a length it gets
    // no parentheses.
    QTest::newRow("type outside the grammar") << "VARCHAR"
                                              << ""
                                              << ""
                                              << "" << false << "C VARCHAR";
    // The default text is not checked against the type: SYSDATE is written after an interval as it
    // would be after a date.
    QTest::newRow("interval") << "INTERVAL DAY TO SECOND"
                              << ""
                              << ""
                              << "SYSDATE" << false << "C INTERVAL DAY TO SECOND DEFAULT SYSDATE";
    QTest::newRow("timestamp with time zone") << "TIMESTAMP WITH TIME ZONE"
                                              << ""
                                              << ""
                                              << "" << false << "C TIMESTAMP WITH TIME ZONE";
    // The precision belongs right after the first word, not at the end of the type. The length "3"
    // gives TIMESTAMP(3)WITH TIME ZONE, with no blank after the parenthesis; Oracle does not need
    // one there, since the parenthesis itself ends the token.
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
    // The flag that picks between the two forms of a key makes no difference to a column line, so
    // both values are held to the same text.
    QCOMPARE(c->getSQLCreate(false), line);
    QCOMPARE(c->getSQLCreate(true), line);
}

void TestORAScripts::columnOutsideModel()
{
    ORAModel model(nullptr);
    PMTableNormal* t = table(model, "T");
    PMColumn* c = column(t, "C", "VARCHAR2", "5", QString(), true);
    // The column already has a type, a length and a default when the domain is bound, so the
    // expected text shows that binding suppresses them. NOT NULL is the column's own property and
    // stays.
    PMDomain* amount = model.getNewDomain();
    amount->setName("AMOUNT");
    c->setDefault("'x'");
    c->setDomain(amount);
    // A column bound to a domain writes the domain alone: no type and no default.
    QCOMPARE(c->getSQLCreate(false), QString("C AMOUNT NOT NULL"));
}

void TestORAScripts::keyTexts_data()
{
    // The kind is a code of this table that keyTexts turns into setter calls. The clause is the
    // form for use inside CREATE TABLE, the statement the form that stands alone as ALTER TABLE.
    QTest::addColumn<int>("kind"); // 1 primary, 2 unique, 4 foreign, 0 none
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<bool>("deferrable");
    QTest::addColumn<bool>("deferred");
    QTest::addColumn<QString>("onDelete");
    QTest::addColumn<QString>("clause");
    QTest::addColumn<QString>("statement");
    // MATCH and ON UPDATE texts from another dialect's file are never written.

    QTest::newRow("primary") << 1 << QStringList({"A", "B"}) << false << false << ""
                             << "CONSTRAINT K PRIMARY KEY ( A,B )"
                             << "\nALTER TABLE T ADD CONSTRAINT K \nPRIMARY KEY ( A,B );\n";
    // DEFERRABLE goes on an indented line of its own in both forms, and in the statement it comes
    // before the closing semicolon.
    QTest::newRow("unique deferrable")
        << 2 << QStringList({"A"}) << true << false << ""
        << "CONSTRAINT K UNIQUE ( A )\n    DEFERRABLE"
        << "\nALTER TABLE T ADD CONSTRAINT K \nUNIQUE ( A )\n    DEFERRABLE;\n";
    // The deferred flag has no effect by itself: without the deferrable flag neither word is
    // written.
    QTest::newRow("deferred without deferrable") << 2 << QStringList({"A"}) << false << true << ""
                                                 << "CONSTRAINT K UNIQUE ( A )"
                                                 << "\nALTER TABLE T ADD CONSTRAINT K \nUNIQUE ( A );\n";
    // A key without columns has no valid form: it is left out.
    QTest::newRow("no pairs") << 1 << QStringList() << false << false << ""
                              << ""
                              << "";
    // Two references with empty names count as no columns at all, so the result is the same as for
    // a key without references.
    QTest::newRow("only empty names") << 2 << QStringList({"", ""}) << false << false << ""
                                      << ""
                                      << "";
    // An empty name is skipped together with its comma. A, "", B gives "A,B" and not "A,,B", which
    // Oracle would refuse.
    QTest::newRow("empty name in the middle") << 1 << QStringList({"A", "", "B"}) << false << false << ""
                                              << "CONSTRAINT K PRIMARY KEY ( A,B )"
                                              << "\nALTER TABLE T ADD CONSTRAINT K \nPRIMARY KEY ( A,B );\n";
    // ON DELETE belongs to foreign keys alone, so an action stored on a primary key does not reach
    // the text.
    QTest::newRow("on delete on a primary key") << 1 << QStringList({"A"}) << false << false << "CASCADE"
                                                << "CONSTRAINT K PRIMARY KEY ( A )"
                                                << "\nALTER TABLE T ADD CONSTRAINT K \nPRIMARY KEY ( A );\n";
    QTest::newRow("lower-case name quoted") << 2 << QStringList({"a"}) << false << false << ""
                                            << "CONSTRAINT K UNIQUE ( \"a\" )"
                                            << "\nALTER TABLE T ADD CONSTRAINT K \nUNIQUE ( \"a\" );\n";
    // The same skipping at the front of the list: no comma may be left before B.
    QTest::newRow("empty name first") << 1 << QStringList({"", "B"}) << false << false << ""
                                      << "CONSTRAINT K PRIMARY KEY ( B )"
                                      << "\nALTER TABLE T ADD CONSTRAINT K \nPRIMARY KEY ( B );\n";
    // A foreign key without its parent table has no valid form either.
    QTest::newRow("foreign without parent") << 4 << QStringList({"A"}) << true << true << "SET NULL"
                                            << ""
                                            << "";
    // Neither the column nor the options rescue a key that is not primary, unique or foreign; both
    // forms stay empty.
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
    // For kinds 0 and 4 both of these calls pass false, which is how the rows "no kind" and
    // "foreign without parent" get a key that is neither primary nor unique.
    k->setPrimary(kind == 1);
    k->setUnique(kind == 2);
    // The references are made in the order of the list, and that order is the column order of the
    // key's text.
    for (const QString& child : children)
        k->getNewRefExpression()->setChildColumn(child);
    // The foreign key gets child columns but no parent table, which is the case its row expects to
    // be left out.
    if (kind == 4)
        k->setForeign(true);
    k->setDeferrable(deferrable);
    k->setDeferred(deferred);
    k->setOnDelete(onDelete);
    // Both options are set for every row, so each expected text also shows that they are not
    // written.
    k->setMatch("FULL");
    k->setOnUpdate("CASCADE");
    QCOMPARE(k->getSQLCreate(true), clause);
    QCOMPARE(k->getSQLCreate(false), statement);
    // The drop does not depend on whether the key can be created: rows with an empty create text
    // still expect this block. It ignores two errors, because either the table (-942) or the
    // constraint (-2443) may be missing.
    QCOMPARE(k->getSQLDrop(true), "\n" + dropBlock("ALTER TABLE T DROP CONSTRAINT K", "-942, -2443"));
    QCOMPARE(k->getSQLDrop(false), k->getSQLDrop(true));
}

void TestORAScripts::keyOptionLists()
{
    ORAModel model(nullptr);
    PMKey* k = table(model, "T")->getNewKey();
    // RESTRICT is not in this list, which is why keyOptionsDroppedOnLoad expects FK_R to lose it
    // on reading.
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
    // DEPT is needed only as the parent of the foreign key. The text compared below is that of
    // EMP, and no line of DEPT's own definition may appear in it.
    PMTableNormal* dept = table(model, "DEPT", QRect(300, 10, 100, 100));
    column(dept, "ID", "DECIMAL", "10", "0", true);
    PMTableNormal* emp = table(model, "EMP");
    column(emp, "ID", "DECIMAL", "10", "0", true);
    PMColumn* salary = column(emp, "SALARY", "DECIMAL", "8", "2");
    // The check is stored on the column but is expected as an ALTER TABLE statement after the
    // keys, not in the SALARY line.
    salary->setServerCheckName("CK_SALARY");
    salary->setServerCheck("SALARY > 0");
    column(emp, "DEPT_ID", "DECIMAL", "10", "0");
    key(emp, "PK_EMP", 1, {"ID"});
    // Each pair names the child column first and the parent column second: {"DEPT_ID", "ID"}
    // becomes FOREIGN KEY ( DEPT_ID ) REFERENCES DEPT ( ID ).
    foreignKey(model, emp, dept, "FK_EMP_DEPT", {{"DEPT_ID", "ID"}})->setOnDelete("CASCADE");
    index(emp, "IDX_EMP_DEPT", {"DEPT_ID"});
    // CREATE TABLE has to come first, since each later statement alters or indexes the table it
    // makes. The headings belong to the text too, so a changed blank or line break in one fails
    // the comparison.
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
    // CASCADE CONSTRAINTS also removes the foreign keys of other tables that refer to this one.
    // Without it Oracle would refuse to drop a parent table while such a key exists.
    QCOMPARE(emp->getSQLDrop(false), dropBlock("DROP TABLE EMP CASCADE CONSTRAINTS", "-942"));
    QCOMPARE(emp->getSQLCreate(true), emp->getSQLCreate(false));
}

void TestORAScripts::tableBits_data()
{
    // The rows show what the bits do. 0x01, 0x02 and 0x04 move the primary, unique and foreign
    // keys into CREATE TABLE. 0x40 marks a running script, and 0x08 together with 0x40 takes the
    // foreign keys out of the table's text.
    QTest::addColumn<unsigned int>("option");
    QTest::addColumn<QString>("inlinePart");
    QTest::addColumn<QString>("outsidePart");

    // The inline foreign key stays on one line: where the statement has a line break and three
    // blanks before REFERENCES, the clause keeps just the three blanks.
    const QString pk = "CONSTRAINT PK PRIMARY KEY ( A )";
    const QString uk = "CONSTRAINT UK UNIQUE ( B )";
    const QString fk = "CONSTRAINT FK FOREIGN KEY ( B )   REFERENCES P ( A )";
    const QString pkOut = "\nALTER TABLE T ADD CONSTRAINT PK \nPRIMARY KEY ( A );\n";
    const QString ukOut = "\nALTER TABLE T ADD CONSTRAINT UK \nUNIQUE ( B );\n";
    const QString fkOut = "\nALTER TABLE T ADD CONSTRAINT FK \nFOREIGN KEY ( B )\n   REFERENCES P ( A );\n";
    QTest::newRow("new model") << 0x38u << "" << pkOut + ukOut + fkOut;
    // 0x39 is 0x38 with 0x01 added, so the primary key moves into the statement while the unique
    // and foreign keys stay behind it.
    QTest::newRow("compact primary") << 0x39u << ",\n" + pk << ukOut + fkOut;
    // With all three low bits set nothing is left for the part after the table. Each clause brings
    // its own ",\n" in front, so the last one has no comma after it.
    QTest::newRow("compact all") << 0x3fu << ",\n" + pk + ",\n" + uk + ",\n" + fk << "";
    // 0x78 is the first row's 0x38 with 0x40 added. The bit 0x08 was set there too, but it removes
    // the foreign key only now that the script is running.
    QTest::newRow("script running, foreign outside") << 0x78u << "" << pkOut + ukOut;
    // 0x40 without 0x08 keeps the foreign key after the table, so the running flag by itself
    // removes nothing.
    QTest::newRow("script running alone") << 0x40u << "" << pkOut + ukOut + fkOut;
    // 0x4c is 0x40, 0x08 and 0x04. The request for an inline foreign key gives way to the other
    // two bits, and the key appears neither inside nor after the table.
    QTest::newRow("running, outside, compact foreign") << 0x4cu << "" << pkOut + ukOut;
}

void TestORAScripts::tableBits()
{
    QFETCH(unsigned int, option);
    QFETCH(QString, inlinePart);
    QFETCH(QString, outsidePart);
    ORAModel model(nullptr);
    // This form of setCreateOption replaces the whole set of bits. The row 0x40 relies on that:
    // had the 0x08 of a new model remained, its foreign key would be missing.
    model.setCreateOption(option);
    // With the headings off, the outside part of a row can be written as plain key statements
    // joined together.
    model.setScriptCreateScriptComments(false);
    PMTableNormal* p = table(model, "P", QRect(300, 10, 100, 100));
    column(p, "A", "DATE");
    PMTableNormal* t = table(model, "T");
    column(t, "A", "DATE");
    column(t, "B", "DATE");
    key(t, "PK", 1, {"A"});
    key(t, "UK", 2, {"B"});
    foreignKey(model, t, p, "FK", {{"B", "A"}});
    // The inline part follows directly on the last column line and the outside part on the closing
    // parenthesis, so a key written in both places or in neither fails the row.
    QCOMPARE(t->getSQLCreate(false),
        "\nCREATE TABLE T\n(\n  A DATE,\n  B DATE" + inlinePart + "\n);\n" + outsidePart);
}

// Comments (with and without headings), a key of no kind, indexes left out, a check without a
// name written, a check without its condition left out and a manual index.
void TestORAScripts::tableParts()
{
    ORAModel model(nullptr);
    // The point splits owner and table. Every statement below has to repeat the owner, including
    // COMMENT ON COLUMN, which then has three parts.
    PMTableNormal* t = table(model, "OWNER.T");
    t->setComment("the team's table");
    column(t, "A", "DATE")->setComment("when");
    PMColumn* b = column(t, "B", "DATE");
    b->setServerCheck("B > A");
    PMColumn* c = column(t, "C", "DATE");
    // This column has a check name but no condition. No message is looked for here, as the script
    // is not running; leftOutReported covers that side.
    c->setServerCheckName("CK_C");
    PMColumn* manual = column(t, "D", "DATE");
    // The manual text replaces the column's whole line, name included, and still takes its place
    // in the comma-separated list.
    manual->setIsCreateSQLCreateManual(true);
    manual->setCreateSQLCreateManual("D DATE DEFAULT SYSDATE");
    PMKey* none = t->getNewKey();
    // The key keeps all its kind flags unset. It yields no text, only the debug line that is
    // checked below.
    none->setName("NOKIND");
    PMIndex* off = index(t, "IDX_OFF", {"A"});
    // Switching off creation keeps the index in the model but out of the script.
    off->setCreateSQLCreate(false);
    PMKey* pk = key(t, "PK_T", 1, {"A"});
    // An index that a key uses is left out, because Oracle makes or finds the index of a primary
    // key itself. A separate CREATE INDEX on the same column would fail with "such column list
    // already indexed". The link is set from both sides.
    PMIndex* used = index(t, "PK_T", {"A"});
    pk->doUsesAdd(used);
    used->doUsedByAdd(pk);
    PMIndex* hand = index(t, "IDX_HAND", {"B"});
    // A manual index text is written in place of the built one, behind the same two blanks of
    // indentation that a built index gets.
    hand->setIsCreateSQLCreateManual(true);
    hand->setCreateSQLCreateManual("CREATE INDEX IDX_HAND ON OWNER.T (B DESC);\n");
    // The collector has to exist before the create text is built, since the message about the key
    // without a kind is given during that call.
    DebugLines log;
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE OWNER.T\n(\n  A DATE,\n  B DATE,\n  C DATE,\n  D DATE DEFAULT SYSDATE\n);\n"
                "\n-- Add comments to the table\nCOMMENT ON TABLE OWNER.T IS 'the team''s table';\n"
                "\n-- Add comments to the columns\nCOMMENT ON COLUMN OWNER.T.A IS 'when';\n"
                "\n--Primary/Unique/Foreign Key Constraints\nALTER TABLE OWNER.T ADD CONSTRAINT PK_T \n"
                "PRIMARY KEY ( A );\n"
                "\n--Check Constraints\nALTER TABLE OWNER.T ADD CHECK (B > A);\n"
                "\n-- Create/Recreate indexes\n  CREATE INDEX IDX_HAND ON OWNER.T (B DESC);\n"));
    // Exactly one line is expected, so neither the index left out nor the check without a
    // condition may write to the debug output.
    QCOMPARE(log.lines.size(), 1);
    QVERIFY(log.lines.at(0).contains("Wrong key type NOKIND in table OWNER.T"));
    // Without script comments no heading is written; without descriptions no comment.
    model.setScriptCreateScriptComments(false);
    model.setScriptCreateComments(false);
    // The blank line before the index section belongs to its heading and goes with it: CREATE
    // INDEX follows directly on the check statement.
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE OWNER.T\n(\n  A DATE,\n  B DATE,\n  C DATE,\n  D DATE DEFAULT SYSDATE\n);\n"
                "\nALTER TABLE OWNER.T ADD CONSTRAINT PK_T \nPRIMARY KEY ( A );\n"
                "\nALTER TABLE OWNER.T ADD CHECK (B > A);\n"
                "  CREATE INDEX IDX_HAND ON OWNER.T (B DESC);\n"));
}

void TestORAScripts::tableManual()
{
    ORAModel model(nullptr);
    PMTableNormal* t = table(model, "T");
    column(t, "A", "DATE");
    // The key is there to show that a manual text stands for the whole table script: no ALTER
    // TABLE for PK follows it.
    key(t, "PK", 1, {"A"});
    t->setIsCreateSQLCreateManual(true);
    t->setCreateSQLCreateManual("CREATE TABLE T (A DATE);");
    QCOMPARE(t->getSQLCreate(false), QString("CREATE TABLE T (A DATE);"));
    // The manual create text and the manual drop text are switched separately, so the drop is
    // still the built block here.
    QCOMPARE(t->getSQLDrop(false), dropBlock("DROP TABLE T CASCADE CONSTRAINTS", "-942"));
    t->setIsCreateSQLDropManual(true);
    // A manual drop is returned as written, without the block around it, so a missing table is
    // then an error unless the text deals with it.
    t->setCreateSQLDropManual("DROP TABLE T PURGE;");
    QCOMPARE(t->getSQLDrop(false), QString("DROP TABLE T PURGE;"));
}

void TestORAScripts::indexTexts_data()
{
    // Each row needs as many orders as columns, because indexTexts reads them by position with
    // at().
    QTest::addColumn<bool>("unique");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QString>("text");

    // A direction is written only where one is set: ASC appears after LAST_NAME, while the empty
    // order of FIRST_NAME adds nothing, not even a blank.
    QTest::newRow("unique, two columns")
        << true << QStringList({"LAST_NAME", "FIRST_NAME"}) << QStringList({"ASC", ""})
        << "CREATE UNIQUE INDEX IDX ON EMP\n(\n  LAST_NAME ASC,\n  FIRST_NAME\n);\n";
    QTest::newRow("descending") << false << QStringList({"A"}) << QStringList({"DESC"})
                                << "CREATE INDEX IDX ON EMP\n(\n  A DESC\n);\n";
    QTest::newRow("three") << false << QStringList({"A", "B", "C"}) << QStringList({"", "", ""})
                           << "CREATE INDEX IDX ON EMP\n(\n  A,\n  B,\n  C\n);\n";
    // An index without columns gives an empty create text, yet indexTexts still expects its drop
    // block.
    QTest::newRow("no columns") << false << QStringList() << QStringList() << "";
    // A stored order that is not a plain direction is dropped as a whole. The DESC at its start is
    // not picked out, and the index itself is still written.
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
    // Directions are matched to columns by position, so this relies on getModels returning the
    // index columns in the order in which the fixture created them.
    for (MVCModel* object : i->getModels(QString(), QString(), "PMIndexColumn", -1))
        static_cast<PMIndexColumn*>(object)->setOrder(orders.at(n++));
    QCOMPARE(i->getSQLCreate(false), text);
    QCOMPARE(i->getSQLCreate(true), text);
    // DROP INDEX names no table, so the only missing object it can meet is the index itself, error
    // -1418.
    QCOMPARE(i->getSQLDrop(true), dropBlock("DROP INDEX IDX", "-1418"));
    QCOMPARE(i->getSQLDrop(false), i->getSQLDrop(true));
}

// An object type with one attribute named like the type, without its owner; an attribute has
// no default in Oracle, so the domain's default stays out of the text.
void TestORAScripts::domainTexts()
{
    ORAModel model(nullptr);
    PMDomain* d = model.getNewDomain();
    d->setName("HR.AMOUNT");
    // Length and first precision both get 12, but the number must appear once: the expected type
    // is NUMBER(12,2).
    d->setLength("12");
    d->setPrecision1("12");
    d->setScale("2");
    d->setDataType("DECIMAL");
    const QString amount
        = "CREATE OR REPLACE TYPE HR.AMOUNT AS OBJECT \n ( \n  AMOUNT  NUMBER(12,2)\n );\n/\n";
    QCOMPARE(d->getSQLCreate(false), amount);
    // Setting a default must leave the text exactly as before, so the same expected string is used
    // again.
    d->setDefault("0");
    QCOMPARE(d->getSQLCreate(true), amount);
    QCOMPARE(d->getSQLDrop(false), dropBlock("DROP TYPE HR.AMOUNT", "-4043"));
    // A type whose argument list is left out keeps its words apart; a lower-case name is quoted.
    PMDomain* stamp = model.getNewDomain();
    stamp->setName("stamp");
    stamp->setDataType("TIMESTAMP WITH LOCAL TIME ZONE");
    QCOMPARE(stamp->getSQLCreate(false),
        QString("CREATE OR REPLACE TYPE \"stamp\" AS OBJECT \n ( \n  \"stamp\"  TIMESTAMP WITH LOCAL TIME "
                "ZONE\n );\n/\n"));
    QCOMPARE(d->getSQLDrop(true), d->getSQLDrop(false));
    // A manual type (as the dictionary gives it, or from an older file) ends with its "/" line.
    d->setIsCreateSQLCreateManual(true);
    d->setCreateSQLCreateManual("CREATE OR REPLACE TYPE AMOUNT AS OBJECT (V NUMBER);");
    QCOMPARE(d->getSQLCreate(false), QString("CREATE OR REPLACE TYPE AMOUNT AS OBJECT (V NUMBER);\n/\n"));
    // A manual text that already ends with its "/" line comes back unchanged. A second "/" would
    // make SQL*Plus run the statement in its buffer once more.
    d->setCreateSQLCreateManual("CREATE OR REPLACE TYPE AMOUNT AS OBJECT (V NUMBER);\n/\n");
    QCOMPARE(d->getSQLCreate(false), QString("CREATE OR REPLACE TYPE AMOUNT AS OBJECT (V NUMBER);\n/\n"));
}

void TestORAScripts::sequenceTexts_data()
{
    // The five values are positional: sequenceTexts reads them with at(0) to at(4), so a row
    // always lists all of them, empty or not.
    QTest::addColumn<QStringList>("values"); // min, max, start, increment, cache
    QTest::addColumn<QString>("clauses");

    QTest::newRow("none") << QStringList({"", "", "", "", ""}) << "";
    // The maximum has more digits than a 64-bit integer can hold, so these values must be handled
    // as text; converting them to a number on the way would lose digits.
    QTest::newRow("28 digits") << QStringList({"1", "9999999999999999999999999999", "", "1",
        "20"}) << "\n MINVALUE 1\n MAXVALUE 9999999999999999999999999999\n INCREMENT BY 1\n CACHE 20";
    QTest::newRow("descending") << QStringList({"-999999999999999999999999999", "-1", "-1", "-1", ""})
                                << "\n MINVALUE -999999999999999999999999999\n MAXVALUE -1\n START WITH -1\n "
                                   "INCREMENT BY -1";
    // Oracle accepts CACHE only from 2 upwards, so 0 and 1 both turn into NOCACHE. An empty value
    // writes neither word and leaves Oracle's default in force.
    QTest::newRow("cache 0 is no cache") << QStringList({"", "", "", "", "0"}) << "\n NOCACHE";
    QTest::newRow("cache 1 is no cache") << QStringList({"", "", "", "", "1"}) << "\n NOCACHE";
    QTest::newRow("cache 2") << QStringList({"", "", "", "", "2"}) << "\n CACHE 2";
    // Accepted integers are brought to a plain form: " +007" loses its blank, its plus sign and
    // its leading zeros and is written as 7.
    QTest::newRow("plain forms") << QStringList({" +007", "", "", "-0", ""})
                                 << "\n MINVALUE 7\n INCREMENT BY 0";
    // Text that is no integer never reaches the script.
    QTest::newRow("not integers") << QStringList({"1 NOCACHE", "1e28", "'5'", "99999999999999999999999999999",
        "x"}) << "";
}

void TestORAScripts::sequenceTexts()
{
    QFETCH(QStringList, values);
    QFETCH(QString, clauses);
    ORAModel model(nullptr);
    // The cast is unchecked and relies on ORAModel creating its sequences as ORASequence.
    auto* s = static_cast<ORASequence*>(model.getNewSequence());
    s->setName("S");
    s->setMin(values.at(0));
    s->setMax(values.at(1));
    s->setStart(values.at(2));
    s->setInc(values.at(3));
    s->setCache(values.at(4));
    // Each clause of a row brings its own line break and blank in front, so a row without clauses
    // yields simply "CREATE SEQUENCE S;".
    QCOMPARE(s->getSQLCreate(false), "CREATE SEQUENCE S" + clauses + ";\n");
    QCOMPARE(s->getSQLDrop(false), dropBlock("DROP SEQUENCE S", "-2289"));
}

void TestORAScripts::sequenceOptionsAndComment()
{
    ORAModel model(nullptr);
    auto* s = static_cast<ORASequence*>(model.getNewSequence());
    s->setName("S");
    // Whatever order the values were set in, the clauses come in one order.
    s->setOrder(true);
    s->setCycle(true);
    // The setters run in the reverse of the order in which the clauses are written, so an
    // implementation that wrote values as they arrive would fail here.
    s->setCache("20");
    s->setInc("-1");
    s->setStart("100");
    s->setMax("1000");
    s->setMin("1");
    // Oracle has no COMMENT ON SEQUENCE: the description is written as comment lines.
    s->setComment("it's counting\nfrom one");
    // Each line of the description gets its own "-- " start; without it "from one" would be read
    // as a command. The apostrophe is not doubled, because this is a comment and not a quoted
    // text.
    QCOMPARE(s->getSQLCreate(false),
        QString("CREATE SEQUENCE S\n MINVALUE 1\n MAXVALUE 1000\n START WITH 100\n INCREMENT BY -1\n CACHE 20"
                "\n CYCLE\n ORDER;\n-- it's counting\n-- from one\n"));
    model.setScriptCreateComments(false);
    QCOMPARE(s->getSQLCreate(false),
        QString("CREATE SEQUENCE S\n MINVALUE 1\n MAXVALUE 1000\n START WITH 100\n INCREMENT BY -1\n CACHE 20"
                "\n CYCLE\n ORDER;\n"));
    // While the script is written, a value left out is told on the Generation page.
    s->setInc("1 NOCACHE");
    QSignalSpy spy(&model, &PMModel::signalMessageGeneration);
    // This form switches a single option bit and leaves the others alone. The spy is already in
    // place, so the message given while the next line builds the text is caught.
    model.setCreateOption(true, PMModel::createScriptRunning);
    QVERIFY(!s->getSQLCreate(false).contains("INCREMENT"));
    QCOMPARE(messages(spy),
        QStringList(
            {"WARNING: Sequence S: the increment value \"1 NOCACHE\" is not an integer and is left out"}));
    // The unusable increment is still set, but a manual text is returned as it stands and takes
    // nothing from the sequence's values.
    s->setIsCreateSQLCreateManual(true);
    s->setCreateSQLCreateManual("CREATE SEQUENCE S NOCACHE;");
    QCOMPARE(s->getSQLCreate(false), QString("CREATE SEQUENCE S NOCACHE;"));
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
    // The definition is stored without its semicolon; the create text adds it.
    const QString create = "\nCREATE OR REPLACE VIEW HR.EMP_V AS \n" + v->getDef() + ";\n";
    QCOMPARE(v->getSQLCreate(false), create);
    v->setComment("the view's rows");
    // Oracle has no COMMENT ON VIEW: the description of a view goes through COMMENT ON TABLE. The
    // apostrophe is doubled because the description becomes a quoted text.
    QCOMPARE(v->getSQLCreate(false),
        create + "\n-- Add comments to the view\nCOMMENT ON TABLE HR.EMP_V IS 'the view''s rows';\n");
    model.setScriptCreateScriptComments(false);
    // Without headings the blank line in front of the comment statement goes as well, so it
    // follows directly on the view.
    QCOMPARE(v->getSQLCreate(true), create + "COMMENT ON TABLE HR.EMP_V IS 'the view''s rows';\n");
    model.setScriptCreateComments(false);
    QCOMPARE(v->getSQLCreate(false), create);
    // Error -942 covers both a missing table and a missing view, so the view's drop block carries
    // the same code as a table's.
    QCOMPARE(v->getSQLDrop(false), dropBlock("DROP VIEW HR.EMP_V", "-942"));
    v->setIsCreateSQLCreateManual(true);
    v->setCreateSQLCreateManual("CREATE VIEW X AS SELECT 1 FROM DUAL;");
    QCOMPARE(v->getSQLCreate(false), QString("CREATE VIEW X AS SELECT 1 FROM DUAL;"));
}

// A routine is created under the model's name, the one it is dropped with, and ends with its "/"
// line; so does a trigger, whose WHEN clause is part of its definition.
void TestORAScripts::routineTexts()
{
    ORAModel model(nullptr);
    PMProcedure* p = model.getNewProcedure();
    p->setName("HR.P");
    // The source names the procedure without its owner. Written like that it would be created in
    // the schema of whoever runs the script, while the drop names HR.P, so the name is replaced by
    // the model's.
    p->setDef("PROCEDURE P IS\nBEGIN\n  NULL;\nEND;");
    QCOMPARE(
        p->getSQLCreate(false), QString("CREATE OR REPLACE PROCEDURE HR.P IS\nBEGIN\n  NULL;\nEND;\n/\n"));
    QCOMPARE(p->getSQLDrop(true), dropBlock("DROP PROCEDURE HR.P", "-4043"));
    // The source as the dictionary keeps it, in the case it was typed, names the same object.
    p->setDef("procedure p (x IN NUMBER) is\nbegin\n  null;\nend;\n");
    // Only the leading kind word and name are rewritten; the rest keeps its lower case. The line
    // break that already ends the source is not doubled before the "/" line.
    QCOMPARE(p->getSQLCreate(false),
        QString("CREATE OR REPLACE PROCEDURE HR.P (x IN NUMBER) is\nbegin\n  null;\nend;\n/\n"));
    PMFunction* f = model.getNewFunction();
    f->setName("HR.Total");
    // The name in the source is quoted, and it matches the model's name part Total. The result
    // keeps the quotes on that part alone: HR."Total", not "HR.Total".
    f->setDef("FUNCTION \"Total\" RETURN NUMBER IS BEGIN RETURN 1; END;");
    QCOMPARE(f->getSQLCreate(true),
        QString("CREATE OR REPLACE FUNCTION HR.\"Total\" RETURN NUMBER IS BEGIN RETURN 1; END;\n/\n"));
    QCOMPARE(f->getSQLDrop(false), dropBlock("DROP FUNCTION HR.\"Total\"", "-4043"));
    // A definition that does not begin with its kind and name is written as it stands.
    f->setDef("RETURN 1;");
    QCOMPARE(f->getSQLCreate(false), QString("CREATE OR REPLACE RETURN 1;\n/\n"));
    // An empty definition gives no text at all, not a bare CREATE OR REPLACE with a "/" line.
    f->setDef(QString());
    QCOMPARE(f->getSQLCreate(false), QString());
    PMTrigger* t = model.getNewTrigger();
    t->setName("HR.TRG");
    // This definition starts with the trigger's name and lacks the word TRIGGER, so the kind has
    // to be added and TRG replaced by HR.TRG without writing the name twice.
    t->setDef("TRG BEFORE INSERT ON EMP\nFOR EACH ROW\nWHEN (NEW.ID IS NULL)\nBEGIN NULL; END;");
    QCOMPARE(t->getSQLCreate(false),
        QString("CREATE OR REPLACE TRIGGER HR.TRG BEFORE INSERT ON EMP\nFOR EACH ROW\nWHEN (NEW.ID IS "
                "NULL)\nBEGIN "
                "NULL; END;\n/\n"));
    // Oracle reports a missing trigger with its own code, -4080, not with the -4043 used for
    // procedures and functions.
    QCOMPARE(t->getSQLDrop(false), dropBlock("DROP TRIGGER HR.TRG", "-4080"));
    // A definition typed without the trigger's name, from its timing on, takes the model's name
    // (CREATE [OR REPLACE] TRIGGER [schema.]trigger {BEFORE | AFTER | INSTEAD OF | FOR} ...).
    t->setDef("AFTER DELETE ON EMP BEGIN NULL; END;");
    QCOMPARE(t->getSQLCreate(false),
        QString("CREATE OR REPLACE TRIGGER HR.TRG AFTER DELETE ON EMP BEGIN NULL; END;\n/\n"));
    t->setIsCreateSQLCreateManual(true);
    // This text holds no PL/SQL unit, so no "/" line is added. The manual text further down
    // creates a trigger and does get one: the content decides.
    t->setCreateSQLCreateManual("-- by hand");
    t->setIsCreateSQLDropManual(true);
    t->setCreateSQLDropManual("-- no drop");
    QCOMPARE(t->getSQLCreate(false), QString("-- by hand"));
    QCOMPARE(t->getSQLDrop(false), QString("-- no drop"));
    // A manual unit of an older file gets its "/" line.
    t->setCreateSQLCreateManual("CREATE OR REPLACE TRIGGER X BEFORE INSERT ON EMP BEGIN NULL; END;");
    QCOMPARE(t->getSQLCreate(false),
        QString("CREATE OR REPLACE TRIGGER X BEFORE INSERT ON EMP BEGIN NULL; END;\n/\n"));
}

// A name that Oracle would not read unquoted as itself goes between double quotes, part by part
// for OWNER.NAME; plain names are written as they stand.
void TestORAScripts::quotedNames()
{
    ORAModel model(nullptr);
    // The name is split at the point before quoting, so HR stays plain and only the second part,
    // which holds a blank, is quoted.
    PMTableNormal* t = table(model, "HR.ORDER LINES");
    // NUMBER has the shape of an ordinary name but is a reserved word, so it needs quotes as a
    // column name although the type word NUMBER does not.
    column(t, "NUMBER", "DATE");
    column(t, "Qty\"x", "DATE");
    column(t, "lower_name", "DATE");
    column(t, "PLAIN_NAME", "DATE");
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE HR.\"ORDER LINES\"\n(\n  \"NUMBER\" DATE,\n  \"Qty\"\"x\" DATE,\n  "
                "\"lower_name\" DATE,\n  PLAIN_NAME DATE\n);\n"));
    // In the drop block the name's quotes stand in a quoted text, whose own quotes are doubled.
    PMTableNormal* odd = table(model, "HR.it's");
    column(odd, "ID", "DATE");
    // Two kinds of quoting meet here. The name it's first becomes "it's" in double quotes, and
    // then its apostrophe is doubled because the whole statement stands inside EXECUTE IMMEDIATE
    // '...'.
    QCOMPARE(odd->getSQLDrop(false), dropBlock("DROP TABLE HR.\"it''s\" CASCADE CONSTRAINTS", "-942"));
    QCOMPARE(t->getSQLDrop(false), dropBlock("DROP TABLE HR.\"ORDER LINES\" CASCADE CONSTRAINTS", "-942"));
}

// Oracle keeps an unquoted name in upper case: only such a name is written unquoted.
void TestORAScripts::ordinaryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");

    QTest::newRow("upper case") << "EMP_1"
                                << "EMP_1";
    // Dollar and hash may follow a letter in an unquoted name. The row "leading dollar" shows that
    // they may not begin one.
    QTest::newRow("dollar and hash") << "A$B#C"
                                     << "A$B#C";
    QTest::newRow("lower case") << "emp"
                                << "\"emp\"";
    QTest::newRow("mixed case") << "Emp"
                                << "\"Emp\"";
    // Oracle wants a letter at the start of an unquoted name, so an underscore, a digit or a
    // dollar sign in first place calls for quotes.
    QTest::newRow("leading underscore") << "_EMP"
                                        << "\"_EMP\"";
    QTest::newRow("leading digit") << "1EMP"
                                   << "\"1EMP\"";
    QTest::newRow("leading dollar") << "$EMP"
                                    << "\"$EMP\"";
    QTest::newRow("blank") << "EMP NO"
                           << "\"EMP NO\"";
    // Being in upper case is not enough: a reserved word is quoted even though its letters would
    // pass.
    QTest::newRow("reserved") << "ORDER"
                              << "\"ORDER\"";
    QTest::newRow("reserved in lower case") << "order"
                                            << "\"order\"";
    // 128 bytes is the longest name that is still written bare; the next row, one byte longer, is
    // quoted.
    QTest::newRow("128 bytes") << QString(128, 'A') << QString(128, 'A');
    QTest::newRow("129 bytes") << QString(129, 'A') << "\"" + QString(129, 'A') + "\"";
    // An upper-case letter outside ASCII is not counted as ordinary, so the name is quoted
    // although its case is right.
    QTest::newRow("not ASCII") << "ÄRA"
                               << "\"ÄRA\"";
}

void TestORAScripts::ordinaryNames()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    ORAModel model(nullptr);
    // The rule is checked on its own first and then in a table script, where the same spelling
    // must appear for the table and for its column.
    QCOMPARE(model.getSqlQuoting().getIdentifier(name), written);
    // None of the row names holds a point, so the owner prefix splits off without cutting into the
    // name.
    PMTableNormal* t = table(model, "HR." + name);
    column(t, name, "DATE");
    QCOMPARE(t->getSQLCreate(false), "\nCREATE TABLE HR." + written + "\n(\n  " + written + " DATE\n);\n");
}

// A check that the dictionary gives for two columns is held by both and written once.
void TestORAScripts::multiColumnCheck()
{
    ORAModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    PMTableNormal* t = table(model, "T");
    // Both columns carry the same check name and the same condition, which is how one constraint
    // over two columns is stored.
    for (const char* name : {"LO", "HI"}) {
        PMColumn* c = column(t, name, "DATE");
        c->setServerCheckName("CK_RANGE");
        c->setServerCheck("LO <= HI");
    }
    PMColumn* other = column(t, "N", "DATE");
    other->setServerCheckName("CK_N");
    other->setServerCheck("N IS NOT NULL");
    // CK_RANGE appears at the place of the first column that holds it, and HI adds nothing. A
    // second ADD CONSTRAINT with the same name would fail in Oracle.
    QCOMPARE(t->getSQLCreate(false),
        QString("\nCREATE TABLE T\n(\n  LO DATE,\n  HI DATE,\n  N DATE\n);\n"
                "\nALTER TABLE T ADD CONSTRAINT CK_RANGE\n CHECK (LO <= HI);\n"
                "\nALTER TABLE T ADD CONSTRAINT CK_N\n CHECK (N IS NOT NULL);\n"));
}

void TestORAScripts::tableChecks_data()
{
    // The names and the conditions are each one text with one entry per line. The last column is
    // the message expected while the script is running, empty where nothing is left out.
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("generation");
    const QString head = "\nALTER TABLE \"item\" ADD ";
    // Quoting applies in three places at once: to the table, to the constraint name and to the
    // column inside the condition.
    QTest::newRow("named") << "ck_item_qty" << "qty > 0"
                           << head + "CONSTRAINT \"ck_item_qty\"\n CHECK (\"qty\" > 0);\n" << "";
    // The stored CHECK and its parentheses are taken off before the text is built, otherwise the
    // result would read CHECK (CHECK (...)). ITEM_NO is an ordinary name and stays bare, while qty
    // and Credit are quoted.
    QTest::newRow("with the word CHECK") << "CK_ITEM" << "CHECK (qty > ITEM_NO OR Credit IS NULL)"
                                         << head + "CONSTRAINT CK_ITEM\n CHECK (\"qty\" > ITEM_NO OR \"Credit\" IS NULL);\n"
                                         << "";
    // The line break lies inside the brackets, so this remains one condition for one name. The
    // 'qty' in single quotes is a text value and not the column, and must be left untouched.
    QTest::newRow("in brackets, over two lines") << "CK_ITEM" << "(qty > 0\n AND qty < 'qty')"
                                                 << head + "CONSTRAINT CK_ITEM\n CHECK (\"qty\" > 0\n AND \"qty\" < 'qty');\n"
                                                 << "";
    // Here the line break separates two conditions, which are paired with the names by position:
    // CK_A with the first and CK_B with the second.
    QTest::newRow("names and conditions line by line")
        << "CK_A\nCK_B" << "qty > 0\nCHECK (Credit >= qty)"
        << head + "CONSTRAINT CK_A\n CHECK (\"qty\" > 0);\n" + head + "CONSTRAINT CK_B\n CHECK (\"Credit\" >= \"qty\");\n"
        << "";
    // A condition with no name at all is accepted and written without CONSTRAINT, leaving Oracle
    // to name it. That is different from a wrong number of names.
    QTest::newRow("without a name") << "" << "qty > 0" << head + "CHECK (\"qty\" > 0);\n" << "";
    // A name is one identifier, a point in it included: never an owner and a name.
    QTest::newRow("name with a point") << "chk.tiny" << "qty > 0"
                                       << head + "CONSTRAINT \"chk.tiny\"\n CHECK (\"qty\" > 0);\n" << "";
    QTest::newRow("a name without a condition") << "CK_EMPTY" << "" << ""
                                                << "WARNING: Check CK_EMPTY of table item has no condition and is left "
                                                   "out of the script";
    // With three names for two conditions there is no telling which name belongs to which
    // condition, so none of the checks is written and one message covers them all.
    QTest::newRow("names that do not match the conditions")
        << "CK_A\nCK_B\nCK_C" << "qty > 0\nqty < 9" << ""
        << "WARNING: Table item: its checks have 3 names for 2 conditions and are left out of the script";
}

// A table's own checks are written after its column checks, as Oracle takes them (ALTER TABLE ...
// ADD [CONSTRAINT name] CHECK (condition)), and every check names the columns as the table
// declares them: a lower-case or mixed-case name between double quotes, which a bare name would
// not find (ORA-00904). What cannot be written is named on the Generation page.
void TestORAScripts::tableChecks()
{
    QFETCH(QString, names);
    QFETCH(QString, conditions);
    QFETCH(QString, written);
    QFETCH(QString, generation);
    ORAModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    PMTableNormal* item = table(model, "item");
    column(item, "ITEM_NO", "DECIMAL", "10", "0", true);
    // The column's own check uses the bare name qty as well, so each row also shows that column
    // checks are quoted in the same way as table checks.
    PMColumn* qty = column(item, "qty", "DECIMAL", "10", "0");
    qty->setServerCheckName("CK_QTY");
    qty->setServerCheck("qty > 0");
    column(item, "Credit", "DECIMAL", "8", "2");
    item->setServerCheckName(names);
    item->setServerCheck(conditions);
    QSignalSpy spy(&model, &PMModel::signalMessageGeneration);
    model.setCreateOption(true, PMModel::createScriptRunning);
    // The text is built once and kept. The running flag is on only around this call, so the spy
    // holds the messages of a single pass.
    const QString text = item->getSQLCreate(false);
    model.setCreateOption(false, PMModel::createScriptRunning);
    QCOMPARE(text,
        "\nCREATE TABLE \"item\"\n(\n  ITEM_NO NUMBER(10) NOT NULL,\n  \"qty\" NUMBER(10),\n  \"Credit\" NUMBER(8,2)\n);\n"
        "\nALTER TABLE \"item\" ADD CONSTRAINT CK_QTY\n CHECK (\"qty\" > 0);\n"
            + written);
    QCOMPARE(messages(spy), generation.isEmpty() ? QStringList() : QStringList(generation));
    // Besides the exact comparison, the whole text is split as a SQL*Plus script and must show no
    // faults; any that are found are printed with the failure.
    const sqlplus::Script read = sqlplus::split(text);
    QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
}

// What has no valid form is left out of the script, and while the model writes its script the
// Generation page says what and where; a preview says nothing.
void TestORAScripts::leftOutReported()
{
    ORAModel model(nullptr);
    model.setScriptCreateScriptComments(false);
    // Foreign keys after the table, also while the script is written.
    model.setCreateOption(0x30u);
    PMTableNormal* p = table(model, "P", QRect(300, 10, 100, 100));
    column(p, "A", "DATE");
    PMTableNormal* t = table(model, "T");
    column(t, "A", "DATE");
    PMColumn* b = column(t, "B", "DATE");
    b->setServerCheckName("CK_B");
    // The key and the index below exist but have no columns, and the check on B has a name only.
    // Each of them should cost its own statement and nothing else of the table.
    key(t, "PK_T", 1, {});
    index(t, "IDX_T", {});
    PMKey* fk = foreignKey(model, t, p, "FK_T", {{"A", "A"}});
    // A foreign key's reference that lost its parent table.
    PMKey* orphan = t->getNewKey();
    orphan->setName("FK_ORPHAN");
    orphan->setForeign(true);
    // The reference names both columns, so the missing parent table is the only thing wrong with
    // this key.
    PMRefExpression* pair = orphan->getNewRefExpression();
    pair->setChildColumn("A");
    pair->setParentColumn("A");
    PMTableNormal* empty = table(model, "EMPTY");
    QSignalSpy spy(&model, &PMModel::signalMessageGeneration);
    // The expected text takes the foreign key's statement from the key itself. FK_T must survive
    // among the parts that are dropped, and it stays with the table during the running pass
    // because the bit 0x08 is not set.
    const QString expected = "\nCREATE TABLE T\n(\n  A DATE,\n  B DATE\n);\n" + fk->getSQLCreate(false);
    QCOMPARE(t->getSQLCreate(false), expected);
    // The first build ran as a preview: the same parts were left out, but no message was sent.
    QCOMPARE(spy.count(), 0);
    model.setCreateOption(true, PMModel::createScriptRunning);
    QCOMPARE(t->getSQLCreate(false), expected);
    // The order of this list is part of the test. The check is reported before the keys, although
    // checks are written after the keys in the script.
    QCOMPARE(messages(spy),
        QStringList({"WARNING: Check CK_B of table T has no condition and is left out of the script",
            "WARNING: Key PK_T of table T has no columns and is left out of the script",
            "WARNING: Foreign key FK_ORPHAN of table T has no parent table and is left out of the script",
            "WARNING: Index IDX_T of table T has no columns and is left out of the script"}));
    // Clearing the spy separates the messages of T from those of EMPTY, whose whole statement is
    // left out.
    spy.clear();
    QCOMPARE(empty->getSQLCreate(false), QString());
    QCOMPARE(
        messages(spy), QStringList({"WARNING: Table EMPTY has no columns and is left out of the script"}));
}

// Options of other dialects that a model file brings are dropped with a warning when it is read (an
// on-delete action outside the key's list is dropped by the generic key already).
void TestORAScripts::keyOptionsDroppedOnLoad()
{
    ORAModel source(nullptr);
    PMTableNormal* p = table(source, "P", QRect(300, 10, 100, 100));
    column(p, "A", "DATE");
    PMTableNormal* t = table(source, "T");
    column(t, "A", "DATE");
    PMKey* pk = key(t, "PK_T", 1, {"A"});
    // CASCADE is a valid action for a foreign key but means nothing on a primary key, so it should
    // be dropped on reading with a warning.
    pk->setOnDelete("CASCADE");
    PMKey* fk = foreignKey(source, t, p, "FK_T", {{"A", "A"}});
    fk->setOnDelete("SET NULL");
    fk->setOnUpdate("CASCADE");
    fk->setMatch("FULL");
    PMKey* restrict = foreignKey(source, t, p, "FK_R", {{"A", "A"}});
    restrict->setOnDelete("RESTRICT");
    QTemporaryDir dir;
    const QString file = dir.filePath("keys.ORAModel");
    // The options pass through a real file, because the dropping happens on reading: the source
    // model still holds them when it writes.
    QVERIFY(source.doDataWrite(file));
    ORAModel model(nullptr);
    // The spy has to watch the new model before doDataRead runs, since the warnings are sent
    // during the read.
    QSignalSpy spy(&model, &PMModel::signalMessageGeneral);
    QVERIFY(model.doDataRead(file));
    PMTableBase* loaded = static_cast<PMTableBase*>(model.objectsWithName("T").first());
    // The lookup takes the first match without a check, so it may be used only with names that the
    // file is known to hold.
    auto keyNamed = [loaded](const char* name) {
        return static_cast<PMKey*>(loaded->getModels(name, QString(), "PMKey", 1).front());
    };
    QCOMPARE(keyNamed("PK_T")->getOnDelete(), QString());
    // SET NULL is an action Oracle has, so it survives while the two other options of the same key
    // are removed.
    QCOMPARE(keyNamed("FK_T")->getOnDelete(), QString("SET NULL"));
    QCOMPARE(keyNamed("FK_T")->getOnUpdate(), QString());
    QCOMPARE(keyNamed("FK_T")->getMatch(), QString());
    QCOMPARE(keyNamed("FK_R")->getOnDelete(), QString());
    QStringList warnings;
    for (const QList<QVariant>& arguments : spy) {
        // The signal carries general messages of other severities too; only the warnings are
        // compared.
        if (arguments.at(0).toString() == "WARNING")
            warnings << arguments.at(1).toString();
    }
    // A key gets one warning that lists its dropped options together, MATCH before ON UPDATE. FK_R
    // is absent from the list although its RESTRICT is gone.
    QCOMPARE(warnings,
        QStringList({"Table T: key PK_T: Oracle has no ON DELETE CASCADE here; dropped",
            "Table T: key FK_T: Oracle has no MATCH FULL, ON UPDATE CASCADE here; dropped"}));
    QVERIFY(!keyNamed("FK_T")->getSQLCreate(false).contains("MATCH"));
}

// What the script leaves out, validation reports on the object, with its path.
void TestORAScripts::validationFindsEmptyParts()
{
    ORAModel model(nullptr);
    // The rules of the strictest level.
    model.getValidations(MVCModel::enumValidationLevels(2));
    PMTableNormal* t = table(model, "T");
    column(t, "A", "DATE");
    // Objects and rules run in parallel, so the rule at position n is the one expected for the
    // object at position n.
    const QList<MVCModel*> objects = {key(t, "PK_T", 1, {}), index(t, "IDX_T", {})};
    const QStringList rules = {"Key column missing", "Index column missing"};
    for (int n = 0; n < objects.size(); ++n) {
        QStringList found;
        // The path gets two empty items. Their content does not matter to the handler below, which
        // compares lengths only.
        FGWObjectPathList path;
        path << FGWObjectPathItem() << FGWObjectPathItem();
        QObject::connect(objects.at(n), &MVCModel::signalMessageValidate,
            [&found, &path](FGWObjectPathList got, const QString&, const QString& message) {
                // Only messages whose path is as long as the one handed in are kept, so that a
                // message reported with a path of another length is not counted.
                if (got.size() == path.size())
                    found << message;
            });
        objects.at(n)->doValidate(FGWObjectPathItem::enumValueTypes(0), path);
        // The filter looks for the rule's name anywhere in the message and wants exactly one hit.
        // Other rules may report as well; all kept messages are printed if the check fails.
        QVERIFY2(found.filter(rules.at(n)).size() == 1, qPrintable(found.join('\n')));
    }
}

// Each drop sits in a block that runs it and ignores only its "does not exist" error, so that a
// script that drops and creates runs on an empty schema and again over its own objects.
void TestORAScripts::dropTexts()
{
    ORAModel model(nullptr);
    PMTableNormal* t = table(model, "HR.Emp");
    // A table without columns is never made, and so never dropped.
    QCOMPARE(t->getSQLDrop(false), QString());
    // The first column makes the table one that can be created, and from then on its drop is
    // written too.
    column(t, "ID", "DATE");
    // The block is spelled out in full here and not built with dropBlock, so the helper that the
    // other tests rely on is itself measured against a fixed text.
    QCOMPARE(t->getSQLDrop(false),
        QString("BEGIN\n  EXECUTE IMMEDIATE 'DROP TABLE HR.\"Emp\" CASCADE CONSTRAINTS';\nEXCEPTION\n  WHEN "
                "OTHERS "
                "THEN\n    IF SQLCODE NOT IN (-942) THEN\n      RAISE;\n    END IF;\nEND;\n/\n"));
}

// The test class is declared in a source file and not in a header, so the moc output for its
// Q_OBJECT has to be included after it; without that the program would not link.
VT_TEST_MAIN(TestORAScripts)
#include "tst_orascripts.moc"
