// The SQL Server plug-in as the main program meets it: loaded by the short name "MSS" through the
// component framework, its metadata table, the factory "MS SQL" and the models it makes; the
// model's grammar, flags, default values, factories and element dispatch; the type maps to and
// from the logical model; and a model file that keeps what the dialect adds (identity columns,
// filegroups, index columns, user types, routines) across a save and a load.
#include "DebugLines.h"
#include "LMDomain.h"
#include "LMModel.h"
#include "MSSColumn.h"
#include "MSSDomain.h"
#include "MSSFunction.h"
#include "MSSIndex.h"
#include "MSSModel.h"
#include "MSSProcedure.h"
#include "MSSTable.h"
#include "MSSTrigger.h"
#include "MSSView.h"
#include "PMDataType.h"
#include "PMFixture.h"
#include "PluginChecks.h"
#include "VtTest.h"

#include <QDomDocument>
#include <QTemporaryDir>

using namespace pmfixture;
using namespace pluginchecks;

class TestMSSModel : public QObject
{
    Q_OBJECT

private slots:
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
};

namespace {
const Plugin plugin = {"MSS", "MS SQL", "provides the MS SQL physical model", "MS SQL Physical Model"};
}

void TestMSSModel::metadataTable()
{
    checkMetadataTable(plugin);
}

void TestMSSModel::loadedByShortName()
{
    checkLoadedByShortName(plugin);
}

void TestMSSModel::newModel()
{
    MSSModel model(nullptr);
    QCOMPARE(model.getHighlight(), QString("MSS/SQL"));
    QCOMPARE(model.getDatabaseType(), QString("MS SQL"));
    QCOMPARE(model.getCreateOption(), 56u);
    QCOMPARE(supported(model),
        QStringList({"views", "procedures", "functions", "triggers", "domains", "references",
            "create script comments"}));
    QCOMPARE(defaultValues(model),
        QStringList({"<literal>", "CURRENT_TIMESTAMP", "CURRENT_USER", "SESSION_USER", "SYSTEM_USER", "USER",
            "NULL"}));
}

void TestMSSModel::grammar()
{
    MSSModel model(nullptr);
    const QList<PMDataType*> types = model.getDataTypes();
    QCOMPARE(types.size(), 45);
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
    QCOMPARE(names.size(), 45);
    QCOMPARE(model.getDataType("varchar"), types.at(28));
    QVERIFY(!model.getDataType("VARCHAR(n)"));
    // SQL Server has had BIGINT since 2000.
    QCOMPARE(model.getDataType("BIGINT")->stringSyntax, QString("BIGINT"));
    QCOMPARE(model.getDataType("NATIONAL CHARACTER VARYING")->stringSyntax, QString("NATIONAL CHARACTER VARYING(n)"));
    QCOMPARE(model.getDataType("DEC")->stringSyntax, QString("DEC(n)"));
    QCOMPARE(model.getDataType("DATETIMEOFFSET")->stringSyntax, QString("DATETIMEOFFSET(p)"));
    // REAL is FLOAT(24): SQL Server gives it no width, so the type asks for none.
    QCOMPARE(model.getDataType("REAL")->stringSyntax, QString("REAL"));
}

void TestMSSModel::factories()
{
    ProjectTree tree;
    MSSModel model(&tree.project);
    tree.show(model);
    PMTableNormal* t = table(model, "dbo.t");
    QCOMPARE(t->metaObject()->className(), "MSSTable");
    QVERIFY(shownUnder(t, model.getFolderTables()));
    QVERIFY(static_cast<MSSTable*>(t)->getOn().isEmpty() && static_cast<MSSTable*>(t)->getTextImageOn().isEmpty());
    QCOMPARE(model.getNewView(QPoint(0, 0))->metaObject()->className(), "MSSView");
    QCOMPARE(model.getNewReference(QPoint(0, 0))->metaObject()->className(), "MSSReference");
    PMProcedure* procedure = model.getNewProcedure();
    QCOMPARE(procedure->metaObject()->className(), "MSSProcedure");
    QVERIFY(shownUnder(procedure, model.getFolderProcedures()));
    QCOMPARE(model.getNewFunction()->metaObject()->className(), "MSSFunction");
    PMDomain* domain = model.getNewDomain();
    QCOMPARE(domain->metaObject()->className(), "MSSDomain");
    QVERIFY(shownUnder(domain, model.getFolderDomains()));
    auto* trigger = static_cast<MSSTrigger*>(model.getNewTrigger());
    QVERIFY(!trigger->getEncrypted());
    auto* column = static_cast<MSSColumn*>(t->getNewColumn());
    // An identity starts at 1 and steps by 1 unless the user says otherwise, as in SQL Server.
    QVERIFY(!column->getAutoInc() && column->getSeed() == 1 && column->getIncrement() == 1);
    QCOMPARE(t->getNewKey()->metaObject()->className(), "MSSKey");
    PMIndex* index = t->getNewIndex();
    QCOMPARE(index->metaObject()->className(), "MSSIndex");
    QCOMPARE(index->getNewIndexColumn()->metaObject()->className(), "MSSIndexColumn");
}

void TestMSSModel::unsupportedKinds()
{
    DebugLines log(true);
    MSSModel model(nullptr);
    QVERIFY(!model.getNewSequence());
    QVERIFY(!model.getNewTableDerived(QPoint(5, 5)));
    QCOMPARE(log.lines.size(), 0);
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
    addDispatchRows(
        {"MSSTable", "MSSReference", "MSSView", "MSSDomain", "MSSProcedure", "MSSFunction", "MSSTrigger"});
    QTest::newRow("a key is no model-level element") << "MSSKey" << "";
    QTest::newRow("case matters") << "msstable" << "";
    QTest::newRow("another dialect's table") << "PGTable" << "";
}

void TestMSSModel::elementDispatch()
{
    QFETCH(QString, tag);
    QFETCH(QString, className);
    DebugLines log(true);
    MSSModel model(nullptr);
    MVCModel* object = nullptr;
    bool reused = true;
    checkElementDispatch(model, tag, className, &object, &reused);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!reused);
    if (className.isEmpty())
        QCOMPARE(log.count("Unknown XML element discarded (" + tag + ")"), 1);
    else if (tag != "MSSReference") // a line takes its name from its key
        QCOMPARE(object->getName(), QString("x"));
}

void TestMSSModel::domainMerge()
{
    MSSModel model(nullptr);
    checkDomainMerge(model, "MSSDomain", "Money2");
}

void TestMSSModel::typeMaps_data()
{
    QTest::addColumn<QString>("logical");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("domain");
    QTest::newRow("GUID") << "GUID" << "UNIQUEIDENTIFIER" << "UNIQUEIDENTIFIER";
    // A BIGINT stays one, a TINYINT becomes a SMALLINT (SQL Server's holds only 0 to 255); time
    // stamps a DATETIME2 (SQL Server's TIMESTAMP is a row version, no time); long texts and binaries
    // a (N)VARCHAR(MAX) and a VARBINARY(MAX) (the sizes come with the column).
    QTest::newRow("BIGINT") << "BIGINT" << "BIGINT" << "BIGINT";
    // An interval as its text: SQL Server has no type of a span of time.
    QTest::newRow("interval") << "INTERVAL MINUTE TO SECOND" << "VARCHAR" << "VARCHAR";
    QTest::newRow("DATE") << "DATE" << "DATE" << "DATETIME";
    QTest::newRow("TIME") << "TIME" << "TIME" << "DATETIME";
    QTest::newRow("TIMESTAMP") << "TIMESTAMP" << "DATETIME2" << "DATETIME";
    QTest::newRow("UTCTIME") << "UTCTIME" << "TIME" << "DATETIME";
    QTest::newRow("UTCDATETIME") << "UTCDATETIME" << "DATETIMEOFFSET" << "DATETIME";
    QTest::newRow("LONGWVARCHAR") << "LONGWVARCHAR" << "NVARCHAR" << "NTEXT";
    QTest::newRow("LONG VARBINARY") << "LONG VARBINARY" << "VARBINARY" << "IMAGE";
    QTest::newRow("TINYINT") << "TINYINT" << "SMALLINT" << "SMALLINT";
    QTest::newRow("lower case unknown") << "char" << "" << "";
    // The logical JSON (PostgreSQL's json and jsonb) as SQL Server keeps JSON: a long NVARCHAR.
    QTest::newRow("JSON") << "JSON" << "NVARCHAR" << "NTEXT";
}

// Both logical tables hold 39 names, each of which the grammar knows; every one of the 45 grammar
// names has its logical counterpart.
void TestMSSModel::typeMaps()
{
    QFETCH(QString, logical);
    QFETCH(QString, column);
    QFETCH(QString, domain);
    QCOMPARE(MSSColumn::getLogicalToMSS().value(logical), column);
    QCOMPARE(MSSColumn::getLogicalToMSSDomain().value(logical), domain);
    QCOMPARE(MSSColumn::getLogicalToMSS().size(), 39);
    QCOMPARE(MSSColumn::getLogicalToMSSDomain().size(), 39);
    MSSModel model(nullptr);
    for (const QString& target : MSSColumn::getLogicalToMSS())
        QVERIFY2(model.getDataType(target), qPrintable(target));
    for (const QString& target : MSSColumn::getLogicalToMSSDomain())
        QVERIFY2(model.getDataType(target), qPrintable(target));
    QCOMPARE(MSSColumn::getMSSToLogical().size(), 45);
    for (PMDataType* type : model.getDataTypes())
        QVERIFY(MSSColumn::getMSSToLogical().contains(type->listNames.first()));
}

// Columns cross to the logical model and back through the two tables, user types keep their
// SQL Server names on the way out; a name without a counterpart is reported both ways, and kept
// in the logical model, while a model made from it gives the column a type SQL Server has.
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

    LMModel logical(nullptr);
    LogicalParts parts;
    // A user type goes under the logical name of its type, as a column does: another dialect
    // reads VARWCHAR, not SQL Server's NVARCHAR.
    checkToLogical(model, logical, "Unknown data type SQL_VARIANT",
        QStringList({"GUID", "VARWCHAR", "SQL_VARIANT"}), "VARWCHAR", parts);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(parts.domain->getLength(), QString("3"));

    // A model of the same database takes each type back as it was written.
    {
        MSSModel same(nullptr);
        QVERIFY(same.doLoad(&logical));
        QCOMPARE(columnTypes(same, {"a", "b", "c"}, [](PMColumn* c) { return c->getDataType(); }),
            QStringList({"UNIQUEIDENTIFIER", "NVARCHAR", "SQL_VARIANT"}));
    }
    asAnotherDatabase(logical);
    MSSModel back(nullptr);
    QVERIFY(back.doLoad(&logical));
    // Identifiers and national texts come back as they were; the unknown name is reported again,
    // with the column's path, and the column takes an NVARCHAR(MAX), which holds any value as text.
    QCOMPARE(columnTypes(back, {"a", "b", "c"},
                 [](PMColumn* c) { return c->getDataType() + " " + c->getDataTypeWithArgs(); }),
        QStringList({"UNIQUEIDENTIFIER UNIQUEIDENTIFIER", "NVARCHAR NVARCHAR(20)", "NVARCHAR NVARCHAR(MAX)"}));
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
    auto* t = static_cast<MSSTable*>(onlyModel(loaded, "MSSTable"));
    auto* d = static_cast<MSSDomain*>(onlyModel(loaded, "MSSDomain"));
    auto* p = static_cast<MSSProcedure*>(onlyModel(loaded, "MSSProcedure"));
    auto* trigger = static_cast<MSSTrigger*>(onlyModel(loaded, "MSSTrigger"));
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
    QVERIFY(pmfixture::sameFiles(first, second, "mss-model"));
    QVERIFY(pmfixture::streamedAsDocument(loaded, dir.filePath("streamed.MSSModel"), "mss-streamed"));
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
