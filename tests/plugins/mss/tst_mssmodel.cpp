// The SQL Server plug-in as the main program meets it: loaded by the short name "MSS" through the
// component framework, its metadata table, the factory "MS SQL" and the models it makes; the
// model's grammar, flags, default values, factories and element dispatch; the type maps to and
// from the logical model; and a model file that keeps what the dialect adds (identity columns,
// filegroups, index columns, user types, routines) across a save and a load.
#include "ComponentTrader.h"
#include "LMAttribute.h"
#include "LMDomain.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "LibraryLocator.h"
#include "MVCContainer.h"
#include "MVCControllerListView.h"
#include "MVCControllerListViewItem.h"
#include "MSSColumn.h"
#include "MSSDomain.h"
#include "MSSFunction.h"
#include "MSSIndex.h"
#include "MSSModel.h"
#include "MSSProcedure.h"
#include "MSSTable.h"
#include "MSSTrigger.h"
#include "MSSView.h"
#include "MetaInfo.h"
#include "PMDataType.h"
#include "PMFixture.h"
#include "PMModelFactory.h"
#include "VTPlugins.h"
#include "VtTest.h"

#include <QDomDocument>
#include <QLibrary>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace pmfixture;

namespace {

// The debug lines written while it lives.
class DebugLines
{
public:
    DebugLines()
    {
        lines().clear();
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            lines() << text;
        });
    }
    ~DebugLines() { qInstallMessageHandler(previous); }
    static QStringList& lines()
    {
        static QStringList written;
        return written;
    }
    int size() const { return lines().size(); }
    int count(const QString& part) const { return int(lines().filter(part).size()); }

private:
    QtMessageHandler previous;
};

} // namespace

class TestMSSModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void metadataTable();
    void loadedByShortName();
    void newModel();
    void grammar();
    void factories();
    void unsupportedKinds();
    void elementDispatch_data();
    void elementDispatch();
    void domainMerge();
    void typeMaps_data();
    void typeMaps();
    void logicalTypes();
    void fileRoundTrip();
    void indexColumnElements();

private:
    QString pluginPath;
};

void TestMSSModel::initTestCase()
{
    pluginPath = qEnvironmentVariable("VT_BUILD_DIR") + "/plugins";
}

void TestMSSModel::metadataTable()
{
    QLibrary library(pluginPath + "/mssplugin");
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    using MetaInfoFunction = plexa::MetaInfo* (*)();
    auto metainfo = reinterpret_cast<MetaInfoFunction>(library.resolve("MSS_metainfo"));
    QVERIFY(metainfo);
    plexa::MetaInfo* info = metainfo();
    QCOMPARE(metainfo(), info);
    QCOMPARE(info->size(), 21);
    QCOMPARE(info->keyAt(0), QString("/plexa/library"));
    QCOMPARE(info->valueAt(0), QString("~MSS"));
    QCOMPARE(info->valueAt(2), QString("provides the MS SQL physical model"));
    QCOMPARE(info->valueAt(4), QString("MS SQL Physical Model"));
    QCOMPARE(info->keyAt(20), QString("~MSSModelFactory/service"));
    QCOMPARE(info->values("~MSSModelFactory/service"),
        QStringList({"/plexa/service/interface", "/Database/Plugin/", "/Database/Plugin/MSSFactory"}));
    QCOMPARE(info->value("~MSSModelFactory/factory"), QString("MSSModelFactory_factory"));
    using FactoryFunction = plexa::Interface* (*)();
    auto factory = reinterpret_cast<FactoryFunction>(library.resolve("MSSModelFactory_factory"));
    QVERIFY(factory);
    std::unique_ptr<plexa::Interface> first(factory());
    std::unique_ptr<plexa::Interface> second(factory());
    QVERIFY(first.get() != second.get());
    for (plexa::Interface* made : {first.get(), second.get()}) {
        auto* modelFactory = dynamic_cast<PMModelFactory*>(made);
        QVERIFY(modelFactory);
        QCOMPARE(modelFactory->factoryName(), QString("MS SQL"));
        QVERIFY(!modelFactory->factoryFP());
    }
}

void TestMSSModel::loadedByShortName()
{
    loadPlugins(pluginPath);
    auto* locator = plexa::ComponentTrader::trader()
                        ->service(QStringLiteral("/plexa/service/locator"))
                        .as<plexa::LibraryLocator>();
    QVERIFY(locator);
    QVERIFY(locator->getLoaded().contains("MSS"));
    QVERIFY(availablePMModels().contains("MS SQL"));
    MVCContainer parent;
    PMModel* model = createPMModel("MS SQL", &parent);
    QVERIFY(model);
    QCOMPARE(model->metaObject()->className(), "MSSModel");
    QCOMPARE(model->parent(), &parent);
    QCOMPARE(model->getDatabaseType(), QString("MS SQL"));
}

void TestMSSModel::newModel()
{
    MSSModel model(nullptr);
    QCOMPARE(model.getHighlight(), QString("MSS/SQL"));
    QCOMPARE(model.getDatabaseType(), QString("MS SQL"));
    QCOMPARE(model.getCreateOption(), 56u);
    for (bool flag : {model.getSupportsViews(), model.getSupportsProcedures(), model.getSupportsFunctions(),
             model.getSupportsTriggers(), model.getSupportsDomains(), model.getSupportsReferences()})
        QVERIFY(flag);
    for (bool flag : {model.getSupportsSequences(), model.getSupportsInheritance(), model.getSupportsComments()})
        QVERIFY(!flag);
    QStringList values;
    const char** words = model.getDefaultValues();
    for (; *words; ++words)
        values << QString::fromLatin1(*words);
    QCOMPARE(values, QStringList({"<literal>", "CURRENT_TIMESTAMP", "CURRENT_USER", "SESSION_USER", "SYSTEM_USER",
                         "USER", "NULL"}));
}

void TestMSSModel::grammar()
{
    MSSModel model(nullptr);
    const QList<PMDataType*> types = model.getDataTypes();
    QCOMPARE(types.size(), 44);
    QCOMPARE(types.first()->listNames, QStringList("BINARY"));
    QCOMPARE(types.first()->stringSyntax, QString("BINARY(n)"));
    QCOMPARE(types.first()->stringDescription,
        QString("<B>BINARY(n)</B><P>Fixed-length binary data with a maximum length of 8,000 bytes.</P>"));
    QCOMPARE(types.last()->listNames, QStringList("XML"));
    QCOMPARE(types.last()->stringDescription, QString("<B>XML</B><P> XML datatype to handle XML data. </P>"));
    QCOMPARE(types.at(4)->stringDescription,
        QString("<B>DATETIME2</B><P> Is an extension of the existing datetime type that has a larger date range, "
                "a larger default fractional precision, and optional user-specified precision. </P>"));
    QCOMPARE(types.at(22)->stringDescription,
        QString("<B>TIME</B><P>Time without time zone awareness and is based on a 24-hour clock.</P>"));
    QCOMPARE(types.at(37)->stringDescription, QString("<B><NATIONAL CHARACTER(n)/B><P>Synonym for NCHAR.</P>"));
    QCOMPARE(types.at(39)->stringDescription,
        QString("<B><NATIONAL CHARACTER VARYING(n)/B><P>Synonym for NCHAR.</P>"));
    QCOMPARE(types.at(42)->stringDescription, QString("<B>NUMERIC(p,s)</B><P>A synonym for decimal.</P>"));
    QSet<QString> names;
    for (PMDataType* type : types) {
        QCOMPARE(type->listNames.size(), 1);
        QString syntax = type->stringSyntax;
        QCOMPARE(model.parseDataType(syntax), type->listNames.first());
        QVERIFY(type->stringDescription.startsWith("<B>") && type->stringDescription.endsWith("</P>"));
        names.insert(type->listNames.first());
    }
    QCOMPARE(names.size(), 44);
    QCOMPARE(model.getDataType("varchar"), types.at(28));
    QVERIFY(!model.getDataType("VARCHAR(n)"));
    QVERIFY(!model.getDataType("BIGINT"));
    QCOMPARE(model.getDataType("NATIONAL CHARACTER VARYING")->stringSyntax, QString("NATIONAL CHARACTER VARYING(n)"));
    QCOMPARE(model.getDataType("DEC")->stringSyntax, QString("DEC(n)"));
    QCOMPARE(model.getDataType("DATETIMEOFFSET")->stringSyntax, QString("DATETIMEOFFSET(p)"));
}

void TestMSSModel::factories()
{
    MVCControllerListView view;
    MVCContainer project;
    project.setName("project");
    project.setListViewItem(nullptr);
    MVCControllerListViewItem* projectRow = project.getListViewItem(&view);
    MSSModel model(&project);
    model.setListViewItem(projectRow);
    auto folderOf = [](MVCModel* object) { return object->getListViewItem()->QTreeWidgetItem::parent(); };
    PMTableNormal* t = table(model, "dbo.t");
    QCOMPARE(t->metaObject()->className(), "MSSTable");
    QVERIFY(folderOf(t) == model.getFolderTables()->getListViewItem());
    QVERIFY(static_cast<MSSTable*>(t)->getOn().isEmpty() && static_cast<MSSTable*>(t)->getTextImageOn().isEmpty());
    QCOMPARE(model.getNewView(QPoint(0, 0))->metaObject()->className(), "MSSView");
    QCOMPARE(model.getNewReference(QPoint(0, 0))->metaObject()->className(), "MSSReference");
    PMProcedure* procedure = model.getNewProcedure();
    QCOMPARE(procedure->metaObject()->className(), "MSSProcedure");
    QVERIFY(folderOf(procedure) == model.getFolderProcedures()->getListViewItem());
    QCOMPARE(model.getNewFunction()->metaObject()->className(), "MSSFunction");
    PMDomain* domain = model.getNewDomain();
    QCOMPARE(domain->metaObject()->className(), "MSSDomain");
    QVERIFY(folderOf(domain) == model.getFolderDomains()->getListViewItem());
    auto* trigger = static_cast<MSSTrigger*>(model.getNewTrigger());
    QVERIFY(!trigger->getEncrypted());
    auto* column = static_cast<MSSColumn*>(t->getNewColumn());
    QVERIFY(!column->getAutoInc() && column->getSeed() == 0 && column->getIncrement() == 0);
    QCOMPARE(t->getNewKey()->metaObject()->className(), "MSSKey");
    PMIndex* index = t->getNewIndex();
    QCOMPARE(index->metaObject()->className(), "MSSIndex");
    QCOMPARE(index->getNewIndexColumn()->metaObject()->className(), "MSSIndexColumn");
}

void TestMSSModel::unsupportedKinds()
{
    DebugLines log;
    MSSModel model(nullptr);
    QVERIFY(!model.getNewSequence());
    QVERIFY(!model.getNewTableDerived(QPoint(5, 5)));
    QCOMPARE(log.size(), 0);
    // A model whose grammar was cleared has no kinds but tables, and says so for each.
    model.setGrammar(PMModel::grammarNone);
    QVERIFY(model.getDataTypes().isEmpty());
    QVERIFY(!model.getNewView(QPoint(0, 0)));
    QVERIFY(!model.getNewTrigger());
    QVERIFY(model.getNewTable(QPoint(0, 0)));
    QCOMPARE(log.count("allocating View, but model does not support it"), 1);
    QCOMPARE(log.count("allocating Trigger, but model does not support it"), 1);
}

void TestMSSModel::elementDispatch_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("className");
    for (const char* tag :
        {"MSSTable", "MSSReference", "MSSView", "MSSDomain", "MSSProcedure", "MSSFunction", "MSSTrigger"})
        QTest::newRow(tag) << tag << tag;
    QTest::newRow("a key is no model-level element") << "MSSKey" << "";
    QTest::newRow("case matters") << "msstable" << "";
    QTest::newRow("another dialect's table") << "PGTable" << "";
}

void TestMSSModel::elementDispatch()
{
    QFETCH(QString, tag);
    QFETCH(QString, className);
    DebugLines log;
    MSSModel model(nullptr);
    QDomDocument doc;
    QDomElement element = doc.createElement(tag);
    element.setAttribute("Name", "x");
    MVCModel* object = nullptr;
    bool reused = false;
    const bool loaded = model.doLoadObject(&object, &reused, &element, false);
    QCOMPARE(loaded, !className.isEmpty());
    QCOMPARE(object ? QString(object->metaObject()->className()) : QString(), className);
    QVERIFY(!reused);
    if (className.isEmpty())
        QCOMPARE(log.count("Unknown XML element discarded (" + tag + ")"), 1);
    else if (tag != "MSSReference") // a line takes its name from its key
        QCOMPARE(object->getName(), QString("x"));
}

void TestMSSModel::domainMerge()
{
    MSSModel model(nullptr);
    PMDomain* existing = model.getNewDomain();
    existing->setName("Money2");
    QDomDocument doc;
    QDomElement element = doc.createElement("MSSDomain");
    element.setAttribute("Name", "Money2");
    MVCModel* object = nullptr;
    bool reused = false;
    QVERIFY(model.doLoadObject(&object, &reused, &element, true));
    QCOMPARE(object, existing);
    QVERIFY(reused);
    QCOMPARE(model.getModels(QString(), QString(), "PMDomain", -1).size(), size_t(1));
    reused = false;
    QVERIFY(model.doLoadObject(&object, &reused, &element, false));
    QVERIFY(object != existing);
    QVERIFY(!reused);
    QCOMPARE(model.getModels(QString(), QString(), "PMDomain", -1).size(), size_t(2));
}

void TestMSSModel::typeMaps_data()
{
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("domain");
    QTest::newRow("GUID") << "GUID" << "UNIQUEIDENTIFIER" << "UNIQUEIDENTIFIER";
    QTest::newRow("BIGINT") << "BIGINT" << "INTEGER" << "INTEGER";
    QTest::newRow("interval") << "INTERVAL MINUTE TO SECOND" << "INTEGER" << "INTEGER";
    QTest::newRow("DATE") << "DATE" << "DATE" << "DATETIME";
    QTest::newRow("TIME") << "TIME" << "TIME" << "DATETIME";
    QTest::newRow("UTCTIME") << "UTCTIME" << "DATETIME" << "DATETIME";
    QTest::newRow("UTCDATETIME") << "UTCDATETIME" << "TIMESTAMP" << "TIMESTAMP";
    QTest::newRow("LONGWVARCHAR") << "LONGWVARCHAR" << "TEXT" << "TEXT";
    QTest::newRow("LONG VARBINARY") << "LONG VARBINARY" << "BINARY" << "BINARY";
    QTest::newRow("lower case unknown") << "char" << "" << "";
}

// Both logical tables hold 38 names, each of which the grammar knows; every one of the 44 grammar
// names has its logical counterpart.
void TestMSSModel::typeMaps()
{
    QFETCH(QString, logical);
    QFETCH(QString, column);
    QFETCH(QString, domain);
    QCOMPARE(MSSColumn::getLogicalToMSS().value(logical), column);
    QCOMPARE(MSSColumn::getLogicalToMSSDomain().value(logical), domain);
    QCOMPARE(MSSColumn::getLogicalToMSS().size(), 38);
    QCOMPARE(MSSColumn::getLogicalToMSSDomain().size(), 38);
    MSSModel model(nullptr);
    for (const QString& target : MSSColumn::getLogicalToMSS())
        QVERIFY2(model.getDataType(target), qPrintable(target));
    for (const QString& target : MSSColumn::getLogicalToMSSDomain())
        QVERIFY2(model.getDataType(target), qPrintable(target));
    QCOMPARE(MSSColumn::getMSSToLogical().size(), 44);
    for (PMDataType* type : model.getDataTypes())
        QVERIFY(MSSColumn::getMSSToLogical().contains(type->listNames.first()));
}

// Columns cross to the logical model and back through the two tables, user types keep their
// SQL Server names on the way out; a name without a counterpart is reported and kept both ways,
// so that converting a model loses no type.
void TestMSSModel::logicalTypes()
{
    MSSModel model(nullptr);
    model.setName("m");
    PMTableNormal* t = table(model, "dbo.t");
    column(t, "a", "UNIQUEIDENTIFIER");
    column(t, "b", "NVARCHAR", "20");
    column(t, "c", "SQL_VARIANT");
    auto* money = static_cast<MSSDomain*>(model.getNewDomain());
    money->setName("Code");
    money->setLength("3");
    money->setDataType("NVARCHAR");

    QSignalSpy messages(&model, &MVCModel::signalMessageGeneral);
    LMModel logical(nullptr);
    QVERIFY(model.doSave(&logical));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(1).toString(), QString("Unknown data type SQL_VARIANT"));
    LMEntityNormal* entity = nullptr;
    LMDomain* domain = nullptr;
    for (MVCModel* m : logical.getChildren()) {
        if (auto* e = qobject_cast<LMEntityNormal*>(m))
            entity = e;
        if (auto* d = qobject_cast<LMDomain*>(m))
            domain = d;
    }
    QVERIFY(entity && domain);
    QStringList types;
    for (LMAttribute* a : entity->getAttributes())
        types << a->getDataType();
    QCOMPARE(types, QStringList({"VARCHAR", "VARCHAR", "SQL_VARIANT"}));
    QCOMPARE(domain->getDataType(), QString("NVARCHAR"));
    QCOMPARE(domain->getLength(), QString("3"));

    MSSModel back(nullptr);
    QVERIFY(back.doLoad(&logical));
    QStringList backTypes;
    for (MVCModel* m : back.getChildren()) {
        if (auto* table = qobject_cast<PMTableNormal*>(m)) {
            for (const char* name : {"a", "b", "c"})
                backTypes << (table->getColumn(name) ? table->getColumn(name)->getDataType() + " "
                                      + table->getColumn(name)->getDataTypeWithArgs()
                                                      : QString());
        }
    }
    // The unknown name comes back as it stands (reported again), with no expansion of the grammar.
    QCOMPARE(backTypes, QStringList({"VARCHAR VARCHAR", "VARCHAR VARCHAR(20)", "SQL_VARIANT "}));
}

void TestMSSModel::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.MSSModel");
    const QString second = dir.filePath("second.MSSModel");
    QString script;
    {
        MSSModel model(nullptr);
        auto* t = static_cast<MSSTable*>(table(model, "dbo.Orders"));
        t->setOn("DATA1");
        t->setTextImageOn("BLOBS");
        auto* id = static_cast<MSSColumn*>(column(t, "ID", "INT"));
        id->setMandatory(true);
        id->setAutoInc(true);
        id->setSeed(100);
        id->setIncrement(-5);
        column(t, "Note", "NVARCHAR", "200");
        PMIndex* i = index(t, "ix_note", {"Note"});
        static_cast<PMIndexColumn*>(i->getModels(QString(), QString(), "PMIndexColumn", -1).front())->setOrder("DESC");
        key(t, "pk_orders", 1, {"ID"});
        auto* d = static_cast<MSSDomain*>(model.getNewDomain());
        d->setName("Money2");
        d->setPrecision1("10");
        d->setScale("2");
        d->setDataType("DECIMAL");
        auto* p = static_cast<MSSProcedure*>(model.getNewProcedure());
        p->setName("dbo.p");
        p->setDef("CREATE PROCEDURE dbo.p AS SELECT 1");
        auto* trigger = static_cast<MSSTrigger*>(model.getNewTrigger());
        trigger->setName("dbo.trg");
        trigger->setDef("CREATE TRIGGER dbo.trg ON dbo.Orders FOR INSERT AS RETURN");
        QVERIFY(model.doDataWrite(first));
        script = t->getSQLCreate(false) + d->getSQLCreate(false) + p->getSQLCreate(false) + trigger->getSQLDrop(false);
    }
    QFile file(first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument written;
    QVERIFY(written.setContent(&file));
    file.close();
    const QDomElement tableElement = written.documentElement().elementsByTagName("MSSTable").at(0).toElement();
    QCOMPARE(tableElement.attribute("On"), QString("DATA1"));
    QCOMPARE(tableElement.attribute("TextImageOn"), QString("BLOBS"));
    const QDomNodeList columns = tableElement.elementsByTagName("MSSColumn");
    QCOMPARE(columns.size(), 2);
    QCOMPARE(columns.at(0).toElement().attribute("AutoInc"), QString("1"));
    QCOMPARE(columns.at(0).toElement().attribute("Seed"), QString("100"));
    QCOMPARE(columns.at(0).toElement().attribute("Increment"), QString("-5"));
    QVERIFY(!columns.at(1).toElement().hasAttribute("AutoInc"));
    QVERIFY(!columns.at(1).toElement().hasAttribute("Seed"));
    QCOMPARE(tableElement.elementsByTagName("MSSIndexColumn").size(), 1);
    QCOMPARE(tableElement.elementsByTagName("MSSKey").size(), 1);

    MSSModel loaded(nullptr);
    QVERIFY(loaded.doDataRead(first));
    auto one = [&loaded](const char* className) {
        const std::list<MVCModel*> list = loaded.getModels(QString(), QString(), className, -1);
        return list.size() == 1 ? list.front() : nullptr;
    };
    auto* t = static_cast<MSSTable*>(one("MSSTable"));
    auto* d = static_cast<MSSDomain*>(one("MSSDomain"));
    auto* p = static_cast<MSSProcedure*>(one("MSSProcedure"));
    auto* trigger = static_cast<MSSTrigger*>(one("MSSTrigger"));
    QVERIFY(t && d && p && trigger);
    QCOMPARE(t->getOn(), QString("DATA1"));
    QCOMPARE(t->getTextImageOn(), QString("BLOBS"));
    auto* id = static_cast<MSSColumn*>(t->getColumn("ID"));
    QVERIFY(id->getAutoInc());
    QCOMPARE(id->getSeed(), 100);
    QCOMPARE(id->getIncrement(), -5);
    QVERIFY(!static_cast<MSSColumn*>(t->getColumn("Note"))->getAutoInc());
    QCOMPARE(t->getIndex("ix_note")->getModels(QString(), QString(), "MSSIndexColumn", -1).size(), size_t(1));
    QCOMPARE(t->getSQLCreate(false) + d->getSQLCreate(false) + p->getSQLCreate(false) + trigger->getSQLDrop(false),
        script);
    QVERIFY(loaded.doDataWrite(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
}

// The generic index-column children are read first, then the dialect's, each in document order;
// a column element below another element is not the index's.
void TestMSSModel::indexColumnElements()
{
    MSSModel model(nullptr);
    PMTableNormal* t = table(model, "t");
    for (const char* name : {"a", "b", "c", "d"})
        column(t, name, "INT");
    QDomDocument doc;
    QDomElement element = doc.createElement("MSSIndex");
    element.setAttribute("Name", "ix");
    auto child = [&doc](QDomElement parent, const char* tag, const char* name) {
        QDomElement c = doc.createElement(tag);
        c.setAttribute("Name", name);
        parent.appendChild(c);
    };
    child(element, "MSSIndexColumn", "c");
    element.appendChild(doc.createComment("between"));
    child(element, "PMIndexColumn", "a");
    child(element, "MSSIndexColumn", "d");
    child(element, "PMIndexColumn", "b");
    QDomElement nested = doc.createElement("Other");
    child(nested, "MSSIndexColumn", "x");
    element.appendChild(nested);
    PMIndex* index = t->getNewIndex();
    QVERIFY(index->doLoad(&element));
    QStringList names;
    for (MVCModel* c : index->getModels(QString(), QString(), "PMIndexColumn", -1)) {
        QCOMPARE(c->metaObject()->className(), "MSSIndexColumn");
        names << c->getName();
    }
    QCOMPARE(names, QStringList({"a", "b", "c", "d"}));
}

VT_TEST_MAIN(TestMSSModel)
#include "tst_mssmodel.moc"
