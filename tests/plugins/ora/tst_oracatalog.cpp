// The Oracle plug-in's data-dictionary reads, on the exact statements they send: they run on an
// SQLite session of the test data source that holds look-alike dictionary views (an attached
// database "sys" and temporary tables, private to the session), so that what each read binds and
// how it reads the rows is shown without an Oracle server. Names are bound as parameters: a name
// holding a quote finds nothing and changes no statement.
#include "ORAFixture.h"
#include "ORASequence.h"
#include "ORATable.h"
#include "PGServer.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMRefExpression.h"
#include "PMRoutine.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "VtTest.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace orafixture;
using pmfixture::sameFiles;

namespace {

// The one object of the model named `name` (of any kind), or null.
MVCModel* named(ORAModel& model, const char* name)
{
    // The table list decides only when the first lookup does not give exactly one object. Two
    // objects of one name within a list do not count as found, so a duplicate that is not settled
    // by the other list ends in null instead of an arbitrary pick.
    const std::list<MVCModel*> found = model.getModels(name, QString(), "PMSchemaObject", -1);
    std::list<MVCModel*> tables = model.getModels(name, QString(), "PMTableBase", -1);
    return found.size() == 1 ? found.front() : tables.size() == 1 ? tables.front() : nullptr;
}

} // namespace

// Qt Test runs initTestCase() first and then the other slots in the order of their declaration.
// That first slot opens one session and fills the look-alike dictionary, and the later ones read
// from it through the loaders under test. Each test builds its own model, so the dictionary rows
// are the state they share and no test depends on objects another one loaded. A test that changed
// those rows would change what the tests after it see.
class TestORACatalog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nameLists();
    void tableComment();
    void columnComments();
    void keys();
    void checks();
    void sequences();
    void views();
    void domains();
    void routines();
    void savedAndReopened();
    // Qt Test pairs this slot with badNames() by the "_data" ending and runs badNames() once for
    // each row it adds.
    void badNames_data();
    void badNames();
    void noConnection();

private:
    // The attached in-memory database and the temporary tables belong to this one connection and
    // vanish with it, so every test has to load through it; a second connection would find no
    // dictionary.
    pgserver::Session session;
    bool connected = false;
};

// Fills the dictionary with rows the reads must tell apart: the same name under two owners (HR and
// APP), the same name in two object types (P1), and lines and key positions inserted out of order.
// A read that drops a filter or its ordering then gives a wrong result in one of the tests below.
void TestORACatalog::initTestCase()
{
    VT_REQUIRE_DATA_SOURCE(ds, QStringLiteral("SQLite"));
    QVERIFY(session.doConnect(ds));
    OdixConnection* c = session.connection;
    // The order counts: ATTACH has to come first because it creates the schema name that the sys
    // tables use, and each table is created before its rows go in. SQLite looks up an unqualified
    // name among the temporary tables first, so those tables answer to their bare names.
    const QStringList setup = {
        "ATTACH DATABASE ':memory:' AS sys",
        "CREATE TABLE sys.all_objects (owner TEXT, object_name TEXT, object_type TEXT)",
        "INSERT INTO sys.all_objects VALUES ('HR', 'P2', 'PROCEDURE'), ('APP', 'P1', 'PROCEDURE'), "
        "('HR', 'P1', 'PROCEDURE'), ('HR', 'F', 'FUNCTION'), ('HR', 'S', 'SEQUENCE'), ('HR', 'TRG', "
        "'TRIGGER'), "
        "('HR', 'ADDRESS_T', 'TYPE'), ('HR', 'EMP', 'TABLE')",
        "CREATE TABLE sys.all_tab_comments (owner TEXT, table_name TEXT, table_type TEXT, comments TEXT)",
        "INSERT INTO sys.all_tab_comments VALUES ('HR', 'EMP', 'TABLE', 'employees'), "
        "('HR', 'EMP_V', 'VIEW', 'the view'), ('HR', 'EMP_V', 'TABLE', 'not a view comment')",
        // The dictionary's NUMBER values reach the reader as decimal texts.
        // Oracle's default MAXVALUE has 28 digits; a cache size of 0 is a sequence without cache.
        "CREATE TABLE sys.all_sequences (sequence_owner TEXT, sequence_name TEXT, min_value TEXT, "
        "max_value TEXT, increment_by TEXT, cycle_flag TEXT, order_flag TEXT, cache_size TEXT)",
        "INSERT INTO sys.all_sequences VALUES ('HR', 'S', '1', '9999999999999999999999999999', '5', 'Y', "
        "'y', "
        "'20'), ('HR', 'T', '1', '10', '1', 'N', 'Y', '0'), "
        "('HR', 'Desc_Seq', '-999999999999999999999999999', '-1', '-1', 'N', 'N', '0'), "
        "('HR', 'BAD', '1', '1.5E+30', '1', 'N', 'N', '20')",
        "CREATE TABLE sys.all_views (owner TEXT, view_name TEXT, text TEXT)",
        "INSERT INTO sys.all_views VALUES ('HR', 'EMP_V', 'SELECT ID FROM EMP')",
        "CREATE TABLE sys.all_source (owner TEXT, name TEXT, type TEXT, line INTEGER, text TEXT)",
        "INSERT INTO sys.all_source VALUES ('HR', 'P1', 'PROCEDURE', 2, 'BEGIN NULL;\n'), "
        "('HR', 'P1', 'PROCEDURE', 1, 'PROCEDURE P1 IS\n'), ('HR', 'P1', 'PROCEDURE', 3, 'END;'), "
        "('HR', 'P1', 'FUNCTION', 1, 'FUNCTION P1 RETURN NUMBER IS BEGIN RETURN 1; END;'), "
        // A type's declaration and body number their lines each from 1.
        "('HR', 'ADDRESS_T', 'TYPE BODY', 1, 'TYPE BODY ADDRESS_T AS\n'), "
        "('HR', 'ADDRESS_T', 'TYPE', 2, '  STREET VARCHAR2(40),\n'), "
        "('HR', 'ADDRESS_T', 'TYPE BODY', 3, 'END;'), "
        "('HR', 'ADDRESS_T', 'TYPE', 1, 'TYPE ADDRESS_T AS OBJECT (\n'), "
        "('HR', 'ADDRESS_T', 'TYPE', 3, '  MEMBER FUNCTION LABEL RETURN VARCHAR2\n'), "
        "('HR', 'ADDRESS_T', 'TYPE BODY', 2, '  MEMBER FUNCTION LABEL RETURN VARCHAR2 IS BEGIN RETURN "
        "STREET; "
        "END;\n'), "
        "('HR', 'ADDRESS_T', 'TYPE', 4, ');'), "
        "('HR', 'Point', 'TYPE', 1, 'TYPE \"Point\" AS OBJECT (X NUMBER, Y NUMBER);')",
        // The description leaves the WHEN condition out; the dictionary keeps it apart.
        "CREATE TABLE sys.all_triggers (owner TEXT, trigger_name TEXT, description TEXT, when_clause TEXT, "
        "trigger_body TEXT)",
        "INSERT INTO sys.all_triggers VALUES ('HR', 'TRG', 'TRG BEFORE INSERT ON EMP\n', NULL, 'BEGIN NULL; "
        "END;'), "
        "('HR', 'Stamp', '\"Stamp\" BEFORE UPDATE ON EMP\nFOR EACH ROW\n', 'new.sal > 0', "
        "'BEGIN :NEW.CHANGED := SYSDATE; END;')",
        "CREATE TEMP TABLE all_col_comments (owner TEXT, table_name TEXT, column_name TEXT, comments TEXT)",
        "INSERT INTO all_col_comments VALUES ('HR', 'EMP', 'ID', 'the key'), ('HR', 'EMP', 'GONE', 'x'), "
        "('HR', 'DEPT', 'NAME', 'of another table')",
        "CREATE TEMP TABLE all_constraints (owner TEXT, constraint_name TEXT, constraint_type TEXT, "
        "table_name TEXT, search_condition TEXT)",
        "INSERT INTO all_constraints VALUES ('HR', 'PK_EMP', 'P', 'EMP', NULL), ('HR', 'UK_EMP', 'U', 'EMP', "
        "NULL), "
        "('HR', 'CK_SAL', 'C', 'EMP', 'SAL > 0'), ('HR', 'CK_SAL2', 'C', 'EMP', 'SAL < 100'), "
        "('HR', 'CK_RANGE', 'C', 'Range', 'LO <= \"hi\"'), "
        "('APP', 'PK_EMP', 'P', 'EMP', NULL)",
        "CREATE TEMP TABLE all_cons_columns (owner TEXT, constraint_name TEXT, table_name TEXT, column_name "
        "TEXT, "
        "position INTEGER)",
        "INSERT INTO all_cons_columns VALUES ('HR', 'PK_EMP', 'EMP', 'NAME', 2), ('HR', 'PK_EMP', 'EMP', "
        "'ID', 1), "
        "('HR', 'UK_EMP', 'EMP', 'MISSING', 1), ('HR', 'CK_SAL', 'EMP', 'SAL', NULL), "
        "('HR', 'CK_SAL2', 'EMP', 'SAL', NULL), ('APP', 'PK_EMP', 'EMP', 'OTHER', 1), "
        "('HR', 'CK_RANGE', 'Range', 'LO', NULL), ('HR', 'CK_RANGE', 'Range', 'hi', NULL)",
    };
    // An empty text is the expected result of each statement. Any other text ends the setup here
    // with that text in the failure message, and Qt Test then skips the test functions.
    for (const QString& sql : setup)
        QCOMPARE(pgserver::run(c, sql), QString());
    connected = true;
}

// The rows went in as HR.P2, APP.P1, HR.P1, so the expected list shows sorting by owner and then
// by name. The table EMP is in none of the lists, and the object type TYPE is what the model calls
// a domain.
void TestORACatalog::nameLists()
{
    ORAModel model(nullptr);
    OdixConnection* c = session.connection;
    QCOMPARE(model.getProcedureNames(c), QStringList({"APP.P1", "HR.P1", "HR.P2"}));
    QCOMPARE(model.getFunctionNames(c), QStringList({"HR.F"}));
    QCOMPARE(model.getSequenceNames(c), QStringList({"HR.S"}));
    QCOMPARE(model.getTriggerNames(c), QStringList({"HR.TRG"}));
    QCOMPARE(model.getDomainNames(c), QStringList({"HR.ADDRESS_T"}));
}

// HR.DEPT has no comment row, yet its load succeeds and leaves the comment empty: a missing
// comment is not an error.
void TestORACatalog::tableComment()
{
    ORAModel model(nullptr);
    auto* t = static_cast<ORATable*>(model.getNewTable(QPoint(0, 0)));
    QVERIFY(t->doLoad(session.connection, "HR.EMP"));
    QCOMPARE(t->getName(), QString("HR.EMP"));
    QCOMPARE(t->getComment(), QString("employees"));
    auto* other = static_cast<ORATable*>(model.getNewTable(QPoint(0, 0)));
    QVERIFY(other->doLoad(session.connection, "HR.DEPT"));
    QCOMPARE(other->getComment(), QString());
}

// The columns are put into the model first, as this call only has to find their comments. The row
// for GONE matches no column of the model and does not make the load fail, and the comment on
// DEPT's NAME must not reach EMP's column of the same name.
void TestORACatalog::columnComments()
{
    ORAModel model(nullptr);
    auto* t = static_cast<ORATable*>(table(model, "HR.EMP"));
    column(t, "ID", "DECIMAL");
    column(t, "NAME", "VARCHAR2");
    QVERIFY(t->doLoadColumns(session.connection, QString(), "HR", "EMP"));
    QCOMPARE(t->getColumn("ID")->getComment(), QString("the key"));
    QCOMPARE(t->getColumn("NAME")->getComment(), QString());
}

// Loads a primary key of two columns and a unique key whose one column the table lacks. APP also
// owns a PK_EMP on a table EMP, so both the constraints and their columns have to be matched by
// owner as well as by name.
void TestORACatalog::keys()
{
    ORAModel model(nullptr);
    auto* t = static_cast<ORATable*>(table(model, "HR.EMP"));
    column(t, "ID", "DECIMAL");
    column(t, "NAME", "VARCHAR2");
    // The index has to exist before the keys are loaded, since the load is what links it to the
    // key of the same name.
    PMIndex* pkIndex = index(t, "PK_EMP", {"ID", "NAME"}, true);
    // Capturing starts with this object, so it must stand before the load whose message is
    // checked.
    DebugLines log;
    // The load returns true although a column is missing; the gap is only logged. Exactly one line
    // is expected, so APP's column OTHER, which this table does not have either, must not have
    // been looked up.
    QVERIFY(t->doLoadPrimaryKeys(session.connection, QString(), "HR", "EMP"));
    QCOMPARE(log.lines.size(), 1);
    QVERIFY(log.lines.at(0).endsWith("Could not find column MISSING in table HR.EMP"));
    // Gives null when no key or more than one has the name, so a key loaded twice fails the check
    // below as well.
    auto keyNamed = [t](const char* name) {
        const std::list<MVCModel*> found = t->getModels(name, QString(), "PMKey", 1);
        return found.size() == 1 ? static_cast<PMKey*>(found.front()) : nullptr;
    };
    PMKey* pk = keyNamed("PK_EMP");
    PMKey* uk = keyNamed("UK_EMP");
    QVERIFY(pk && uk);
    QVERIFY(pk->getPrimary());
    QVERIFY(uk->getUnique() && !uk->getPrimary());
    // The dictionary rows hold NAME (position 2) before ID (position 1). Collecting the child
    // columns in the order the key keeps them shows that the position decides, not the order of
    // the rows.
    QStringList pairs;
    for (MVCModel* object : pk->getModels(QString(), QString(), "PMRefExpression", -1))
        pairs << static_cast<PMRefExpression*>(object)->getChildColumn();
    // In key order, and only the columns of this owner's key.
    QCOMPARE(pairs, QStringList({"ID", "NAME"}));
    // This mark is what keeps the index out of the table's script, as the last check of this test
    // shows.
    QVERIFY(pkIndex->isUsedByPMKey());
    // The unique key keeps its one reference expression even though the column MISSING was not
    // found in the table.
    QCOMPARE(uk->getModels(QString(), QString(), "PMRefExpression", -1).size(), size_t(1));
    // The index the key uses is made by the key's constraint.
    QVERIFY(!t->getSQLCreate(false).contains("CREATE UNIQUE INDEX PK_EMP"));
}

// A column holds one check name and one check text, so two constraints on the same column compete
// for one place. SAL gets CK_SAL first and CK_SAL2 after it, and ends with "SAL < 100".
void TestORACatalog::checks()
{
    ORAModel model(nullptr);
    auto* t = static_cast<ORATable*>(table(model, "HR.EMP"));
    column(t, "SAL", "DECIMAL");
    QVERIFY(t->doLoadCheckConstraints(session.connection, QString(), "HR", "EMP"));
    // The last row for a column wins.
    QCOMPARE(t->getColumn("SAL")->getServerCheckName(), QString("CK_SAL2"));
    QCOMPARE(t->getColumn("SAL")->getServerCheck(), QString("SAL < 100"));
    // A check over two columns (one of them in lower case) lands on both and is written once.
    auto* range = static_cast<ORATable*>(table(model, "HR.Range"));
    column(range, "LO", "DECIMAL", "10");
    column(range, "hi", "DECIMAL", "10");
    QVERIFY(range->doLoadCheckConstraints(session.connection, QString(), "HR", "Range"));
    QCOMPARE(range->getColumn("LO")->getServerCheckName(), QString("CK_RANGE"));
    QCOMPARE(range->getColumn("hi")->getServerCheckName(), QString("CK_RANGE"));
    // Both columns now carry the same check, so writing it column by column would give a count of
    // 2. The expected text also fixes the quoting: LO stands bare and "hi" keeps its quotes
    // because it is in lower case.
    QCOMPARE(range->getSQLCreate(false).count("ADD CONSTRAINT CK_RANGE\n CHECK (LO <= \"hi\");"), 1);
}

// Covers the options as loaded and as written to the script, a value that cannot be taken, and a
// sequence the dictionary does not hold.
void TestORACatalog::sequences()
{
    ORAModel model(nullptr);
    auto* s = static_cast<ORASequence*>(model.getNewSequence());
    // The dictionary table has no start value, so the one set here must survive the load. It comes
    // back below as START WITH 3.
    s->setStart("3");
    QVERIFY(s->doLoad(session.connection, "HR.S"));
    QCOMPARE(s->getName(), QString("HR.S"));
    QCOMPARE(s->getMin(), QString("1"));
    // 28 digits do not fit a 64-bit integer, which ends at 19 digits, and a double would round
    // them. The exact match shows that the value is carried as text all the way.
    QCOMPARE(s->getMax(), QString("9999999999999999999999999999"));
    QCOMPARE(s->getInc(), QString("5"));
    QCOMPARE(s->getCache(), QString("20"));
    QVERIFY(s->getCycle());
    QVERIFY(!s->getOrder()); // "y" is not "Y"
    QCOMPARE(s->getStart(), QString("3"));
    // The script has no ORDER clause because the flag was read as false, while CYCLE appears
    // because its flag is "Y".
    QCOMPARE(s->getSQLCreate(false),
        QString("CREATE SEQUENCE HR.S\n MINVALUE 1\n MAXVALUE 9999999999999999999999999999\n START WITH 3\n "
                "INCREMENT BY 5\n CACHE 20\n CYCLE;\n"));
    // A cache of 0 is NOCACHE; a mixed-case name is quoted.
    auto* descending = static_cast<ORASequence*>(model.getNewSequence());
    QVERIFY(descending->doLoad(session.connection, "HR.Desc_Seq"));
    QCOMPARE(descending->getCache(), QString("0"));
    // No start value was set for this sequence, so START WITH is left out instead of being written
    // with an empty value; CYCLE is missing because the flag is "N".
    QCOMPARE(descending->getSQLCreate(false),
        QString("CREATE SEQUENCE HR.\"Desc_Seq\"\n MINVALUE -999999999999999999999999999\n MAXVALUE -1\n "
                "INCREMENT BY -1\n NOCACHE;\n"));
    // A value that is no integer is reported and not taken.
    auto* bad = static_cast<ORASequence*>(model.getNewSequence());
    // The spy has to be connected before the load, because it records only the signals sent after
    // it exists.
    QSignalSpy spy(bad, &MVCModel::signalMessageGeneral);
    // One unusable value does not fail the whole load: the maximum stays empty and one message is
    // sent. The message text is the second argument of the signal, hence the index 1 below.
    QVERIFY(bad->doLoad(session.connection, "HR.BAD"));
    QCOMPARE(bad->getMax(), QString());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toString(),
        QString(
            "Sequence HR.BAD: the dictionary's maximum value \"1.5E+30\" is not an integer and is left out"));
    // Two points in a row behave as one; a sequence the dictionary lacks keeps its options.
    auto* missing = static_cast<ORASequence*>(model.getNewSequence());
    // Set beforehand so that the check can tell "left alone" from "reset": with no matching row
    // the load returns true and the 7 stays.
    missing->setInc("7");
    QVERIFY(missing->doLoad(session.connection, "HR..NONE"));
    // The name is kept exactly as given, with both points, even though the empty part between them
    // is ignored when the name is split.
    QCOMPARE(missing->getName(), QString("HR..NONE"));
    QCOMPARE(missing->getInc(), QString("7"));
}

// EMP_V has two comment rows, one of type VIEW and one of type TABLE. Getting "the view" shows
// that the read filters by the type as well as by the name.
void TestORACatalog::views()
{
    ORAModel model(nullptr);
    PMView* v = model.getNewView(QPoint(0, 0));
    QVERIFY(v->doLoad(session.connection, "HR.EMP_V"));
    QCOMPARE(v->getName(), QString("HR.EMP_V"));
    QVERIFY(v->getDef().contains("SELECT"));
    QCOMPARE(v->getComment(), QString("the view"));
    // Names are bound as they stand: lower case finds nothing, and only the name is set.
    PMView* lower = model.getNewView(QPoint(0, 0));
    QVERIFY(lower->doLoad(session.connection, "hr.emp_v"));
    QCOMPARE(lower->getName(), QString("hr.emp_v"));
    QCOMPARE(lower->getDef(), QString());
}

// A type with a body gives two units, the declaration's and the body's, each ended by "/".
void TestORACatalog::domains()
{
    // The source rows of the declaration and the body are inserted mixed, and their line numbers
    // overlap. Sorting by line alone would weave the two together, so the expected text depends on
    // keeping them apart, declaration first.
    ORAModel model(nullptr);
    PMDomain* d = model.getNewDomain();
    QVERIFY(d->doLoad(session.connection, "HR.ADDRESS_T"));
    QCOMPARE(d->getName(), QString("HR.ADDRESS_T"));
    // With this flag set the create script is the stored text itself, which the comparison of
    // getSQLCreate() with that text confirms.
    QVERIFY(d->getIsCreateSQLCreateManual());
    QCOMPARE(d->getCreateSQLCreateManual(),
        QString("CREATE OR REPLACE TYPE HR.ADDRESS_T AS OBJECT (\n  STREET VARCHAR2(40),\n  MEMBER FUNCTION "
                "LABEL "
                "RETURN VARCHAR2\n);\n/\nCREATE OR REPLACE TYPE BODY HR.ADDRESS_T AS\n  MEMBER FUNCTION "
                "LABEL RETURN "
                "VARCHAR2 IS BEGIN RETURN STREET; END;\nEND;\n/\n"));
    QCOMPARE(d->getSQLCreate(false), d->getCreateSQLCreateManual());
    PMDomain* point = model.getNewDomain();
    // The name is passed without quotes, as the dictionary stores it. In the script the quoted
    // "Point" of the source line becomes HR."Point", so the owner is added without losing or
    // doubling the quotes.
    QVERIFY(point->doLoad(session.connection, "HR.Point"));
    QCOMPARE(point->getSQLCreate(false),
        QString("CREATE OR REPLACE TYPE HR.\"Point\" AS OBJECT (X NUMBER, Y NUMBER);\n/\n"));
    // The drop statement is expected inside a quoted text of the script, with the double quotes
    // around the name unchanged.
    QVERIFY(point->getSQLDrop(false).contains("'DROP TYPE HR.\"Point\"'"));
    // A type without source lines has nothing to create.
    PMDomain* empty = model.getNewDomain();
    QVERIFY(empty->doLoad(session.connection, "HR.NONE"));
    QCOMPARE(empty->getCreateSQLCreateManual(), QString());
}

// P1 exists both as a procedure and as a function, so each reader has to filter the source by its
// own object type.
void TestORACatalog::routines()
{
    ORAModel model(nullptr);
    PMProcedure* p = model.getNewProcedure();
    QVERIFY(p->doLoad(session.connection, "HR.P1"));
    QCOMPARE(p->getName(), QString("HR.P1"));
    // The source rows carry their own line breaks, except the last, so they are joined in line
    // order with nothing between them. The definition keeps the plain name P1; the owner is added
    // when the script is written.
    QCOMPARE(p->getDef(), QString("PROCEDURE P1 IS\nBEGIN NULL;\nEND;"));
    QCOMPARE(p->getSQLCreate(false), QString("CREATE OR REPLACE PROCEDURE HR.P1 IS\nBEGIN NULL;\nEND;\n/\n"));
    PMFunction* f = model.getNewFunction();
    // A leading point is ignored when the name is split, and the function's name is set without
    // it. The trigger loaded next from ".HR.TRG" also succeeds but keeps its name as given.
    QVERIFY(f->doLoad(session.connection, ".HR.P1"));
    QCOMPARE(f->getName(), QString("HR.P1"));
    QCOMPARE(f->getDef(), QString("FUNCTION P1 RETURN NUMBER IS BEGIN RETURN 1; END;"));
    QCOMPARE(f->getSQLCreate(false),
        QString("CREATE OR REPLACE FUNCTION HR.P1 RETURN NUMBER IS BEGIN RETURN 1; END;\n/\n"));
    PMTrigger* odd = model.getNewTrigger();
    QVERIFY(odd->doLoad(session.connection, ".HR.TRG"));
    QCOMPARE(odd->getName(), QString(".HR.TRG"));
    PMTrigger* t = model.getNewTrigger();
    QVERIFY(t->doLoad(session.connection, "HR.TRG"));
    // This trigger's condition is NULL in the dictionary, so no WHEN line appears between the
    // description and the body.
    QCOMPARE(t->getDef(), QString("TRG BEFORE INSERT ON EMP\nBEGIN NULL; END;"));
    QCOMPARE(t->getSQLCreate(false),
        QString("CREATE OR REPLACE TRIGGER HR.TRG BEFORE INSERT ON EMP\nBEGIN NULL; END;\n/\n"));
    // The WHEN condition goes back between the description and the body.
    PMTrigger* when = model.getNewTrigger();
    QVERIFY(when->doLoad(session.connection, "HR.Stamp"));
    QCOMPARE(when->getDef(),
        QString("\"Stamp\" BEFORE UPDATE ON EMP\nFOR EACH ROW\nWHEN (new.sal > 0)\nBEGIN :NEW.CHANGED := "
                "SYSDATE; "
                "END;"));
    // The description already begins with the quoted name; the script puts the owner before it and
    // keeps the quotes.
    QCOMPARE(when->getSQLCreate(false),
        QString("CREATE OR REPLACE TRIGGER HR.\"Stamp\" BEFORE UPDATE ON EMP\nFOR EACH ROW\nWHEN (new.sal > "
                "0)\nBEGIN "
                ":NEW.CHANGED := SYSDATE; END;\n/\n"));
    // Nothing in the dictionary: the definition is emptied and the name set.
    PMProcedure* none = model.getNewProcedure();
    // An old text is put in first, because an empty definition after the load would otherwise
    // prove nothing.
    none->setDef("old");
    // Pasted into the statement, the apostrophe would end the text early and make the read fail.
    // As a bound value it is simply a name without rows, and the load returns true.
    QVERIFY(none->doLoad(session.connection, "HR.O'NEIL"));
    QCOMPARE(none->getDef(), QString());
    QCOMPARE(none->getName(), QString("HR.O'NEIL"));
}

// What the readers took from the dictionary comes back from the model file unchanged, and a
// second save gives the same bytes.
void TestORACatalog::savedAndReopened()
{
    // The directory and both model files are removed when this object goes out of scope.
    QTemporaryDir dir;
    ORAModel model(nullptr);
    OdixConnection* c = session.connection;
    QVERIFY(model.getNewSequence()->doLoad(c, "HR.S"));
    QVERIFY(model.getNewSequence()->doLoad(c, "HR.Desc_Seq"));
    QVERIFY(model.getNewDomain()->doLoad(c, "HR.ADDRESS_T"));
    QVERIFY(model.getNewTrigger()->doLoad(c, "HR.Stamp"));
    // The columns are created before the checks are loaded, since a check is stored on the columns
    // it names.
    auto* range = static_cast<ORATable*>(table(model, "HR.Range"));
    column(range, "LO", "DECIMAL", "10");
    column(range, "hi", "DECIMAL", "10");
    QVERIFY(range->doLoadCheckConstraints(c, QString(), "HR", "Range"));
    const QString first = dir.filePath("first.ORAModel");
    QVERIFY(model.doDataWrite(first));
    ORAModel loaded(nullptr);
    QVERIFY(loaded.doDataRead(first));
    const QString second = dir.filePath("second.ORAModel");
    QVERIFY(loaded.doDataWrite(second));
    QVERIFY(sameFiles(first, second, "ora-catalog"));
    // Each object's script is the same from the reopened model.
    for (const char* name : {"HR.S", "HR.Desc_Seq", "HR.ADDRESS_T", "HR.Stamp", "HR.Range"}) {
        // A null here means that the object was lost or doubled in one of the two models, so it is
        // checked before either pointer is used.
        MVCModel* before = named(model, name);
        MVCModel* after = named(loaded, name);
        QVERIFY(before && after);
        QCOMPARE(after->getSQLCreate(false), before->getSQLCreate(false));
        QCOMPARE(after->getSQLDrop(false), before->getSQLDrop(false));
    }
    // Comparing scripts shows only that the two models agree. The fixed values from here on also
    // catch a loss that both would share, such as a rounded maximum or a missing type body.
    auto* s = static_cast<ORASequence*>(named(loaded, "HR.S"));
    QCOMPARE(s->getMax(), QString("9999999999999999999999999999"));
    QCOMPARE(static_cast<ORASequence*>(named(loaded, "HR.Desc_Seq"))->getCache(), QString("0"));
    QVERIFY(named(loaded, "HR.Stamp")->getSQLCreate(false).contains("WHEN (new.sal > 0)"));
    QVERIFY(named(loaded, "HR.ADDRESS_T")->getSQLCreate(false).contains("TYPE BODY"));
}

// Each name splits into one part or three, where the loaders want exactly two: "EMP" gives one and
// "HR.X.EMP_V" gives three. The values of a row must follow the order of the columns declared
// here.
void TestORACatalog::badNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");

    QTest::newRow("table, one part") << "table"
                                     << "EMP"
                                     << "Given table name is not in the form SCHEMA.TABLE";
    QTest::newRow("view, three parts") << "view"
                                       << "HR.X.EMP_V"
                                       << "Given view name is not in the form SCHEMA.VIEW";
    QTest::newRow("sequence") << "sequence"
                              << "S"
                              << "Given sequence name is not in the form SCHEMA.SEQUENCE";
    QTest::newRow("domain") << "domain"
                            << "A.B.C"
                            << "Given domain name is not in the form SCHEMA.DOMAIN";
    QTest::newRow("procedure") << "procedure"
                               << "P"
                               << "Given procedure name is not in the form SCHEMA.PROCEDURE";
    QTest::newRow("function") << "function"
                              << "A.B.F"
                              << "Given function name is not in the form SCHEMA.FUNCTION";
    QTest::newRow("trigger") << "trigger"
                             << "TRG"
                             << "Given trigger name is not in the form SCHEMA.TRIGGER";
}

// Creates an object of the row's kind, loads it by the malformed name, and expects a refusal with
// the matching log line.
void TestORACatalog::badNames()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, line);
    ORAModel model(nullptr);
    MVCModel* object = nullptr;
    if (kind == "table")
        object = model.getNewTable(QPoint(0, 0));
    else if (kind == "view")
        object = model.getNewView(QPoint(0, 0));
    else if (kind == "sequence")
        object = model.getNewSequence();
    else if (kind == "domain")
        object = model.getNewDomain();
    else if (kind == "procedure")
        object = model.getNewProcedure();
    else if (kind == "function")
        object = model.getNewFunction();
    else
        object = model.getNewTrigger();
    // Created after the object, so that the captured lines come from the load.
    DebugLines log;
    // Starts as true so that the false expected below can only come from a loader.
    bool loaded = true;
    // The load is called through the base class of each kind. Procedures, functions and triggers
    // remain for the last branch, where they are cast to PMRoutine without a check, so a new kind
    // needs its own branch unless it derives from that class.
    if (auto* t = qobject_cast<PMTableBase*>(object))
        loaded = t->doLoad(session.connection, name);
    else if (auto* v = qobject_cast<PMView*>(object))
        loaded = v->doLoad(session.connection, name);
    else if (auto* s = qobject_cast<PMSequence*>(object))
        loaded = s->doLoad(session.connection, name);
    else if (auto* d = qobject_cast<PMDomain*>(object))
        loaded = d->doLoad(session.connection, name);
    else
        loaded = static_cast<PMRoutine*>(object)->doLoad(session.connection, name);
    QVERIFY(!loaded);
    // Only the last line has to match, and only its end, so earlier lines or a prefix do not
    // matter. On failure every captured line is printed.
    QVERIFY2(!log.lines.isEmpty() && log.lines.last().endsWith(line), qPrintable(log.lines.join('\n')));
    // Nothing changed but what the generic table reader does before.
    if (kind != "table")
        QCOMPARE(object->getName(), QString());
}

// Without a connection the name list is empty and the loads return false instead of using the null
// pointer.
void TestORACatalog::noConnection()
{
    ORAModel model(nullptr);
    QCOMPARE(model.getProcedureNames(nullptr), QStringList());
    QVERIFY(!model.doLoadReferences(nullptr, {"HR.EMP"}));
    PMSequence* s = model.getNewSequence();
    QVERIFY(!s->doLoad(nullptr, "HR.S"));
    // A well-formed name is set before the connection is needed, so it stays although the load
    // failed; a malformed name, as in badNames(), leaves the sequence unnamed.
    QCOMPARE(s->getName(), QString("HR.S"));
}

// The class with Q_OBJECT is declared in this source and not in a header, so the code moc
// generates for it has to be included here, after the declaration.
VT_TEST_MAIN(TestORACatalog)
#include "tst_oracatalog.moc"
