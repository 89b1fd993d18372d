// The MySQL plug-in as the main program meets it: loaded by the short name "MY" through the
// component framework, its metadata table, the factory "MySQL" and the models it makes; the
// model's grammar, flags, options, factories, validation rules and element dispatch; the type
// maps; and model files that keep what the dialect adds (column flags, table options, full-text
// indexes with prefix lengths, view check options) across a save and a load.
#include "FGWProperty.h"
#include "LMModel.h"
#include "MYColumn.h"
#include "MYDomain.h"
#include "MYIndex.h"
#include "MYModel.h"
#include "MYTable.h"
#include "MYView.h"
#include "PMDataType.h"
#include "PMFixture.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMTrigger.h"
#include "PMView.h"
#include "PluginChecks.h"
#include "VtTest.h"

#include <QDomDocument>
#include <QTemporaryDir>

using namespace pmfixture;
using namespace pluginchecks;

// QtTest runs each private slot as a test. A slot with the suffix _data runs before its namesake
// and fills the rows, and the namesake then runs once per row. Tests that need a model build their
// own, so no test depends on what another left behind, and only the constant plugin is shared.
class TestMYModel : public QObject
{
    Q_OBJECT

private slots:
    void metadataTable();
    void loadedByShortName();
    void newModel();
    void grammar();
    void factories();
    void elementDispatch_data();
    void elementDispatch();
    void domainMerge();
    void validationRules();
    void autoIncrementRule_data();
    void autoIncrementRule();
    void typeMaps_data();
    void typeMaps();
    void logicalTypes();
    void columnFlags();
    void tableOptionFlags_data();
    void tableOptionFlags();
    void indexElements();
    void fileRoundTrip();
};

namespace {
// Handed as it stands to both helper checks. The double space in the third string is part of the
// expected text, so tidying it changes what is checked.
const Plugin plugin = {"MY", "MySQL", "provides the MySql  physical model", "MySql Physical Model"};
}

void TestMYModel::metadataTable()
{
    checkMetadataTable(plugin);
}

void TestMYModel::loadedByShortName()
{
    checkLoadedByShortName(plugin);
}

void TestMYModel::newModel()
{
    MYModel model(nullptr);
    QCOMPARE(model.getHighlight(), QString("MY/SQL"));
    // Both option values are compared as whole numbers, so a change to any single default bit
    // shows up here.
    QCOMPARE(model.getCreateOption(), 59u);
    QCOMPARE(model.getColumnCreateOption(), 9u);
    QCOMPARE(defaultValues(model), QStringList({"<default value>", "NULL"}));
    // The comparison is sensitive to order as well as content. Derived tables and sequences are
    // absent from the list, which agrees with the two factories below that return null.
    QCOMPARE(supported(model),
        QStringList({"views", "procedures", "functions", "triggers", "references", "comments",
            "create comments", "create script comments"}));
    // For a kind the dialect lacks, the factory gives null instead of a generic object, so a
    // caller has to test the result before using it.
    QVERIFY(!model.getNewTableDerived(QPoint(0, 0)));
    QVERIFY(!model.getNewSequence());
    PMDomain* domain = model.getNewDomain();
    domain->setName("amount");
    // The lookup finds nothing with this second argument, although the same model has just made a
    // domain of exactly this name.
    QVERIFY(!model.getDomain("amount", true));
    QCOMPARE(domain->metaObject()->className(), "MYDomain");
}

void TestMYModel::grammar()
{
    MYModel model(nullptr);
    const QList<PMDataType*> types = model.getDataTypes();
    // The checks below address types by position, so the order of the grammar matters: inserting a
    // type in front shifts the entries at 1, 6, 8, 12 and 14.
    QCOMPARE(types.size(), 32);
    QCOMPARE(types.first()->listNames, QStringList("TINYINT"));
    QCOMPARE(types.last()->listNames, QStringList("SET"));
    QCOMPARE(types.at(1)->stringDescription, QString("<B>BIT</B><P>Synonym for TINYINT(1)</P>"));
    QCOMPARE(types.at(12)->stringSyntax, QString("DECIMAL(n,s)"));
    QCOMPARE(types.at(14)->stringDescription,
        QString("<B>NUMERIC</B><P>Synonym for DECIMAL.</P> <B>n</B> Indicates the maximum display size. The "
                "maximum "
                "legal display size is 255."));
    // One entry can describe several spellings. FLOAT(p) and FLOAT(n,s) share entry 8, with their
    // descriptions joined into one text.
    QVERIFY(types.at(8)->stringDescription.startsWith("<B>FLOAT(p)</B><P>"));
    QVERIFY(types.at(8)->stringDescription.contains("</P><B>FLOAT(n,s)</B><P>"));
    for (PMDataType* type : types) {
        QCOMPARE(type->listNames.size(), 1);
        // NUMERIC is let through because its text goes on after the closing paragraph tag with a
        // remark on n, as compared in full above.
        QVERIFY(type->stringDescription.endsWith("</P>") || type->listNames.first() == "NUMERIC");
        QString syntax = type->stringSyntax;
        // A syntax has to parse back to the one name of its own entry, so the arguments in a form
        // such as DECIMAL(n,s) must be dropped.
        QCOMPARE(model.parseDataType(syntax), type->listNames.first());
    }
    // Lookup ignores case but wants the bare name: "integer" finds entry 6, while "DECIMAL(n,s)"
    // finds nothing. Text with arguments has to go through parseDataType first.
    QCOMPARE(model.getDataType("integer"), types.at(6));
    QVERIFY(!model.getDataType("DECIMAL(n,s)"));
    const QStringList parsed = model.getDataTypesParsed();
    // One longer than the 32 types, with an empty string at position 0. An index into this list
    // must therefore not be used for the list of types.
    QCOMPARE(parsed.size(), 33);
    QCOMPARE(parsed.at(0), QString());
    QCOMPARE(parsed.at(11), QString("DOUBLE PRECISION"));
}

void TestMYModel::factories()
{
    // Declared before the model so that it is destroyed after it, since the model is given a
    // pointer to the tree's project. The model must also be shown in the tree before objects are
    // made, because shownUnder checks where they appear.
    ProjectTree tree;
    MYModel model(&tree.project);
    tree.show(model);
    PMTableNormal* t = table(model, "t");
    QCOMPARE(t->metaObject()->className(), "MYTable");
    QVERIFY(shownUnder(t, model.getFolderTables()));
    QVERIFY(shownUnder(model.getNewView(QPoint(0, 0)), model.getFolderViews()));
    QVERIFY(shownUnder(model.getNewTrigger(), model.getFolderTriggers()));
    QVERIFY(shownUnder(model.getNewDomain(), model.getFolderDomains()));
    QCOMPARE(model.getNewReference(QPoint(0, 0))->metaObject()->className(), "MYReference");
    QCOMPARE(model.getNewProcedure()->metaObject()->className(), "MYProcedure");
    QCOMPARE(model.getNewFunction()->metaObject()->className(), "MYFunction");
    QCOMPARE(t->getNewKey()->metaObject()->className(), "MYKey");
    QCOMPARE(t->getNewColumn()->metaObject()->className(), "MYColumn");
    // The factory returns a base pointer and static_cast checks nothing at run time, so this
    // relies on the table making a MYIndex. The same holds for the other casts in these tests.
    auto* index = static_cast<MYIndex*>(t->getNewIndex());
    QVERIFY(!index->getFullText());
    auto* indexColumn = static_cast<MYIndexColumn*>(index->getNewIndexColumn());
    // The prefix length is held as text, and an empty string means that none has been given.
    QVERIFY(indexColumn->getLength().isEmpty());
    QVERIFY(shownUnder(indexColumn, index));
}

void TestMYModel::elementDispatch_data()
{
    // This call has to come first: it must set up the tag and className columns that
    // elementDispatch fetches, since newRow needs its columns in place.
    addDispatchRows(
        {"MYTable", "MYReference", "MYView", "MYDomain", "MYFunction", "MYProcedure", "MYTrigger"});
    // A generic tag is accepted as well and still yields the dialect's own table class.
    QTest::newRow("generic table") << "PMTableNormal"
                                   << "MYTable";
    // An empty class name is the expectation for a tag the model does not know. It fits newModel,
    // where getNewSequence gives null.
    QTest::newRow("unknown") << "MYSequence"
                             << "";
}

void TestMYModel::elementDispatch()
{
    QFETCH(QString, tag);
    QFETCH(QString, className);
    MYModel model(nullptr);
    checkElementDispatch(model, tag, className);
}

void TestMYModel::domainMerge()
{
    MYModel model(nullptr);
    checkDomainMerge(model, "MYDomain", "amount");
}

// The MySQL rule set: the column's rules end with the auto-increment rule, and no rules of
// sequences, routines, triggers, views or inheritance lines.
void TestMYModel::validationRules()
{
    MYModel model(nullptr);
    // Fills the list that getValidationList returns, so it has to run before the names are read.
    // The test empties the list again at its end.
    model.getValidations(MVCModel::validationLevelHigh);
    QStringList names;
    for (FGWProperty* property : *model.getValidationList())
        names << property->getName();
    const int autoInc = names.indexOf("Column data type invalid for auto-inc. Try INTEGER.");
    // Greater than zero, not just found: indexOf gives -1 for a missing name, and position 0 would
    // make the look at the preceding rule go out of range.
    QVERIFY(autoInc > 0);
    QVERIFY(names.at(autoInc - 1).startsWith("Column"));
    QVERIFY(names.at(autoInc + 1).startsWith("Key"));
    // A rule's full name doubles as the key to its setting, so rewording the message also changes
    // the key.
    QCOMPARE(model.getValidationPropertyValue("Column data type invalid for auto-inc. Try INTEGER."),
        QString("Error"));
    for (const QString& name : names) {
        for (const char* other : {"Sequence", "Procedure", "Function", "Trigger", "View", "Inherit"})
            QVERIFY2(!name.startsWith(other), qPrintable(name));
    }
    model.doClearValidationList();
}

void TestMYModel::autoIncrementRule_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("reported");
    // Being a whole-number type is not enough to pass: TINYINT and BIGINT are reported just like
    // VARCHAR, and only INT and INTEGER go through.
    QTest::newRow("INT") << "INT" << false;
    QTest::newRow("INTEGER") << "INTEGER" << false;
    QTest::newRow("TINYINT") << "TINYINT" << true;
    QTest::newRow("BIGINT") << "BIGINT" << true;
    QTest::newRow("VARCHAR") << "VARCHAR" << true;
}

void TestMYModel::autoIncrementRule()
{
    QFETCH(QString, type);
    QFETCH(bool, reported);
    MYModel model(nullptr);
    // The lowest level is enough to bring in the auto-increment rule, and it must be loaded before
    // the column is validated.
    model.getValidations(MVCModel::validationLevelLow);
    auto* c = static_cast<MYColumn*>(column(table(model, "t"), "id", type));
    c->setAutoInc(true);
    // The spy has to exist before doValidate, because it records only signals emitted after it is
    // connected.
    QSignalSpy findings(c, &MVCModel::signalMessageValidate);
    c->doValidate(FGWObjectPathItem::enumValueTypes(0), FGWObjectPathList());
    // Counts exact matches instead of all findings, since other rules may report on the same
    // column. A rule that fired twice would give 2 and fail too. The text is the third signal
    // argument: the rule's name followed by the column's name in brackets.
    int count = 0;
    for (const QList<QVariant>& finding : findings)
        count
            += finding.at(2).toString() == "Column data type invalid for auto-inc. Try INTEGER. (id)" ? 1 : 0;
    QCOMPARE(count, reported ? 1 : 0);
    // Switched off: no finding.
    model.setValidationPropertyValue("Column data type invalid for auto-inc. Try INTEGER.", QString());
    // Drops what the first run recorded. Otherwise the old finding for a type such as BIGINT would
    // fail the loop below.
    findings.clear();
    c->doValidate(FGWObjectPathItem::enumValueTypes(0), FGWObjectPathList());
    for (const QList<QVariant>& finding : findings)
        QVERIFY(!finding.at(2).toString().startsWith("Column data type invalid for auto-inc. Try INTEGER."));
    model.doClearValidationList();
}

// The last column is what the MySQL name maps back to, which need not be the logical name the row
// began with. The maps are not inverses: WCHAR becomes CHAR and stays CHAR, and UTCDATETIME
// becomes DATETIME and returns as TIMESTAMP.
void TestMYModel::typeMaps_data()
{
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("mysql");
    QTest::addColumn<QString>("back");
    QTest::newRow("wide char") << "WCHAR"
                               << "CHAR"
                               << "CHAR";
    QTest::newRow("guid") << "GUID"
                          << "CHAR"
                          << "CHAR";
    QTest::newRow("long wide") << "LONGWVARCHAR"
                               << "LONGTEXT"
                               << "LONG VARCHAR";
    QTest::newRow("double") << "DOUBLE PRECISION"
                            << "DOUBLE"
                            << "DOUBLE PRECISION";
    QTest::newRow("utc date time") << "UTCDATETIME"
                                   << "DATETIME"
                                   << "TIMESTAMP";
    QTest::newRow("truth value") << "BIT"
                                 << "BOOL"
                                 << "BIT";
    // An interval as its text.
    QTest::newRow("interval") << "INTERVAL DAY TO SECOND"
                              << "VARCHAR"
                              << "VARCHAR";
    // A binary keeps its length (a long one is a LONGBLOB, doAdaptLogicalType).
    QTest::newRow("varbinary") << "VARBINARY"
                               << "VARBINARY"
                               << "VARBINARY";
    QTest::newRow("binary") << "BINARY"
                            << "BINARY"
                            << "BINARY";
    QTest::newRow("long binary") << "LONG VARBINARY"
                                 << "LONGBLOB"
                                 << "LONG VARBINARY";
    // Keys match in exact case, so "char" is not found and the lookup gives an empty string.
    QTest::newRow("lower case unknown") << "char"
                                        << ""
                                        << "";
}

void TestMYModel::typeMaps()
{
    QFETCH(QString, logical);
    QFETCH(QString, mysql);
    QFETCH(QString, back);
    // The way back starts from the expected MySQL name, not from the result of the first lookup,
    // so each map is tested by itself.
    QCOMPARE(MYColumn::getLogicalToMY().value(logical), mysql);
    QCOMPARE(MYColumn::getMYToLogical().value(mysql), back);
}

// Columns cross to the logical model and back through the two tables (ENUM and DATETIME come
// back as VARCHAR and TIMESTAMP; an unknown name is reported once and kept); a domain hands its
// own MySQL name over unmapped.
void TestMYModel::logicalTypes()
{
    MYModel model(nullptr);
    model.setName("m");
    PMTableNormal* t = table(model, "t");
    column(t, "a", "ENUM");
    column(t, "b", "DATETIME");
    column(t, "c", "GEOMETRY");
    auto* amount = static_cast<MYDomain*>(model.getNewDomain());
    amount->setName("amount");
    amount->setDataType("ENUM");

    LMModel logical(nullptr);
    LogicalParts parts;
    // The list gives the expected types of columns a, b and c in the order they were made, and the
    // single ENUM after it belongs to the domain. The same name thus becomes VARCHAR for a column
    // yet stays ENUM for a domain.
    checkToLogical(model, logical, "Unknown data type GEOMETRY",
        QStringList({"VARCHAR", "TIMESTAMP", "GEOMETRY"}), "ENUM", parts);
}

void TestMYModel::columnFlags()
{
    MYModel model(nullptr);
    auto* c = static_cast<MYColumn*>(column(table(model, "t"), "id", "INT"));
    c->setUnsigned(true);
    c->setAutoInc(true);
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    QDomElement element = c->doSave(&doc, &root);
    QCOMPARE(element.tagName(), QString("MYColumn"));
    QCOMPARE(element.attribute("Unsigned"), QString("1"));
    QCOMPARE(element.attribute("AutoInc"), QString("1"));
    // A flag that is off must be left out of the element, not written as "0", because loading
    // would take "0" as set.
    QVERIFY(!element.hasAttribute("Binary") && !element.hasAttribute("ZeroFill"));
    // Any non-empty value sets a flag, "0" included.
    element.setAttribute("Binary", "0");
    // A fresh column in another table, so the flags found after doLoad come from the element and
    // not from earlier setters.
    auto* read = static_cast<MYColumn*>(column(table(model, "u"), "x"));
    QVERIFY(read->doLoad(&element));
    QVERIFY(read->getBinary() && read->getUnsigned() && read->getAutoInc() && !read->getZeroFill());
    QVERIFY(c->getExportDescription(nullptr).contains("<TD>Auto Increment</TD>"));
}

void TestMYModel::tableOptionFlags_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("set");
    // Table options are read as numbers, unlike column flags: any non-zero number sets the option,
    // while "0", an empty value and words such as "yes" or "true" clear it.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("7") << "7" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("true") << "true" << false;
}

void TestMYModel::tableOptionFlags()
{
    QFETCH(QString, value);
    QFETCH(bool, set);
    MYModel model(nullptr);
    auto* t = static_cast<MYTable*>(table(model, "t"));
    // Starts from the opposite of the expected value, so doLoad has to write the option in every
    // row. For "0" the checksum begins as true and must end as false; a load that skipped the
    // attribute would fail.
    t->setChecksum(!set);
    QDomDocument doc;
    QDomElement element = doc.createElement("MYTable");
    element.setAttribute("Name", "t");
    element.setAttribute("Checksum", value);
    t->doLoad(&element);
    QCOMPARE(t->getChecksum(), set);
}

// Index columns from an old file (lower-case "indexcolumn" with "name" and "length") and from a
// new one: one index column per child element either way.
void TestMYModel::indexElements()
{
    MYModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    column(t, "a", "VARCHAR", "20");
    column(t, "b", "INT");
    QDomDocument doc;
    // XML names are case-sensitive, so Name and name can stand side by side in one element. The
    // second child uses this to mix the new tag with old attribute names.
    QVERIFY(doc.setContent(QString("<MYIndex Name=\"i\" FullText=\"0\">"
                                   "<indexcolumn name=\"a\" length=\"5\"/>"
                                   "<MYIndexColumn Name=\"b\" name=\"x\" length=\"9\"/>"
                                   "<MYIndexColumn Name=\"a\" Length=\"10\" Order=\"DESC\"/>"
                                   "</MYIndex>")));
    QDomElement element = doc.documentElement();
    auto* index = static_cast<MYIndex*>(t->getNewIndex());
    index->doLoad(&element);
    // FullText was given as "0" and still counts as set, the same reading as for column flags.
    QVERIFY(index->getFullText());
    QStringList read;
    for (MVCModel* m : index->getModels(QString(), QString(), "MYIndexColumn", -1)) {
        auto* c = static_cast<MYIndexColumn*>(m);
        read << c->getName() + "(" + c->getLength() + ")" + c->getOrder();
    }
    // The old tag takes its lower-case attributes, giving a(5). The new tag ignores them, so the
    // second child keeps Name b and has no length, giving b(). The third gives a(10)DESC. Column a
    // appears twice and both entries stay, in document order.
    QCOMPARE(read, QStringList({"a(5)", "b()", "a(10)DESC"}));
}

void TestMYModel::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.MYModel");
    const QString second = dir.filePath("second.MYModel");
    // Lives outside the inner block, so the loaded model can be compared with a script whose own
    // model is already destroyed.
    QString script;
    {
        MYModel model(nullptr);
        auto* t = static_cast<MYTable*>(table(model, "shop.orders"));
        auto* id = static_cast<MYColumn*>(column(t, "id", "INT"));
        id->setMandatory(true);
        id->setAutoInc(true);
        id->setUnsigned(true);
        auto* note = static_cast<MYColumn*>(column(t, "note", "VARCHAR", "200"));
        note->setBinary(true);
        auto* state = static_cast<MYColumn*>(column(t, "state", "ENUM"));
        // The apostrophe is deliberate input: it must survive the file and come out doubled in the
        // script, as 'it''s done'.
        state->setValues({"new", "it's done"});
        key(t, "orders_pk", 1, {"id"});
        auto* text = static_cast<MYIndex*>(index(t, "ft_note", {"note"}));
        text->setFullText(true);
        // The index was made over one column, so the front of the list is the entry for note.
        static_cast<MYIndexColumn*>(text->getModels(QString(), QString(), "MYIndexColumn", -1).front())
            ->setLength("10");
        t->setType("InnoDB");
        t->setPassword("secret");
        t->setChecksum(true);
        t->setRowFormat("DYNAMIC");
        auto* v = static_cast<MYView*>(model.getNewView(QPoint(300, 10)));
        // Called before the setters, so that loading defaults cannot replace the name, definition
        // and check option set below.
        v->doLoadDefaults();
        v->setName("shop.recent");
        v->setDef("SELECT id FROM shop.orders");
        v->setCheckOption("LOCAL");
        QVERIFY(model.doDataWrite(first));
        script = t->getSQLCreate(false) + v->getSQLCreate(false);
    }
    MYModel loaded(nullptr);
    QVERIFY(loaded.doDataRead(first));
    const std::list<MVCModel*> tables = loaded.getModels(QString(), QString(), "MYTable", -1);
    const std::list<MVCModel*> views = loaded.getModels(QString(), QString(), "MYView", -1);
    // Both sizes are checked before front() is used, because front() on an empty list is
    // undefined. QCOMPARE leaves the test when it fails.
    QCOMPARE(tables.size(), size_t(1));
    QCOMPARE(views.size(), size_t(1));
    auto* t = static_cast<MYTable*>(tables.front());
    QCOMPARE(t->getType(), QString("InnoDB"));
    QCOMPARE(t->getPassword(), QString("secret"));
    // Pack keys was not set before saving, so it has to be off after the load as well.
    QVERIFY(t->getChecksum() && !t->getPackKeys());
    QCOMPARE(static_cast<MYView*>(views.front())->getCheckOption(), QString("LOCAL"));
    // Comparing the generated SQL covers in one step whatever the script shows, such as column
    // flags, key, index and view, without a getter for each.
    QCOMPARE(t->getSQLCreate(false) + views.front()->getSQLCreate(false), script);
    QVERIFY(script.contains("state ENUM('new','it''s done')"));
    QVERIFY(loaded.doDataWrite(second));
    // Saving the loaded model again must reproduce the first file, so anything written but not
    // read back shows up as a difference.
    QVERIFY(pmfixture::sameFiles(first, second, "my-model"));
    QVERIFY(pmfixture::streamedAsDocument(loaded, dir.filePath("streamed.MYModel"), "my-streamed"));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file;
// without it the class's meta-object code would be missing at link time.
VT_TEST_MAIN(TestMYModel)
#include "tst_mymodel.moc"
