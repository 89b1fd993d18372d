// The physical model root: its state after construction, the base grammar, the options, the
// folders of the workspace tree, the draw modes, selecting and hiding by kind, the look-up of
// existing objects, the tag dispatch of the file reader, and the plug-in factory interface.
#include "ComponentTrader.h"
#include "DObject.h"
#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "PMDataType.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QDomDocument>

namespace {

// A dialect with its own word for sequences.
class AliasModel : public TSModel
{
public:
    // Replaces the null alias that TSModel returns. With a null alias the sequence folder is
    // called "Sequences", while this word becomes the folder's name.
    QString getAliasSequence() override { return QStringLiteral("Generators"); }
};

// Parses xml into doc and returns its root. The caller owns the document because the element is
// only a handle on a node of that tree. The result of the parse is not checked, so xml has to be
// well formed.
QDomElement element(QDomDocument& doc, const QString& xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot ending in _data fills a
// table, and the slot of the same name without the suffix then runs once per row. Each test builds
// its own model, so none depends on what another left behind. Only factory() touches an object
// shared beyond its test, the trader, and it takes its entry out again.
class TestPMModel : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void baseGrammar();
    void options();
    void folders_data();
    void folders();
    void folderTreeRowsAndClearing();
    void sequenceFolderAlias();
    void drawModes_data();
    void drawModes();
    void referenceDrawModeMakesNothingWithoutReference();
    void selectAndHideMatchSubclasses();
    void existingObjectOfElement_data();
    void existingObjectOfElement();
    void tagDispatch_data();
    void tagDispatch();
    void postLoadDiagnostic();
    void factory();
};

void TestPMModel::defaults()
{
    TSModel model;
    // 56 is 32 + 16 + 8, the word that options() then changes bit by bit.
    QCOMPARE(model.getCreateOption(), 56u);
    QCOMPARE(model.getColumnCreateOption(), 15u);
    QCOMPARE(model.getDisplayFlags(), 7);
    QVERIFY(!model.getScriptCreateComments());
    QVERIFY(model.getScriptCreateScriptComments());
    QVERIFY(model.getDescription().isEmpty());
    QVERIFY(model.getAnnotation().isEmpty());
    QVERIFY(model.getDatabaseName().isEmpty());
    // isNull() is stricter than the isEmpty() used above: a string set to "" would fail here.
    QVERIFY(model.getDefaultSchema().isNull());
    QVERIFY(model.getAliasSequence().isNull());
    QVERIFY(model.getAliasDomain().isNull());
    QVERIFY(model.getValidationList()->empty());
    QCOMPARE(model.getDatabaseType(), QString("Test"));
    QCOMPARE(QString(model.getDefaultValues()[1]), QString("CURRENT_DATE"));
    QVERIFY(model.getObjectsListForReverse().isEmpty());
    // The dialect's grammar replaced the base one.
    QCOMPARE(model.getDataTypes().size(), 6);
    // Apart from views and references, which both have, these flags are the exact opposite of what
    // the base grammar 1 gives in baseGrammar().
    QVERIFY(model.getSupportsFunctions());
    QVERIFY(model.getSupportsTriggers());
    QVERIFY(!model.getSupportsSequences());
    QVERIFY(!model.getSupportsProcedures());
    QVERIFY(!model.getSupportsDomains());
    QVERIFY(!model.getSupportsInheritance());
    QVERIFY(!model.getSupportsComments());
    QVERIFY(model.getSupportsViews());
    QVERIFY(model.getSupportsReferences());
    // No folder, and no object, until one is asked for.
    QVERIFY(model.getChildren().empty());
    // The base offers no trigger.
    QCOMPARE(model.PMModel::getNewTrigger(), nullptr);
}

void TestPMModel::baseGrammar()
{
    TSModel model;
    // The qualified name runs the base's own version, whatever TSModel overrides. The base turns
    // features on but brings no data types, so the six types of the dialect must be gone
    // afterwards.
    model.PMModel::setGrammar(1);
    QCOMPARE(model.getGrammar(), 1);
    QVERIFY(model.getDataTypes().isEmpty());
    QVERIFY(model.getSupportsSequences());
    QVERIFY(model.getSupportsProcedures());
    QVERIFY(model.getSupportsDomains());
    QVERIFY(model.getSupportsInheritance());
    QVERIFY(model.getSupportsViews());
    QVERIFY(model.getSupportsReferences());
    QVERIFY(model.getSupportsComments());
    QVERIFY(!model.getSupportsFunctions());
    QVERIFY(!model.getSupportsTriggers());

    // The six types are loaded again first, so that the empty list expected after grammar 0 shows
    // they were dropped and were not just missing from the step before.
    model.setGrammar(PMModel::grammarCore);
    QCOMPARE(model.getDataTypes().size(), 6);
    static_cast<PMModel&>(model).setGrammar(0);
    QCOMPARE(model.getGrammar(), 0);
    QVERIFY(model.getDataTypes().isEmpty());
    // One negated "or" over all nine flags: a single feature still on makes it fail.
    QVERIFY(!(model.getSupportsSequences() || model.getSupportsProcedures() || model.getSupportsFunctions()
        || model.getSupportsDomains() || model.getSupportsInheritance() || model.getSupportsViews()
        || model.getSupportsReferences() || model.getSupportsComments() || model.getSupportsTriggers()));
}

void TestPMModel::options()
{
    TSModel model;
    // This overload takes on or off and then the bit, and leaves the other bits alone: 56 without
    // 8 is 48, and 48 with 1 is 49.
    model.setCreateOption(false, 8);
    QCOMPARE(model.getCreateOption(), 48u);
    model.setCreateOption(true, 1);
    QCOMPARE(model.getCreateOption(), 49u);
    // Callers change the word in place.
    model.getCreateOption() |= PMModel::createScriptRunning;
    QCOMPARE(model.getCreateOption(), 113u);
    // The overload with one argument replaces the whole word: 113 becomes 7, and the bits 64, 32
    // and 16 are lost.
    model.setCreateOption(7u);
    QCOMPARE(model.getCreateOption(), 7u);

    // Unlike the setter of the create options, this one adds to the flags: 7 with 16 is 23.
    // Clearing 7 then takes out the three low bits and leaves 16.
    model.setDisplayFlag(16);
    QCOMPARE(model.getDisplayFlags(), 23);
    model.doClearDisplayFlag(7);
    QCOMPARE(model.getDisplayFlags(), 16);

    // The getter returns a reference, so this assignment writes into the model. It replaces the
    // default 15; or-ing 9 into 15 would have left 15.
    model.getColumnCreateOption() = 9;
    QCOMPARE(model.getColumnCreateOption(), 9u);
    model.setColumnCreateOption(31);
    QCOMPARE(model.getColumnCreateOption(), 31u);

    // Both switches are set to the opposite of their defaults, so a setter without effect would
    // show.
    model.setScriptCreateComments(true);
    model.setScriptCreateScriptComments(false);
    QVERIFY(model.getScriptCreateComments());
    QVERIFY(!model.getScriptCreateScriptComments());
    model.setDatabaseName("sales");
    model.setDescription("d");
    model.setAnnotation("a");
    QCOMPARE(model.getDatabaseName(), QString("sales"));
    QCOMPARE(model.getDescription(), QString("d"));
    QCOMPARE(model.getAnnotation(), QString("a"));
}

// A pointer to a member function lets one test body serve all ten folder getters. Qt Test stores
// table values by metatype, so the type must be declared before addColumn() can use it.
typedef MVCContainer* (PMModel::*FolderReader)();
Q_DECLARE_METATYPE(FolderReader)

void TestPMModel::folders_data()
{
    QTest::addColumn<FolderReader>("reader");
    QTest::addColumn<QString>("name");
    QTest::newRow("tables") << &PMModel::getFolderTables << "Tables";
    QTest::newRow("views") << &PMModel::getFolderViews << "Views";
    QTest::newRow("references") << &PMModel::getFolderReferences << "References";
    QTest::newRow("inheritances") << &PMModel::getFolderInheritances << "Inheritances";
    QTest::newRow("domains") << &PMModel::getFolderDomains << "Domains";
    QTest::newRow("procedures") << &PMModel::getFolderProcedures << "Procedures";
    QTest::newRow("functions") << &PMModel::getFolderFunctions << "Functions";
    // The name shown differs from the kind here: the getter says rules, the tree says "Business
    // Rules".
    QTest::newRow("rules") << &PMModel::getFolderRules << "Business Rules";
    QTest::newRow("triggers") << &PMModel::getFolderTriggers << "Triggers";
    // This is the fallback name, used because TSModel has no alias for sequences.
    // sequenceFolderAlias() covers a dialect that has one.
    QTest::newRow("sequences") << &PMModel::getFolderSequences << "Sequences";
}

void TestPMModel::folders()
{
    QFETCH(FolderReader, reader);
    QFETCH(QString, name);
    TSModel model;
    MVCContainer* folder = (model.*reader)();
    QVERIFY(folder);
    QCOMPARE(folder->getName(), name);
    // The folder hangs on the model twice: in the tree of the model classes through getParent(),
    // and as a QObject child through parent(), which makes Qt delete it with the model.
    QCOMPARE(folder->getParent(), &model);
    QCOMPARE(folder->parent(), &model);
    // A second request must return the folder made by the first. The count of one child below
    // confirms that no twin was added.
    QCOMPARE((model.*reader)(), folder);
    QCOMPARE(model.getChildren().size(), size_t(1));
}

void TestPMModel::folderTreeRowsAndClearing()
{
    MVCControllerListView view;
    MVCContainer project;
    project.setName("project");
    project.setListViewItem(nullptr);
    MVCControllerListViewItem* projectRow = project.getListViewItem(&view);
    TSModel model(&project);
    // Rows are built from the top down: the project needs its row in the view before the model can
    // be given it, and the folders made later put their rows under the model's.
    model.setListViewItem(projectRow);
    QVERIFY(model.getListViewItem());

    MVCContainer* tables = model.getFolderTables();
    // Asking again must not add a row: two requests for tables and one for views leave two rows.
    model.getFolderTables();
    MVCContainer* views = model.getFolderViews();
    QCOMPARE(model.getListViewItem()->childCount(), 2);
    // The qualified call reads the parent in Qt's own tree, even if the row class declares a
    // parent() of its own.
    QCOMPARE(tables->getListViewItem()->QTreeWidgetItem::parent(), model.getListViewItem());
    QCOMPARE(tables->getListViewItem()->text(0), QString("Tables"));
    QCOMPARE(views->getListViewItem()->text(0), QString("Views"));

    // An object of the dialect shows under its folder but is a child of the model.
    TSBox* box = model.getNewBox(QPoint(10, 10));
    QCOMPARE(box->getListViewItem()->QTreeWidgetItem::parent(), tables->getListViewItem());
    QCOMPARE(box->parent(), &model);

    // Clearing takes the folders and the box out together with their rows, so tables, views and
    // box are not used after this call.
    QVERIFY(model.doDataClear());
    QVERIFY(model.getChildren().empty());
    QCOMPARE(model.getListViewItem()->childCount(), 0);
    // The getter must not hand back the folder that was cleared. It makes a new one, again with
    // one child and one row.
    MVCContainer* again = model.getFolderTables();
    QCOMPARE(again->getName(), QString("Tables"));
    QCOMPARE(model.getChildren().size(), size_t(1));
    QCOMPARE(model.getListViewItem()->childCount(), 1);
    // Deleting a QTreeWidgetItem also deletes the rows below it and takes it out of its view,
    // which still exists because it was declared first and is destroyed last.
    delete projectRow;
}

void TestPMModel::sequenceFolderAlias()
{
    AliasModel model;
    QCOMPARE(model.getFolderSequences()->getName(), QString("Generators"));
}

void TestPMModel::drawModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shape"); // class of the diagram's shape made
    QTest::addColumn<QString>("call"); // factory of the dialect asked
    // Mode 0 ends at the same shape as mode 1. Modes 0 to 7 make shapes of the diagram without
    // asking the dialect.
    QTest::newRow("arrow") << 0 << "DText" << "";
    QTest::newRow("text") << 1 << "DText" << "";
    QTest::newRow("title") << 2 << "DTitle" << "";
    QTest::newRow("line") << 3 << "DLine" << "";
    QTest::newRow("rectangle") << 4 << "DRectangle" << "";
    QTest::newRow("ellipse") << 5 << "DEllipse" << "";
    QTest::newRow("image") << 6 << "DImage" << "";
    QTest::newRow("arc") << 7 << "DArc" << "";
    // From 8 to 12 the dialect's factory is asked. An empty shape beside a call means that TSModel
    // was asked and returned null; only the view yields an object.
    QTest::newRow("table") << 8 << "" << "getNewTable";
    QTest::newRow("view") << 9 << "TSView" << "getNewView";
    QTest::newRow("reference") << 10 << "" << "getNewReference";
    QTest::newRow("derived table") << 11 << "" << "getNewTableDerived";
    QTest::newRow("inheritance") << 12 << "" << "getNewInherit";
    // 13 is one past the last mode and -1 one before the first: both make nothing and ask no
    // factory.
    QTest::newRow("13") << 13 << "" << "";
    QTest::newRow("negative") << -1 << "" << "";
}

void TestPMModel::drawModes()
{
    QFETCH(int, mode);
    QFETCH(QString, shape);
    QFETCH(QString, call);
    TSModel model;
    model.setDrawMode(mode);
    DObject* made = model.getNewObject(QPoint(40, 30));
    // A null result becomes a null QString, which Qt treats as equal to the empty text in the
    // table.
    QCOMPARE(made ? QString(made->metaObject()->className()) : QString(), shape);
    // The whole list is compared, so a second factory call would fail as well as a missing one.
    QCOMPARE(model.calls, call.isEmpty() ? QStringList() : QStringList(call));
}

void TestPMModel::referenceDrawModeMakesNothingWithoutReference()
{
    // A dialect without references answers null: nothing is named or numbered.
    TSModel model;
    model.setDrawMode(PMModel::drawModeReference);
    // Reading the next number does not use it up; otherwise the second reading would differ
    // although no object was made.
    const int next = model.getNextOID();
    QCOMPARE(model.getNewObject(QPoint(0, 0)), nullptr);
    QCOMPARE(model.getNextOID(), next);
}

void TestPMModel::selectAndHideMatchSubclasses()
{
    // A dialect's table, view or reference class derives from the library's class of the kind,
    // so every command matches by inheritance.
    TSModel model;
    // Normal and derived tables are separate kinds: this command names PMTableNormal, and derived
    // tables have a command of their own.
    model.doSelectTables();
    model.doSelectViews();
    model.doSelectReferences();
    model.doSelectTableDerived();
    model.doSelectInherits();
    // The flags are mixed so that the list shows each one passed on unchanged, as 1 for true and 0
    // for false.
    model.doHideTables(true);
    model.doHideTablesDerived(true);
    model.doHideViews(false);
    model.doHideReferences(true);
    model.doHideInherits(false);
    QCOMPARE(model.calls,
        QStringList({"selectInherits PMTableNormal", "selectInherits PMView", "selectInherits PMReference",
            "selectInherits PMTableDerived", "selectInherits PMInherit", "hideInherits PMTableNormal 1",
            "hideInherits PMTableDerived 1", "hideInherits PMView 0", "hideInherits PMReference 1",
            "hideInherits PMInherit 0"}));
}

void TestPMModel::existingObjectOfElement_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("found"); // "a", "b", "a2" or none
    // Two boxes are named "a", with the identifiers 3 and 4. The identifier 4 picks the second,
    // though the first also fits by name.
    QTest::newRow("identifier and name") << "<TSBox OID=\"4\" Name=\"a\"/>" << "a2";
    // No box has the identifier 9, so the name decides, and of the two boxes called "a" the one
    // made first is found.
    QTest::newRow("name only") << "<TSBox OID=\"9\" Name=\"a\"/>" << "a";
    QTest::newRow("no identifier") << "<TSBox Name=\"b\"/>" << "b";
    // Identifier 3 belongs to a box, but its name is "a". An identifier alone is not enough for a
    // match.
    QTest::newRow("other name") << "<TSBox OID=\"3\" Name=\"c\"/>" << "";
    // Identifier and name both fit the first box; only the tag differs, so the class must match
    // too.
    QTest::newRow("other class") << "<DRectangle OID=\"3\" Name=\"a\"/>" << "";
}

void TestPMModel::existingObjectOfElement()
{
    QFETCH(QString, xml);
    QFETCH(QString, found);
    TSModel model;
    TSBox* a = model.getNewBox(QPoint(0, 0));
    a->setName("a");
    a->setOID(3);
    TSBox* b = model.getNewBox(QPoint(0, 0));
    b->setName("b");
    b->setOID(5);
    TSBox* a2 = model.getNewBox(QPoint(0, 0));
    a2->setName("a");
    a2->setOID(4);
    const QHash<QString, MVCModel*> boxes{{"a", a}, {"b", b}, {"a2", a2}};
    QDomDocument doc;
    QDomElement e = element(doc, xml);
    // For the empty name value() returns a null pointer, which is the result expected when nothing
    // matches.
    QCOMPARE(model.getModel(&e), boxes.value(found));
}

void TestPMModel::tagDispatch_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("made"); // class of the object the dialect made, if any
    QTest::newRow("normal table") << "PMTableNormal" << false << "getNewTable" << "";
    // The older tag leads to the same factory as PMTableNormal.
    QTest::newRow("table of old files") << "PMTable" << false << "getNewTable" << "";
    QTest::newRow("derived table") << "PMTableDerived" << false << "getNewTableDerived" << "";
    QTest::newRow("inheritance") << "PMInherit" << false << "getNewInherit" << "";
    QTest::newRow("view") << "PMView" << false << "getNewView" << "TSView";
    QTest::newRow("reference") << "PMReference" << false << "getNewReference" << "";
    QTest::newRow("domain") << "PMDomain" << false << "getNewDomain" << "TSDomain";
    // With merge set, the factory and the class made stay the same as in the row before.
    QTest::newRow("pasted domain") << "PMDomain" << true << "getNewDomain" << "TSDomain";
    QTest::newRow("rule") << "PMRule" << false << "getNewRule" << "PMRule";
    QTest::newRow("pasted rule") << "PMRule" << true << "getNewRule" << "PMRule";
    QTest::newRow("procedure") << "PMProcedure" << false << "getNewProcedure" << "TSProcedure";
    QTest::newRow("function") << "PMFunction" << false << "getNewFunction" << "TSFunction";
    QTest::newRow("trigger") << "PMTrigger" << false << "getNewTrigger" << "TSTrigger";
    QTest::newRow("sequence") << "PMSequence" << false << "getNewSequence" << "TSSequence";
    QTest::newRow("unknown") << "PGTable" << false << "" << "";
}

void TestPMModel::tagDispatch()
{
    QFETCH(QString, tag);
    QFETCH(bool, merge);
    QFETCH(QString, call);
    QFETCH(QString, made);
    TSModel model;
    QDomDocument doc;
    QDomElement e = element(doc, "<" + tag + " OID=\"2\" Name=\"x\"/>");
    // Both outputs start with the wrong value, so the checks below pass only if doLoadObject()
    // writes them, even when it makes nothing.
    MVCModel* object = &model;
    bool reused = true;
    // The return value says whether an object was made, not whether the tag was known: PMTable is
    // known and still gives false here, because the dialect returns null.
    QCOMPARE(model.doLoadObject(&object, &reused, &e, merge), !made.isEmpty());
    QVERIFY(!reused);
    QCOMPARE(model.calls, call.isEmpty() ? QStringList() : QStringList(call));
    if (made.isEmpty()) {
        // A kind the dialect does not make: no object, and the reader skips the element.
        QCOMPARE(object, nullptr);
        QVERIFY(model.getChildren().empty());
        return;
    }
    // The dialect's object reads the element.
    QVERIFY(object);
    QCOMPARE(QString(object->metaObject()->className()), made);
    // Rows with merge set expect the element's own number and name as well.
    QCOMPARE(object->getOID(), 2);
    QCOMPARE(object->getName(), QString("x"));
}

void TestPMModel::postLoadDiagnostic()
{
    TSModel model;
    model.getFolderRules();
    TSBox* box = model.getNewBox(QPoint(0, 0));
    MVCModel* stranger = new MVCModel(&model);
    Q_UNUSED(stranger);
    // Folders are passed over; an object of a class the model does not know is reported.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[PMModel\\]\\[\\d+\\] ERROR: Do not understabnd MVCModel\\.$"));
    // The message has to be announced before this call, and Qt Test fails the function if it never
    // arrives.
    model.doPostLoad();
    QCOMPARE(box->resolved, 0);
}

void TestPMModel::factory()
{
    // The trader outlives this test, so the factory registered below must be taken out again
    // before it is deleted.
    plexa::ComponentTrader* trader = plexa::ComponentTrader::trader();
    TSFactory* registered = new TSFactory;
    trader->registerService("/Database/Plugin/TSFactory", registered);

    // What the main program does: the compatible factory of the wanted database kind.
    PMModelFactory* found = nullptr;
    // The path given is only the front part of the one used to register, so the list may hold
    // several services.
    const plexa::ServiceList services = trader->services("/Database/Plugin/");
    for (int i = 0; i < plexa::ComponentTrader::count(services); ++i) {
        PMModelFactory* f = services.at(i).as<PMModelFactory>();
        // The null test comes first because as() gives null for a service of another type. A
        // factory whose factoryFP() is not zero is passed over, whatever its name.
        if (f && !f->factoryFP() && f->factoryName() == QLatin1String("Test")) {
            found = f;
            break;
        }
    }
    QCOMPARE(found, registered);

    MVCContainer project;
    // The project becomes the QObject parent and deletes the model at the end of the function.
    // That is after the factory is gone, so a model must not need its factory when it is
    // destroyed.
    PMModel* model = found->createModel(&project);
    QVERIFY(model);
    QCOMPARE(model->getParent(), &project);
    QCOMPARE(model->parent(), &project);
    QCOMPARE(model->getDatabaseType(), found->factoryName());
    QVERIFY(model->inherits("PMModel"));
    // The result counts the entries removed. This must come before the delete, or the trader would
    // keep a pointer to a dead object.
    QCOMPARE(trader->unregisterService(registered), 1);
    delete registered;
}

VT_TEST_MAIN(TestPMModel)
#include "tst_pmmodel.moc"
