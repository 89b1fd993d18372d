// The whole script of an Oracle model with every kind of object, read statement by statement as
// SQL*Plus reads it: each statement is one Oracle 19c takes, PL/SQL units end with their "/"
// line, and the drop part is made only of blocks that ignore "does not exist", so that the script
// runs on an empty schema and again over the objects it made.
#include "ORAFixture.h"
#include "ORASequence.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMRefExpression.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "SqlPlusScript.h"
#include "VtTest.h"

#include <QRegularExpression>
#include <QSignalSpy>

using namespace orafixture;

// Builds one Oracle model in memory, has it write its script and reads that script back with
// sqlplus::split(); no database is opened. build() fills a fresh ORAModel in each slot that needs
// one, so the drop and create choices changed by one slot cannot reach another. The slots then
// look at the same objects three ways: the exact list of statements, the drop part matched against
// the create part by pattern, and the drop part under other choices of the user. The splitter rows
// check the reader itself on small texts, since the other slots' verdicts rest on it.
class TestORAWholeScript : public QObject
{
    Q_OBJECT

private slots:
    void statements();
    void dropPartRunsTwice();
    void createdSequencesAreDropped();
    void splitterRules_data();
    void splitterRules();

private:
    void build(ORAModel& model);
    QString script(ORAModel& model);
};

// The model holds twelve objects with a drop of their own: two types, three tables, two sequences,
// a view, a procedure, a function and two triggers. An object added here also needs its statements
// in statements() and a new count in dropPartRunsTwice(). Some names are in mixed or lower case on
// purpose (OrderLines, Name, nickname, qty, Line_Seq, Emp_Bu), because Oracle folds unquoted names
// to upper case and the script has to quote these.
void TestORAWholeScript::build(ORAModel& model)
{
    model.setName("Shop");
    // Written as an object type with one attribute named after it: length 12 and scale 2 under
    // DECIMAL come out as AMOUNT NUMBER(12,2).
    PMDomain* amount = model.getNewDomain();
    amount->setName("HR.AMOUNT");
    amount->setLength("12");
    amount->setPrecision1("12");
    amount->setScale("2");
    amount->setDataType("DECIMAL");
    amount->setDefault("0");
    // An object type with a body, as the dictionary reader keeps it.
    PMDomain* address = model.getNewDomain();
    address->setName("HR.ADDRESS_T");
    // With the manual text chosen, the script carries it as it stands. Its two "/" lines make the
    // splitter return two statements, the type and the type body.
    address->setIsCreateSQLCreateManual(true);
    address->setCreateSQLCreateManual("CREATE OR REPLACE TYPE HR.ADDRESS_T AS OBJECT (\n  STREET "
                                      "VARCHAR2(40),\n  MEMBER FUNCTION LABEL RETURN "
                                      "VARCHAR2\n);\n/\nCREATE OR REPLACE TYPE BODY HR.ADDRESS_T AS\n  "
                                      "MEMBER FUNCTION LABEL RETURN VARCHAR2 IS "
                                      "BEGIN RETURN STREET; END;\nEND;\n/\n");

    PMTableNormal* dept = table(model, "HR.DEPT", QRect(300, 10, 160, 120));
    dept->setComment("the departments");
    column(dept, "ID", "DECIMAL", "10", "0", true);
    column(dept, "Name", "VARCHAR2", "40")->setComment("shown as it is typed");
    // Kind 1 comes out as PRIMARY KEY; kind 2, used for UK_EMP_NICK below, as UNIQUE.
    key(dept, "PK_DEPT", 1, {"ID"});

    PMTableNormal* emp = table(model, "HR.EMP");
    column(emp, "ID", "DECIMAL", "10", "0", true);
    column(emp, "DEPT_ID", "DECIMAL", "10", "0");
    column(emp, "nickname", "VARCHAR2", "20");
    // The domain wins over the column's own type: the table is expected to say SALARY HR.AMOUNT,
    // not NUMBER(8,2).
    column(emp, "SALARY", "DECIMAL", "8", "2")->setDomain(amount);
    // Both columns carry the same check under the same name. The script must write CK_EMP_RANGE
    // once, as Oracle refuses a second constraint of that name.
    for (const char* name : {"LO", "HI"}) {
        PMColumn* c = column(emp, name, "DECIMAL", "8", "2");
        c->setServerCheckName("CK_EMP_RANGE");
        c->setServerCheck("LO <= HI");
    }
    key(emp, "PK_EMP", 1, {"ID"});
    key(emp, "UK_EMP_NICK", 2, {"nickname"});
    // Each pair is the child's column, then the parent's: DEPT_ID of EMP refers to ID of DEPT.
    PMKey* fk = foreignKey(model, emp, dept, "FK_EMP_DEPT", {{"DEPT_ID", "ID"}});
    fk->setOnDelete("SET NULL");
    fk->setDeferrable(true);
    // INITIALLY DEFERRED is only legal on a constraint that is DEFERRABLE, so both flags are set.
    fk->setDeferred(true);
    index(emp, "IDX_EMP_DEPT", {"DEPT_ID"});

    PMTableNormal* lines = table(model, "HR.OrderLines", QRect(600, 10, 160, 120));
    column(lines, "qty", "DECIMAL", "5", "0", true);

    auto* seq = static_cast<ORASequence*>(model.getNewSequence());
    seq->setName("HR.EMP_SEQ");
    seq->setMin("1");
    // Far above the largest 64-bit integer, 9223372036854775807, so the limit has to travel as
    // text all the way to MAXVALUE.
    seq->setMax("9999999999999999999999999999");
    seq->setInc("1");
    // A cache of 0 is written NOCACHE, while the 20 of the next sequence is written CACHE 20.
    seq->setCache("0");
    seq->setComment("numbers the employees");
    auto* lineSeq = static_cast<ORASequence*>(model.getNewSequence());
    // Minimum, maximum and increment stay unset here, and the expected statement has no clause for
    // them.
    lineSeq->setName("HR.Line_Seq");
    lineSeq->setCache("20");
    lineSeq->setCycle(true);
    lineSeq->setOrder(true);

    PMView* view = model.getNewView(QPoint(10, 300));
    view->setName("HR.EMP_V");
    // SQL*Plus would end the statement at a blank line.
    view->setDef("SELECT ID, DEPT_ID\n\nFROM HR.EMP");
    // The apostrophe has to be doubled in the COMMENT statement, giving 'the staff''s view'.
    view->setComment("the staff's view");

    PMProcedure* procedure = model.getNewProcedure();
    procedure->setName("HR.RAISE_SAL");
    // The text names the routine without its schema and in lower case; the script puts the
    // object's own name there, HR.RAISE_SAL.
    procedure->setDef(
        "PROCEDURE raise_sal (p_id IN NUMBER) IS\nBEGIN\n  UPDATE emp SET salary = salary * 1.1 "
        "WHERE id = p_id;\nEND;");
    PMFunction* function = model.getNewFunction();
    function->setName("HR.TOTAL");
    // This text ends with a line break and the procedure's does not. Both must still end in "END;"
    // with the "/" on a line of its own.
    function->setDef("FUNCTION total RETURN NUMBER IS\n  n NUMBER;\nBEGIN\n  SELECT SUM(salary) INTO n FROM "
                     "emp;\n  RETURN n;\nEND;\n");
    PMTrigger* before = model.getNewTrigger();
    before->setName("HR.EMP_BI");
    // A trigger's text starts with its name and has no CREATE. The script replaces that name with
    // HR.EMP_BI and leaves the rest alone, the unqualified table included.
    before->setDef("EMP_BI BEFORE INSERT ON EMP\nFOR EACH ROW\nWHEN (NEW.ID IS NULL)\nBEGIN\n  :NEW.ID := "
                   "EMP_SEQ.NEXTVAL;\nEND;");
    PMTrigger* update = model.getNewTrigger();
    update->setName("HR.Emp_Bu");
    // Here the name at the start of the text is quoted, and must come out as HR."Emp_Bu", not
    // quoted twice.
    update->setDef("\"Emp_Bu\" BEFORE UPDATE ON EMP\nFOR EACH ROW\nBEGIN\n  NULL;\nEND;");
    // The user's choice: every object is dropped before it is made.
    for (MVCModel* child : model.getChildren())
        child->setCreateSQLDrop(true);
}

QString TestORAWholeScript::script(ORAModel& model)
{
    // The option is on only while the three parts are written and is taken off again, so later
    // calls on the same model do not see it.
    model.setCreateOption(true, PMModel::createScriptRunning);
    // The drop part must come before the create part, or the script would remove what it has just
    // made.
    const QString text = model.getSQLHeader() + model.getSQLDrop(false) + model.getSQLCreate(false);
    model.setCreateOption(false, PMModel::createScriptRunning);
    return text;
}

namespace {

// Spells out the block expected around one drop. The statement goes between single quotes as it
// is, so it must hold no apostrophe; double quotes, as in HR."Line_Seq", need nothing. The codes
// are the list for NOT IN: "-942, -2443" lets the block pass where the table is absent and where
// only the constraint is, and any other error is raised again.
QString dropBlock(const QString& statement, const QString& codes)
{
    return "BEGIN\n  EXECUTE IMMEDIATE '" + statement
        + "';\nEXCEPTION\n  WHEN OTHERS THEN\n    IF SQLCODE NOT IN (" + codes
        + ") THEN\n      RAISE;\n    END IF;\nEND;";
}

} // namespace

void TestORAWholeScript::statements()
{
    ORAModel model(nullptr);
    build(model);
    // Connected before script() runs, because the messages are sent while the text is being
    // written.
    QSignalSpy messages(&model, &PMModel::signalMessageGeneration);
    const sqlplus::Script read = sqlplus::split(script(model));
    // Faults are checked first: after one, the statements can be cut in the wrong places and their
    // comparison would mislead.
    QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join('\n')));
    // The splitter takes the ";" off a plain SQL statement but keeps the one that closes a PL/SQL
    // unit or type, and the "/" line is in neither. Within one kind the objects follow the order
    // in which build() made them, so moving a call there moves its lines here.
    const QStringList expected = {
        // The drop part: references, tables, views, sequences, procedures, functions, triggers,
        // types.
        dropBlock("ALTER TABLE HR.EMP DROP CONSTRAINT FK_EMP_DEPT", "-942, -2443"),
        dropBlock("DROP TABLE HR.DEPT CASCADE CONSTRAINTS", "-942"),
        dropBlock("DROP TABLE HR.EMP CASCADE CONSTRAINTS", "-942"),
        dropBlock("DROP TABLE HR.\"OrderLines\" CASCADE CONSTRAINTS", "-942"),
        dropBlock("DROP VIEW HR.EMP_V", "-942"),
        dropBlock("DROP SEQUENCE HR.EMP_SEQ", "-2289"),
        dropBlock("DROP SEQUENCE HR.\"Line_Seq\"", "-2289"),
        dropBlock("DROP PROCEDURE HR.RAISE_SAL", "-4043"),
        dropBlock("DROP FUNCTION HR.TOTAL", "-4043"),
        dropBlock("DROP TRIGGER HR.EMP_BI", "-4080"),
        dropBlock("DROP TRIGGER HR.\"Emp_Bu\"", "-4080"),
        dropBlock("DROP TYPE HR.AMOUNT", "-4043"),
        dropBlock("DROP TYPE HR.ADDRESS_T", "-4043"),
        // The create part: types, sequences (which column defaults may use), tables, references,
        // views, routines, triggers.
        "CREATE OR REPLACE TYPE HR.AMOUNT AS OBJECT \n ( \n  AMOUNT  NUMBER(12,2)\n );",
        "CREATE OR REPLACE TYPE HR.ADDRESS_T AS OBJECT (\n  STREET VARCHAR2(40),\n  MEMBER FUNCTION LABEL "
        "RETURN "
        "VARCHAR2\n);",
        "CREATE OR REPLACE TYPE BODY HR.ADDRESS_T AS\n  MEMBER FUNCTION LABEL RETURN VARCHAR2 IS BEGIN "
        "RETURN STREET; "
        "END;\nEND;",
        "CREATE SEQUENCE HR.EMP_SEQ\n MINVALUE 1\n MAXVALUE 9999999999999999999999999999\n INCREMENT BY 1\n "
        "NOCACHE",
        "CREATE SEQUENCE HR.\"Line_Seq\"\n CACHE 20\n CYCLE\n ORDER",
        "CREATE TABLE HR.DEPT\n(\n  ID NUMBER(10) NOT NULL,\n  \"Name\" VARCHAR2(40)\n)",
        "COMMENT ON TABLE HR.DEPT IS 'the departments'",
        "COMMENT ON COLUMN HR.DEPT.\"Name\" IS 'shown as it is typed'",
        "ALTER TABLE HR.DEPT ADD CONSTRAINT PK_DEPT \nPRIMARY KEY ( ID )",
        "CREATE TABLE HR.EMP\n(\n  ID NUMBER(10) NOT NULL,\n  DEPT_ID NUMBER(10),\n  \"nickname\" "
        "VARCHAR2(20),\n"
        "  SALARY HR.AMOUNT,\n  LO NUMBER(8,2),\n  HI NUMBER(8,2)\n)",
        "ALTER TABLE HR.EMP ADD CONSTRAINT PK_EMP \nPRIMARY KEY ( ID )",
        "ALTER TABLE HR.EMP ADD CONSTRAINT UK_EMP_NICK \nUNIQUE ( \"nickname\" )",
        "ALTER TABLE HR.EMP ADD CONSTRAINT CK_EMP_RANGE\n CHECK (LO <= HI)",
        "  CREATE INDEX IDX_EMP_DEPT ON HR.EMP\n(\n  DEPT_ID\n)",
        "CREATE TABLE HR.\"OrderLines\"\n(\n  \"qty\" NUMBER(5) NOT NULL\n)",
        "ALTER TABLE HR.EMP ADD CONSTRAINT FK_EMP_DEPT \nFOREIGN KEY ( DEPT_ID )\n   REFERENCES HR.DEPT ( ID "
        ")\n"
        "    ON DELETE SET NULL DEFERRABLE INITIALLY DEFERRED",
        "CREATE OR REPLACE VIEW HR.EMP_V AS \nSELECT ID,\n DEPT_ID \nfrom HR.EMP",
        "COMMENT ON TABLE HR.EMP_V IS 'the staff''s view'",
        "CREATE OR REPLACE PROCEDURE HR.RAISE_SAL (p_id IN NUMBER) IS\nBEGIN\n  UPDATE emp SET salary = "
        "salary * "
        "1.1 WHERE id = p_id;\nEND;",
        "CREATE OR REPLACE FUNCTION HR.TOTAL RETURN NUMBER IS\n  n NUMBER;\nBEGIN\n  SELECT SUM(salary) INTO "
        "n "
        "FROM emp;\n  RETURN n;\nEND;",
        "CREATE OR REPLACE TRIGGER HR.EMP_BI BEFORE INSERT ON EMP\nFOR EACH ROW\nWHEN (NEW.ID IS "
        "NULL)\nBEGIN\n  "
        ":NEW.ID := EMP_SEQ.NEXTVAL;\nEND;",
        "CREATE OR REPLACE TRIGGER HR.\"Emp_Bu\" BEFORE UPDATE ON EMP\nFOR EACH ROW\nBEGIN\n  NULL;\nEND;",
    };
    // QCOMPARE on lists reports only the first difference, so each differing statement is printed
    // beforehand. value(i) gives an empty string past the end of the shorter list, which shows a
    // missing or surplus statement without reading out of range.
    if (read.statements != expected) {
        for (int i = 0; i < qMax(read.statements.size(), expected.size()); ++i) {
            if (read.statements.value(i) != expected.value(i))
                qWarning("statement %d:\n[%s]\nexpected:\n[%s]", i, qPrintable(read.statements.value(i)),
                    qPrintable(expected.value(i)));
        }
    }
    QCOMPARE(read.statements, expected);
    // Nothing was left out: the Generation page has no warning.
    for (const QList<QVariant>& message : messages)
        QCOMPARE(message.at(0).toString(), QString("INFO"));
}

// Every statement of the drop part is a block that ignores only its object's "does not exist", and
// every object that the create part makes is dropped there first: the script runs on an empty
// schema, and again over what it made.
void TestORAWholeScript::dropPartRunsTwice()
{
    ORAModel model(nullptr);
    build(model);
    const QString drop = model.getSQLDrop(false);
    const sqlplus::Script read = sqlplus::split(drop);
    QVERIFY(read.faults.isEmpty());
    // Group 2 is the kind and group 3 the name. The name is matched lazily so that CASCADE
    // CONSTRAINTS falls into group 4: DROP TABLE HR.DEPT CASCADE CONSTRAINTS gives "TABLE" and
    // "HR.DEPT". The pattern accepts each code list with each kind; which list belongs to which
    // statement is settled in statements().
    static const QRegularExpression block(
        "^BEGIN\\n  EXECUTE IMMEDIATE '(DROP (TABLE|VIEW|SEQUENCE|PROCEDURE|FUNCTION|TRIGGER|TYPE) (.*?)( "
        "CASCADE "
        "CONSTRAINTS)?|ALTER TABLE .* DROP CONSTRAINT .*)';\\nEXCEPTION\\n  WHEN OTHERS THEN\\n    IF "
        "SQLCODE NOT IN "
        "\\((-942|-2289|-4043|-4080|-942, -2443)\\) THEN\\n      RAISE;\\n    END IF;\\nEND;$");
    QStringList dropped;
    for (const QString& statement : read.statements) {
        const QRegularExpressionMatch match = block.match(statement);
        QVERIFY2(match.hasMatch(), qPrintable(statement));
        // The ALTER TABLE alternative leaves group 3 empty. A dropped constraint is no object of
        // its own and stays out of the count.
        if (!match.captured(3).isEmpty())
            dropped << match.captured(2) + " " + match.captured(3);
    }
    QCOMPARE(dropped.size(), 12);
    // Each object the create part makes is among them.
    const sqlplus::Script create = sqlplus::split(model.getSQLCreate(false));
    // The name is taken with its quotes, so HR."OrderLines" compares equal to the name in the drop
    // block. Comments, ALTER TABLE and CREATE INDEX do not match and are passed over.
    static const QRegularExpression made(
        "^CREATE (OR REPLACE )?(TABLE|VIEW|SEQUENCE|PROCEDURE|FUNCTION|TRIGGER|TYPE) (\\S+)");
    // Counted so that the loop cannot pass by matching nothing.
    int objects = 0;
    for (const QString& statement : create.statements) {
        const QRegularExpressionMatch match = made.match(statement);
        // A type's body goes with its type.
        if (!match.hasMatch() || match.captured(3) == "BODY")
            continue;
        ++objects;
        QVERIFY2(dropped.contains(match.captured(2) + " " + match.captured(3)), qPrintable(statement));
    }
    // Thirteen statements match the pattern, and the type body is left out.
    QCOMPARE(objects, 12);
}

// A sequence the script creates is dropped first even where the user chose no drop (CREATE
// SEQUENCE fails where it exists); other objects keep the choice.
void TestORAWholeScript::createdSequencesAreDropped()
{
    ORAModel model(nullptr);
    build(model);
    // build() asks for a drop of every child, so that choice has to be undone before the script is
    // written.
    for (MVCModel* child : model.getChildren())
        child->setCreateSQLDrop(false);
    const sqlplus::Script read = sqlplus::split(model.getSQLDrop(false));
    QVERIFY(read.faults.isEmpty());
    QCOMPARE(read.statements,
        QStringList({dropBlock("DROP SEQUENCE HR.EMP_SEQ", "-2289"), dropBlock("DROP SEQUENCE HR.\"Line_Seq\"", "-2289")}));
    // A sequence the script does not create is not dropped unless asked.
    for (MVCModel* child : model.getChildren()) {
        // Only HR.EMP_SEQ loses its create; HR."Line_Seq" is still created, so its drop alone must
        // remain.
        if (child->getName() == "HR.EMP_SEQ")
            child->setCreateSQLCreate(false);
    }
    QCOMPARE(sqlplus::split(model.getSQLDrop(false)).statements,
        QStringList({dropBlock("DROP SEQUENCE HR.\"Line_Seq\"", "-2289")}));
}

// The test's reading of a script follows SQL*Plus: "/" ends a unit, ";" an SQL statement, and
// what SQL*Plus would not run as written is a fault.
void TestORAWholeScript::splitterRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("statements");
    // Only the number of faults is compared, so their wording may change freely.
    QTest::addColumn<int>("faults");

    // The comment line between the statements is neither returned nor joined to the one that
    // follows.
    QTest::newRow("two statements") << "CREATE TABLE T (A DATE);\n-- note\nDROP TABLE T;\n"
                                    << QStringList({"CREATE TABLE T (A DATE)", "DROP TABLE T"}) << 0;
    QTest::newRow("a unit ends at /")
        << "CREATE OR REPLACE TRIGGER X BEFORE INSERT ON T\nBEGIN\n  NULL;\nEND;\n/\n"
        << QStringList({"CREATE OR REPLACE TRIGGER X BEFORE INSERT ON T\nBEGIN\n  "
                        "NULL;\nEND;"})
        << 0;
    // Inside a unit a ";" ends nothing, so without a "/" the whole text stays one open unit: no
    // statement comes back, and one fault.
    QTest::newRow("two triggers without /") << "CREATE OR REPLACE TRIGGER X BEFORE INSERT ON T BEGIN NULL; "
                                               "END;CREATE OR REPLACE TRIGGER Y BEFORE "
                                               "INSERT ON T BEGIN NULL; END;"
                                            << QStringList() << 1;
    QTest::newRow("a semicolon in a text") << "COMMENT ON TABLE T IS 'a;\nb';\n"
                                           << QStringList({"COMMENT ON TABLE T IS 'a;\nb'"}) << 0;
    // The blank line drops "CREATE TABLE T" with a fault, and what follows is read as a statement
    // of its own.
    QTest::newRow("a blank line in a statement") << "CREATE TABLE T\n\n(A DATE);\n"
                                                 << QStringList({"(A DATE)"}) << 1;
    // The ";" has already run the statement, and SQL*Plus would run it a second time at the "/".
    QTest::newRow("a slash with nothing entered") << "DROP TABLE T;\n/\n"
                                                  << QStringList({"DROP TABLE T"}) << 1;
}

void TestORAWholeScript::splitterRules()
{
    QFETCH(QString, text);
    QFETCH(QStringList, statements);
    QFETCH(int, faults);
    const sqlplus::Script read = sqlplus::split(text);
    QCOMPARE(read.statements, statements);
    QCOMPARE(read.faults.size(), faults);
}

VT_TEST_MAIN(TestORAWholeScript)
#include "tst_orawholescript.moc"
