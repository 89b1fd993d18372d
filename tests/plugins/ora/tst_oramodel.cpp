// The Oracle plug-in as the main program meets it: loaded by the short name "ORA" through the
// component framework, its metadata table, the factory "Oracle" and the models it makes; the
// model's grammar, flags, default values, factories and element dispatch; the type maps to and
// from the logical model; and a model file that keeps what the dialect adds (sequence options,
// index columns, keys, references, domains, routines) across a save and a load.
#include "LMAttribute.h"
#include "LMModel.h"
#include "ORAColumn.h"
#include "ORAFixture.h"
#include "ORAIndex.h"
#include "ORASequence.h"
#include "PMCatalogForeignKey.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "PluginChecks.h"
#include "VtTest.h"

#include <QDomDocument>
#include <QTemporaryDir>

using namespace orafixture;
using namespace pluginchecks;

// Runs the Oracle dialect against fixed expectations, with no database connection. The tests share
// no member state: those that need a model build their own on the stack, so a grammar switched off
// in one cannot reach another. Table-driven tests take their rows from the slot of the same name
// ending in _data. Checks that hold for other dialects too are left to the pluginchecks and
// orafixture helpers, which get only the Oracle names and expected texts. The larger tests build a
// model, pass it through a file or a logical model, and compare what arrives with what was put in.
class TestORAModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots in this order. A slot ending in _data is no test of its own:
    // it fills the table for the slot it is named after, which then runs once per row.
    void metadataTable();
    void loadedByShortName();
    void newModel();
    void grammar();
    void grammarLookups_data();
    void grammarLookups();
    void factories();
    void elementDispatch_data();
    void elementDispatch();
    void domainMerge();
    void typeMaps_data();
    void typeMaps();
    void logicalTypes();
    void fileRoundTrip();
    void sequenceFlags_data();
    void sequenceFlags();
    void foreignKeyRows();
    void foreignKeyStatement();
};

namespace {
// Both tests of the plug-in's loading compare against this one record, so a changed text needs
// changing only here.
const Plugin plugin = {"ORA", "Oracle", "provides the Oracle physical model", "Oracle Physical Model"};
}

void TestORAModel::metadataTable()
{
    checkMetadataTable(plugin);
}

void TestORAModel::loadedByShortName()
{
    checkLoadedByShortName(plugin);
}

void TestORAModel::newModel()
{
    ORAModel model(nullptr);
    QCOMPARE(model.getHighlight(), QString("PL/SQL"));
    // The lists are compared entry by entry, so the order counts as well as the content.
    QCOMPARE(supported(model),
        QStringList({"views", "procedures", "functions", "sequences", "triggers", "domains", "references",
            "comments", "create comments", "create script comments"}));
    QCOMPARE(model.getCreateOption(), 56u);
    QCOMPARE(model.getColumnCreateOption(), 15u);
    QCOMPARE(defaultValues(model),
        QStringList({"<literal>", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "USER", "CURRENT_USER",
            "SESSION_USER", "SYSTEM_USER", "NULL"}));
    // Any grammar but the built-in one leaves no optional kind and no data type.
    model.setGrammar(PMModel::grammarNone);
    // This part has to stay last, because the switch takes away the flags and types that the
    // checks above read.
    QVERIFY(!model.getSupportsViews());
    QVERIFY(model.getDataTypes().isEmpty());
}

void TestORAModel::grammar()
{
    ORAModel model(nullptr);
    const QList<PMDataType*> types = model.getDataTypes();
    // A failed QCOMPARE leaves the test function, so the fixed positions used below, up to 23, are
    // reached only with a list of 24.
    QCOMPARE(types.size(), 24);
    QStringList names;
    QStringList syntaxes;
    for (PMDataType* type : types) {
        // One record can answer to several names. Joined with a bar they stay one entry, so
        // "DOUBLE PRECISION|NUMBER" is a single type with two names.
        names << type->listNames.join('|');
        syntaxes << type->stringSyntax;
    }
    QCOMPARE(names,
        QStringList({"CHAR", "VARCHAR2", "NCHAR", "NVARCHAR2", "DECIMAL", "DOUBLE PRECISION|NUMBER", "LONG",
            "DATE", "BINARY_FLOAT", "BINARY_DOUBLE", "TIMESTAMP", "TIMESTAMP WITH TIME ZONE",
            "TIMESTAMP WITH LOCAL TIME ZONE", "INTERVAL YEAR TO MONTH", "INTERVAL DAY TO SECOND", "RAW",
            "LONG RAW", "ROWID", "UROWID", "CLOB", "NCLOB", "BLOB", "BFILE", "XMLTYPE"}));
    // Entry i here belongs to entry i of the names. Position 4 is found as DECIMAL but written
    // NUMBER(p,s), and position 5 is found as DOUBLE PRECISION or NUMBER and written NUMBER, so a
    // type's name and its SQL text must not be mixed up.
    QCOMPARE(syntaxes,
        QStringList({"CHAR(n)", "VARCHAR2(n)", "NCHAR(n)", "NVARCHAR2(n)", "NUMBER(p,s)", "NUMBER", "LONG",
            "DATE", "BINARY_FLOAT", "BINARY_DOUBLE", "TIMESTAMP(p)", "TIMESTAMP(p)WITH TIME ZONE",
            "TIMESTAMP(p)WITH LOCAL TIME ZONE", "INTERVAL YEAR (p) TO MONTH", "INTERVAL DAY(pd)TO SECOND(ps)",
            "RAW(n)", "LONG RAW", "ROWID", "UROWID(n)", "CLOB", "NCLOB", "BLOB", "BFILE", "XMLTYPE"}));
    // The description is HTML, so its comparison signs have to arrive as entities.
    QCOMPARE(types.at(4)->stringDescription,
        QString("<B>NUMBER(p,s)</B><P>Number having precision <B>p</B> and scale <B>s</B>.(1 &lt;= <B>p</B> "
                "&lt;= 38; "
                "-84 &lt;= <B>s</B> &lt;= 127).</P>"));
    QCOMPARE(types.at(23)->stringDescription,
        QString("<B>XMLTYPE</B><P> XMLType datatype to handle XML data. </P>"));
    // Both sides are booleans: the alias must be set at position 5, the record with two names, and
    // be zero at each other position.
    for (int i = 0; i < types.size(); ++i)
        QCOMPARE(types.at(i)->nAlias != 0, i == 5);
    // The grammar goes to the file with the second name of the sixth record.
    QDomDocument doc;
    // The grammar is written below an element that the caller supplies. Hanging that element in
    // the document first is what makes the output show up in doc.toString().
    QDomElement root = doc.createElement("root");
    doc.appendChild(root);
    QVERIFY(model.doSaveGrammar(&doc, &root));
    // One hit in the whole document means that the 23 records without a second name write no such
    // attribute at all, not an empty one.
    QCOMPARE(doc.toString().count("Name2="), 1);
    QVERIFY(doc.toString().contains("Name2=\"NUMBER\""));
}

void TestORAModel::grammarLookups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("syntax"); // empty: not found

    // Shows two rules at once: the second name finds its record, and the case of the letters does
    // not matter.
    QTest::newRow("alias") << "number"
                           << "NUMBER";
    QTest::newRow("first name") << "DOUBLE PRECISION"
                                << "NUMBER";
    QTest::newRow("decimal") << "DECIMAL"
                             << "NUMBER(p,s)";
    // Only names are searched. The same record is found as DECIMAL, but its syntax text gives a
    // null pointer.
    QTest::newRow("syntax is no name") << "NUMBER(p,s)"
                                       << "";
    QTest::newRow("interval") << "interval day to second"
                              << "INTERVAL DAY(pd)TO SECOND(ps)";
}

void TestORAModel::grammarLookups()
{
    QFETCH(QString, name);
    QFETCH(QString, syntax);
    ORAModel model(nullptr);
    PMDataType* type = model.getDataType(name);
    // A lookup that fails becomes a null QString, which Qt treats as equal to the empty text in
    // the table, so one comparison serves both outcomes.
    QCOMPARE(type ? type->stringSyntax : QString(), syntax);
}

void TestORAModel::factories()
{
    ORAModel model(nullptr);
    DebugLines log;
    // The dialect makes no derived tables. This factory returns null without a debug line, unlike
    // the refusals at the end of this test.
    QVERIFY(!model.getNewTableDerived(QPoint(1, 1)));
    QCOMPARE(log.lines, QStringList());
    // The factories return base class pointers, so the test asks the meta-object for the class
    // made at run time. That works only while each Oracle class carries Q_OBJECT; without it the
    // name of the nearest base class that has the macro would come back.
    QCOMPARE(model.getNewTable(QPoint(0, 0))->metaObject()->className(), "ORATable");
    QCOMPARE(model.getNewView(QPoint(0, 0))->metaObject()->className(), "ORAView");
    QCOMPARE(model.getNewReference(QPoint(0, 0))->metaObject()->className(), "ORAReference");
    QCOMPARE(model.getNewProcedure()->metaObject()->className(), "ORAProcedure");
    QCOMPARE(model.getNewFunction()->metaObject()->className(), "ORAFunction");
    QCOMPARE(model.getNewDomain()->metaObject()->className(), "ORADomain");
    QCOMPARE(model.getNewSequence()->metaObject()->className(), "ORASequence");
    QCOMPARE(model.getNewTrigger()->metaObject()->className(), "ORATrigger");
    // Columns, indexes and keys are made by their table, and index columns by their index, so the
    // dialect's classes have to hand the choice of class down at each level.
    PMTableNormal* t = model.getNewTable(QPoint(0, 0));
    QCOMPARE(t->getNewColumn()->metaObject()->className(), "ORAColumn");
    PMIndex* i = t->getNewIndex();
    QCOMPARE(i->metaObject()->className(), "ORAIndex");
    QCOMPARE(i->getNewIndexColumn()->metaObject()->className(), "ORAIndexColumn");
    QCOMPARE(t->getNewKey()->metaObject()->className(), "ORAKey");
    // Without the grammar the kinds are refused, each with its line.
    model.setGrammar(PMModel::grammarNone);
    QVERIFY(!model.getNewView(QPoint(0, 0)));
    QVERIFY(!model.getNewSequence());
    // The log is not emptied in between, so a count of two also proves that the successful calls
    // above wrote nothing.
    QCOMPARE(log.lines.size(), 2);
    // The pattern accepts any source line number, so edits that move the code in ORAModel.cpp do
    // not break the test.
    QVERIFY(QRegularExpression("^ORAModel.cpp:\\d+ allocating View, but model does not support it$")
                .match(log.lines.at(0))
                .hasMatch());
    QVERIFY(QRegularExpression("^ORAModel.cpp:\\d+ allocating Sequence, but model does not support it$")
                .match(log.lines.at(1))
                .hasMatch());
    // Tables are no optional kind: they can still be made without a grammar.
    QVERIFY(model.getNewTable(QPoint(0, 0)));
}

void TestORAModel::elementDispatch_data()
{
    // The helper also has to declare the columns "tag" and "className", since the rows below and
    // the QFETCH calls rely on them and nothing here adds them.
    addDispatchRows({"ORATable", "ORAReference", "ORAView", "ORADomain", "ORASequence", "ORAProcedure",
        "ORAFunction", "ORATrigger"});
    // An empty class name marks a tag that the model must not turn into an object.
    QTest::newRow("another dialect's table") << "MYTable"
                                             << "";
    // The prefix alone is not enough: this tag carries the dialect's own, yet there is no class
    // for it, in line with the factory that returns null.
    QTest::newRow("derived table") << "ORATableDerived"
                                   << "";
}

void TestORAModel::elementDispatch()
{
    QFETCH(QString, tag);
    QFETCH(QString, className);
    ORAModel model(nullptr);
    DebugLines log;
    checkElementDispatch(model, tag, className);
    // A tag that is not taken is passed over in silence, whereas a refused factory writes a line.
    if (className.isEmpty())
        QCOMPARE(log.lines, QStringList());
}

void TestORAModel::domainMerge()
{
    ORAModel model(nullptr);
    checkDomainMerge(model, "ORADomain", "AMOUNT");
}

void TestORAModel::typeMaps_data()
{
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<QString>("back"); // the Oracle type after a trip to the logical model and back

    // For these types the two maps are inverse to each other, so the trip ends where it began.
    for (const char* same : {"CHAR", "VARCHAR2", "NCHAR", "NVARCHAR2", "NCLOB", "DECIMAL", "DOUBLE PRECISION",
             "CLOB", "DATE", "TIMESTAMP", "TIMESTAMP WITH TIME ZONE", "INTERVAL YEAR TO MONTH",
             "INTERVAL DAY TO SECOND", "RAW", "BLOB"})
        QTest::newRow(same) << same << same;
    // Long texts and binaries come back as large objects: a table may hold only one LONG column.
    QTest::newRow("LONG") << "LONG"
                          << "CLOB";
    QTest::newRow("LONG RAW") << "LONG RAW"
                              << "BLOB";
    // Several Oracle types can share one logical type, but the way back yields a single one.
    // NUMBER, BINARY_FLOAT and BINARY_DOUBLE therefore all return as DOUBLE PRECISION, the grammar
    // record whose SQL text is NUMBER.
    QTest::newRow("NUMBER") << "NUMBER"
                            << "DOUBLE PRECISION";
    QTest::newRow("BINARY_FLOAT") << "BINARY_FLOAT"
                                  << "DOUBLE PRECISION";
    QTest::newRow("BINARY_DOUBLE") << "BINARY_DOUBLE"
                                   << "DOUBLE PRECISION";
    QTest::newRow("XMLTYPE") << "XMLTYPE"
                             << "CLOB";
    QTest::newRow("ROWID") << "ROWID"
                           << "VARCHAR2";
    QTest::newRow("UROWID") << "UROWID"
                            << "VARCHAR2";
    QTest::newRow("BFILE") << "BFILE"
                           << "BLOB";
    QTest::newRow("local time zone") << "TIMESTAMP WITH LOCAL TIME ZONE"
                                     << "TIMESTAMP WITH TIME ZONE";
    // VARCHAR is no key of the first map, so value() yields an empty string, and looking that up
    // in the second map must yield an empty string again.
    QTest::newRow("no such type") << "VARCHAR"
                                  << "";
}

void TestORAModel::typeMaps()
{
    QFETCH(QString, oracle);
    QFETCH(QString, back);
    const QString logical = ORAColumn::getORAToLogical().value(oracle);
    // Only the two ends are compared. The logical name in the middle may change as long as both
    // maps change together.
    QCOMPARE(ORAColumn::getLogicalToORA().value(logical), back);
}

// A model crosses to the logical model and back through the two tables: the columns and the
// domain keep their types where both tables agree; a type outside the grammar is reported once
// and goes across unchanged.
void TestORAModel::logicalTypes()
{
    ORAModel model(nullptr);
    model.setName("m");
    PMTableNormal* t = table(model, "T");
    column(t, "A", "VARCHAR2", "20");
    column(t, "B", "BINARY_FLOAT");
    // The grammar has VARCHAR2 but no VARCHAR, so this column provides the unknown type that the
    // warning below is about.
    column(t, "C", "VARCHAR");
    PMDomain* domain = model.getNewDomain();
    domain->setName("NAME_T");
    domain->setDataType("NVARCHAR2");

    LMModel logical(nullptr);
    LogicalParts parts;
    // The list holds the logical types of A, B and C in that order, and VARWCHAR is the domain's.
    // A reaches VARCHAR through the map and C because its text is passed on, so afterwards only
    // the length of 20 tells the two apart.
    checkToLogical(model, logical, "Unknown data type VARCHAR", QStringList({"VARCHAR", "FLOAT", "VARCHAR"}),
        "VARWCHAR", parts, "WARNING");
    // A failed check inside a helper leaves only the helper. Without this test the code would go
    // on and use parts.entity, which may not have been filled.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(parts.entity->getAttributes().front()->getLength(), QString("20"));

    // A model of the same database takes each type back as it was written.
    {
        ORAModel same(nullptr);
        QVERIFY(same.doLoad(&logical));
        QCOMPARE(columnTypes(same, {"A", "B", "C"}, [](PMColumn* c) { return c->getDataType(); }),
            QStringList({"VARCHAR2", "BINARY_FLOAT", "VARCHAR"}));
    }
    // Has to follow the block above, which needs the logical model as the first crossing left it.
    // From here on the types must come through the map: B arrived as BINARY_FLOAT above, but now
    // goes from FLOAT to DOUBLE PRECISION and is written NUMBER.
    asAnotherDatabase(logical);
    ORAModel back(nullptr);
    QVERIFY(back.doLoad(&logical));
    auto* backDomain = static_cast<PMDomain*>(onlyModel(back, "PMDomain"));
    QVERIFY(backDomain);
    QCOMPARE(backDomain->getDataType(), QString("NVARCHAR2"));
    // A VARCHAR2 without a length, which Oracle refuses, becomes a CLOB.
    QCOMPARE(columnTypes(back, {"A", "B", "C"}, [](PMColumn* c) { return c->getDataTypeWithArgs(); }),
        QStringList({"VARCHAR2(20)", "NUMBER", "CLOB"}));
}

void TestORAModel::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.ORAModel");
    const QString second = dir.filePath("second.ORAModel");
    // Declared outside the block because the text has to outlive the model it is taken from. That
    // model is gone before the file is read, so nothing in the loaded one can come from it.
    QString script;
    {
        ORAModel model(nullptr);
        PMTableNormal* dept = table(model, "HR.DEPT", QRect(300, 10, 160, 120));
        column(dept, "ID", "DECIMAL", "10", "0", true);
        key(dept, "PK_DEPT", 1, {"ID"});
        PMTableNormal* emp = table(model, "HR.EMP");
        column(emp, "ID", "DECIMAL", "10", "0", true);
        column(emp, "NAME", "VARCHAR2", "40")->setComment("the employee's name");
        column(emp, "DEPT_ID", "DECIMAL", "10", "0");
        key(emp, "PK_EMP", 1, {"ID"});
        PMIndex* byName = index(emp, "IDX_EMP_NAME", {"NAME", "ID"}, true);
        static_cast<PMIndexColumn*>(byName->getModels(QString(), QString(), "PMIndexColumn", -1).front())
            ->setOrder("DESC");
        PMKey* fk = foreignKey(model, emp, dept, "FK_EMP_DEPT", {{"DEPT_ID", "ID"}});
        fk->setOnDelete("CASCADE");
        fk->setDeferrable(true);
        // The factory's return type is the base class, and the cast is not checked at run time; it
        // relies on the class that the factories test confirms.
        auto* s = static_cast<ORASequence*>(model.getNewSequence());
        s->setName("HR.EMP_SEQ");
        // The sequence options are texts, not numbers. This one exceeds a 32-bit integer, the next
        // has a sign and leading zeros, and the increment is no number at all; each shows a
        // different way in which a conversion could lose something.
        s->setMax("9999999999999");
        s->setMin("+007");
        s->setInc("step");
        s->setCycle(true);
        s->setOrder(true);
        PMDomain* d = model.getNewDomain();
        d->setName("HR.AMOUNT");
        d->setLength("12");
        d->setPrecision1("12");
        d->setScale("2");
        d->setDataType("DECIMAL");
        PMView* v = model.getNewView(QPoint(0, 300));
        // The defaults are loaded before the name and the definition are set, so that they cannot
        // replace either.
        v->doLoadDefaults();
        v->setName("HR.EMP_V");
        v->setDef("SELECT ID FROM HR.EMP");
        PMProcedure* p = model.getNewProcedure();
        p->setName("HR.P");
        p->setDef("PROCEDURE P IS BEGIN NULL; END;");
        PMTrigger* trg = model.getNewTrigger();
        trg->setName("HR.TRG");
        trg->setDef("TRG BEFORE INSERT ON HR.EMP BEGIN NULL; END;");
        QVERIFY(model.doDataWrite(first));
        // The statements are joined in a fixed order of objects, which the loaded model has to
        // repeat below for the two texts to be comparable.
        script = emp->getSQLCreate(false) + dept->getSQLCreate(false) + s->getSQLCreate(false)
            + d->getSQLCreate(false) + v->getSQLCreate(false) + p->getSQLCreate(false)
            + trg->getSQLCreate(false);
    }
    ORAModel loaded(nullptr);
    QVERIFY(loaded.doDataRead(first));
    // With the first two arguments empty, the search finds objects of the class at any depth, so
    // columns, keys and index columns are counted over all tables.
    auto count = [&loaded](const char* className) {
        return loaded.getModels(QString(), QString(), className, -1).size();
    };
    // QCOMPARE wants the same type on both sides, hence the size_t around the expected counts.
    QCOMPARE(count("ORATable"), size_t(2));
    // One column of DEPT and three of EMP. The three keys below are the two primary keys and the
    // foreign key, and the two index columns are NAME and ID.
    QCOMPARE(count("ORAColumn"), size_t(4));
    QCOMPARE(count("ORAKey"), size_t(3));
    QCOMPARE(count("ORAIndex"), size_t(1));
    QCOMPARE(count("ORAIndexColumn"), size_t(2));
    QCOMPARE(count("ORAReference"), size_t(1));
    QCOMPARE(count("ORASequence"), size_t(1));
    QCOMPARE(count("ORADomain"), size_t(1));
    QCOMPARE(count("ORAView"), size_t(1));
    QCOMPARE(count("ORAProcedure"), size_t(1));
    QCOMPARE(count("ORATrigger"), size_t(1));
    auto* s = static_cast<ORASequence*>(loaded.getModels(QString(), QString(), "ORASequence", -1).front());
    QCOMPARE(s->getMax(), QString("9999999999999"));
    // Set as "+007": a minimum that reads as a number comes back in its plain form, while the
    // increment "step" comes back as it was.
    QCOMPARE(s->getMin(), QString("7"));
    QCOMPARE(s->getInc(), QString("step"));
    QVERIFY(s->getCycle());
    QVERIFY(s->getOrder());
    // Looks a table up by name, because with two tables in the model the first hit of an open
    // search could be either.
    auto one = [&loaded](const char* name) {
        return static_cast<PMTableNormal*>(loaded.getModels(name, QString(), "ORATable", -1).front());
    };
    QString again = one("HR.EMP")->getSQLCreate(false) + one("HR.DEPT")->getSQLCreate(false);
    for (const char* kind : {"ORASequence", "ORADomain", "ORAView", "ORAProcedure", "ORATrigger"})
        again += loaded.getModels(QString(), QString(), kind, -1).front()->getSQLCreate(false);
    // The minimum is the one permitted difference between the scripts, so the expected text is
    // adjusted for it and the rest must match to the character.
    QCOMPARE(again, script.replace("MINVALUE +007", "MINVALUE 7"));
    QVERIFY(loaded.doDataWrite(second));
    // The first file was written from a model holding "+007" and the second from one holding "7".
    // They can agree only if the number already takes its plain form when it is written.
    QVERIFY(pmfixture::sameFiles(first, second, "ora-model"));
    QVERIFY(pmfixture::streamedAsDocument(loaded, dir.filePath("streamed.ORAModel"), "ora-streamed"));
}

void TestORAModel::sequenceFlags_data()
{
    QTest::addColumn<QString>("cycle"); // null: no attribute
    QTest::addColumn<bool>("expected");

    // A null QString and the empty one in the next row are different here: the null one leaves the
    // attribute out, the empty one writes it without a value. Both must read as false.
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("one") << "1" << true;
    // A number other than zero sets the flag, not just 1, while a text that is no number counts as
    // zero.
    QTest::newRow("two") << "2" << true;
    QTest::newRow("no number") << "yes" << false;
}

void TestORAModel::sequenceFlags()
{
    QFETCH(QString, cycle);
    QFETCH(bool, expected);
    ORAModel model(nullptr);
    QDomDocument doc;
    QDomElement element = doc.createElement("ORASequence");
    element.setAttribute("Name", "S");
    element.setAttribute("Inc", "x1");
    // Both attributes get the same text, so one row covers both flags.
    if (!cycle.isNull()) {
        element.setAttribute("Cycle", cycle);
        element.setAttribute("Order", cycle);
    }
    MVCModel* object = nullptr;
    bool reused = false;
    QVERIFY(model.doLoadObject(&object, &reused, &element, false));
    auto* s = static_cast<ORASequence*>(object);
    QCOMPARE(s->getCycle(), expected);
    QCOMPARE(s->getOrder(), expected);
    QCOMPARE(s->getInc(), QString("x1"));
}

// The rows of the foreign-key statement as the reference loading reads them: position 1 starts a
// key with its options, later positions add pairs, and a row that cannot be read is skipped.
void TestORAModel::foreignKeyRows()
{
    // Builds the 13 fields of a row in the order of the statement's result. The reader goes by
    // position, so a field moved here or in the statement would be taken for another.
    auto row = [](const char* name, const char* child, const char* parent, const char* rule,
                   const char* deferrable, const char* deferred, const char* position) {
        return QStringList({name, "HR", "EMP", child, "HR", "DEPT", parent, "PK_DEPT", rule, "ENABLED",
            deferrable, deferred, position});
    };
    // FK_A yields two pairs. FK_B keeps only its first, since its second row has no child column
    // and its third no position.
    const QList<QStringList> rows = {
        row("FK_A", "DEPT_ID", "ID", "CASCADE", "DEFERRABLE", "DEFERRED", "1"),
        row("FK_A", "DEPT_NO", "NO", "CASCADE", "DEFERRABLE", "DEFERRED", "2"),
        row("FK_B", "BOSS", "ID", "NO ACTION", "NOT DEFERRABLE", "IMMEDIATE", "1"),
        row("FK_B", "", "NO", "NO ACTION", "NOT DEFERRABLE", "IMMEDIATE", "2"),
        row("FK_B", "X", "Y", "NO ACTION", "NOT DEFERRABLE", "IMMEDIATE", ""),
        // A first row that cannot be read: its key is not read, and neither are the rows after it.
        row("FK_C", "", "ID", "SET NULL", "DEFERRABLE", "IMMEDIATE", "1"),
        row("FK_C", "C2", "NO", "SET NULL", "DEFERRABLE", "IMMEDIATE", "2"),
    };
    QList<PMCatalogForeignKey> keys;
    // Carries over from call to call whether the latest first row opened a key. Without it the
    // readable second row of FK_C would be added to FK_B, the last key in the list.
    bool current = false;
    for (const QStringList& r : rows)
        ORAModel::doAddForeignKeyRow(r, keys, &current);
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys.at(0).name, QString("FK_A"));
    QCOMPARE(keys.at(0).parentSchema, QString("HR"));
    QCOMPARE(keys.at(0).parentTable, QString("DEPT"));
    // The outer parentheses keep the commas of the template arguments and braces from splitting
    // the macro's arguments.
    QCOMPARE(keys.at(0).columns, (QList<QPair<QString, QString>>({{"DEPT_ID", "ID"}, {"DEPT_NO", "NO"}})));
    QCOMPARE(keys.at(0).onDelete, QString("CASCADE"));
    QCOMPARE(keys.at(0).deferrable, 1);
    QVERIFY(keys.at(0).deferred);
    QCOMPARE(keys.at(1).name, QString("FK_B"));
    QCOMPARE(keys.at(1).columns, (QList<QPair<QString, QString>>({{"BOSS", "ID"}})));
    // "NO ACTION" and a key that is not deferrable leave the key's own settings.
    QCOMPARE(keys.at(1).onDelete, QString());
    // The setting has more than two states: 1 is deferrable, as for FK_A, and -1 means that the
    // catalog gives nothing to set.
    QCOMPARE(keys.at(1).deferrable, -1);
    QVERIFY(!keys.at(1).deferred);
}

// The foreign keys of one table: owner and table name as positional parameters, the table name
// compared exactly (a pattern would take the keys of tables that "_" or "%" match), each dictionary
// view narrowed by them (the referenced key's columns by owner, beside the constraint's name).
void TestORAModel::foreignKeyStatement()
{
    // Folds line breaks and runs of spaces into single spaces, so the checks below do not depend
    // on how the statement is laid out.
    const QString sql = ORAModel::getForeignKeysSQL().simplified();
    QVERIFY(sql.startsWith("SELECT UNIQUE a.constraint_name AS constraint, a.owner AS fk_owner,"));
    // Alias a is the constraint, b the columns of the key it refers to and c the columns of the
    // table itself.
    QVERIFY(sql.contains("FROM all_constraints a, all_cons_columns b, all_cons_columns c WHERE "));
    QVERIFY(sql.contains("a.r_constraint_name=b.constraint_name"));
    // The values must be bound in this order: owner, table, owner, table, owner, so HR, EMP, HR,
    // EMP, HR. The sorting matters as much: it keeps the rows of a key together with position 1
    // first, which the row reader needs to open the key before adding pairs.
    QVERIFY(sql.contains(
        "AND a.owner=UPPER(?) AND a.table_name=UPPER(?) AND c.owner=UPPER(?) "
        "AND c.table_name=UPPER(?) AND b.owner=UPPER(?) ORDER BY a.constraint_name, c.position"));
    QVERIFY(!sql.contains("LIKE"));
    // Positional parameters are matched by count, so a further question mark anywhere in the text
    // would shift or break the binding.
    QCOMPARE(sql.count('?'), 5);
    ORAModel model(nullptr);
    QList<PMCatalogForeignKey> keys;
    // Without a connection the loading must report failure rather than an empty list of keys that
    // looks like success.
    QVERIFY(!model.doLoadForeignKeys(nullptr, QString(), "HR", "EMP", keys));
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included below
// it; otherwise the meta-object through which Qt Test finds the slots would be missing when
// linking.
VT_TEST_MAIN(TestORAModel)
#include "tst_oramodel.moc"
