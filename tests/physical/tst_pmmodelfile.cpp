// The physical-model file: the model's root attributes, the order of the elements under the root,
// a save, a load and a second save giving the same bytes, "Uses" links by path, the upgrade of an
// older file, the clipboard form, and a cancelled save that leaves the old file as it was.
#include "DDiagram.h"
#include "DLine.h"
#include "DRectangle.h"
#include "DText.h"
#include "FGWProperty.h"
#include "MVCModel.h"
#include "ModalSeam.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMFixture.h"
#include "PMFunction.h"
#include "PMProcedure.h"
#include "PMRule.h"
#include "PMSequence.h"
#include "PMView.h"
#include "TSModel.h"
#include "VtTest.h"

#include <QDomDocument>
#include <QProgressDialog>
#include <QTemporaryDir>

namespace {

QByteArray readBytes(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile f(fileName);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QDomElement rootOf(const QString& fileName, QDomDocument& doc)
{
    doc.setContent(readBytes(fileName));
    return doc.documentElement();
}

// The tags of the root's children in order, comments as "#cdata".
QStringList childTags(const QDomElement& root)
{
    QStringList tags;
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling())
        tags << (n.isCDATASection() ? QString("#cdata") : n.nodeName());
    return tags;
}

QStringList usedNames(const MVCModel* object)
{
    QStringList names;
    for (const MVCModel* used : object->listUses)
        names << used->getName();
    return names;
}

TSBox* box(DDiagram& diagram, const QString& name)
{
    const QList<DObject*> found = diagram.objectsWithName(name, "TSBox");
    return found.isEmpty() ? nullptr : static_cast<TSBox*>(found.first());
}

// A model with every kind of content the root reads and writes: the diagram's own shapes and
// comment, boxes of the dialect that use each other, the rule presets with some changed, the
// grammar and the model's own attributes.
void fill(TSModel& model)
{
    model.setName("shop");
    model.setAuthor("Ann");
    model.setComment("The shop's schema; a \"]]>\" inside");
    model.setDatabaseName("sales");
    model.setDescription("First line\nSecond \"line\" <&>");
    model.setAnnotation(QString::fromUtf8("Notizen: ä ü ß, 漢字"));
    model.setCreateOption(true, PMModel::createCompactPrimaryKeys);
    model.doClearDisplayFlag(2);
    model.setDisplayFlag(16);
    model.getValidations(MVCModel::validationLevelHigh);
    model.setValidationPropertyValue("Model author missing", "");
    model.setValidationPropertyValue("Table index missing", "Error");

    TSBox* orders = model.getNewBox(QPoint(20, 20));
    orders->setName("orders");
    TSBox* customers = model.getNewBox(QPoint(300, 20));
    customers->setName("customers");
    TSBox* products = model.getNewBox(QPoint(300, 200));
    products->setName("products");
    auto use = [](MVCModel* user, MVCModel* used) {
        user->doUsesAdd(used);
        used->doUsedByAdd(user);
    };
    use(orders, customers);
    use(orders, products);
    use(products, orders);

    model.getNewDRectangle(QPoint(600, 20))->setName("note");
    model.getNewDText(QPoint(600, 200))->setName("legend");
    model.getNewDEllipse(QPoint(700, 300));
    // As once the canvas has painted them, which a loaded shape is marked with too.
    for (DObject* shape : model.getObjects())
        shape->setDefaultsLoaded(true);
}

// A model that cancels its progress dialog at a given step, as a user pressing "Close".
class CancellingModel : public TSModel
{
public:
    void IncProgress() override
    {
        if (cancelAt >= 0 && steps++ == cancelAt && getProgressDialog())
            getProgressDialog()->cancel();
        TSModel::IncProgress();
    }
    int cancelAt = -1;
    int steps = 0;
};

} // namespace

class TestPMModelFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void rootAttributesOfNewModel();
    void rootAttributesRoundTrip();
    void absentAttributesKeepDefaults();
    void sameBytesAfterLoadAndSave();
    void streamedSaveSameBytes();
    void elementOrder();
    void usesResolvedByPath();
    void usedObjectNotFound();
    void olderFileUpgraded();
    void clipboardHasNoRulesNorGrammar();
    void pasteCompletesThePastedObjects();
    void cancelledSaveKeepsOldFile_data();
    void cancelledSaveKeepsOldFile();

private:
    // `model` written to `fileName` in the test's folder, and the root of what was written.
    QDomElement saved(TSModel& model, const QString& fileName, QDomDocument& doc);

    QTemporaryDir dir;
};

QDomElement TestPMModelFile::saved(TSModel& model, const QString& fileName, QDomDocument& doc)
{
    if (!model.doDataWrite(dir.filePath(fileName)))
        return QDomElement();
    return rootOf(dir.filePath(fileName), doc);
}

void TestPMModelFile::init()
{
    QVERIFY(dir.isValid());
}

void TestPMModelFile::rootAttributesOfNewModel()
{
    TSModel model;
    QDomDocument doc;
    const QDomElement root = saved(model, "new.TSModel", doc);
    QCOMPARE(root.tagName(), QString("TSModel"));
    QCOMPARE(root.attribute("CreateFlags"), QString("56"));
    QCOMPARE(root.attribute("DisplayFlags"), QString("7"));
    QCOMPARE(root.attribute("DatabaseType"), QString("Test"));
    for (const char* absent : {"DatabaseName", "Description", "DescriptionSize", "Annotation", "AnnotationSize"})
        QVERIFY2(!root.hasAttribute(absent), absent);
}

void TestPMModelFile::rootAttributesRoundTrip()
{
    TSModel model;
    fill(model);
    QDomDocument doc;
    const QDomElement root = saved(model, "attributes.TSModel", doc);
    QCOMPARE(root.attribute("CreateFlags"), QString("57"));
    QCOMPARE(root.attribute("DisplayFlags"), QString("21"));
    QCOMPARE(root.attribute("DatabaseName"), QString("sales"));
    unsigned long size = 0;
    QCOMPARE(root.attribute("Description"), MVCModel::getEncoded(model.getDescription(), &size));
    QCOMPARE(root.attribute("DescriptionSize"), QString::number(size));
    QVERIFY(root.hasAttribute("AnnotationSize"));

    TSModel loaded;
    loaded.getValidations(MVCModel::validationLevelHigh);
    QVERIFY(loaded.doDataRead(dir.filePath("attributes.TSModel")));
    QVERIFY(loaded.getLoaded());
    QCOMPARE(loaded.getCreateOption(), 57u);
    QCOMPARE(loaded.getDisplayFlags(), 21);
    QCOMPARE(loaded.getDatabaseName(), QString("sales"));
    QCOMPARE(loaded.getDescription(), model.getDescription());
    QCOMPARE(loaded.getAnnotation(), model.getAnnotation());
    QCOMPARE(loaded.getComment(), model.getComment());
    QCOMPARE(loaded.getValidationPropertyValue("Model author missing"), QString());
    QCOMPARE(loaded.getValidationPropertyValue("Table index missing"), QString("Error"));
    QCOMPARE(loaded.getValidationPropertyValue("Model name missing"), QString("Error"));
}

void TestPMModelFile::absentAttributesKeepDefaults()
{
    const QString name = dir.filePath("bare.TSModel");
    // Another dialect's database type does not matter: the model's own stays.
    writeBytes(name, "<TSModel Version=\"4.3\" DatabaseType=\"Other\"/>");
    TSModel model;
    model.setCreateOption(3u);
    model.setDatabaseName("kept");
    model.doClearDisplayFlag(4);
    QVERIFY(model.doDataRead(name));
    QCOMPARE(model.getCreateOption(), 3u);
    QCOMPARE(model.getDatabaseName(), QString("kept"));
    QCOMPARE(model.getDisplayFlags(), 3);
    QCOMPARE(model.getDatabaseType(), QString("Test"));
    // No "Grammar" element: the dialect's grammar stays.
    QCOMPARE(model.getDataTypes().size(), 6);

    // Texts that are not numbers read as 0.
    writeBytes(name, "<TSModel Version=\"4.3\" CreateFlags=\"many\" DisplayFlags=\"-\"/>");
    QVERIFY(model.doDataRead(name));
    QCOMPARE(model.getCreateOption(), 0u);
    QCOMPARE(model.getDisplayFlags(), 0);
}

void TestPMModelFile::sameBytesAfterLoadAndSave()
{
    TSModel model;
    fill(model);
    const QString first = dir.filePath("first.TSModel");
    const QString second = dir.filePath("second.TSModel");
    QVERIFY(model.doDataWrite(first));

    TSModel loaded;
    loaded.getValidations(MVCModel::validationLevelHigh);
    QVERIFY(loaded.doDataRead(first));
    QCOMPARE(loaded.getObjects().size(), model.getObjects().size());
    QVERIFY(loaded.doDataWrite(second));
    const QByteArray bytes = readBytes(first);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(readBytes(second), bytes);
}

// The file save hands each object's element to the file as soon as it is made; the file has the
// bytes of the whole document written at once, for a model with every kind of object.
void TestPMModelFile::streamedSaveSameBytes()
{
    TSModel model;
    fill(model);
    PMTableNormal* customers = pmfixture::table(model, "customers", QRect(20, 300, 160, 120));
    pmfixture::column(customers, "id")->setMandatory(true);
    pmfixture::column(customers, "name", "VARCHAR2", "40")->setComment("the <name> & \"more\"");
    pmfixture::key(customers, "customers_pk", 1, {"id"});
    pmfixture::index(customers, "customers_name", {"name"}, true);
    PMTableNormal* orders = pmfixture::table(model, "orders", QRect(300, 300, 160, 120));
    pmfixture::column(orders, "id");
    pmfixture::column(orders, "customer_id");
    pmfixture::reference(model, orders, customers, "orders_customers", {{"customer_id", "id"}});
    PMTableDerived* big = pmfixture::derived(model, "big_customers", QRect(20, 500, 160, 120));
    pmfixture::column(big, "since", "TIMESTAMP");
    pmfixture::inherit(model, big, customers);
    PMView* view = model.getNewView(QPoint(300, 500));
    view->setName("totals");
    view->setDef("SELECT count(*) AS n FROM orders");
    PMDomain* amount = model.getNewDomain();
    amount->setName("amount");
    amount->setDataType("NUMBER");
    amount->setPrecision1("12");
    amount->setScale("2");
    pmfixture::column(orders, "total", "amount");
    model.getNewProcedure()->setName("touch");
    model.getNewFunction()->setName("net");
    model.getNewSequence()->setName("order_ids");
    model.getNewRule()->setName("positive totals");
    // A first save gives the new objects their identifiers (an index hands its columns theirs
    // while it writes itself); from then on the model is saved as it stands.
    QVERIFY(model.doDataWrite(dir.filePath("first.TSModel")));
    QVERIFY(pmfixture::streamedAsDocument(model, dir.filePath("streamed.TSModel"), "ts-streamed"));
    const QByteArray bytes = readBytes(dir.filePath("streamed.TSModel"));
    for (const char* tag : {"<TSTable ", "<PMReference ", "<TSView ", "<TSDomain ", "<Validation>", "<Grammar>"})
        QVERIFY2(bytes.contains(tag), tag);

}

void TestPMModelFile::elementOrder()
{
    TSModel model;
    fill(model);
    QDomDocument doc;
    const QDomElement root = saved(model, "order.TSModel", doc);
    QStringList expected{"#cdata", "#cdata", "TSBox", "TSBox", "TSBox", "DRectangle", "DText", "DEllipse",
        "Validation", "Grammar"};
    QCOMPARE(childTags(root), expected);

    const QDomNodeList rules = root.firstChildElement("Validation").childNodes();
    QCOMPARE(rules.size(), 112);
    QCOMPARE(rules.at(0).toElement().attribute("Name"), QString("Model name missing"));
    QCOMPARE(rules.at(0).toElement().attribute("Value"), QString("Error"));
    QCOMPARE(rules.at(6).toElement().attribute("Name"), QString("Model author missing"));
    QVERIFY(rules.at(6).toElement().hasAttribute("Value"));
    QCOMPARE(rules.at(6).toElement().attribute("Value"), QString());
    QCOMPARE(root.firstChildElement("Grammar").childNodes().size(), 6);
}

void TestPMModelFile::usesResolvedByPath()
{
    TSModel model;
    fill(model);
    QDomDocument doc;
    const QDomElement orders = saved(model, "uses.TSModel", doc).firstChildElement("TSBox");
    const QDomElement uses = orders.firstChildElement("Uses");
    QCOMPARE(uses.attribute("Path"), box(model, "customers")->getPathString(&model));
    QCOMPARE(uses.attribute("Class"), QString("TSBox"));
    QCOMPARE(uses.attribute("Name"), QString("customers"));

    TSModel loaded;
    QVERIFY(loaded.doDataRead(dir.filePath("uses.TSModel")));
    TSBox* o = box(loaded, "orders");
    TSBox* c = box(loaded, "customers");
    TSBox* p = box(loaded, "products");
    QVERIFY(o && c && p);
    QCOMPARE(usedNames(o), QStringList({"customers", "products"}));
    QCOMPARE(usedNames(p), QStringList({"orders"}));
    QCOMPARE(c->listUsedBy, std::list<MVCModel*>({o}));
    QCOMPARE(o->listUsedBy, std::list<MVCModel*>({p}));
    QCOMPARE(o->resolved, 2);
    QVERIFY(o->getUsesPendingPaths().isEmpty());
}

void TestPMModelFile::usedObjectNotFound()
{
    const QString name = dir.filePath("missing.TSModel");
    writeBytes(name,
        "<TSModel Version=\"4.3\">"
        " <TSBox OID=\"1\" Name=\"a\" x=\"0\" y=\"0\" width=\"10\" height=\"10\">"
        "  <Uses Path=\"99\" Class=\"TSBox\" Name=\"gone\"/>"
        "  <Uses Path=\"2\" Class=\"TSBox\" Name=\"b\"/>"
        " </TSBox>"
        " <TSBox OID=\"2\" Name=\"b\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>"
        "</TSModel>");
    TSModel model;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[TSBox\\]\\[\\d+\\] ERROR: Could not find Used object\\.$"));
    QVERIFY(model.doDataRead(name));
    // The use is dropped, the object stays.
    QCOMPARE(usedNames(box(model, "a")), QStringList({"b"}));
}

void TestPMModelFile::olderFileUpgraded()
{
    const QString fixture = QFINDTESTDATA("fixtures/old.TSModel");
    QVERIFY(!fixture.isEmpty());
    const QString name = dir.filePath("old.TSModel");
    QFile::remove(name);
    QVERIFY(QFile::copy(fixture, name));

    ModalSeam::ScriptedAnswers answers;
    TSModel model;
    model.getValidations(MVCModel::validationLevelHigh);
    QVERIFY(model.doDataRead(name));
    QCOMPARE(answers.requests().size(), 1);
    QCOMPARE(answers.requests().first().text, QString("Model will be upgraded!"));
    // Once, after every object was read and completed.
    QCOMPARE(model.upgrades, 1);
    QCOMPARE(model.objectsAtUpgrade, 2);
    QCOMPARE(usedNames(box(model, "orders")), QStringList({"customers"}));
    // The older form of the rules and the grammar of the file.
    QCOMPARE(model.getValidationPropertyValue("Model comment missing"), QString("Error"));
    QCOMPARE(model.getDataTypes().size(), 1);
    QCOMPARE(model.getDataType("int")->stringDescription, QString("whole numbers"));
    // Attributes the older file lacks keep the dialect's values.
    QCOMPARE(model.getCreateOption(), 56u);
    QCOMPARE(model.getDisplayFlags(), 7);

    // Saved again, the file is of the present version and form.
    QVERIFY(model.doDataWrite(name));
    QDomDocument doc;
    const QDomElement root = rootOf(name, doc);
    QCOMPARE(root.attribute("Version"), DDiagram::getVersion());
    QCOMPARE(root.firstChildElement("Validation").firstChildElement().tagName(), QString("Rule"));
    TSModel again;
    QVERIFY(again.doDataRead(name));
    QCOMPARE(again.upgrades, 0);
}

void TestPMModelFile::clipboardHasNoRulesNorGrammar()
{
    TSModel model;
    fill(model);
    box(model, "orders")->select(true);
    QDomDocument doc;
    QDomElement root = doc.createElement("TSModel");
    doc.appendChild(root);
    QVERIFY(model.doSaveObjects(&doc, &root, true));
    QCOMPARE(childTags(root), QStringList({"TSBox"}));
}

void TestPMModelFile::pasteCompletesThePastedObjects()
{
    TSModel model;
    fill(model);
    model.getValidations(MVCModel::validationLevelHigh);
    TSBox* original = box(model, "orders");
    TSBox* customers = box(model, "customers");
    original->select(true);
    customers->select(true);
    QDomDocument doc;
    QDomElement root = doc.createElement("TSModel");
    doc.appendChild(root);
    model.doPreSave();
    QVERIFY(model.doSaveObjects(&doc, &root, true));

    // What the diagram's paste does with the copied text.
    const qsizetype rules = qsizetype(model.getValidationList()->size());
    const int types = int(model.getDataTypes().size());
    model.doLoadObjects(&root, true);
    model.doPostLoad();
    model.clearLoadedOIDs();
    QCOMPARE(model.getObjects().size(), 8);
    const QList<DObject*> orders = model.objectsWithName("orders", "TSBox");
    QCOMPARE(orders.size(), 2);
    TSBox* pasted = static_cast<TSBox*>(orders.at(0) == original ? orders.at(1) : orders.at(0));
    // Only the pasted objects are completed, and their uses reach the pasted copies.
    QCOMPARE(original->resolved, -1);
    QCOMPARE(pasted->resolved, 1);
    QCOMPARE(pasted->listUses.size(), size_t(1));
    QVERIFY(pasted->listUses.front() != customers);
    QCOMPARE(pasted->listUses.front()->getName(), QString("customers"));
    QCOMPARE(qsizetype(model.getValidationList()->size()), rules);
    QCOMPARE(int(model.getDataTypes().size()), types);
}

void TestPMModelFile::cancelledSaveKeepsOldFile_data()
{
    QTest::addColumn<int>("step");
    // The model has six shapes; the last step is the last shape.
    for (int step : {0, 3, 5})
        QTest::addRow("step %d", step) << step;
}

void TestPMModelFile::cancelledSaveKeepsOldFile()
{
    QFETCH(int, step);
    const QString name = dir.filePath("keep.TSModel");
    writeBytes(name, "old contents");
    CancellingModel model;
    fill(model);
    model.cancelAt = step;
    QVERIFY(!model.doDataWrite(name));
    QCOMPARE(readBytes(name), QByteArray("old contents"));
    QCOMPARE(model.getProgressDialog(), nullptr);

    // The model reports the cancelled save itself and writes nothing after it.
    model.steps = 0;
    QDomDocument doc;
    QDomElement root = doc.createElement("TSModel");
    doc.appendChild(root);
    QVERIFY(!model.doSave(&doc, &root));
    QVERIFY(root.firstChildElement("Validation").isNull());
    QVERIFY(!root.hasAttribute("CreateFlags"));

    // Without a cancel the same model saves.
    model.cancelAt = -1;
    QVERIFY(model.doDataWrite(name));
    QVERIFY(readBytes(name).startsWith("<?xml"));
}

VT_TEST_MAIN(TestPMModelFile)
#include "tst_pmmodelfile.moc"
