// The PostgreSQL plug-in as the main program meets it: loaded by the short name "PG" through the
// component framework, its metadata table, the factory "PostgreSQL" and the models it makes; the
// model's grammar, flags, factories and element dispatch; the type maps; and model files that keep
// what the dialect adds (access method, deferrable options, sequence options of 64 bits, function
// signatures, trigger tables) across a save and a load.
#include "LMModel.h"
#include "PGColumn.h"
#include "PGDomain.h"
#include "PGFixture.h"
#include "PGFunction.h"
#include "PGReference.h"
#include "PGSequence.h"
#include "PGTable.h"
#include "PGTableDerived.h"
#include "PGTrigger.h"
#include "PGView.h"
#include "PMDataType.h"
#include "PluginChecks.h"
#include "VtTest.h"

#include <QDomDocument>
#include <QTemporaryDir>

using namespace pgfixture;
using namespace pluginchecks;

// Qt Test runs each private slot as a test, and one with a partner ending in _data once per row of
// that partner. Models, files and scripts are locals of their slot, so nothing passes from one
// test to the next. A failing QVERIFY or QCOMPARE returns from the function it stands in, so the
// later checks of that slot don't run.
class TestPGModel : public QObject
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
    void typeMaps();
    void logicalTypes();
    void fileRoundTrip();
    void referenceUpgrade();
    void columnTypeValidation_data();
    void columnTypeValidation();
    void openedUnmodified();
};

namespace {
// The fields are filled by position, so the order of these four texts matters. Both the metadata
// check and the loading check compare against this one constant.
const Plugin plugin
    = {"PG", "PostgreSQL", "provides the PostgreSQL physical model", "PostgreSQL Physical Model"};
}

void TestPGModel::metadataTable()
{
    checkMetadataTable(plugin);
}

void TestPGModel::loadedByShortName()
{
    checkLoadedByShortName(plugin);
}

void TestPGModel::newModel()
{
    PGModel model(nullptr);
    QCOMPARE(model.getHighlight(), QString("PG/SQL"));
    QCOMPARE(model.getColumnCreateOption(), 31u);
    // Both options are compared as whole numbers, so a single option switched on or off by default
    // fails here.
    QCOMPARE(model.getCreateOption(), 56u);
    QVERIFY(!model.getNewProcedure());
    QCOMPARE(defaultValues(model), QStringList("<default expr>"));
    // List comparison is exact in content and order: a feature that becomes supported, or stops
    // being so, has to be added or removed here too.
    QCOMPARE(supported(model),
        QStringList({"views", "functions", "sequences", "triggers", "domains", "inheritance", "references",
            "comments", "create comments", "create script comments"}));
}

void TestPGModel::grammar()
{
    PGModel model(nullptr);
    const QList<PMDataType*> types = model.getDataTypes();
    // The checks below name entries by position, 0 to 93. A type put into the grammar ahead of
    // position 50 shifts the later ones, and the numbers here must move with it.
    QCOMPARE(types.size(), 94);
    QCOMPARE(types.first()->listNames, QStringList("bigint"));
    QCOMPARE(types.at(50)->listNames, QStringList("tsquery"));
    QCOMPARE(types.last()->listNames, QStringList("refcursor"));
    QCOMPARE(types.at(20)->stringSyntax, QString("numeric(p,s)"));
    QCOMPARE(types.at(20)->stringDescription, QString("<B>numeric(p,s)</B><P>exact numeric with selectable precision</P>"));
    // Pointers are compared: the upper-case alias must find the very entry at position 40, not an
    // equal copy.
    QCOMPARE(model.getDataType("INT4"), types.at(40));
    // The syntax text of an entry, with its parameters, is for display. It is not one of the names
    // a lookup accepts, so the result is null.
    QVERIFY(!model.getDataType("numeric(p,s)"));
    const QStringList parsed = model.getDataTypesParsed();
    // One more than the 94 types, because the list starts with an empty entry. Positions here are
    // therefore not positions in `types`.
    QCOMPARE(parsed.size(), 95);
    QCOMPARE(parsed.at(0), QString());
    QCOMPARE(parsed.at(8), QString("character varying"));
    QCOMPARE(parsed.at(29), QString("time without time zone"));
}

void TestPGModel::factories()
{
    // Declared before the model that is given its project, so it is destroyed after it.
    ProjectTree tree;
    PGModel model(&tree.project);
    tree.show(model);
    PMTableDerived* derived = model.getNewTableDerived(QPoint(0, 0));
    QCOMPARE(derived->metaObject()->className(), "PGTableDerived");
    QVERIFY(shownUnder(derived, model.getFolderInheritances()));
    // Place in the tree and ownership differ: the table is shown under the inheritances folder,
    // yet its QObject parent is the model itself.
    QCOMPARE(derived->parent(), &model);
    QVERIFY(shownUnder(model.getNewDomain(), model.getFolderDomains()));
    PMTableNormal* t = table(model, "t");
    QVERIFY(t->inherits("PMTableNormal") && t->inherits("DRectangle"));
    // static_cast checks nothing at run time. The casts in this test hold only as long as the
    // PostgreSQL factories return the PostgreSQL classes.
    QCOMPARE(static_cast<PGTable*>(t)->getCatalogId(), 0u);
    PMKey* key = t->getNewKey();
    QCOMPARE(key->metaObject()->className(), "PGKey");
    // The search asks for the base class name PMKey and must still find the key, whose own class
    // is PGKey.
    QCOMPARE(t->getModels(QString(), QString(), "PMKey", -1).size(), size_t(1));
    QCOMPARE(t->getNewColumn()->metaObject()->className(), "PGColumn");
    auto* index = static_cast<PGIndex*>(t->getNewIndex());
    // A new index names no access method, not even btree; the script test further down sets btree
    // itself.
    QVERIFY(index->getAccessMethod().isEmpty());
    QCOMPARE(index->getNewIndexColumn()->metaObject()->className(), "PGIndexColumn");
    auto* reference = static_cast<PGReference*>(model.getNewReference(QPoint(0, 0)));
    QVERIFY(!reference->getDeferrable() && reference->getInitially().isEmpty());
    auto* sequence = static_cast<PGSequence*>(model.getNewSequence());
    // Increment and maximum are texts, so an option that was not set is empty and can't be
    // mistaken for 0.
    QVERIFY(sequence->getInc().isEmpty() && sequence->getMax().isEmpty() && !sequence->getCycle());
    QCOMPARE(model.getNewTrigger()->metaObject()->className(), "PGTrigger");
}

void TestPGModel::elementDispatch_data()
{
    // This call has to come first: Qt Test needs the columns declared before a row is added, and
    // the row below relies on the helper having done that.
    addDispatchRows({"PGTable", "PGTableDerived", "PGReference", "PGView", "PGDomain", "PGSequence",
        "PGFunction", "PGTrigger"});
    // An empty class name stands for a tag the model has no element for.
    QTest::newRow("unknown") << "PGProcedure" << "";
}

void TestPGModel::elementDispatch()
{
    QFETCH(QString, tag);
    QFETCH(QString, className);
    PGModel model(nullptr);
    checkElementDispatch(model, tag, className);
}

void TestPGModel::domainMerge()
{
    PGModel model(nullptr);
    checkDomainMerge(model, "PGDomain", "amount");
}

void TestPGModel::typeMaps()
{
    QCOMPARE(PGColumn::getTypeFromLogical("VARWCHAR"), QString("character varying"));
    QCOMPARE(PGColumn::getTypeFromLogical("INTERVAL DAY TO SECOND"), QString("interval"));
    // A GUID is a uuid, which keeps every value of one.
    QCOMPARE(PGColumn::getTypeFromLogical("GUID"), QString("uuid"));
    // Logical names are matched as written, so a lower-case char finds nothing. The answer is a
    // null string, which marks a name without a counterpart.
    QVERIFY(PGColumn::getTypeFromLogical("char").isNull());
    // The short alias must lead to the same logical type as the full spelling checked next.
    QCOMPARE(PGColumn::getTypeToLogical("timetz"), QString("UTCTIME"));
    // With and without time zone stay apart, so that a trip gives back the type it started with.
    QCOMPARE(PGColumn::getTypeToLogical("time with time zone"), QString("UTCTIME"));
    QCOMPARE(PGColumn::getTypeToLogical("time without time zone"), QString("TIME"));
    QCOMPARE(PGColumn::getTypeToLogical("timestamp with time zone"), QString("UTCDATETIME"));
    QCOMPARE(PGColumn::getTypeFromLogical("TIMESTAMP"), QString("timestamp without time zone"));
    // A truth value is a logical BIT, and binary data a long binary.
    QCOMPARE(PGColumn::getTypeToLogical("boolean"), QString("BIT"));
    QCOMPARE(PGColumn::getTypeFromLogical("BIT"), QString("boolean"));
    QCOMPARE(PGColumn::getTypeToLogical("bytea"), QString("LONG VARBINARY"));
    QCOMPARE(PGColumn::getTypeFromLogical("LONG VARBINARY"), QString("bytea"));
    for (const char* type : {"integer", "serial"})
        QCOMPARE(PGColumn::getTypeToLogical(type), QString("INTEGER"));
    // An interval is the text of its value elsewhere; any logical interval is PostgreSQL's.
    QCOMPARE(PGColumn::getTypeToLogical("interval"), QString("VARCHAR"));
    QCOMPARE(PGColumn::getTypeFromLogical("INTERVAL DAY TO SECOND"), QString("interval"));
    // An amount of money keeps its cents.
    QCOMPARE(PGColumn::getTypeToLogical("money"), QString("DECIMAL"));
    QCOMPARE(PGColumn::getTypeToLogical("bit varying"), QString("VARBINARY"));
    QCOMPARE(PGColumn::getTypeToLogical("timestamp without time zone"), QString("TIMESTAMP"));
    // Today's built-in types as the logical types nearest to them, and back.
    QCOMPARE(PGColumn::getTypeToLogical("uuid"), QString("GUID"));
    QCOMPARE(PGColumn::getTypeFromLogical("GUID"), QString("uuid"));
    QCOMPARE(PGColumn::getTypeToLogical("jsonb"), QString("JSON"));
    QCOMPARE(PGColumn::getTypeToLogical("json"), QString("JSON"));
    // json and jsonb share one logical name, and the way back can give only one of them. Through
    // the two maps alone, a json column returns as jsonb.
    QCOMPARE(PGColumn::getTypeFromLogical("JSON"), QString("jsonb"));
    QCOMPARE(PGColumn::getTypeToLogical("inet"), QString("VARCHAR"));
    QCOMPARE(PGColumn::getTypeToLogical("tstzrange"), QString("LONG VARCHAR"));
    // A user's own type has no entry in the map; the null result is what tells it apart from a
    // mapped one.
    QVERIFY(PGColumn::getTypeToLogical("public.mood").isNull());
    // Every grammar name has a logical counterpart.
    PGModel model(nullptr);
    // Only the first name of each type is looked up, not its aliases. Collecting the misses and
    // comparing with an empty list makes a failure show all of them at once.
    QStringList unmapped;
    for (PMDataType* type : model.getDataTypes()) {
        if (PGColumn::getTypeToLogical(type->listNames.first()).isNull())
            unmapped << type->listNames.first();
    }
    QCOMPARE(unmapped, QStringList());
}

// Columns and domains cross to the logical model and back through the two type tables: a
// PostgreSQL name becomes its logical name and returns as PostgreSQL's; a name without a
// counterpart is reported and kept.
void TestPGModel::logicalTypes()
{
    PGModel model(nullptr);
    model.setName("m");
    PMTableNormal* t = table(model, "public.t");
    column(t, "a", "character varying", "20");
    column(t, "b", "timestamp without time zone");
    column(t, "c", "public.mood");
    column(t, "d", "money");
    auto* money = static_cast<PGDomain*>(model.getNewDomain());
    money->setName("public.money_amount");
    money->setDataType("numeric");

    LMModel logical(nullptr);
    LogicalParts parts;
    // The types are listed in column order, a to d. The enum public.mood has no logical name, so
    // it is expected both in the message and, unchanged, in the list.
    checkToLogical(model, logical, "Unknown data type public.mood",
        QStringList({"VARCHAR", "TIMESTAMP", "public.mood", "DECIMAL"}), "NUMERIC", parts);
    // A failed check inside the helper returns from the helper only. Without this test the code
    // would go on to use parts.entity, which may not have been filled.
    if (QTest::currentTestFailed())
        return;
    // money is a decimal of its range with its two decimals.
    LMAttribute* amount = parts.entity->getAttributes().last();
    // The largest money value is 92233720368547758.07: 17 digits before the point and 2 after it
    // give precision 19 and scale 2.
    QCOMPARE(amount->getPrecision1(), QString("19"));
    QCOMPARE(amount->getScale(), QString("2"));
    // So is a domain over it.
    PGDomain moneyDomain(&model, nullptr);
    moneyDomain.setDataType("money");
    LMDomain* logicalDomain = logical.getNewDomain();
    QVERIFY(moneyDomain.doSaveDataType(logicalDomain));
    QCOMPARE(logicalDomain->getDataType(), QString("DECIMAL"));
    QCOMPARE(logicalDomain->getPrecision1(), QString("19"));
    QCOMPARE(logicalDomain->getScale(), QString("2"));
    // Removed so that public.money_amount is the only domain again; the search for the single
    // domain of `back` depends on it.
    delete logicalDomain;

    // A model of the same database takes each type back as it was written.
    {
        PGModel same(nullptr);
        QVERIFY(same.doLoad(&logical));
        QCOMPARE(columnTypes(same, {"a", "b", "c", "d"}, [](PMColumn* c) { return c->getDataType(); }),
            QStringList({"character varying", "timestamp without time zone", "public.mood", "money"}));
    }
    // This must follow the block above, which needs the logical model still marked as
    // PostgreSQL's. From here on the types come from the logical names: money returns as decimal,
    // and public.mood, which has none, as text.
    asAnotherDatabase(logical);
    PGModel back(nullptr);
    QVERIFY(back.doLoad(&logical));
    auto* domain = static_cast<PMDomain*>(onlyModel(back, "PMDomain"));
    QVERIFY(domain);
    QCOMPARE(domain->getDataType(), QString("numeric"));
    QCOMPARE(columnTypes(back, {"a", "b", "c", "d"}, [](PMColumn* c) { return c->getDataType(); }),
        QStringList({"character varying", "timestamp without time zone", "text", "decimal"}));
    PMColumn* backAmount = static_cast<PMTableNormal*>(onlyModel(back, "PMTableNormal"))->getColumn("d");
    // Precision and scale have to travel along, since decimal by itself would not say that the
    // column held money.
    QCOMPARE(backAmount->getPrecision1(), QString("19"));
    QCOMPARE(backAmount->getScale(), QString("2"));
}

void TestPGModel::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.PGModel");
    const QString second = dir.filePath("second.PGModel");
    QString script;
    {
        // The writing model lives only in this block, so what the second model shows can come from
        // nowhere but the file.
        PGModel model(nullptr);
        PMTableNormal* t = table(model, "public.t");
        column(t, "a", "integer", QString(), true);
        column(t, "b", "character varying", "20")->setVector("1");
        index(t, "idx_b", {"b"}, false, "gist");
        PGIndex* partial = index(t, "idx_a", {"a"}, false, "btree");
        partial->setStorageParameters("fillfactor=70");
        partial->setPredicate("(a > 0)");
        auto* s = static_cast<PGSequence*>(model.getNewSequence());
        s->setName("public.s");
        // This is 2^63 - 1, the largest signed 64-bit value. A pass through a 32-bit integer or a
        // double would change its digits.
        s->setMax("9223372036854775807");
        // Sign and leading zeros are deliberate: the script made before loading keeps +007, while
        // the loaded sequence gives 7.
        s->setMin("+007");
        s->setCycle(true);
        auto* f = static_cast<PGFunction*>(model.getNewFunction());
        f->setName("public.f");
        f->setReturnType(" integer");
        f->setArgumentTypes("a integer");
        // PostgreSQL takes a DEFAULT in CREATE FUNCTION but not in DROP FUNCTION. The arguments
        // and the argument types are thus separate texts, and both must survive the file.
        f->setArguments("a integer DEFAULT 7");
        f->setLanguage("plpgsql");
        f->setDef("BEGIN RETURN a; END;");
        f->setVolatility("stable");
        f->setStrict(true);
        f->setSecurityDefiner(true);
        f->setCost("5");
        f->setParallel("RESTRICTED");
        auto* trigger = static_cast<PGTrigger*>(model.getNewTrigger());
        trigger->setName("trg");
        trigger->setTableName("public.t");
        // The last argument is SQL text that is already quoted. It must reach EXECUTE FUNCTION
        // unchanged, with the doubled quote in 'it''s' neither undone nor doubled again.
        trigger->setDef(PGTrigger::getClause(5, "public.t", "public.f", {}, {}, "'a', 'it''s'"));
        QVERIFY(model.doDataWrite(first));
        // Joined in the same order as in the comparison after loading; a statement added to one
        // must be added to the other.
        script = t->getSQLCreate(false) + s->getSQLCreate(false) + f->getSQLCreate(false) + f->getSQLDrop(false)
            + trigger->getSQLCreate(false) + trigger->getSQLDrop(false);
    }
    PGModel loaded(nullptr);
    QVERIFY(loaded.doDataRead(first));
    auto* t = static_cast<PMTableNormal*>(onlyModel(loaded, "PGTable"));
    auto* s = static_cast<PGSequence*>(onlyModel(loaded, "PGSequence"));
    auto* f = static_cast<PGFunction*>(onlyModel(loaded, "PGFunction"));
    auto* trigger = static_cast<PGTrigger*>(onlyModel(loaded, "PGTrigger"));
    // A static_cast of null stays null, so an object that was not found is caught here, before the
    // pointers are used.
    QVERIFY(t && s && f && trigger);
    QCOMPARE(s->getMax(), QString("9223372036854775807"));
    QCOMPARE(s->getMin(), QString("7"));
    QVERIFY(s->getCycle());
    QCOMPARE(static_cast<PGIndex*>(t->getIndex("idx_b"))->getAccessMethod(), QString("gist"));
    // Exactly one column: loading must neither lose it nor add it twice.
    QCOMPARE(t->getIndex("idx_b")->getModels(QString(), QString(), "PGIndexColumn", -1).size(), size_t(1));
    QCOMPARE(f->getLanguage(), QString("plpgsql"));
    QCOMPARE(f->getArguments(), QString("a integer DEFAULT 7"));
    QCOMPARE(f->getArgumentTypes(), QString("a integer"));
    // The text starts with a space so that it can be appended directly, and the volatility entered
    // as "stable" comes out in capitals.
    QCOMPARE(f->getAttributesText(), QString(" STABLE STRICT SECURITY DEFINER COST 5 PARALLEL RESTRICTED"));
    auto* partial = static_cast<PGIndex*>(t->getIndex("idx_a"));
    QVERIFY(partial);
    QCOMPARE(partial->getStorageParameters(), QString("fillfactor=70"));
    QCOMPARE(partial->getPredicate(), QString("(a > 0)"));
    QCOMPARE(trigger->getTableName(), QString("public.t"));
    QVERIFY(script.contains("USING btree\n(\n  a\n) WITH (fillfactor=70) WHERE (a > 0);"));
    QVERIFY(script.contains("EXECUTE FUNCTION public.f('a', 'it''s');"));
    // The scripts may differ in one place only, the minimum. The replacement changes `script`
    // itself, so the searches in it come before.
    QCOMPARE(t->getSQLCreate(false) + s->getSQLCreate(false) + f->getSQLCreate(false) + f->getSQLDrop(false)
            + trigger->getSQLCreate(false) + trigger->getSQLDrop(false),
        script.replace("MINVALUE +007", "MINVALUE 7"));
    // Saving what was loaded must give the first file again, which also covers properties not
    // compared one by one above.
    QVERIFY(loaded.doDataWrite(second));
    QVERIFY(pmfixture::sameFiles(first, second, "pg-model"));
    QVERIFY(pmfixture::streamedAsDocument(loaded, dir.filePath("streamed.PGModel"), "pg-streamed"));
}

void TestPGModel::referenceUpgrade()
{
    PGModel model(nullptr);
    PMTableNormal* child = table(model, "child");
    PMTableNormal* parent = table(model, "parent", QRect(300, 10, 100, 100));
    column(child, "p", "integer");
    column(parent, "id", "integer");
    PMKey* key = foreignKey(model, child, parent, "fk", {{"p", "id"}});
    auto* reference = static_cast<PGReference*>(key->getReference());
    QDomDocument doc;
    QDomElement root = doc.createElement("root");
    reference->setDeferrable(true);
    reference->setInitially("DEFERRED");
    QDomElement element = reference->doSave(&doc, &root, false);
    QCOMPARE(element.attribute("Deferrable"), QString("1"));
    QCOMPARE(element.attribute("Initially"), QString("DEFERRED"));
    QVERIFY(reference->getExportDescription(nullptr).contains("Initially"));
    // The upgrade moves both settings from the reference to its foreign key and clears them on the
    // reference, so they are not held in two places.
    reference->doUpgrade();
    QVERIFY(key->getDeferrable() && key->getDeferred());
    QVERIFY(!reference->getDeferrable() && reference->getInitially().isEmpty());
    // Any other initially text is dropped without touching the key; "0" still sets the flag.
    key->setDeferred(false);
    element.setAttribute("Deferrable", "0");
    // The comparison is case-sensitive: only "DEFERRED" marks the key as deferred, so this
    // lower-case text must leave the flag reset above at false.
    element.setAttribute("Initially", "deferred");
    reference->doLoad(&element);
    QVERIFY(reference->getDeferrable());
    reference->doUpgrade();
    QVERIFY(!key->getDeferred());
    QVERIFY(reference->getInitially().isEmpty());
}

void TestPGModel::columnTypeValidation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("unknown");
    QTest::newRow("grammar type") << "integer" << false;
    QTest::newRow("array of a grammar type") << "integer[]" << false;
    // The test itself makes a domain of this name; sales.mood below is left out of the model on
    // purpose.
    QTest::newRow("domain") << "sales.grade" << false;
    QTest::newRow("array of a domain") << "sales.grade[]" << false;
    // An enum type (or any type the model does not hold) stops the script: validation says so.
    QTest::newRow("enum") << "sales.mood" << true;
    QTest::newRow("array of an enum") << "sales.mood[]" << true;
}

void TestPGModel::columnTypeValidation()
{
    QFETCH(QString, type);
    QFETCH(bool, unknown);
    PGModel model(nullptr);
    model.getValidations(MVCModel::validationLevelHigh);
    PMDomain* domain = model.getNewDomain();
    domain->setName("sales.grade");
    domain->setDataType("character");
    PMTableNormal* t = table(model, "sales.t");
    PMColumn* c = column(t, "c", type);
    QStringList messages;
    // Sender and receiver are in the same thread, so the lambda runs during doValidate and the
    // list is complete when that call returns.
    connect(c, &MVCModel::signalMessageValidate, this,
        [&messages](FGWObjectPathList, const QString&, const QString& text) { messages << text; });
    c->doValidate(FGWObjectPathItem::enumValueTypes(0), FGWObjectPathList());
    // Only this message counts, and others may appear beside it. Comparing with `unknown` also
    // fails when a known type is reported.
    QCOMPARE(messages.contains("Column data type unknown (c)"), unknown);
}

void TestPGModel::openedUnmodified()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("opened.PGModel");
    {
        PGModel model(nullptr);
        model.setName("shop");
        PMTableNormal* t = table(model, "public.t");
        column(t, "a", "integer");
        QVERIFY(model.doDataWrite(file));
    }
    PGModel opened(nullptr);
    opened.setFileName(file);
    opened.setOpenWithEditor(true);
    QVERIFY(opened.slotOpenEditor());
    // Lets work that opening has queued run first; a change made there would otherwise come after
    // the check of the modified flag.
    QCoreApplication::processEvents();
    // Shows that the file was really read: an empty model would pass the next check as well.
    QCOMPARE(opened.getName(), QString("shop"));
    QVERIFY(!opened.getModified());
}

// The moc file is included after this because the Q_OBJECT class is declared in a source file, not
// in a header.
VT_TEST_MAIN(TestPGModel)
#include "tst_pgmodel.moc"
